/*
 * Grants events per reason until a cap is reached, checking and counting under one lock so that
 * concurrent callers cannot overshoot it.
 */
#include "DuplicateEngine/SkippedEventLimiter.h"

namespace kelvane {

SkippedEventLimiter::SkippedEventLimiter(std::set<DuplicatePathIssueReason> suppressedReasons,
                                         std::optional<std::int64_t> maximumEventsPerReason)
    : suppressedReasons_(std::move(suppressedReasons)),
      maximumEventsPerReason_(maximumEventsPerReason) {}

bool SkippedEventLimiter::shouldEmit(DuplicatePathIssueReason reason) {
    std::lock_guard lock(mutex_);
    if (suppressedReasons_.contains(reason))
        return false;
    std::int64_t& emitted = emittedByReason_[reason];
    // With a cap of 2, a reason's third call finds 2 and is refused uncounted; without a cap this
    // never refuses.
    if (maximumEventsPerReason_ && emitted >= *maximumEventsPerReason_)
        return false;
    ++emitted;
    return true;
}

} // namespace kelvane
