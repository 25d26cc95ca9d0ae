/*
 * Tests writing nodes to a file as one compact JSON array and reading them back in chunks. Most
 * tests send nodes through NodeStreamWriter, by append and finalize, and compare either the file's
 * bytes or what NodeStreamReader delivers to its callback, on one thread or several. Others damage
 * the text of a finished stream and expect the same verdict for every chunk size and degree of
 * parallelism, with the chunks before the damage still delivered in order. The rest cover failing
 * writes, cancelling and what is left in the folder.
 */
#include "NodeStream/NodeStreamReader.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::folderEntries;
using testing::TemporaryFolder;
using testing::writeRawFile;

// Given in lower case while the file name below has it in upper case: the name comes from the
// UUID's value, not from the text it was parsed from.
const UUID scanID = *UUID::fromString("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
const std::string streamName = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D.nodes-stream.json";

// The number becomes the last twelve hexadecimal digits: nodeID(10) ends in 00000000000A, the id
// that the first golden text holds.
UUID nodeID(int number) {
    return *UUID::fromString(fmt::format("00000000-0000-4000-8000-{:012X}", number));
}

// Three nodes covering every key, absent optionals and each form of value, with the exact text
// the stream holds for each.
const std::vector<FileNode> goldenNodes{
    {nodeID(10),
     nodeID(11),
     "/data/a.txt",
     "a.txt",
     9'007'199'254'740'993,
     FileNodeKind::file,
     Date::fromSecondsSince1970(1'704'164'645),
     {true, false}},
    {nodeID(11),
     std::nullopt,
     "/data",
     "data",
     0,
     FileNodeKind::directory,
     std::nullopt,
     {false, true}},
    {nodeID(12),
     nodeID(11),
     "/data/link",
     "link",
     -5,
     FileNodeKind::symlink,
     Date::fromSecondsSince1970(0),
     {true, true}},
};
// Entry for entry the text of goldenNodes, so both lists must change together. Keys are sorted,
// absent optionals have no key and slashes are escaped. The first size is 2^53 + 1, which a double
// cannot hold, so a size passed through one would come out as another number.
const std::vector<std::string> goldenObjects{
    R"({"flags":{"isAccessible":true,"isPackage":false},"id":"00000000-0000-4000-8000-00000000000A",)"
    R"("kind":"file","modifiedAt":"2024-01-02T03:04:05Z","name":"a.txt",)"
    R"("parentID":"00000000-0000-4000-8000-00000000000B","path":"\/data\/a.txt",)"
    R"("sizeInBytes":9007199254740993})",
    R"({"flags":{"isAccessible":false,"isPackage":true},"id":"00000000-0000-4000-8000-00000000000B",)"
    R"("kind":"directory","name":"data","path":"\/data","sizeInBytes":0})",
    R"({"flags":{"isAccessible":true,"isPackage":true},"id":"00000000-0000-4000-8000-00000000000C",)"
    R"("kind":"symlink","modifiedAt":"1970-01-01T00:00:00Z","name":"link",)"
    R"("parentID":"00000000-0000-4000-8000-00000000000B","path":"\/data\/link","sizeInBytes":-5})",
};

// Numbers start at 1, so nodes[0] is file-1.dat and an index is always one less than the number in
// the name. The damage tests below depend on that difference.
std::vector<FileNode> numberedNodes(int count) {
    std::vector<FileNode> nodes;
    for (int number = 1; number <= count; ++number) {
        const std::string name = fmt::format("file-{}.dat", number);
        nodes.push_back({nodeID(number),
                         nodeID(0),
                         "/data/" + name,
                         name,
                         number * 100,
                         FileNodeKind::file,
                         Date(7e8 + number),
                         {true, false}});
    }
    return nodes;
}

// Writes a finished stream for scanID, so a second call in the same folder replaces the file of
// the first. The batch size says only when nodes are written, not what the file holds in the end.
std::string writeStream(const std::string& folder, const std::vector<FileNode>& nodes,
                        std::int64_t batchSize = 8192) {
    NodeStreamWriter writer(folder, scanID, batchSize);
    for (const FileNode& node : nodes)
        writer.append(node);
    const auto finished = writer.finalize();
    EXPECT_EQ(finished.nodeCount, static_cast<std::int64_t>(nodes.size()));
    return finished.filePath;
}

using Chunks = std::vector<std::vector<FileNode>>;

// Keeps the chunks apart instead of joining them, so that tests can check where each one ends.
Chunks readChunks(const std::string& path, std::int64_t chunkSize) {
    Chunks chunks;
    NodeStreamReader::readNodes(path, chunkSize, [&chunks](std::vector<FileNode> nodes) {
        chunks.push_back(std::move(nodes));
    });
    return chunks;
}

TEST(NodeStreamTests, WritesOneCompactSortedArrayWhateverTheBatchSize) {
    const std::string expected =
        "[" + goldenObjects[0] + "," + goldenObjects[1] + "," + goldenObjects[2] + "]";
    // Sizes of zero and below are accepted and must give the same file. With three nodes, 2 leaves
    // one for finalize to write and 3 fills exactly one batch.
    for (const std::int64_t batchSize : {-3, 0, 1, 2, 3, 8192}) {
        TemporaryFolder folder;
        const std::string path = writeStream(folder.path(), goldenNodes, batchSize);
        EXPECT_EQ(path, folder.path() + "/" + streamName);
        EXPECT_EQ(fileContents(path), expected) << "batch size " << batchSize;
        // Only the owner may read and write the file.
        EXPECT_EQ(testing::filePermissions(path), 0600);
    }
}

TEST(NodeStreamTests, EmptyAndSingleNodeStreams) {
    TemporaryFolder folder;
    const std::string empty = writeStream(folder.path(), {});
    EXPECT_EQ(fileContents(empty), "[]");
    // For an array without elements the callback is not called at all, not even with an empty
    // chunk.
    EXPECT_TRUE(readChunks(empty, 8192).empty());
    EXPECT_EQ(NodeStreamReader::countNodes(empty), 0);
    EXPECT_TRUE(NodeStreamReader::loadNodes(empty).empty());

    // A folder given with a slash at its end must not lead to a doubled slash in the path. The
    // empty stream written above is replaced by this one.
    const std::string single = writeStream(folder.path() + "/", {goldenNodes[0]});
    EXPECT_EQ(single, folder.path() + "/" + streamName);
    EXPECT_EQ(fileContents(single), "[" + goldenObjects[0] + "]");
    EXPECT_EQ(readChunks(single, 8192), Chunks{{goldenNodes[0]}});
}

TEST(NodeStreamTests, FullBatchesReachTheFileBeforeFinalization) {
    TemporaryFolder folder;
    // Two nodes make a batch, so the file's contents after each append show when the writer lets
    // nodes go.
    NodeStreamWriter writer(folder.path(), scanID, 2);
    writer.append(goldenNodes[0]);
    // The opening bracket is in the file from the start, while the first node still waits for a
    // second.
    EXPECT_EQ(fileContents(writer.filePath()), "[");
    writer.append(goldenNodes[1]);
    writer.append(goldenNodes[2]);
    // Nodes are counted when appended: the third is counted although it has not reached the file
    // yet.
    EXPECT_EQ(writer.nodeCount(), 3);
    EXPECT_EQ(fileContents(writer.filePath()), "[" + goldenObjects[0] + "," + goldenObjects[1]);
    writer.flush();
    // The second flush finds nothing waiting and must add nothing, not even a comma.
    writer.flush();
    EXPECT_EQ(fileContents(writer.filePath()),
              "[" + goldenObjects[0] + "," + goldenObjects[1] + "," + goldenObjects[2]);
    writer.finalize();
    EXPECT_EQ(fileContents(writer.filePath()),
              "[" + goldenObjects[0] + "," + goldenObjects[1] + "," + goldenObjects[2] + "]");
}

// Pieces of a megabyte or more are written as they come, smaller ones gathered: the file holds
// the same bytes either way, in the order they were appended, nodes and records alike.
TEST(NodeStreamTests, RecordsOfAnySizeFollowOneAnotherAndTheNodes) {
    // Grows to at least a megabyte, so that appendRecords meets a large piece. Each record starts
    // with its comma, the form in which records are passed on.
    std::string large;
    while (large.size() < (std::size_t{1} << 20))
        large += "," + goldenObjects[1];
    // Each copy is the object and one comma, so the length divides evenly into the number of
    // records. The writer is told this count along with the text.
    const auto largeCount = static_cast<std::int64_t>(large.size() / (goldenObjects[1].size() + 1));
    const std::string small = "," + goldenObjects[2];
    for (const bool startsWithANode : {false, true}) {
        TemporaryFolder folder;
        NodeStreamWriter writer(folder.path(), scanID, 8192);
        std::string expected = "[";
        if (startsWithANode) {
            writer.append(goldenNodes[0]);
            expected += goldenObjects[0];
        }
        writer.appendRecords(large, largeCount);
        // Straight after the opening bracket the first comma must go; after a node it is the
        // separator and stays.
        expected += startsWithANode ? large : large.substr(1);
        writer.appendRecords(small, 1);
        writer.appendRecords(large, largeCount);
        writer.append(goldenNodes[0]);
        // The small piece lies between two large ones: if it were still held back when the second
        // large one is written, the order would be wrong. The last node is given without a comma
        // and the writer adds it.
        expected += small + large + "," + goldenObjects[0] + "]";
        const auto finished = writer.finalize();
        // Two large pieces, one small record and the last node are always there; the node at the
        // start adds one more.
        EXPECT_EQ(finished.nodeCount, 2 * largeCount + 1 + (startsWithANode ? 2 : 1));
        EXPECT_EQ(fileContents(finished.filePath), expected)
            << "starts with a node: " << startsWithANode;
    }
}

TEST(NodeStreamTests, AFullDiskFailsWithWhatTheFileHeldByThen) {
    TemporaryFolder folder;
    // With a batch of one, each append tries to write at once, so a refusal shows in that very
    // call.
    NodeStreamWriter writer(folder.path(), scanID, 1);
    writer.append(goldenNodes[0]);
    const auto heldBefore = static_cast<std::uint64_t>(fileContents(writer.filePath()).size());
    // Both a full disk and a used-up quota count as lack of space. bytesWritten must stay at what
    // the file held before, also on the second round, when an append has already failed.
    for (const int error : {ENOSPC, EDQUOT}) {
        testing::FileFaults faults({FileOperation::write});
        faults.refuseFrom(1, error);
        try {
            writer.append(goldenNodes[1]);
            ADD_FAILURE() << "the write was refused";
        } catch (const NodeStreamSpaceError& noRoom) {
            EXPECT_EQ(noRoom.errorNumber(), error);
            EXPECT_EQ(noRoom.path(), writer.filePath());
            EXPECT_EQ(noRoom.bytesWritten(), heldBefore);
        }
    }
    // No node is appended this time: flush has something to write because the nodes refused above
    // are still waiting.
    testing::FileFaults faults({FileOperation::write});
    faults.refuseFrom(1, EIO);
    EXPECT_THROW(
        {
            try {
                // A NodeStreamSpaceError is caught here and not passed on, so the test fails both
                // by this handler and by the outer check, which then sees no exception.
                writer.flush();
            } catch (const NodeStreamSpaceError&) {
                ADD_FAILURE() << "an I/O error is no full disk";
            }
        },
        FileSystemError);
}

TEST(NodeStreamTests, ReadsChunksInFileOrder) {
    TemporaryFolder folder;
    const auto nodes = numberedNodes(5);
    // Written in batches of three and read in other sizes: where the writer's batches ended has no
    // effect on the chunks.
    const std::string path = writeStream(folder.path(), nodes, 3);
    EXPECT_EQ(readChunks(path, 2),
              (Chunks{{nodes[0], nodes[1]}, {nodes[2], nodes[3]}, {nodes[4]}}));
    EXPECT_EQ(readChunks(path, 5), Chunks{nodes});
    EXPECT_EQ(readChunks(path, 8192), Chunks{nodes});
    // A chunk size of zero is taken as one, so five nodes come in five chunks.
    EXPECT_EQ(readChunks(path, 0).size(), 5u);
    EXPECT_EQ(NodeStreamReader::countNodes(path), 5);
    EXPECT_EQ(NodeStreamReader::loadNodes(path), nodes);
}

TEST(NodeStreamTests, AwkwardPathsRoundTripAndDoNotMoveChunkBoundaries) {
    // Braces, commas, quotes and backslashes stand here in the combinations that end a record
    // outside a string. One name is not UTF-8 and so also tests the way back from the escapes for
    // such bytes.
    const std::vector<std::string> names{
        "{braces}",       "a},{b",         "comma,}{",       "quote\"}{\"",       "back\\slash\\",
        "\\\"},{\"id\":", "caf\xE9-\xFF}", "line\nbreak\t}", "\xC3\xA9t\xC3\xA9", "slash\\/}",
    };
    std::vector<FileNode> nodes;
    for (std::size_t index = 0; index < names.size(); ++index)
        nodes.push_back({nodeID(static_cast<int>(index)),
                         std::nullopt,
                         "/odd/" + names[index],
                         names[index],
                         1,
                         FileNodeKind::file,
                         std::nullopt,
                         {true, false}});
    TemporaryFolder folder;
    const std::string path = writeStream(folder.path(), nodes, 4);

    // With one node in each chunk, every record end is also a chunk end, so a boundary misplaced
    // inside any name shows at that name.
    const auto singles = readChunks(path, 1);
    ASSERT_EQ(singles.size(), nodes.size());
    for (std::size_t index = 0; index < nodes.size(); ++index)
        EXPECT_EQ(singles[index], std::vector{nodes[index]}) << names[index];
    const auto triples = readChunks(path, 3);
    // Ten nodes in threes make 3 + 3 + 3 + 1, so the fourth chunk holds the last node alone.
    EXPECT_EQ(triples.size(), 4u);
    EXPECT_EQ(triples.back(), std::vector{nodes.back()});
}

TEST(NodeStreamTests, DatesKeepWholeSecondsOnly) {
    TemporaryFolder folder;
    std::vector<FileNode> nodes = numberedNodes(2);
    nodes[0].modifiedAt = Date::fromSecondsSince1970(1'704'164'645.75);
    // The fraction is cut towards the past and not towards zero: -0.25 becomes -1, as 645.75
    // becomes 645.
    nodes[1].modifiedAt = Date::fromSecondsSince1970(-0.25);
    const auto read = NodeStreamReader::loadNodes(writeStream(folder.path(), nodes));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].modifiedAt, Date::fromSecondsSince1970(1'704'164'645));
    EXPECT_EQ(read[1].modifiedAt, Date::fromSecondsSince1970(-1));
}

TEST(NodeStreamTests, ContentNotShapedAsOneBracketedArrayIsDecodedWhole) {
    TemporaryFolder folder;
    const auto nodes = numberedNodes(5);
    const std::string path = writeStream(folder.path(), nodes);
    // The newline keeps the JSON valid but takes the bracket from the last place, so the text is
    // not split: all five nodes arrive as one chunk although the size asked for is 2.
    writeRawFile(path, fileContents(path) + "\n");
    EXPECT_EQ(readChunks(path, 2), Chunks{nodes});
    EXPECT_EQ(NodeStreamReader::countNodes(path), 5);

    // An empty file and a lone opening bracket also count as no nodes here, without an error.
    for (const std::string noNodes : {"", "[", "[]", " []", "[ ]", "[]\n"}) {
        writeRawFile(path, noNodes);
        EXPECT_TRUE(readChunks(path, 2).empty()) << '"' << noNodes << '"';
    }
}

TEST(NodeStreamTests, BadContentFailsWithADecodingErrorAfterTheChunksBeforeIt) {
    TemporaryFolder folder;
    const std::string path = writeStream(folder.path(), numberedNodes(5));
    const std::string complete = fileContents(path);

    // Cutting ten bytes removes the closing bracket, so the text is decoded as a whole and fails
    // as a whole: not even the intact first nodes are delivered.
    writeRawFile(path, complete.substr(0, complete.size() - 10));
    std::size_t calls = 0;
    const auto countCalls = [&calls](const std::vector<FileNode>&) { ++calls; };
    EXPECT_THROW(NodeStreamReader::readNodes(path, 2, countCalls), JsonDecodingError);
    EXPECT_THROW(NodeStreamReader::loadNodes(path), JsonDecodingError);
    EXPECT_EQ(calls, 0u);

    std::string badKind = complete;
    // Keys are sorted, so a node's kind stands before its name; searching backwards from the name
    // finds the kind of the same node. The replaced text is 13 bytes long.
    const auto fourth = badKind.find("file-4.dat");
    badKind.replace(badKind.rfind("\"kind\":\"file\"", fourth), 13, "\"kind\":\"File\"");
    writeRawFile(path, badKind);
    EXPECT_THROW(NodeStreamReader::readNodes(path, 2, countCalls), JsonDecodingError);
    // The fourth node lies in the second chunk of two, so the first chunk is delivered before the
    // error. The counter is not reset and goes from 0 to 1 here.
    EXPECT_EQ(calls, 1u);
    // Counting goes through the decoder as well, so a bad node is an error and not one more in the
    // count.
    EXPECT_THROW(NodeStreamReader::countNodes(path), JsonDecodingError);

    std::string numericDate = complete;
    // Adding 13 steps over the key and its colon to the opening quote. The replaced span runs
    // through the closing quote, so the number stands there bare.
    const auto date = numericDate.find("\"modifiedAt\":\"") + 13;
    numericDate.replace(date, numericDate.find('"', date + 1) + 1 - date, "700000001");
    writeRawFile(path, numericDate);
    EXPECT_THROW(NodeStreamReader::readNodes(path, 1, countCalls), JsonDecodingError);
    // The first node is the damaged one, so no chunk is added and the count stays at 1.
    EXPECT_EQ(calls, 1u);
}

TEST(NodeStreamTests, ABodyErrorStopsTheRead) {
    TemporaryFolder folder;
    const std::string path = writeStream(folder.path(), numberedNodes(5));
    struct Stop {};
    std::size_t calls = 0;
    // Five nodes in twos would make three calls. The body's own exception must come out with its
    // type unchanged and end the read after the first.
    EXPECT_THROW(NodeStreamReader::readNodes(path, 2,
                                             [&calls](const std::vector<FileNode>&) {
                                                 ++calls;
                                                 throw Stop{};
                                             }),
                 Stop);
    EXPECT_EQ(calls, 1u);
}

TEST(NodeStreamTests, AMissingFileIsAReadErrorWithItsErrno) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/" + streamName;
    // Takes any way of reading, so that all three entry points are held to the same operation,
    // path and error number.
    const auto expectMissing = [&path](const auto& read) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.operation(), "open");
            EXPECT_EQ(error.path(), path);
            EXPECT_EQ(error.errorNumber(), ENOENT);
        }
    };
    expectMissing([&] { NodeStreamReader::readNodes(path, 1, [](auto) {}); });
    expectMissing([&] { NodeStreamReader::countNodes(path); });
    expectMissing([&] { NodeStreamReader::loadNodes(path); });
}

