#pragma once

#include "NodeStream/NodeStreamWriter.h"
#include "ScannerEngine/FileNodeSink.h"
#include "Support/Concurrency/TaskPool.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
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
///
/// Records are written by a task of `pool` of their own, in pieces of about a megabyte, and what
/// it wrote is forced to the disk by a second task meanwhile: a walk that writes itself waits for
/// the disk whenever its queue is full, while the disk could take the whole file in less time
/// than the walk takes; and a synchronisation that another program's writes to the same disk
/// hold up for a few hundred milliseconds would hold the writing up as long, until the walk waits
/// for room in the queue. The first failed write or synchronisation ends both tasks and fails
/// the next append (or the finalization) with its error; neither starts an operation on the file
/// once it is seen, and the file is removed like any unfinished one. A walk hands its nodes
/// either as records or as events, never both.
///
/// `walkFinished` ends the records: the writing task then closes and synchronises the file while
/// the walk sends its last events, so that the scan's own `finalize` finds the disk work done. A
/// file finalized that way but never taken by `finalize` is still removed by `cancel`.
class ScanNodeFile final : public FileNodeSink {
public:
    /// Throws as the NodeStreamWriter does.
    ScanNodeFile(const std::string& folder, const UUID& scanID, std::int64_t batchSize,
                 std::size_t largestFilesLimit, TaskPool& pool);
    /// Cancels, and waits for the writing task.
    ~ScanNodeFile() override;
    ScanNodeFile(const ScanNodeFile&) = delete;
    ScanNodeFile& operator=(const ScanNodeFile&) = delete;

    std::size_t largestFilesLimit() const override { return largestFilesLimit_; }
    void appendRecords(std::vector<FileNodeRecords>&& buffers) override;
    /// `count` records copied from `records`.
    void appendRecords(std::string_view records, std::int64_t count);
    /// The storage of a buffer written before, when one is kept.
    std::string emptyRecordBuffer() override;
    void walkFinished(std::vector<FileNode> largestFiles) override;

    /// A node from an event, for walks that send their file nodes as events.
    void append(FileNode&& node);
    /// The nodes appended as records.
    std::int64_t recordCount() const;
    /// The largest files of a walk that finished as this sink.
    std::optional<std::vector<FileNode>> takeLargestFiles();

    /// Waits for the records to be written, then finalizes the file.
    NodeStreamWriter::Finished finalize();
    /// Removes an unfinished file, dropping the records not yet written; does nothing to a
    /// finalized one.
    void cancel() noexcept;

private:
    struct Piece {
        std::vector<FileNodeRecords> buffers;
        std::size_t bytes = 0;
        std::int64_t count = 0;
    };

    void throwIfUnusable() const;
    /// Appending after the records ended is refused like appending to a closed file.
    void throwIfRecordsEnded() const;
    void writePiece(const Piece& piece);
    /// Keeps the storage of a written piece's buffers for the walk's next records. Called with
    /// the lock held.
    void keepBuffersOf(Piece& piece);
    void queueFilledPiece(std::unique_lock<std::mutex>& lock);
    /// Starts the writing and the synchronising task, once.
    void startWritingTask();
    /// The writing task: writes the queued pieces and finalizes the file once the records ended,
    /// until stopped or failed.
    void writeQueuedPieces();
    /// The synchronising task: forces what was written to the disk whenever enough more was,
    /// until stopped or failed.
    void synchronizeWrittenPieces();
    bool needsSynchronizing() const;
    /// Called by the writing task with the lock held; tells whether the file is still usable.
    bool writeNextPiece(std::unique_lock<std::mutex>& lock);
    /// Ends the synchronising task and waits for it. Called with the lock held.
    void stopSynchronizing(std::unique_lock<std::mutex>& lock);
    /// Keeps `error` unless an earlier one is kept. Called with the lock held.
    bool succeeded(std::exception_ptr error);
    /// Called by the writing task, with the lock held, once the records ended and are written.
    void finalizeBehindTheWalk(std::unique_lock<std::mutex>& lock);
    /// Writes the records the writing task did not take and finalizes the file, keeping the
    /// error of a failure. Called with the lock held, the writing task stopped.
    void finishOnThisThread();
    /// Ends the writing task, after the queued pieces unless `dropsQueue`, and the synchronising
    /// task.
    void stopWriting(std::unique_lock<std::mutex>& lock, bool dropsQueue);

    const std::size_t largestFilesLimit_;
    TaskPool& pool_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    NodeStreamWriter writer_;
    bool isClosed_ = false;
    bool isCancelled_ = false;
    bool recordsEnded_ = false;
    /// The file as the writing task finalized it, and whether `finalize` handed it on.
    std::optional<NodeStreamWriter::Finished> finished_;
    bool isHandedOver_ = false;
    std::int64_t recordCount_ = 0;
    std::optional<std::vector<FileNode>> largestFiles_;
    Piece filling_;
    std::deque<Piece> queued_;
    std::vector<std::string> spareBuffers_;
    std::size_t queuedBytes_ = 0;
    bool stopsWriting_ = false;
    bool stopsSynchronizing_ = false;
    std::optional<TaskHandle<void>> writing_;
    std::optional<TaskHandle<void>> synchronizing_;
    std::size_t writtenBytes_ = 0;
    std::size_t synchronizedBytes_ = 0;
    std::exception_ptr writeError_;
};

} // namespace kelvane
