/*
 * Collects the encoded records of a walk into pieces and writes them to a node file on a pool
 * task, while a second task forces written bytes to disk. One mutex guards the shared state and
 * one condition variable announces its changes; pieces are written and synchronised with the mutex
 * released. The first error is kept, stops both tasks and is thrown at the next append or
 * finalize. The usual order is appendRecords, walkFinished, finalize; cancel, which the destructor
 * also calls, ends the work at any point.
 */
#include "ScannerEngine/ScanNodeFile.h"

#include "Support/Concurrency/CancellationError.h"

#include <unistd.h>

#include <utility>

namespace kelvane {
namespace {

// About one of the walk's handovers: the writing task takes each as soon as it is filled, so that
// few buffers are on their way at once and the walk fills buffers it filled before.
constexpr std::size_t pieceBytes = std::size_t{1} << 20;
// Beyond this much waiting to be written the walk waits too, so a slow disk costs time, not
// memory.
constexpr std::size_t largestQueuedBytes = std::size_t{64} << 20;
// A walk fills a piece of buffers while the piece before is written: the buffers of two pieces
// and a few more kept save it new storage, whose every page costs a fault when first touched.
constexpr std::size_t largestSpareBufferCount = 12;
// Written bytes are forced to the disk once this many more are written: synchronising the whole
// file at the end would keep the scan waiting for the disk.
constexpr std::size_t bytesSynchronizedAtOnce = std::size_t{4} << 20;

} // namespace

ScanNodeFile::ScanNodeFile(const std::string& folder, const UUID& scanID, std::int64_t batchSize,
                           std::size_t largestFilesLimit, TaskPool& pool)
    : largestFilesLimit_(largestFilesLimit), pool_(pool), writer_(folder, scanID, batchSize) {}

ScanNodeFile::~ScanNodeFile() {
    cancel();
}

// The stored error goes first, so that a walk learns why writing failed rather than seeing a mere
// cancellation.
void ScanNodeFile::throwIfUnusable() const {
    if (writeError_)
        std::rethrow_exception(writeError_);
    if (isClosed_)
        throw CancellationError();
}

// Kept apart from throwIfUnusable because finalize must still work after the records have ended.
void ScanNodeFile::throwIfRecordsEnded() const {
    if (recordsEnded_)
        throw CancellationError();
}

void ScanNodeFile::appendRecords(std::string_view records, std::int64_t count) {
    std::vector<FileNodeRecords> buffers;
    buffers.push_back({std::string(records), count});
    appendRecords(std::move(buffers));
}

// The buffers are moved, never copied: the walk holds the lock only to queue them.
void ScanNodeFile::appendRecords(std::vector<FileNodeRecords>&& buffers) {
    std::unique_lock lock(mutex_);
    throwIfUnusable();
    throwIfRecordsEnded();
    for (FileNodeRecords& buffer : buffers) {
        if (buffer.count < 1)
            continue;
        filling_.bytes += buffer.records.size();
        filling_.count += buffer.count;
        recordCount_ += buffer.count;
        filling_.buffers.push_back(std::move(buffer));
    }
    // Gives the caller its vector back empty, whether or not a piece is queued.
    buffers.clear();
    // Two handovers of 600 KiB make one piece: the first stays below 1 MiB and waits in filling_,
    // the second brings it to 1200 KiB.
    if (filling_.bytes >= pieceBytes)
        queueFilledPiece(lock);
}

void ScanNodeFile::writePiece(const Piece& piece) {
    for (const FileNodeRecords& buffer : piece.buffers)
        writer_.appendRecords(buffer.records, buffer.count);
}

std::string ScanNodeFile::emptyRecordBuffer() {
    const std::lock_guard lock(mutex_);
    if (spareBuffers_.empty())
        return {};
    // The buffer has no content but keeps its capacity, which is the point of reusing it.
    std::string buffer = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
    return buffer;
}

// Called with the mutex held. Buffers beyond the limit are freed with the piece.
void ScanNodeFile::keepBuffersOf(Piece& piece) {
    for (FileNodeRecords& buffer : piece.buffers) {
        if (spareBuffers_.size() == largestSpareBufferCount)
            return;
        buffer.records.clear();
        spareBuffers_.push_back(std::move(buffer.records));
    }
}

void ScanNodeFile::queueFilledPiece(std::unique_lock<std::mutex>& lock) {
    // The limit is tested before the piece is added, so it can be passed by one piece: at 63 MiB a
    // piece of 2 MiB still enters, and the next one waits.
    changed_.wait(lock,
                  [this] { return queuedBytes_ < largestQueuedBytes || writeError_ || isClosed_; });
    // The wait released the mutex and also ends on an error or a close, so the state is checked
    // again.
    throwIfUnusable();
    queuedBytes_ += filling_.bytes;
    queued_.push_back(std::exchange(filling_, {}));
    startWritingTask();
    changed_.notify_all();
}

// Needs the mutex held. The tasks start with the first piece and run until the file ends, so later
// calls do nothing.
void ScanNodeFile::startWritingTask() {
    if (writing_)
        return;
    writing_ = pool_.submit([this](std::stop_token) { writeQueuedPieces(); });
    synchronizing_ = pool_.submit([this](std::stop_token) { synchronizeWrittenPieces(); });
}

void ScanNodeFile::writeQueuedPieces() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] {
            return !queued_.empty() || stopsWriting_ || (recordsEnded_ && !isCancelled_) ||
                   writeError_;
        });
        if (writeError_)
            return;
        // The queue is looked at before the stop flag, so a stop from finalize still gets every
        // queued piece written. cancel empties the queue first.
        if (!queued_.empty()) {
            if (!writeNextPiece(lock))
                return;
        } else {
            if (recordsEnded_ && !isCancelled_) {
                // The file is closed only once no synchronisation uses it.
                stopSynchronizing(lock);
                if (!writeError_)
                    finalizeBehindTheWalk(lock);
            }
            return;
        }
    }
}