TEST(NodeStreamTests, CancelAndReleaseRemoveOnlyUnfinishedFiles) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/" + streamName;
    {
        NodeStreamWriter writer(folder.path(), scanID, 1);
        writer.append(goldenNodes[0]);
        ASSERT_TRUE(std::filesystem::exists(path));
        // The batch of one has already put a node into the file, so cancel removes a file with
        // contents. Cancelling again has no effect.
        writer.cancel();
        EXPECT_FALSE(std::filesystem::exists(path));
        writer.cancel();
    }
    {
        NodeStreamWriter writer(folder.path(), scanID, 1);
        // Neither finished nor cancelled: the writer's destructor at the end of this block has to
        // remove the file.
        writer.append(goldenNodes[0]);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        NodeStreamWriter writer(folder.path(), scanID, 1);
        writer.append(goldenNodes[0]);
        // From here on the file is complete, and neither cancel nor the destructor may remove it.
        writer.finalize();
        writer.cancel();
        writer.cancel();
    }
    EXPECT_EQ(fileContents(path), "[" + goldenObjects[0] + "]");
    // The finished stream is the only entry, so no helper file is left either.
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{streamName});
}

TEST(NodeStreamTests, AMissingFolderFailsAndLeavesNoFile) {
    TemporaryFolder folder;
    const std::string missing = folder.path() + "/missing";
    try {
        // The constructor itself opens the file, so it is the one to fail; the line after it runs
        // only if it did not. The writer does not create the missing folder.
        NodeStreamWriter writer(missing, scanID, 1);
        ADD_FAILURE() << "no error";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.operation(), "open");
        EXPECT_EQ(error.path(), missing + "/" + streamName);
        EXPECT_EQ(error.errorNumber(), ENOENT);
    }
    EXPECT_TRUE(folderEntries(folder.path()).empty());
}

