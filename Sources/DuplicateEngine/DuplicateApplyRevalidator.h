#pragma once

#include "DuplicateEngine/DuplicateApplyRevalidation.h"
#include "DuplicateEngine/DuplicateScanLogger.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

/// The last gate before selected duplicates go to the Trash: each file is looked at again and its
/// whole current content hashed afresh (never taken from a cache), and any difference from what
/// the scan proved becomes an issue with a fixed message. Never throws, only reads.
class DuplicateApplyRevalidator {
public:
    static constexpr std::int64_t minimumChunkSize = 4096;

    /// A chunk size below 4096 is raised to it; a negative or NaN tolerance becomes 0.
    DuplicateApplyRevalidator(std::int64_t chunkSize, double modifiedAtTolerance,
                              DuplicateScanLogger logger);

    std::int64_t chunkSize() const { return chunkSize_; }
    double modifiedAtTolerance() const { return modifiedAtTolerance_; }

    /// Checks the distinct candidates one after another in ascending path order. `stopToken` is
    /// read before each candidate: the ones not reached then are neither valid nor issues.
    DuplicateApplyRevalidationResult
    revalidate(const std::vector<DuplicateApplyRevalidationCandidate>& candidates,
               std::stop_token stopToken = {}) const;

    /// The issues of one candidate, none when it is still what the scan proved.
    std::vector<DuplicateApplyRevalidationIssue>
    revalidateFile(const DuplicateApplyRevalidationCandidate& candidate,
                   std::stop_token stopToken = {}) const;

    /// Standardised, without unusable and repeated paths (the first wins), sorted by path.
    static std::vector<DuplicateApplyRevalidationCandidate>
    normalizedCandidates(const std::vector<DuplicateApplyRevalidationCandidate>& candidates);

private:
    std::int64_t chunkSize_;
    double modifiedAtTolerance_;
    DuplicateScanLogger logger_;
};

/// "lt_1s", "1s_to_5s", "5s_to_15s", "15s_to_60s" or "1m_plus"; a negative or NaN duration is
/// "lt_1s".
std::string applyRevalidationDurationBucket(double seconds);

} // namespace kelvane