void ScanNodeFile::synchronizeWrittenPieces() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] {
            return stopsSynchronizing_ || stopsWriting_ || writeError_ || needsSynchronizing();
        });
        if (stopsSynchronizing_ || stopsWriting_ || writeError_)
            return;
        // Noted before the mutex is released, since more may be written during the
        // synchronisation. If 5 MiB are noted and 8 MiB written by its end, 3 MiB still count as
        // unsynchronised.
        const std::size_t written = writtenBytes_;
        lock.unlock();
        std::exception_ptr error;
        try {
            writer_.synchronizeWritten();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        synchronizedBytes_ = written;
        if (!succeeded(error))
            return;
    }
}

bool ScanNodeFile::needsSynchronizing() const {
    return writtenBytes_ - synchronizedBytes_ >= bytesSynchronizedAtOnce;
}

// Takes and returns with the mutex held, but releases it while waiting, because the task needs it
// to see the flag and leave.
void ScanNodeFile::stopSynchronizing(std::unique_lock<std::mutex>& lock) {
    stopsSynchronizing_ = true;
    changed_.notify_all();
    if (!synchronizing_)
        return;
    // Taking the handle out under the mutex means that only one caller waits on it.
    const TaskHandle<void> synchronizing = *std::exchange(synchronizing_, std::nullopt);
    lock.unlock();
    synchronizing.wait();
    lock.lock();
}

