#include "NodeStream/NodeStreamWriter.h"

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

const JsonEncoderOptions nodeStreamEncoding{.keyOrder = JsonKeyOrder::sorted,
                                            .prettyPrinted = false,
                                            .escapeSlashes = true,
                                            .dateForm = JsonDateForm::iso8601};

// A caller may ask for a huge batch; the list still grows as needed past this.
constexpr std::size_t largestReservation = 65536;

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
    : filePath_(joinedPath(folder, fileName(scanID))), encoder_(nodeStreamEncoding),
      batchSize_(static_cast<std::size_t>(std::max<std::int64_t>(batchSize, 1))) {
    fd_ = createStream(filePath_);
    try {
        pendingBatch_.reserve(std::min(batchSize_, largestReservation));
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

// The batch is encoded as one array "[a,b,c]" and written without its brackets, after a ","
// when earlier batches exist.
void NodeStreamWriter::flush() {
    if (pendingBatch_.empty())
        return;
    encoder_.clear();
    try {
        encoder_.write(pendingBatch_);
    } catch (...) {
        encoder_.clear();
        throw;
    }
    const std::string_view array = encoder_.text();
    const std::string_view separator = wroteAnyPayload_ ? "," : "";
    const std::string_view payload = array.substr(1, array.size() - 2);
    writeBytes(separator, payload);
    // Start writing this batch back now, so the synchronisation at the end has little left.
    const auto batchLength = static_cast<off_t>(separator.size() + payload.size());
    ::sync_file_range(fd_, bytesWritten_, batchLength, SYNC_FILE_RANGE_WRITE);
    bytesWritten_ += batchLength;
    encoder_.clear();
    wroteAnyPayload_ = true;
    pendingBatch_.clear();
}

NodeStreamWriter::Finished NodeStreamWriter::finalize() {
    flush();
    writeBytes("", "]");
    while (::fsync(fd_) != 0) {
        if (errno != EINTR)
            throw FileSystemError("fsync", filePath_, errno);
    }
    // Linux releases the descriptor even when close reports an error, which may be the first
    // sign of a failed write; the file is then unfinished and is removed like one.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
        throw FileSystemError("close", filePath_, errno);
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
        const ssize_t written = ::writev(fd_, remaining.data(), static_cast<int>(remaining.size()));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError("write", filePath_, errno);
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

void NodeStreamWriter::closeAndRemove() noexcept {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    ::unlink(filePath_.c_str());
}

} // namespace kelvane
