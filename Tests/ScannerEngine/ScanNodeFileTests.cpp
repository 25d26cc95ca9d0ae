#include "ScannerEngine/ScanNodeFile.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

} // namespace
} // namespace kelvane