bool ScanNodeFile::writeNextPiece(std::unique_lock<std::mutex>& lock) {
    Piece piece = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    std::exception_ptr error;
    try {
        writePiece(piece);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    // A piece counts against the queue limit until it is written, not just until it is taken from
    // the queue.
    queuedBytes_ -= piece.bytes;
    writtenBytes_ += piece.bytes;
    keepBuffersOf(piece);
    return succeeded(error);
}

// Records the first error and wakes all waiters, including a walk held up by a full queue. The
// answer is also false when the other task failed.
bool ScanNodeFile::succeeded(std::exception_ptr error) {
    if (error && !writeError_)
        writeError_ = std::move(error);
    changed_.notify_all();
    return !writeError_;
}

void ScanNodeFile::finalizeBehindTheWalk(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    std::optional<NodeStreamWriter::Finished> finished;
    std::exception_ptr error;
    try {
        finished = writer_.finalize();
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    // Stays empty after a failure; finalize then finds the stored error.
    finished_ = std::move(finished);
    succeeded(error);
}

// With dropsQueue false, the writing task first works off the queue; with true, only a piece
// already being written is completed. Neither task runs any more on return.
void ScanNodeFile::stopWriting(std::unique_lock<std::mutex>& lock, bool dropsQueue) {
    if (dropsQueue) {
        queued_.clear();
        queuedBytes_ = 0;
    }
    stopsWriting_ = true;
    changed_.notify_all();
    if (writing_) {
        const TaskHandle<void> writing = *std::exchange(writing_, std::nullopt);
        lock.unlock();
        writing.wait();
        lock.lock();
    }
    stopSynchronizing(lock);
}

void ScanNodeFile::walkFinished(std::vector<FileNode> largestFiles) {
    const std::lock_guard lock(mutex_);
    largestFiles_ = std::move(largestFiles);
    if (isClosed_ || writeError_)
        return;
    recordsEnded_ = true;
    // The last piece may be of any size and skips the wait for room, so the end of the walk is not
    // held up by a slow disk.
    if (filling_.count > 0) {
        queuedBytes_ += filling_.bytes;
        queued_.push_back(std::exchange(filling_, {}));
    }
    // Needed even with nothing queued: a short walk may never have filled a piece, and the writing
    // task is also what closes the file.
    startWritingTask();
    changed_.notify_all();
}

void ScanNodeFile::append(FileNode&& node) {
    const std::lock_guard lock(mutex_);
    throwIfUnusable();
    throwIfRecordsEnded();
    writer_.append(std::move(node));
}

std::int64_t ScanNodeFile::recordCount() const {
    const std::lock_guard lock(mutex_);
    return recordCount_;
}

// Hands the list over once; later calls get none.
std::optional<std::vector<FileNode>> ScanNodeFile::takeLargestFiles() {
    const std::lock_guard lock(mutex_);
    return std::exchange(largestFiles_, std::nullopt);
}

NodeStreamWriter::Finished ScanNodeFile::finalize() {
    std::unique_lock lock(mutex_);
    throwIfUnusable();
    // Set before stopWriting, which releases the mutex: appends arriving meanwhile are refused, as
    // is a second finalize.
    isClosed_ = true;
    stopWriting(lock, false);
    if (writeError_)
        std::rethrow_exception(writeError_);
    // The writing task has already closed the file if walkFinished was called. Otherwise the rest
    // is written here, which needs no mutex juggling as both tasks have ended.
    if (!finished_)
        finishOnThisThread();
    isHandedOver_ = true;
    return *finished_;
}

void ScanNodeFile::finishOnThisThread() {
    try {
        // Records that never reached the size of a piece are still in filling_.
        writePiece(filling_);
        finished_ = writer_.finalize();
    } catch (...) {
        writeError_ = std::current_exception();
        throw;
    }
}

void ScanNodeFile::cancel() noexcept {
    std::unique_lock lock(mutex_);
    isClosed_ = true;
    // Keeps the writing task from closing the file as complete after the queue is dropped.
    isCancelled_ = true;
    stopWriting(lock, true);
    writer_.cancel();
    // The file may have been completed behind the walk without anyone having received its path, so
    // it is deleted here. After a successful finalize it belongs to the caller and stays.
    if (finished_ && !isHandedOver_)
        ::unlink(std::exchange(finished_, std::nullopt)->filePath.c_str());
}

} // namespace kelvane
