#pragma once

#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

namespace kelvane {

class TaskPool;

/// The prototype lab's probes of the caching scanners: each scans one folder twice with a fresh
/// scanner and tells whether the second scan was replayed from the first.
enum class PrototypeProbe {
    /// The application's scanner with a cache that only an explicit invalidation clears.
    hybridCache,
    /// The application's scanner with its cache invalidated by file-system events.
    hybridFSEvents,
    /// The fast scanner of turbo-cold mode.
    turboCold,
};

template <>
struct RawEnumTraits<PrototypeProbe> {
    static constexpr std::array<std::pair<PrototypeProbe, std::string_view>, 3> cases{{
        {PrototypeProbe::hybridCache, "hybridCache"},
        {PrototypeProbe::hybridFSEvents, "hybridFSEvents"},
        {PrototypeProbe::turboCold, "turboCold"},
    }};
};

/// One scan of a probe.
struct PrototypeProbeScan {
    double seconds = 0;
    /// Scanned items the scan streamed as nodes.
    std::int64_t streamedNodes = 0;
    bool replayed = false;
    friend bool operator==(const PrototypeProbeScan&, const PrototypeProbeScan&) = default;
};

struct PrototypeProbeResult {
    PrototypeProbe probe = PrototypeProbe::hybridCache;
    std::string rootPath;
    PrototypeProbeScan firstScan;
    PrototypeProbeScan secondScan;
    std::int64_t scannedItemsCount = 0;
    std::int64_t discoveredBytes = 0;
    friend bool operator==(const PrototypeProbeResult&, const PrototypeProbeResult&) = default;
};

struct PrototypeProbeRequest {
    PrototypeProbe probe = PrototypeProbe::hybridCache;
    /// Scanned as it is; a leading "~" is the caller's to expand.
    std::string rootPath;
    std::int64_t activeProcessorCount = 2;
    std::int64_t turboColdLargestNodeLimit = 4000;
    /// Where the probe's scanners write their node files; they are removed when it ends.
    std::string temporaryFolder;
};

/// How the application sets up its caching scanner; the hybrid probes set up theirs alike.
struct ApplicationScannerRecipe {
    /// The walk under the caching scanner, for a count of active processors.
    std::function<ScannerPrototypeConfiguration(std::int64_t activeProcessorCount)> walker;
    /// The caching scanner's options, its node files in `temporaryFolder`.
    std::function<HybridSnapshotScannerEngine::Options(std::string temporaryFolder)> options;
};

/// Runs the probe on the calling thread (a task of `pool`), the hybrid probes with a scanner
/// made after `applicationScanner`. Throws CancellationError once `stopToken` is stopped, and
/// what a scan throws.
PrototypeProbeResult runPrototypeProbe(const PrototypeProbeRequest& request,
                                       const ApplicationScannerRecipe& applicationScanner,
                                       TaskPool& pool, const std::stop_token& stopToken);

} // namespace kelvane
