/*
 * Pairs the message held by the base class with a case, so that a caller can branch on the case
 * instead of on the text.
 */
#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// Why the duplicate report could not be built.
class DuplicateReportBuilderError : public KelvaneError {
public:
    enum class Case { noCompletedDuplicateSessions };

    explicit DuplicateReportBuilderError(Case errorCase = Case::noCompletedDuplicateSessions);

    Case errorCase() const { return case_; }
    std::string typeName() const override { return "DuplicateReportBuilderError"; }

    // Compares the case alone; the message takes no part.
    friend bool operator==(const DuplicateReportBuilderError& lhs,
                           const DuplicateReportBuilderError& rhs) {
        return lhs.case_ == rhs.case_;
    }

private:
    Case case_;
};

} // namespace kelvane
