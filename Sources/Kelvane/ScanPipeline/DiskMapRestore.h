#pragma once

#include "DomainModels/ScanSession.h"
#include "IndexStore/IndexStoreType.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Support/Logging.h"

#include <optional>
#include <stop_token>

namespace kelvane {

/// Where a restored disk map came from, quickest first.
enum class DiskMapRestoreSource { cache, nodesFile, storedNodes };

struct RestoredDiskMap {
    DeferredDiskMapArtifacts artifacts;
    DiskMapRestoreSource source = DiskMapRestoreSource::cache;

    /// A map built from the nodes, not the placeholder of an unreadable node file, is written
    /// to the cache so that the next start takes it from there.
    bool shouldBeCached() const {
        return source != DiskMapRestoreSource::cache && !artifacts.isFallback;
    }
};

/// Builds the disk map of `session` from its cache file, else its node file, else the nodes the
/// index store holds; none when the store has no nodes for it. Off the main thread. A stop
/// requested on `stop` (by a scan started meanwhile) ends the build between sources and between
/// the node file's chunks with CancellationError, so that a superseded restore stops taking
/// memory and processor time from the scan that replaced it; nothing else is thrown.
std::optional<RestoredDiskMap>
buildRestoredDiskMap(const ScanSession& session, IndexStoreType& indexStore,
                     const DiskMapCache& cache, const DiskMapDiagnostics& diagnostics,
                     const LogSink& log, const std::stop_token& stop = {});

} // namespace kelvane