TEST(NodeStreamTests, AnExistingFileOrLinkIsReplacedNotWrittenThrough) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/" + streamName;
    // Longer than the "[]" that follows, so anything left of the old contents would show.
    writeRawFile(path, "[{\"old\":true}]");
    EXPECT_EQ(fileContents(writeStream(folder.path(), {})), "[]");

    const std::string target = folder.path() + "/target";
    writeRawFile(target, "keep");
    // A symbolic link cannot be created where a file exists, so the stream written above has to go
    // first.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(fileContents(writeStream(folder.path(), {})), "[]");
    // Writing through the link would leave it in place and change the target. The link must be
    // gone and the target's text unharmed.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(fileContents(target), "keep");
}

TEST(NodeStreamTests, ANodeThatCannotBeEncodedFailsItsBatchAndWritesNothing) {
    TemporaryFolder folder;
    NodeStreamWriter writer(folder.path(), scanID, 2);
    writer.append(goldenNodes[0]);
    FileNode undated = goldenNodes[1];
    undated.modifiedAt = Date(std::nan(""));
    // The second append fills the batch and starts its encoding, and NaN has no date text. The
    // good first node shares the batch, so it is not written either and the file keeps its bracket
    // only.
    EXPECT_ANY_THROW(writer.append(undated));
    // The node that failed is counted all the same, since counting comes before encoding.
    EXPECT_EQ(writer.nodeCount(), 2);
    EXPECT_EQ(fileContents(writer.filePath()), "[");
}

