#pragma once

#include "NodeStream/NodeStreamWriter.h"
#include "ScannerEngine/FileNodeSink.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The node-stream file of one full scan, shared by the walk that fills it (as its FileNodeSink,
/// on the walk's thread) and the scan that finalizes or cancels it. The walk may still be
/// running when the scan gives the file up, so every operation takes a lock; once the file is
/// finalized or cancelled, appending throws CancellationError and the walk stops.
class ScanNodeFile final : public FileNodeSink {
public:
    /// Throws as the NodeStreamWriter does.
    ScanNodeFile(const std::string& folder, const UUID& scanID, std::int64_t batchSize,
                 std::size_t largestFilesLimit);

    std::size_t largestFilesLimit() const override { return largestFilesLimit_; }
    void appendRecords(std::string_view records, std::int64_t count) override;
    void walkFinished(std::vector<FileNode> largestFiles) override;

    /// A node from an event, for walks that send their file nodes as events.
    void append(FileNode&& node);
    /// The nodes appended as records.
    std::int64_t recordCount() const;
    /// The largest files of a walk that finished as this sink.
    std::optional<std::vector<FileNode>> takeLargestFiles();

    NodeStreamWriter::Finished finalize();
    /// Removes an unfinished file; does nothing once finalized or cancelled.
    void cancel() noexcept;

private:
    void throwIfClosed() const;

    const std::size_t largestFilesLimit_;
    mutable std::mutex mutex_;
    NodeStreamWriter writer_;
    bool isClosed_ = false;
    std::int64_t recordCount_ = 0;
    std::optional<std::vector<FileNode>> largestFiles_;
};

} // namespace kelvane
