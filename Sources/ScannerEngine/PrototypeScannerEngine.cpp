/*
 * Runs each scan as a pool task that checks the root, announces the start and then hands a
 * WalkState to one of two walks, chosen by the configuration. Events reach the reader through that
 * state, and an exception leaving run ends the task. The two entry points differ only in whether
 * the walk also gets a sink for file nodes.
 */
#include "ScannerEngine/PrototypeScannerEngine.h"

#include "ScannerEngine/BulkAttributeWalk.h"
#include "ScannerEngine/EnumeratorWalk.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "ScannerEngine/StatxAttributes.h"
#include "Support/Paths.h"

#include <fmt/format.h>
#include <sys/stat.h>

namespace kelvane {

PrototypeScannerEngine::PrototypeScannerEngine(ScannerPrototypeConfiguration configuration,
                                               TaskPool& pool,
                                               std::shared_ptr<const DirectoryReader> reader,
                                               LogSink log)
    : configuration_(std::move(configuration)), pool_(pool), reader_(std::move(reader)),
      log_(std::move(log)) {}

ScanEventStream PrototypeScannerEngine::scan(const std::string& rootPath) const {
    return startScanTask(pool_, scans_,
                         [this, rootPath](ScanEventProducer& events, std::stop_token stopToken) {
                             // The path is captured by value because the task can outlive the
                             // caller's string.
                             run(rootPath, events, std::move(stopToken), nullptr);
                         });
}

std::optional<ScanEventStream>
PrototypeScannerEngine::scanWithFileSink(const std::string& rootPath,
                                         std::shared_ptr<FileNodeSink> files) const {
    // Answering none before a task starts tells the caller that the sink will get nothing and that
    // no scan is running.
    if (configuration_.prototype != ScanPrototype::bulkGetattrlist ||
        !configuration_.nodeEmissionMode.isAll())
        return std::nullopt;
    return startScanTask(pool_, scans_,
                         [this, rootPath, files = std::move(files)](ScanEventProducer& events,
                                                                    std::stop_token stopToken) {
                             // The lambda owns the sink for as long as the task runs, so run can
                             // work with a plain pointer.
                             run(rootPath, events, std::move(stopToken), files.get());
                         });
}

void PrototypeScannerEngine::logStart(const std::string& rootPath) const {
    const auto& depth = configuration_.directoryEmissionMaxDepth;
    logLine("PrototypeScanner",
            fmt::format("START prototype={} root={} accounting={} emitDirs={} dirDepthCap={}",
                        rawValue(configuration_.prototype), rootPath,
                        rawValue(configuration_.fileSizeAccounting),
                        configuration_.emitDirectoryNodes,
                        depth ? std::to_string(*depth) : std::string("none")),
            log_);
}

void PrototypeScannerEngine::run(const std::string& requestedRoot, ScanEventProducer& events,
                                 std::stop_token stopToken, FileNodeSink* files) const {
    const std::string rootPath = standardizedPathString(requestedRoot, "");
    struct statx rootStatus {};
    // Follows a symbolic link, unlike the reading of single items, so a link given as root is
    // scanned as the folder it points to. The check stands before the first send, so a failure
    // here is the stream's only outcome.
    if (::statx(AT_FDCWD, rootPath.c_str(), AT_STATX_SYNC_AS_STAT, STATX_MTIME, &rootStatus) != 0)
        throw ScannerEngineError::pathDoesNotExist(rootPath);
    // One moment serves both the start event and the walk's state, so the two agree.
    const Date startTime = Date::now();
    logStart(rootPath);
    events.send(ScanStarted{rootPath, startTime});
    WalkState state(rootPath, startTime, modificationDate(rootStatus), configuration_, events,
                    log_);
    // Sent before the walk begins, so the placeholder comes ahead of the nodes the walk finds.
    if (state.wantsRootPlaceholder())
        state.emitRootPlaceholder();
    try {
        // Only this walk takes the sink. scanWithFileSink admits no other strategy, so files is
        // null whenever the other branch runs.
        if (configuration_.prototype == ScanPrototype::bulkGetattrlist)
            BulkAttributeWalk(state, *reader_, pool_, stopToken, log_, files).run();
        else
            EnumeratorWalk(state, pool_, std::move(stopToken)).run();
    } catch (...) {
        // What the walk produced before it failed still reaches the reader, then the error.
        state.flushEvents();
        throw;
    }
}

} // namespace kelvane