Chunks readChunksWith(const std::string& path, std::int64_t chunkSize, std::size_t parallelism) {
    Chunks chunks;
    // Whatever the parallelism, the callback must run on the thread that called readNodes.
    // Collecting into a plain vector without a lock depends on it.
    const auto caller = std::this_thread::get_id();
    NodeStreamReader::readNodes(
        path, chunkSize,
        [&chunks, caller](std::vector<FileNode> nodes) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            chunks.push_back(std::move(nodes));
        },
        parallelism);
    return chunks;
}

// The chunks a read should deliver, cut from the nodes directly. The last may be shorter: 300
// nodes in sevens make 42 full chunks and one of six.
Chunks expectedChunks(const std::vector<FileNode>& nodes, std::size_t chunkSize) {
    Chunks chunks;
    for (std::size_t start = 0; start < nodes.size(); start += chunkSize)
        chunks.emplace_back(
            nodes.begin() + static_cast<std::ptrdiff_t>(start),
            nodes.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunkSize, nodes.size())));
    return chunks;
}

// Some names are not UTF-8, so that their chunks take the general decoder while the others
// take the fast one.
std::vector<FileNode> mixedNodes(int count) {
    std::vector<FileNode> nodes = numberedNodes(count);
    // Every 97th node gets an odd name: indexes 0, 97, 194 and 291 among 300 nodes, but only index
    // 0 among 50.
    for (std::size_t index = 0; index < nodes.size(); index += 97) {
        nodes[index].name = "odd-\xE9\xFF-" + std::to_string(index);
        nodes[index].path = "/data/" + nodes[index].name;
    }
    return nodes;
}

