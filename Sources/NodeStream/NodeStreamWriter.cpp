#include "NodeStream/NodeStreamWriter.h"

#include "NodeStream/FileNodeRecord.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>
#include <utility>

namespace kelvane {

namespace {

// A caller may ask for a huge batch; the list still grows as needed past this.
constexpr std::size_t largestReservation = 65536;
// Encoded nodes go to the file in pieces of about this size: few system calls, little memory.
constexpr std::size_t writePieceBytes = std::size_t{1} << 20;

int createStream(const std::string& path) {
    ::unlink(path.c_str());
    // O_EXCL: whatever could not be removed (a folder, say) is never opened or written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw FileSystemError("open", path, errno);
    return fd;
}

} // namespace

NodeStreamWriter::NodeStreamWriter(const std::string& folder, const UUID& scanID,
                                   std::int64_t batchSize)
    : filePath_(joinedPath(folder, fileName(scanID))),
      batchSize_(static_cast<std::size_t>(std::max<std::int64_t>(batchSize, 1))) {
    fd_ = createStream(filePath_);
    try {
        pendingBatch_.reserve(std::min(batchSize_, largestReservation));
        pendingBytes_.reserve(writePieceBytes + writePieceBytes / 4);
        writeBytes("", "[");
        bytesWritten_ = 1;
    } catch (...) {
        closeAndRemove();
        throw;
    }
}

NodeStreamWriter::~NodeStreamWriter() {
    cancel();
}

std::string NodeStreamWriter::fileName(const UUID& scanID) {
    return scanID.uuidString() + std::string(fileNameSuffix);
}

void NodeStreamWriter::append(const FileNode& node) {
    pendingBatch_.push_back(node);
    appended();
}

void NodeStreamWriter::append(FileNode&& node) {
    pendingBatch_.push_back(std::move(node));
    appended();
}

void NodeStreamWriter::appended() {
    ++nodeCount_;
    if (pendingBatch_.size() >= batchSize_)
        flush();
}

void NodeStreamWriter::appendRecords(std::string_view records, std::int64_t count) {
    if (count < 1)
        return;
    encodePendingNodes();
    if (!hasNodes_)
        records.remove_prefix(1);
    nodeCount_ += count;
    hasNodes_ = true;
    if (pendingBytes_.empty() && records.size() >= writePieceBytes) {
        // A piece of its own is written as it is, not copied first; what fails stays pending,
        // as copied records would.
        try {
            writePiece(records);
        } catch (...) {
            pendingBytes_ += records;
            throw;
        }
        return;
    }
    pendingBytes_ += records;
    if (pendingBytes_.size() >= writePieceBytes)
        writePendingBytes();
}

void NodeStreamWriter::encodePendingNodes() {
    if (pendingBatch_.empty())
        return;
    const std::size_t bytesBefore = pendingBytes_.size();
    bool hasNodes = hasNodes_;
    try {
        for (const FileNode& node : pendingBatch_) {
            if (hasNodes)
                pendingBytes_ += ',';
            appendFileNodeRecord(pendingBytes_, FileNodeRecordFields::of(node));
            hasNodes = true;
        }
    } catch (...) {
        pendingBytes_.resize(bytesBefore);
        throw;
    }
    hasNodes_ = true;
    pendingBatch_.clear();
}

void NodeStreamWriter::writePendingBytes() {
    if (pendingBytes_.empty())
        return;
    writePiece(pendingBytes_);
    pendingBytes_.clear();
}

void NodeStreamWriter::writePiece(std::string_view bytes) {
    writeBytes("", bytes);
    // Start writing this piece back now, so the synchronisation at the end has little left.
    const auto length = static_cast<off_t>(bytes.size());
    const off_t offset = bytesWritten_.load(std::memory_order_relaxed);
    ::sync_file_range(fd_, offset, length, SYNC_FILE_RANGE_WRITE);
    bytesWritten_.store(offset + length, std::memory_order_relaxed);
}

void NodeStreamWriter::flush() {
    encodePendingNodes();
    writePendingBytes();
}

void NodeStreamWriter::synchronizeWritten() {
    while (hookedFdatasync(fd_, filePath_) != 0) {
        if (errno != EINTR)
            throwFileError("fdatasync");
    }
}

NodeStreamWriter::Finished NodeStreamWriter::finalize() {
    flush();
    writeBytes("", "]");
    while (hookedFsync(fd_, filePath_) != 0) {
        if (errno != EINTR)
            throwFileError("fsync");
    }
    // Linux releases the descriptor even when close reports an error, which may be the first
    // sign of a failed write; the file is then unfinished and is removed like one.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
        throwFileError("close");
    isFinalized_ = true;
    return {filePath_, nodeCount_};
}

void NodeStreamWriter::cancel() noexcept {
    if (isFinalized_)
        return;
    isFinalized_ = true;
    closeAndRemove();
}

void NodeStreamWriter::writeBytes(std::string_view separator, std::string_view bytes) {
    std::array<iovec, 2> pieces{iovec{const_cast<char*>(separator.data()), separator.size()},
                                iovec{const_cast<char*>(bytes.data()), bytes.size()}};
    std::span<iovec> remaining(pieces);
    while (!remaining.empty()) {
        const ssize_t written =
            hookedWritev(fd_, remaining.data(), static_cast<int>(remaining.size()), filePath_);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throwFileError("write");
        }
        auto count = static_cast<std::size_t>(written);
        while (!remaining.empty() && count >= remaining.front().iov_len) {
            count -= remaining.front().iov_len;
            remaining = remaining.subspan(1);
        }
        if (!remaining.empty()) {
            remaining.front().iov_base = static_cast<char*>(remaining.front().iov_base) + count;
            remaining.front().iov_len -= count;
        }
    }
}

void NodeStreamWriter::throwFileError(const char* operation) const {
    const int error = errno;
    if (error == ENOSPC || error == EDQUOT)
        throw NodeStreamSpaceError(
            operation, filePath_, error,
            static_cast<std::uint64_t>(bytesWritten_.load(std::memory_order_relaxed)));
    throw FileSystemError(operation, filePath_, error);
}

void NodeStreamWriter::closeAndRemove() noexcept {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    ::unlink(filePath_.c_str());
}

} // namespace kelvane
