/*
 * Groups path issues by reason as they arrive, counting each one but storing only a limited number
 * of sample paths, then ranks the groups by count for display.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewIssueBuckets.h"

#include "Support/RawEnum.h"

#include <algorithm>

namespace kelvane {

void DuplicateReviewIssueBuckets::add(const DuplicatePathIssue& issue, std::int64_t sampleLimit) {
    DuplicateReviewIssueBucket& bucket =
        buckets_
            .try_emplace(std::string(rawValue(issue.reason)),
                         DuplicateReviewIssueBucket{issue.reason, 0, {}})
            .first->second;
    ++bucket.count;
    // The signed comparison makes a zero or negative limit store no paths. With a limit of 2,
    // three issues give count 3 and two paths.
    if (static_cast<std::int64_t>(bucket.samplePaths.size()) < sampleLimit)
        bucket.samplePaths.push_back(issue.path);
}

std::vector<const DuplicateReviewIssueBucket*>
DuplicateReviewIssueBuckets::byCountDescending() const {
    // These pointers refer to map nodes: later `add` calls keep them valid but may change the
    // counts and make this order stale.
    std::vector<const DuplicateReviewIssueBucket*> ordered;
    for (const auto& [key, bucket] : buckets_)
        ordered.push_back(&bucket);
    // The map is keyed by raw value, so a stable sort by count keeps ties in raw-value order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* lhs, const auto* rhs) { return lhs->count > rhs->count; });
    return ordered;
}

} // namespace kelvane
