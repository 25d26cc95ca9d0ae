#pragma once

#include "DuplicateEngine/DuplicateScanProgress.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// The issues of one reason in a review run.
struct DuplicateReviewIssueBucket {
    DuplicatePathIssueReason reason = DuplicatePathIssueReason::inaccessible;
    /// At least 1.
    std::int64_t count = 0;
    /// The paths of the first issues of this reason. The issues' own messages are the search's
    /// English sentences, which the log keeps; the screen words the reason instead.
    std::vector<std::string> samplePaths;

    friend bool operator==(const DuplicateReviewIssueBucket&,
                           const DuplicateReviewIssueBucket&) = default;
};

/// A run's issues grouped by reason, so memory does not grow with the number of issues.
class DuplicateReviewIssueBuckets {
public:
    /// Counts the issue and keeps its path while its reason holds fewer than `sampleLimit`.
    void add(const DuplicatePathIssue& issue, std::int64_t sampleLimit);
    /// The largest count first; equal counts in the order of the reasons' raw values.
    std::vector<const DuplicateReviewIssueBucket*> byCountDescending() const;

    friend bool operator==(const DuplicateReviewIssueBuckets&,
                           const DuplicateReviewIssueBuckets&) = default;

private:
    /// Keyed by the reason's raw value.
    std::map<std::string, DuplicateReviewIssueBucket> buckets_;
};

} // namespace kelvane