TEST(NodeStreamTests, ParallelAndSerialReadsDeliverTheSameChunksInFileOrder) {
    TemporaryFolder folder;
    const auto nodes = mixedNodes(300);
    const std::string path = writeStream(folder.path(), nodes);
    // These make 300, 43, 3, 1 and 1 chunks, so there are both more and fewer chunks than threads.
    // A parallelism of 0 is accepted as well.
    for (const std::int64_t chunkSize : {1, 7, 100, 300, 5000}) {
        const Chunks expected = expectedChunks(nodes, static_cast<std::size_t>(chunkSize));
        for (const std::size_t parallelism : {0u, 1u, 2u, 3u, 32u})
            EXPECT_EQ(readChunksWith(path, chunkSize, parallelism), expected)
                << "chunk size " << chunkSize << ", parallelism " << parallelism;
    }
    EXPECT_EQ(NodeStreamReader::loadNodes(path), nodes);
    EXPECT_EQ(NodeStreamReader::countNodes(path), 300);
}

// Numbers count from 1, as in numberedNodes. The quote before the name keeps the search from
// matching the path. The node must still have its numbered name: mixedNodes renames number 1 and
// every 97th after it, and with no match the search backwards would start at the end and damage
// another node.
std::string withBadKindAt(std::string text, int nodeNumber) {
    const auto name = text.find(fmt::format("\"file-{}.dat\"", nodeNumber));
    text.replace(text.rfind("\"kind\":\"file\"", name), 13, "\"kind\":\"File\"");
    return text;
}

// Chunk 7 of 10 is bad; the body is slow on the first chunk, so the threads run ahead and meet
// the bad chunk long before the body reaches it.
TEST(NodeStreamTests, ALateBadChunkFailsOnlyAfterTheChunksBeforeItInOrder) {
    TemporaryFolder folder;
    const auto nodes = mixedNodes(50);
    const std::string path = writeStream(folder.path(), nodes);
    // Number 38 has index 37. In chunks of five that is chunk 7, counted from zero, and place 2
    // within it, which gives the coding path "[2].kind" below: the index counts from the start of
    // the chunk.
    writeRawFile(path, withBadKindAt(fileContents(path), 38));
    const Chunks expected = expectedChunks(nodes, 5);
    for (const std::size_t parallelism : {1u, 2u, 8u}) {
        Chunks delivered;
        try {
            NodeStreamReader::readNodes(
                path, 5,
                [&delivered](std::vector<FileNode> chunk) {
                    // Only the first call is slow, to give the decoding threads time to reach the
                    // bad chunk while nothing after the first has been delivered.
                    if (delivered.empty())
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    delivered.push_back(std::move(chunk));
                },
                parallelism);
            ADD_FAILURE() << "no error";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.codingPath(), "[2].kind");
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
        }
        // Seven chunks, 35 nodes, come before the bad one, and all of them must arrive although
        // the error may have been met long before.
        EXPECT_EQ(delivered, Chunks(expected.begin(), expected.begin() + 7))
            << "parallelism " << parallelism;
    }
}

