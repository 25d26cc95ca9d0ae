#pragma once

#include "ScannerEngine/FileNodeSink.h"
#include "ScannerEngine/ScanEvent.h"
#include "ScannerEngine/ScanTaskGroup.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/TaskPool.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace kelvane {

using ScanEventStream = AsyncChannel<ScanEvent>::Consumer;
using ScanEventProducer = AsyncChannel<ScanEvent>::Producer;

/// Scans one root into a stream of events.
///
/// `scan` returns at once; the work runs in a task of its own. The stream buffers without limit,
/// so a slow reader never makes the walk wait. It starts with `started`, then nodes, progress and
/// inaccessible items, and a successful scan ends with `finished`; a failed one ends by throwing
/// (a ScannerEngineError, CancellationError, or a file or coding error). A reader that stops
/// reading, or cancels, stops the walk at its next cancellation check.
class ScannerEngine {
public:
    virtual ~ScannerEngine() = default;
    virtual ScanEventStream scan(const std::string& rootPath) const = 0;
    /// As `scan`, with the file nodes going to `files` instead of the stream; none when this
    /// engine cannot walk that way. The walk keeps `files` until its task returns.
    virtual std::optional<ScanEventStream>
    scanWithFileSink(const std::string& rootPath, std::shared_ptr<FileNodeSink> files) const;
};

/// Runs `scan(events, stopToken)` in a task of `pool`, a member of `group` until it returns, and
/// answers its stream at once. The task's token is stopped when the reader stops reading or
/// cancels; an exception that leaves `scan` ends the stream with it. `scan` must finish the
/// stream itself on every other path.
ScanEventStream startScanTask(TaskPool& pool, ScanTaskGroup& group,
                              std::function<void(ScanEventProducer&, std::stop_token)> scan);

} // namespace kelvane
