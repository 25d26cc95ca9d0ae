/*
 * Builds a scan's configuration from raw parameters, moving an out-of-range number to the nearest
 * allowed value instead of rejecting it.
 */
#include "DuplicateEngine/DuplicateScanConfiguration.h"

#include <algorithm>

namespace kelvane {

// A concurrency of 0 becomes 1 and 9 becomes 4; a chunk size of 0 or below becomes 1, so neither
// chunk size can be zero after construction.
DuplicateScanConfiguration::DuplicateScanConfiguration(
    std::int64_t minimumFileSizeBytes_, std::int64_t partialChunkSizeBytes_,
    std::int64_t fullHashChunkSizeBytes_, std::int64_t maxHashConcurrency_,
    DuplicateScanPolicy policy_, std::set<DuplicatePathIssueReason> suppressedSkippedEventReasons_,
    std::optional<std::int64_t> maximumSkippedEventsPerReason_, DuplicateScanLogger logger_,
    std::optional<DuplicateHashObserver> hashObserver_,
    std::shared_ptr<const DuplicateCloudProviderStateResolving> cloudProviderStateResolver_)
    : minimumFileSizeBytes(std::max<std::int64_t>(minimumFileSizeBytes_, 0)),
      partialChunkSizeBytes(std::max<std::int64_t>(partialChunkSizeBytes_, 1)),
      fullHashChunkSizeBytes(std::max<std::int64_t>(fullHashChunkSizeBytes_, 1)),
      maxHashConcurrency(std::clamp<std::int64_t>(maxHashConcurrency_, 1, 4)),
      policy(std::move(policy_)),
      suppressedSkippedEventReasons(std::move(suppressedSkippedEventReasons_)),
      logger(std::move(logger_)), hashObserver(std::move(hashObserver_)),
      cloudProviderStateResolver(std::move(cloudProviderStateResolver_)) {
    // An absent cap stays absent and means no limit, whereas a negative one becomes 0, which
    // allows no events: -5 must not turn into "no cap".
    if (maximumSkippedEventsPerReason_)
        maximumSkippedEventsPerReason = std::max<std::int64_t>(*maximumSkippedEventsPerReason_, 0);
}

} // namespace kelvane
