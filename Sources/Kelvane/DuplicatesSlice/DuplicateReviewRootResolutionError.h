#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateReviewPresentation.h"
#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

class LocalizationLookup;

/// Raised by the review view model when the root of a file or folder review scan cannot be
/// resolved. `reason` is short technical text for the log; the user sees the presentation.
class DuplicateReviewRootResolutionError : public KelvaneError {
public:
    DuplicateReviewRootResolutionError(std::string reason,
                                       DuplicateReviewFailurePresentation presentation);

    const std::string& reason() const { return reason_; }
    const DuplicateReviewFailurePresentation& presentation() const { return presentation_; }

    std::string typeName() const override { return "DuplicateReviewRootResolutionError"; }
    std::string localizedDescription() const override { return presentation_.message; }

private:
    std::string reason_;
    DuplicateReviewFailurePresentation presentation_;
};

/// What the failed scan state shows for an error that stopped a scan from starting: the fixed
/// title and recovery, and the error's localized description as the message.
DuplicateReviewFailurePresentation rootResolutionFailurePresentation(const KelvaneError& error,
                                                                     LocalizationLookup& lookup);

} // namespace kelvane