TEST(NodeStreamTests, ABadFirstChunkOrAFailingBodyStopsAParallelRead) {
    TemporaryFolder folder;
    const std::string path = writeStream(folder.path(), numberedNodes(40));
    const std::string complete = fileContents(path);
    std::size_t calls = 0;
    const auto countCalls = [&calls](const std::vector<FileNode>&) { ++calls; };

    // Number 2 lies in the first chunk of four, so the callback must not be called at all, even if
    // other threads have finished later chunks.
    writeRawFile(path, withBadKindAt(complete, 2));
    EXPECT_THROW(NodeStreamReader::readNodes(path, 4, countCalls, 8), JsonDecodingError);
    EXPECT_EQ(calls, 0u);

    writeRawFile(path, complete);
    struct Stop {};
    EXPECT_THROW(NodeStreamReader::readNodes(
                     path, 4,
                     [&calls](const std::vector<FileNode>&) {
                         // Forty nodes in fours make ten chunks. After the third call throws there
                         // may be no fourth, although further chunks may be decoded already.
                         if (++calls == 3)
                             throw Stop{};
                     },
                     8),
                 Stop);
    EXPECT_EQ(calls, 3u);
}

// The whole-file load decodes in chunks too, but its errors keep their place in the whole file,
// and it refuses a file that is no array even where every chunk would decode.
TEST(NodeStreamTests, LoadingSeveralChunksKeepsWholeFileErrors) {
    TemporaryFolder folder;
    // Ten nodes more than a default chunk holds, so the load needs a second chunk.
    const auto nodes = numberedNodes(static_cast<int>(NodeStreamReader::defaultChunkSize) + 10);
    const std::string path = writeStream(folder.path(), nodes);
    EXPECT_EQ(NodeStreamReader::loadNodes(path), nodes);

    const std::string complete = fileContents(path);
    writeRawFile(path, withBadKindAt(complete, 8200));
    try {
        NodeStreamReader::loadNodes(path);
        ADD_FAILURE() << "no error";
    } catch (const JsonDecodingError& error) {
        // Number 8200 has index 8199 in the whole file. A place counted within its chunk would not
        // do here, unlike the errors of readNodes.
        EXPECT_EQ(error.codingPath(), "[8199].kind");
    }

    // If the separator stands at p, taking p characters from position 1 ends with the brace at p:
    // in "[{a},{b}]" p is 3 and the result is "{a}".
    const std::string firstObject = complete.substr(1, complete.find("},{"));
    writeRawFile(path, "[" + firstObject + ",]");
    EXPECT_THROW(NodeStreamReader::loadNodes(path), JsonDecodingError);
    // With chunks of one the only object decodes well, so the comma after it has to be noticed
    // apart from the decoding.
    EXPECT_THROW(readChunks(path, 1), JsonDecodingError);
}

