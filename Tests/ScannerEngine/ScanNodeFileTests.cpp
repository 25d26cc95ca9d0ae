#include "ScannerEngine/ScanNodeFile.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

/// Fails the node file's first operation of one kind with EIO (a write: the first after the
/// opening "["), once `release` is called, and every operation on it that starts after that
/// failure returned with ENOSPC, counting those. The operations that start while the failing one
/// waits for `release` run as usual.
class FailingNodeFileOperation : public FileOperationHook {
public:
    explicit FailingNodeFileOperation(FileOperation failing) : failing_(failing) {
        setFileOperationHook(this);
    }
    ~FailingNodeFileOperation() override { setFileOperationHook(nullptr); }
    FailingNodeFileOperation(const FailingNodeFileOperation&) = delete;
    FailingNodeFileOperation& operator=(const FailingNodeFileOperation&) = delete;

    int before(FileOperation operation, const std::string& path) override {
        if (!path.ends_with(NodeStreamWriter::fileNameSuffix))
            return 0;
        if (hasReturnedFailure_) {
            ++triedAfterFailure_;
            return ENOSPC;
        }
        const int writes = operation == FileOperation::write ? ++writes_ : writes_.load();
        if (operation != failing_ || (operation == FileOperation::write && writes == 1) ||
            hasFailed_.exchange(true))
            return 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!isReleased_ && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hasReturnedFailure_ = true;
        return EIO;
    }
    void after(FileOperation, const std::string&) override {}

    void release() { isReleased_ = true; }
    int writes() const { return writes_; }
    bool hasFailed() const { return hasFailed_; }
    int triedAfterFailure() const { return triedAfterFailure_; }

private:
    const FileOperation failing_;
    std::atomic<int> writes_ = 0;
    std::atomic<bool> hasFailed_ = false;
    std::atomic<bool> isReleased_ = false;
    std::atomic<bool> hasReturnedFailure_ = false;
    std::atomic<int> triedAfterFailure_ = 0;
};

int errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const FileSystemError& error) {
        return error.errorNumber();
    }
    return 0;
}

class ScanNodeFileTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-scan-node-file"};
    TaskPool pool;
};

// The walk's end closes the file behind it: the scan takes the finished file, and no record can
// follow the end.
TEST_F(ScanNodeFileTests, TheWalksEndFinishesTheFileForTheScanToTake) {
    ScanNodeFile nodeFile(temporary.path(), UUID::random(), 8, 1, pool);
    nodeFile.appendRecords(R"(,{"a":1},{"a":2})", 2);
    nodeFile.walkFinished({});
    EXPECT_THROW(nodeFile.appendRecords(R"(,{"a":3})", 1), CancellationError);

    const auto finished = nodeFile.finalize();
    EXPECT_EQ(finished.nodeCount, 2);
    EXPECT_EQ(contentsOf(finished.filePath), R"([{"a":1},{"a":2}])");
    nodeFile.cancel();
    EXPECT_TRUE(std::filesystem::exists(finished.filePath));
}

// A scan that fails or is cancelled after the walk's end never takes the file: it must not stay
// behind, finished as it is.
TEST_F(ScanNodeFileTests, AFileFinishedBehindTheWalkIsRemovedWhenTheScanGivesItUp) {
    for (const bool hasRecords : {true, false}) {
        SCOPED_TRACE(hasRecords);
        {
            const UUID scanID = UUID::random();
            ScanNodeFile nodeFile(temporary.path(), scanID, 8, 1, pool);
            if (hasRecords)
                nodeFile.appendRecords(R"(,{"a":1})", 1);
            nodeFile.walkFinished({});
            // Until the closing bracket is on disk the file is being finished behind the walk.
            const std::string path = temporary.path() + "/" + NodeStreamWriter::fileName(scanID);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!contentsOf(path).ends_with("]") && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            nodeFile.cancel();
        }
        EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    }
}

