#pragma once

#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanEvent.h"
#include "Support/Concurrency/AsyncChannel.h"

#include <string>

namespace kelvane {

using DuplicateScanEventStream = AsyncChannel<DuplicateScanEvent>::Consumer;

/// Finds files with identical content under one folder.
class DuplicateEngineType {
public:
    virtual ~DuplicateEngineType() = default;

    /// Returns at once; the scan runs in a task of its own and streams `started`, the stages with
    /// their progress, skipped and unreadable paths, same-file groups and duplicate groups, and
    /// ends with `finished`. A root that cannot be scanned ends the stream with a
    /// DuplicateScanError; a reader that stops reading cancels the scan, which then ends with
    /// CancellationError and records nothing.
    virtual DuplicateScanEventStream scan(const std::string& root,
                                          const DuplicateScanConfiguration& configuration) = 0;
};

} // namespace kelvane
