#pragma once

#include "DomainModels/FileNode.h"
#include "Support/FileSystemError.h"
#include "Support/UUID.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// A write of a node stream that found no room on its disk (or in the user's quota).
class NodeStreamSpaceError : public FileSystemError {
public:
    NodeStreamSpaceError(std::string operation, std::string path, int errorNumber,
                         std::uint64_t bytesWritten)
        : FileSystemError(std::move(operation), std::move(path), errorNumber),
          bytesWritten_(bytesWritten) {}

    /// What the file held when the room ran out: the least the scan's record needs.
    std::uint64_t bytesWritten() const { return bytesWritten_; }
    std::string typeName() const override { return "NodeStreamSpaceError"; }

private:
    std::uint64_t bytesWritten_;
};

/// Writes one scan's nodes into `<folder>/<SCAN-UUID>.nodes-stream.json`: a single JSON array of
/// FileNode objects with sorted keys, escaped slashes and ISO 8601 dates in whole seconds, no
/// whitespace, "[]" when empty. Nodes are encoded and written in batches; the file is complete
/// only after `finalize`. An unfinished file is removed by `cancel` and by the destructor, a
/// finalized one never is.
///
/// Errors of the file system are FileSystemError, NodeStreamSpaceError where the disk is full; a
/// node that cannot be encoded (a date that is
/// not finite) fails its batch with that node's error. One thread at a time, but for
/// `synchronizeWritten`.
class NodeStreamWriter {
public:
    struct Finished {
        std::string filePath;
        std::int64_t nodeCount = 0;
    };

    static constexpr std::string_view fileNameSuffix = ".nodes-stream.json";

    /// Replaces any file of that name with a new stream holding "[", created with mode 0600.
    /// `batchSize` below 1 counts as 1. Throws FileSystemError, leaving no file, when `folder`
    /// does not exist or the file cannot be created or written.
    NodeStreamWriter(const std::string& folder, const UUID& scanID, std::int64_t batchSize);
    ~NodeStreamWriter();
    NodeStreamWriter(const NodeStreamWriter&) = delete;
    NodeStreamWriter& operator=(const NodeStreamWriter&) = delete;

    /// The name of the stream of `scanID`: its upper-case UUID text and the suffix.
    static std::string fileName(const UUID& scanID);

    const std::string& filePath() const { return filePath_; }
    /// Nodes appended so far, including those of a batch whose writing failed.
    std::int64_t nodeCount() const { return nodeCount_; }

    /// Counts the node and writes the pending batch once it holds `batchSize` nodes.
    void append(const FileNode& node);
    void append(FileNode&& node);
    /// Appends `count` nodes already encoded (appendFileNodeRecord), each preceded by ",", after
    /// the nodes appended before. They are written out in large pieces.
    void appendRecords(std::string_view records, std::int64_t count);
    /// Writes the pending nodes and records, if any. On failure the nodes stay pending.
    void flush();
    /// Forces what was written so far to the disk, so that `finalize` has little left to wait
    /// for: a disk that takes a file's last hundreds of megabytes at once takes a large part of
    /// a second over them. Pending nodes and records stay pending. The one call another thread
    /// may make while the writing thread appends, flushes or writes, though not beside
    /// `finalize` or `cancel`.
    void synchronizeWritten();
    /// Writes the pending nodes and the closing "]", synchronises the file to disk and closes it.
    /// A failure leaves the writer unfinished, so `cancel` or the destructor removes the file.
    /// Call it once; writing after it fails with EBADF.
    Finished finalize();
    /// Closes and removes an unfinished file, ignoring errors; does nothing once finalized or
    /// cancelled.
    void cancel() noexcept;

private:
    void appended();
    /// Encodes the pending nodes after the pending bytes; on failure both stay as they were.
    void encodePendingNodes();
    void writePendingBytes();
    /// Writes `bytes` at the end of the file and starts writing them back to the disk.
    void writePiece(std::string_view bytes);
    /// Writes both pieces with one write loop.
    void writeBytes(std::string_view separator, std::string_view bytes);
    void closeAndRemove() noexcept;
    /// Throws the error `errno` holds for `operation` of the file.
    [[noreturn]] void throwFileError(const char* operation) const;

    std::string filePath_;
    int fd_ = -1;
    /// Read by a synchronisation on another thread when it fails.
    std::atomic<off_t> bytesWritten_ = 0;
    std::int64_t nodeCount_ = 0;
    /// Whether a node precedes the next one, written or pending: it then needs a ",".
    bool hasNodes_ = false;
    std::vector<FileNode> pendingBatch_;
    /// Encoded nodes not yet written, each preceded by "," but the file's first.
    std::string pendingBytes_;
    std::size_t batchSize_;
    bool isFinalized_ = false;
};

} // namespace kelvane
