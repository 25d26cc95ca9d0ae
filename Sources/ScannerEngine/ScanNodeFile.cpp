#include "ScannerEngine/ScanNodeFile.h"

#include "Support/Concurrency/CancellationError.h"

#include <utility>

namespace kelvane {

ScanNodeFile::ScanNodeFile(const std::string& folder, const UUID& scanID, std::int64_t batchSize,
                           std::size_t largestFilesLimit)
    : largestFilesLimit_(largestFilesLimit), writer_(folder, scanID, batchSize) {}

void ScanNodeFile::throwIfClosed() const {
    if (isClosed_)
        throw CancellationError();
}

void ScanNodeFile::appendRecords(std::string_view records, std::int64_t count) {
    const std::lock_guard lock(mutex_);
    throwIfClosed();
    writer_.appendRecords(records, count);
    recordCount_ += count;
}

void ScanNodeFile::walkFinished(std::vector<FileNode> largestFiles) {
    const std::lock_guard lock(mutex_);
    largestFiles_ = std::move(largestFiles);
}

void ScanNodeFile::append(FileNode&& node) {
    const std::lock_guard lock(mutex_);
    throwIfClosed();
    writer_.append(std::move(node));
}

std::int64_t ScanNodeFile::recordCount() const {
    const std::lock_guard lock(mutex_);
    return recordCount_;
}

std::optional<std::vector<FileNode>> ScanNodeFile::takeLargestFiles() {
    const std::lock_guard lock(mutex_);
    return std::exchange(largestFiles_, std::nullopt);
}

NodeStreamWriter::Finished ScanNodeFile::finalize() {
    const std::lock_guard lock(mutex_);
    throwIfClosed();
    isClosed_ = true;
    return writer_.finalize();
}

void ScanNodeFile::cancel() noexcept {
    const std::lock_guard lock(mutex_);
    isClosed_ = true;
    writer_.cancel();
}

} // namespace kelvane