// The walk fills the storage of buffers written before: it gets them back empty, and what it
// writes into them reaches the file after what they held.
TEST_F(ScanNodeFileTests, WrittenBuffersComeBackEmptyForTheNextRecords) {
    ScanNodeFile nodeFile(temporary.path(), UUID::random(), 8, 1, pool);
    const std::string record = R"(,{"a":1})";
    std::string piece;
    while (piece.size() < (std::size_t{1} << 20))
        piece += record;
    const auto count = static_cast<std::int64_t>(piece.size() / record.size());
    std::string expected;
    std::string reused;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reused.capacity() < piece.size() && std::chrono::steady_clock::now() < deadline) {
        std::vector<FileNodeRecords> buffers;
        buffers.push_back({piece, count});
        nodeFile.appendRecords(std::move(buffers));
        expected += piece;
        reused = nodeFile.emptyRecordBuffer();
        EXPECT_TRUE(reused.empty());
    }
    ASSERT_GE(reused.capacity(), piece.size());
    reused = R"(,{"b":2})";
    std::vector<FileNodeRecords> buffers;
    buffers.push_back({std::move(reused), 1});
    nodeFile.appendRecords(std::move(buffers));
    nodeFile.walkFinished({});

    const auto finished = nodeFile.finalize();
    EXPECT_EQ(contentsOf(finished.filePath), "[" + expected.substr(1) + R"(,{"b":2}])");
}

// A failed write or synchronisation ends the writing, even of the records queued while it
// failed: nothing is tried on the file once the failure is seen, the walk and the scan both get
// that first error, and the file does not stay behind. A synchronisation that takes long does not
// hold the writing up meanwhile.
TEST_F(ScanNodeFileTests, TheFirstFailureStopsTheWritingAndIsTheOneReported) {
    const std::string record = R"(,{"a":1})";
    std::string piece;
    // Past a megabyte, so that the writer writes each piece as it comes.
    while (piece.size() <= (std::size_t{1} << 20))
        piece += record;
    const auto count = static_cast<std::int64_t>(piece.size() / record.size());
    for (const FileOperation failing : {FileOperation::write, FileOperation::fsync}) {
        SCOPED_TRACE(static_cast<int>(failing));
        FailingNodeFileOperation operations(failing);
        const UUID scanID = UUID::random();
        {
            ScanNodeFile nodeFile(temporary.path(), scanID, 8, 1, pool);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            const auto isLate = [&] { return std::chrono::steady_clock::now() >= deadline; };
            const auto waitForWritesPast = [&](int writes) {
                while (operations.writes() <= writes && !isLate())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            // Each piece is written before the next comes, so that the file is synchronised
            // between pieces.
            for (int pieces = 1; !operations.hasFailed() && !isLate(); ++pieces) {
                nodeFile.appendRecords(piece, count);
                while (operations.writes() <= pieces && !operations.hasFailed() && !isLate())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(operations.hasFailed());
            const int writesBefore = operations.writes();
            nodeFile.appendRecords(piece, count);
            if (failing == FileOperation::fsync) {
                waitForWritesPast(writesBefore);
                EXPECT_GT(operations.writes(), writesBefore);
            }
            operations.release();
            int appendError = 0;
            while (appendError == 0 && !isLate())
                appendError = errorNumberOf([&] { nodeFile.appendRecords("", 0); });
            EXPECT_EQ(appendError, EIO);
            EXPECT_EQ(errorNumberOf([&] { nodeFile.appendRecords(piece, count); }), EIO);
            nodeFile.walkFinished({});
            EXPECT_EQ(errorNumberOf([&] { nodeFile.finalize(); }), EIO);
            EXPECT_EQ(operations.triedAfterFailure(), 0);
        }
        EXPECT_FALSE(
            std::filesystem::exists(temporary.path() + "/" + NodeStreamWriter::fileName(scanID)));
    }
}

} // namespace
} // namespace kelvane
