/*
 * Tries three sources for a session's disk map in a fixed order, the cache, the node file and the
 * stored nodes, and stops at the first that yields one. Each source has a helper that answers
 * nullopt when it has nothing; otherwise it logs a START line, builds the artifacts, logs a DONE
 * line with the duration and tags the result with its source. That tag later decides whether the
 * map is worth writing to the cache. buildRestoredDiskMap chains the helpers, looks for a
 * requested stop between them and reports how it ended through a memory probe.
 */
#include "Kelvane/ScanPipeline/DiskMapRestore.h"

#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/DiskMapTreeNavigation.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Date.h"

#include <fmt/format.h>

#include <utility>

namespace kelvane {
namespace {

std::optional<RestoredDiskMap> restoreFromCache(const ScanSession& session,
                                                const DiskMapCache& cache, const LogSink& log,
                                                const std::string& idText) {
    std::optional<DiskMapRestoreCachePayload> payload = cache.load(session.id, session.rootPath);
    if (!payload)
        return std::nullopt;
    // Logged only after a hit, so a miss leaves no START line without its DONE.
    log("[DiskMapRestore] buildArtifacts START source=cache session=" + idText);
    const Date started = Date::now();
    // The payload is moved into the artifacts and must not be read after this. The helper takes no
    // stop token, so a cache hit is built to its end and a stop is noticed by the caller.
    RestoredDiskMap restored{diskMapArtifactsFromCache(std::move(*payload)),
                             DiskMapRestoreSource::cache};
    log(fmt::format("[DiskMapRestore] buildArtifacts DONE source=cache duration={:.2f}s "
                    "session={}",
                    Date::now().secondsSince(started), idText));
    return restored;
}

std::optional<RestoredDiskMap> restoreFromNodesFile(const ScanSession& session,
                                                    IndexStoreType& indexStore, const LogSink& log,
                                                    const std::string& idText,
                                                    const std::stop_token& stop) {
    const std::optional<std::string> nodesFile = indexStore.nodesFileURL(session.id);
    if (!nodesFile)
        return std::nullopt;
    // Checked before the START line, so a restore that is already cancelled logs nothing for this
    // source. A stop during the build below leaves by exception instead, and then START has no
    // DONE.
    throwIfCancelled(stop);
    log("[DiskMapRestore] buildArtifacts START source=file session=" + idText);
    const Date started = Date::now();
    RestoredDiskMap restored{makeDiskMapArtifactsFromFile(session, *nodesFile, log, stop),
                             DiskMapRestoreSource::nodesFile};
    log(fmt::format("[DiskMapRestore] buildArtifacts DONE source=file duration={:.2f}s "
                    "session={}",
                    Date::now().secondsSince(started), idText));
    return restored;
}

std::optional<RestoredDiskMap> restoreFromStoredNodes(const ScanSession& session,
                                                      IndexStoreType& indexStore,
                                                      const LogSink& log,
                                                      const std::string& idText) {
    // An empty list, not a null one, stands for a session without nodes: the result is
    // dereferenced unchecked.
    const NodeList nodes = indexStore.nodes(session.id);
    if (nodes->empty())
        return std::nullopt;
    log(fmt::format("[DiskMapRestore] buildArtifacts START source=memory nodes={} session={}",
                    nodes->size(), idText));
    const Date started = Date::now();
    RestoredDiskMap restored{makeDiskMapArtifactsFromNodes(session, *nodes),
                             DiskMapRestoreSource::storedNodes};
    log(fmt::format("[DiskMapRestore] buildArtifacts DONE source=memory duration={:.2f}s "
                    "nodes={} session={}",
                    Date::now().secondsSince(started), nodes->size(), idText));
    return restored;
}

} // namespace

std::optional<RestoredDiskMap>
buildRestoredDiskMap(const ScanSession& session, IndexStoreType& indexStore,
                     const DiskMapCache& cache, const DiskMapDiagnostics& diagnostics,
                     const LogSink& log, const std::stop_token& stop) {
    const std::string idText = session.id.uuidString();
    std::optional<RestoredDiskMap> restored = restoreFromCache(session, cache, log, idText);
    if (!restored)
        restored = restoreFromNodesFile(session, indexStore, log, idText, stop);
    if (!restored) {
        // restoreFromNodesFile looks at the token only once it has found a file. Without this
        // check a stop would go unnoticed when there is none, and the stored nodes would be
        // fetched for a superseded restore.
        throwIfCancelled(stop);
        restored = restoreFromStoredNodes(session, indexStore, log, idText);
    }
    // Catches a stop requested during a cache or stored-nodes build, neither of which sees the
    // token. A map that is already finished is then dropped.
    throwIfCancelled(stop);
    if (!restored) {
        diagnostics.memoryProbe("DiskMapRestore", [&] {
            return "restore aborted session=" + idText + " reason=no-nodes";
        });
        return std::nullopt;
    }
    // The node count and the depth each walk the whole tree, so they are worked out inside the
    // callback and cost nothing unless it is called.
    diagnostics.memoryProbe("DiskMapRestore", [&] {
        const DeferredDiskMapArtifacts& artifacts = restored->artifacts;
        return fmt::format("artifacts built session={} treeNodes={} treeDepth={} indexSize={}",
                           idText, countDiskMapNodes(*artifacts.tree),
                           diskMapTreeDepth(*artifacts.tree), artifacts.index->size());
    });
    return restored;
}

} // namespace kelvane
