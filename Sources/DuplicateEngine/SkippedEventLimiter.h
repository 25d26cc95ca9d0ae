#pragma once

#include "DuplicateEngine/DuplicateScanProgress.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace kelvane {

/// Decides which skipped-path events of one file scan are sent; shared by the walk and every
/// hash worker of that scan, so it locks. The scan's counts never depend on its answers.
class SkippedEventLimiter {
public:
    /// A present cap below 0 is taken as 0: nothing of any reason is let through.
    SkippedEventLimiter(std::set<DuplicatePathIssueReason> suppressedReasons,
                        std::optional<std::int64_t> maximumEventsPerReason);

    /// Whether one more `skipped` event of `reason` may be sent; a yes is counted.
    bool shouldEmit(DuplicatePathIssueReason reason);

private:
    std::mutex mutex_;
    const std::set<DuplicatePathIssueReason> suppressedReasons_;
    const std::optional<std::int64_t> maximumEventsPerReason_;
    std::map<DuplicatePathIssueReason, std::int64_t> emittedByReason_;
};

} // namespace kelvane