// The searched text must occur: with no match, replace throws std::out_of_range.
std::string replacingFirst(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

/// A file's text and the nodes that every read of it gives; none when every read fails.
struct ReadCase {
    const char* description;
    std::string text;
    // An empty vector is not the same as none: it says that the reads succeed and give no nodes.
    std::optional<std::vector<FileNode>> nodes;
};

/// Writes the case's text to `path`; the whole-file load and the read with each chunk size, on
/// one thread and on three, give its nodes or fail with a decoding error.
void expectEveryReadAgrees(const std::string& path, const ReadCase& testCase,
                           const std::vector<std::int64_t>& chunkSizes) {
    writeRawFile(path, testCase.text);
    if (testCase.nodes)
        EXPECT_EQ(NodeStreamReader::loadNodes(path), *testCase.nodes) << testCase.description;
    else
        EXPECT_THROW(NodeStreamReader::loadNodes(path), JsonDecodingError) << testCase.description;
    for (const std::int64_t chunkSize : chunkSizes) {
        for (const std::size_t parallelism : {1u, 3u}) {
            std::vector<FileNode> read;
            // Joins the chunks, so only the nodes and their order are compared, not where chunks
            // end. Before a failure some nodes may be collected, which this check leaves aside.
            const auto collect = [&read](std::vector<FileNode> chunk) {
                read.insert(read.end(), chunk.begin(), chunk.end());
            };
            const std::string where = fmt::format("{}, chunk size {}, parallelism {}",
                                                  testCase.description, chunkSize, parallelism);
            if (testCase.nodes) {
                NodeStreamReader::readNodes(path, chunkSize, collect, parallelism);
                EXPECT_EQ(read, *testCase.nodes) << where;
            } else {
                EXPECT_THROW(NodeStreamReader::readNodes(path, chunkSize, collect, parallelism),
                             JsonDecodingError)
                    << where;
            }
        }
    }
}

// Where chunks end must never change whether a file is read, nor the nodes it gives: a trailing
// comma once passed as an empty last chunk when the node count was a multiple of the chunk
// size.
TEST(NodeStreamTests, TheChunkSizeChangesNeitherTheVerdictNorTheNodes) {
    TemporaryFolder folder;
    // Twelve has many divisors, so among the chunk sizes 1 to 15 below, six end a chunk exactly at
    // the last node: 1, 2, 3, 4, 6 and 12.
    const auto nodes = numberedNodes(12);
    const std::string path = writeStream(folder.path(), nodes);
    const std::string complete = fileContents(path);
    const std::string inner = complete.substr(1, complete.size() - 2);
    // Adding one keeps the closing brace of the first object, which is also the first character of
    // the separator.
    const std::string first = inner.substr(0, inner.find("},{") + 1);
    std::string spaced = complete;
    // The names here hold no braces, so each match is a true separator. The replacement does not
    // contain "},{", so searching on from the same place comes to an end.
    for (std::size_t at = spaced.find("},{"); at != std::string::npos; at = spaced.find("},{", at))
        spaced.replace(at, 3, "} ,\n\t{");

    // The faults lie between elements, at the ends of the array or in single values. The number
    // beyond a double belongs to an unknown key: a value that no node uses must still be readable.
    const ReadCase cases[] = {
        {"as written", complete, nodes},
        {"white space around every element", "[\n " + spaced.substr(1) + "\n", nodes},
        {"white space around the array", " \n" + complete + "\n", nodes},
        {"one node", "[" + first + "]", std::vector<FileNode>{nodes[0]}},
        {"empty", "[]", std::vector<FileNode>{}},
        {"empty with white space", "[ \n]", std::vector<FileNode>{}},
        {"trailing comma", "[" + inner + ",]", std::nullopt},
        {"trailing comma and white space", "[" + inner + ", \n]", std::nullopt},
        {"trailing comma after one node", "[" + first + ",]", std::nullopt},
        {"leading comma", "[," + inner + "]", std::nullopt},
        {"two commas", "[" + replacingFirst(inner, "},{", "},,{") + "]", std::nullopt},
        {"missing comma", "[" + replacingFirst(inner, "},{", "}{") + "]", std::nullopt},
        {"a number element", "[" + inner + ",1]", std::nullopt},
        {"an empty object", "[" + inner + ",{}]", std::nullopt},
        {"a second closing bracket", complete + "]", std::nullopt},
        {"a number beyond a double",
         replacingFirst(complete, "\"sizeInBytes\"", "\"extra\":-1e400,\"sizeInBytes\""),
         std::nullopt},
        {"truncated", complete.substr(0, complete.size() / 2), std::nullopt},
        {"truncated and closed", complete.substr(0, complete.size() / 2) + "}]", std::nullopt},
    };
    std::vector<std::int64_t> chunkSizes;
    for (std::int64_t size = 1; size <= 15; ++size)
        chunkSizes.push_back(size);
    // These sizes exceed the number of nodes, so the whole array is one chunk.
    chunkSizes.insert(chunkSizes.end(), {100, 300, NodeStreamReader::defaultChunkSize});

    for (const ReadCase& testCase : cases)
        expectEveryReadAgrees(path, testCase, chunkSizes);
}

// A large chunk reaches the fast decoder a thousand objects at a time, so that no decoding
// thread's parser grows with the chunk; where those pieces meet changes neither the verdict nor
// the nodes, and a piece the fast decoder gives up on hands the whole chunk to the general one.
TEST(NodeStreamTests, ALargeChunkDecodedInPiecesGivesWhatSmallChunksGive) {
    TemporaryFolder folder;
    const auto nodes = numberedNodes(2500);
    const std::string path = writeStream(folder.path(), nodes);
    // Taken before the file is written again: the case with the odd name writes another stream to
    // the same path while the table below is being built.
    const std::string complete = fileContents(path);
    const std::string boundary = "\"file-1024.dat\"";
    // Finds the quoted name of node 1024 and then the next separator, so the replaced three
    // characters are the ones between nodes 1024 and 1025.
    const auto atPieceBoundary = [&](std::string_view replacement) {
        std::string text = complete;
        const std::size_t separator = text.find("},{", text.find(boundary));
        return text.replace(separator, 3, replacement);
    };
    std::vector<FileNode> oddNames = nodes;
    // Index 1800 lies well after that boundary, so a piece decoded without trouble comes before
    // the one given up on. Its nodes must not appear twice when the whole chunk is decoded again.
    oddNames[1800].name = "odd-\xE9\xFF";
    oddNames[1800].path = "/data/" + oddNames[1800].name;

    const ReadCase cases[] = {
        {"as written", complete, nodes},
        {"white space around the boundary's comma", atPieceBoundary("} \n,\t{"), nodes},
        {"a name the fast decoder gives up on", fileContents(writeStream(folder.path(), oddNames)),
         oddNames},
        {"two commas at the boundary", atPieceBoundary("},,{"), std::nullopt},
        {"no comma at the boundary", atPieceBoundary("}{"), std::nullopt},
        {"a number at the boundary", atPieceBoundary("},1,{"), std::nullopt},
        {"a trailing comma", complete.substr(0, complete.size() - 1) + ",]", std::nullopt},
    };
    // With 7 no chunk is large enough to be divided, while the default size takes in all 2500
    // nodes as one chunk. Both must agree with the same expected nodes.
    for (const ReadCase& testCase : cases)
        expectEveryReadAgrees(path, testCase, {7, NodeStreamReader::defaultChunkSize});
}

// A file-size limit makes the kernel cut the batch short and then refuse the write with EFBIG.
// It is set in a child process so that the test runner keeps its own limits.
[[noreturn]] void writeBeyondAFileSizeLimit(const std::string& folder) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Sets both the soft and the hard limit. SIGXFSZ has to be ignored first, because by default
    // it ends the process before write can return EFBIG.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The batch is as large as the number of nodes, so the hundredth append writes them all at
    // once. Each record takes over 200 bytes, which puts the batch far beyond 4096.
    NodeStreamWriter writer(folder, scanID, 100);
    try {
        for (const FileNode& node : numberedNodes(100))
            writer.append(node);
    } catch (const FileSystemError& error) {
        // The exit code carries the result to the parent: 0 for the expected error, 1 for another
        // one, and 2 below when nothing failed. _exit skips the exit handlers that the child has
        // inherited from the test runner.
        const bool reported = error.operation() == "write" && error.errorNumber() == EFBIG &&
                              error.path() == writer.filePath();
        ::_exit(reported ? 0 : 1);
    }
    ::_exit(2);
}

