#pragma once

#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "Support/Concurrency/AsyncChannel.h"

#include <string>

namespace kelvane {

using DuplicateFolderScanEventStream = AsyncChannel<DuplicateFolderScanEvent>::Consumer;

/// Finds folders under one root whose whole trees are identical.
class DuplicateFolderEngineType {
public:
    virtual ~DuplicateFolderEngineType() = default;

    /// Returns at once; the scan runs in a task of its own and streams `started`, the seven
    /// stages with their progress, the paths it could not prove, one event per primary group,
    /// and ends with `finished`. A root that cannot be scanned ends the stream with a
    /// DuplicateScanError; a reader that stops reading cancels the scan, which then ends with
    /// CancellationError.
    virtual DuplicateFolderScanEventStream
    scan(const std::string& root, const DuplicateFolderScanConfiguration& configuration) = 0;
};

} // namespace kelvane
