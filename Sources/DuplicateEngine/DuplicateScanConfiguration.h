#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "DuplicateEngine/DuplicateScanPolicy.h"
#include "DuplicateEngine/DuplicateScanProgress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace kelvane {

/// Watches the content hashing; both callables are called from several hashing tasks at once.
struct DuplicateHashObserver {
    /// Once per file and phase, before the file is opened.
    std::function<void(DuplicateHashPhase, const DuplicateFileRecord&)> willHashFile;
    /// After every read that fed the digest; the byte count is above 0.
    std::function<void(DuplicateHashPhase, const DuplicateFileRecord&, std::int64_t bytesRead)>
        didReadChunk;
};

/// The parameters of one file duplicate scan; the constructor applies the clamps, nothing
/// re-checks a field changed later.
struct DuplicateScanConfiguration {
    std::int64_t minimumFileSizeBytes;
    std::int64_t partialChunkSizeBytes;
    std::int64_t fullHashChunkSizeBytes;
    std::int64_t maxHashConcurrency;
    DuplicateScanPolicy policy;
    /// Skipped-path events of these reasons are never sent; the paths are still counted.
    std::set<DuplicatePathIssueReason> suppressedSkippedEventReasons;
    /// At most this many skipped-path events per reason; absent: no cap.
    std::optional<std::int64_t> maximumSkippedEventsPerReason;
    DuplicateScanLogger logger;
    std::optional<DuplicateHashObserver> hashObserver;
    std::shared_ptr<const DuplicateCloudProviderStateResolving> cloudProviderStateResolver;

    /// The minimum size and a present cap are raised to 0, the chunk sizes to 1, and the
    /// concurrency is held to 1…4.
    DuplicateScanConfiguration(
        std::int64_t minimumFileSizeBytes, std::int64_t partialChunkSizeBytes,
        std::int64_t fullHashChunkSizeBytes, std::int64_t maxHashConcurrency,
        DuplicateScanPolicy policy,
        std::set<DuplicatePathIssueReason> suppressedSkippedEventReasons,
        std::optional<std::int64_t> maximumSkippedEventsPerReason, DuplicateScanLogger logger,
        std::optional<DuplicateHashObserver> hashObserver,
        std::shared_ptr<const DuplicateCloudProviderStateResolving> cloudProviderStateResolver);
};

} // namespace kelvane