/// The nodes a read hands over before it fails with a decoding error; none when it does not fail.
std::optional<std::size_t> nodesBeforeDecodingError(const std::string& path, std::int64_t chunkSize,
                                                    std::size_t parallelism) {
    // Declared outside the try block so that the count outlives the exception. It grows by whole
    // chunks, never by part of one.
    std::size_t delivered = 0;
    try {
        NodeStreamReader::readNodes(
            path, chunkSize,
            [&delivered](const std::vector<FileNode>& chunk) { delivered += chunk.size(); },
            parallelism);
    } catch (const JsonDecodingError&) {
        return delivered;
    }
    return std::nullopt;
}

// Chunk ends are found a block of bytes at a time, which a name's escapes and braces may
// straddle anywhere; from a stray backslash outside strings on, a damaged file is read a byte at
// a time from the start of its chunk, and splits and fails as it always did.
TEST(NodeStreamTests, ChunkEndsHoldAcrossBlocksAndDamagedTails) {
    const std::vector<std::string> names{R"(a"},{"b)", "back\\", "\\\"}{\\\"", "{\"x\":{}}"};
    std::vector<FileNode> nodes;
    // Node n has n dashes in front of its name, which moves the quotes, braces and backslashes
    // along by one byte more each time, so that they fall on many places within a block.
    for (int number = 0; number < 48; ++number) {
        const std::string name = std::string(static_cast<std::size_t>(number), '-') +
                                 names[static_cast<std::size_t>(number) % names.size()];
        nodes.push_back({nodeID(number),
                         nodeID(99),
                         "/odd/" + name,
                         name,
                         number,
                         FileNodeKind::file,
                         std::nullopt,
                         {true, false}});
    }
    TemporaryFolder folder;
    const std::string path = writeStream(folder.path(), nodes);
    const std::string complete = fileContents(path);
    // The first separator is the one between nodes 0 and 1, so number 40 stands between indexes 39
    // and 40. Quotes inside names are escaped in the text, so the search with "flags" matches
    // between records only.
    const auto nthSeparator = [&complete](int count) {
        std::size_t at = 0;
        for (int found = 0; found < count; ++found)
            at = complete.find("},{\"flags\"", at + 1);
        return at;
    };
    std::string strayBackslash = complete;
    // Before node 41's first key, a few bytes after the end of node 40, whose chunk then ends in
    // the block the backslash is in.
    strayBackslash.insert(nthSeparator(40) + 3, "\\");
    // The key, its colon and the opening quote take 8 bytes, so 12 leads four characters into the
    // name. The last name starts with 47 dashes, so the cut falls among them.
    const std::size_t lastName = complete.rfind("\"name\":\"") + 12;
    // The last case closes string, object and array again, but the node then lacks its path and
    // size, so it must still be refused.
    const ReadCase cases[] = {
        {"as written", complete, nodes},
        {"a stray backslash in node 41", strayBackslash, std::nullopt},
        {"truncated inside the last name", complete.substr(0, lastName) + "]", std::nullopt},
        {"truncated inside the last name and closed", complete.substr(0, lastName) + "\"}]",
         std::nullopt},
    };
    for (const ReadCase& testCase : cases)
        expectEveryReadAgrees(path, testCase, {1, 2, 3, 7, 64});

    for (const std::size_t parallelism : {1u, 3u}) {
        writeRawFile(path, strayBackslash);
        // Index 40 is damaged. One at a time, 40 nodes come before it; in eights it opens the
        // sixth chunk, so five full chunks give 40 as well.
        EXPECT_EQ(nodesBeforeDecodingError(path, 1, parallelism), 40u);
        EXPECT_EQ(nodesBeforeDecodingError(path, 8, parallelism), 40u);
        writeRawFile(path, complete.substr(0, lastName) + "]");
        // Here the last node, index 47, is cut short. One at a time, 47 come before it; in fives
        // it lies in the tenth chunk, and the nine before it give 45.
        EXPECT_EQ(nodesBeforeDecodingError(path, 1, parallelism), 47u);
        EXPECT_EQ(nodesBeforeDecodingError(path, 5, parallelism), 45u);
    }
}

TEST(NodeStreamTests, AFailedWriteIsReportedWithPathAndErrno) {
    TemporaryFolder folder;
    // The function runs in a child process, and only exit code 0 says that operation, path and
    // error number were all as expected. The empty pattern accepts any error output.
    EXPECT_EXIT(writeBeyondAFileSizeLimit(folder.path()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelvane
