#pragma once

#include "ScannerEngine/ScanEvent.h"
#include "Support/Concurrency/AsyncChannel.h"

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
};

} // namespace kelvane
