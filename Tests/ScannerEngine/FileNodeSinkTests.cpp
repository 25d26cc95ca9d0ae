/*
 * Checks that a scan which writes its file nodes straight to a node file yields the same nodes as
 * a scan that sends them as events. Tests build a tree, scan it both ways with an engine from
 * walker() and compare the file with the event nodes, as parsed nodes or byte for byte.
 * ArrangingReader makes the listing order repeatable and stages failures that are hard to produce
 * on a real disk. The last tests cover files that cannot be completed: the error has to reach the
 * caller and no file may stay behind.
 */
#include "NodeStream/NodeStreamReader.h"
#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "ScannerEngine/PrototypeScannerEngine.h"
#include "ScannerEngine/ScanNodeFile.h"
#include "ScannerEngine/SizedFiles.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "Support/JsonWriter.h"
#include "TestSupport/NodeEncoding.h"
#include "TestSupport/ScanEventLog.h"
#include "TestSupport/TemporaryFolder.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::generalNodeEncoding;
using testing::readWholeStream;
using testing::writeFile;
using Lines = std::vector<std::string>;

/// The system's reader with entries sorted by name; chosen folders fail to open, chosen entries
/// sit on a pseudo file system and chosen files carry a date no node file can hold.
class ArrangingReader : public DirectoryReader {
public:
    // These sets hold full paths, not names. read() looks them up without a lock and may be called
    // from several workers, so they must be filled before a scan starts.
    std::set<std::string> unreadable;
    std::set<std::string> pseudo;
    std::set<std::string> undated;

    DirectoryListing read(const DirectoryRequest& directory,
                          const DirectoryReadOptions& options) const override {
        // Reports a failed open without touching the disk, so it also works when the tests run as
        // root, whom permission bits would not stop.
        if (unreadable.contains(directory.path))
            return {EACCES, 0, {}};
        DirectoryListing listing = system_.read(directory, options);
        // Sorting by name makes each scan of a tree meet its entries in the same order; without
        // it, neither the order of the records nor the choice of the hard link that carries the
        // bytes could be predicted.
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const auto& lhs, const auto& rhs) { return lhs.name < rhs.name; });
        for (auto& entry : listing.entries) {
            // Overwrites what the system's reader found, so the set alone decides, whatever file
            // system the scratch folder is on.
            entry.isOnPseudoFileSystem = pseudo.contains(entry.path);
            // JSON has no way to write a NaN, so the encoder must reject the entry's date.
            if (undated.contains(entry.path))
                entry.modifiedAt = Date(std::nan(""));
        }
        return listing;
    }

private:
    LinuxDirectoryReader system_;
};

// Comparing lines rather than nodes leaves out the ids, which are drawn anew for each scan, and
// gives readable output on a mismatch.
Lines describeNodes(const std::vector<FileNode>& nodes) {
    Lines lines;
    for (const FileNode& node : nodes)
        lines.push_back(describe(node));
    return lines;
}

class FileNodeSinkTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-file-sink"};
    const std::string root = temporary.path() + "/root";
    // Lies beside the root, so the node files written during a scan are not part of the tree being
    // scanned.
    const std::string nodeFolder = temporary.path() + "/nodes";
    TaskPool pool;
    std::shared_ptr<ArrangingReader> reader = std::make_shared<ArrangingReader>();

    void SetUp() override {
        fs::create_directories(root);
        fs::create_directories(nodeFolder);
    }

    // The event scan and the file scan must use the same settings for their streams to be
    // comparable, so both take their engine from here and just the number of workers varies.
    std::shared_ptr<PrototypeScannerEngine> walker(std::int64_t workers) {
        return std::make_shared<PrototypeScannerEngine>(
            ScannerPrototypeConfiguration::preset(ScanPrototype::bulkGetattrlist,
                                                  {.maxParallelWorkers = workers,
                                                   .progressCadence = 4,
                                                   .directoryEmissionMaxDepth = 1}),
            pool, reader, [](std::string_view) {});
    }
};

// Hard links split a folder's records, unreadable and pseudo entries have none, and awkward
// names are escaped: whatever the walk meets, the file holds what the events would carry.
TEST_F(FileNodeSinkTests, TheFileHoldsTheNodesAndTheStreamTheEventsOfAnEventWalk) {
    // "a-original" sorts before its twins and so carries the 11 bytes; "b-twin" and
    // "sub/deep/twin" get no node. With "locked" and "proc" adding none either, seven nodes are
    // left for the file: the original, "c.txt", "empty", the link, two files in "sub" and "x".
    writeFile(root + "/a-original", 11);
    fs::create_hard_link(root + "/a-original", root + "/b-twin");
    writeFile(root + "/c.txt", 3);
    writeFile(root + "/empty", 0);
    fs::create_symlink("c.txt", root + "/link");
    fs::create_directories(root + "/sub/deep/deeper");
    writeFile(root + "/sub/{braces},\"quoted\"", 7);
    writeFile(root + "/sub/\xff\xfe.bin", 9);
    writeFile(root + "/sub/deep/deeper/x", 9);
    fs::create_hard_link(root + "/a-original", root + "/sub/deep/twin");
    fs::create_directories(root + "/locked");
    fs::create_directories(root + "/proc");
    reader->unreadable.insert(root + "/locked");
    reader->pseudo.insert(root + "/proc");

    for (const std::int64_t workers : {1, 3}) {
        SCOPED_TRACE(workers);
        const auto engine = walker(workers);
        const auto events = readWholeStream(engine->scan(root));
        ASSERT_FALSE(events.error);
        std::vector<FileNode> eventFiles;
        Lines otherEvents;
        for (const auto& event : events.events) {
            const auto* node = std::get_if<FileNode>(&event);
            // Nodes of files and links are what the file must hold. The rest, directory nodes
            // included, must still arrive as events in the file scan, in the same order.
            if (node && node->kind != FileNodeKind::directory)
                eventFiles.push_back(*node);
            else
                otherEvents.push_back(describe(event));
        }

        const auto nodeFile =
            std::make_shared<ScanNodeFile>(nodeFolder, UUID::random(), 2, 3, pool);
        const auto sunk = readWholeStream(*engine->scanWithFileSink(root, nodeFile));
        ASSERT_FALSE(sunk.error);
        EXPECT_EQ(describe(sunk.events), otherEvents);
        const auto written = NodeStreamReader::loadNodes(nodeFile->finalize().filePath);
        EXPECT_EQ(describeNodes(written), describeNodes(eventFiles));
        EXPECT_EQ(nodeFile->recordCount(), static_cast<std::int64_t>(written.size()));

        // The file was created to keep the 3 largest, which must match the first 3 of the event
        // nodes sorted by falling size and then by path. Here these are "a-original" with 11 bytes
        // and then the two files of 9, where "sub/deep/deeper/x" comes before "sub/\xff\xfe.bin"
        // because bytes compare as unsigned.
        std::vector<FileNode> largest = *nodeFile->takeLargestFiles();
        std::vector<FileNode> expected = eventFiles;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& lhs, const auto& rhs) {
            return lhs.sizeInBytes != rhs.sizeInBytes ? lhs.sizeInBytes > rhs.sizeInBytes
                                                      : lhs.path < rhs.path;
        });
        expected.resize(3);
        EXPECT_EQ(describeNodes(largest), describeNodes(expected));
        // The largest files must carry the ids written to the file, so that a node from one can be
        // found in the other; describeNodes would not notice a difference there.
        for (const FileNode& node : largest)
            EXPECT_TRUE(std::any_of(written.begin(), written.end(), [&](const FileNode& file) {
                return file.id == node.id && file.path == node.path;
            })) << node.path;
    }
}

/// The file with every node id, which each scan draws anew, in one spelling.
std::string withoutNodeIDs(std::string contents) {
    // Matches 36 uppercase hexadecimal digits and hyphens. An id spelled in another way would stay
    // in the text and make the comparison fail. Being static, the pattern is compiled once.
    static const std::regex id(R"("id":"[0-9A-F-]{36}")");
    return std::regex_replace(contents, id, R"("id":"")");
}

// Readers hand the walk whole buffers and the walk hands them on in batches of a megabyte: with
// many readers and with none, across several batches, the file holds the same bytes in the same
// order, also where hard links split a folder's records and names are no valid text.
TEST_F(FileNodeSinkTests, ReadersInParallelWriteTheSameFileAsOneReader) {
    // Each of the 40 folders yields 252 records: 250 files, the one with the invalid name in
    // "inner", and the link. "twin" shares its data with "file-7", so the pair yields one record.
    // Folders are not written to the file and "locked" cannot be opened, which leaves 40 * 252 =
    // 10080.
    for (int folder = 0; folder < 40; ++folder) {
        const std::string path = root + "/folder " + std::to_string(folder);
        fs::create_directories(path + "/inner");
        for (int file = 0; file < 250; ++file)
            writeFile(path + "/file-" + std::to_string(file), static_cast<std::size_t>(file % 13));
        writeFile(path + "/inner/\xff\xfe-" + std::to_string(folder), 5);
        fs::create_hard_link(path + "/file-7", path + "/inner/twin");
        fs::create_symlink("file-3", path + "/link");
    }
    fs::create_directories(root + "/locked/hidden");
    writeFile(root + "/locked/hidden/never", 4);
    reader->unreadable.insert(root + "/locked");

    std::vector<std::string> files;
    for (const std::int64_t workers : {1, 4}) {
        const auto nodeFile =
            std::make_shared<ScanNodeFile>(nodeFolder, UUID::random(), 2, 3, pool);
        const auto sunk = readWholeStream(*walker(workers)->scanWithFileSink(root, nodeFile));
        ASSERT_FALSE(sunk.error);
        const auto finished = nodeFile->finalize();
        EXPECT_EQ(finished.nodeCount, 40 * 252);
        files.push_back(withoutNodeIDs(testing::fileContents(finished.filePath)));
    }
    // Guards the test itself: the contents must exceed two megabytes, or the walk would not have
    // had to hand on several batches.
    EXPECT_GT(files[0].size(), std::size_t{2} << 20);
    EXPECT_EQ(files[1], files[0]);
}

// The walk's readers encode the records themselves; the file must hold, byte for byte, what the
// general encoder writes for the nodes an event walk sends: names that need escaping, names that
// are no valid text, the longest names and long paths, plain names between them.
TEST_F(FileNodeSinkTests, TheFileHoldsTheGeneralEncodingOfTheEventWalksNodes) {
    // Six nested folders whose names take 202 bytes each, so with the slashes the path grows by 6
    // * 203 = 1218 bytes.
    std::string deep = root;
    for (const char letter : {'a', 'b', 'c', 'd', 'e', 'f'})
        deep += "/" + std::string(200, letter) + "\xC3\xA9";
    fs::create_directories(deep);
    // The invalid names fail in different ways: bytes that cannot occur in UTF-8, a sequence cut
    // off after its first byte, and an overlong form. Two names fill the 255 bytes that common
    // Linux file systems allow, one of them ending in an invalid byte.
    const std::vector<std::string> names{"plain.txt",
                                         "quote\"back\\slash",
                                         "controls\x01\x1f\x7f\n\t",
                                         "caf\xC3\xA9 \xF0\x9F\x98\x80",
                                         "bad\xFF\xFE",
                                         "cut\xE9",
                                         "overlong\xC0\xAF",
                                         "braces{},[]:",
                                         std::string(255, 'n'),
                                         std::string(84, 'x') + std::string(57, ' ') +
                                             "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                                         std::string(254, 'q') + "\xFF"};
    // The same names are placed at depths 0, 1 and 6, so short and long paths meet each kind of
    // name.
    for (const std::string& folder : {root, root + "/" + std::string(200, 'a') + "\xC3\xA9", deep})
        for (const std::string& name : names)
            writeFile(folder + "/" + name, name.size() % 17);
    fs::create_symlink("plain.txt", deep + "/link \"to\"");

    for (const std::int64_t workers : {1, 4}) {
        SCOPED_TRACE(workers);
        const auto engine = walker(workers);
        const auto events = readWholeStream(engine->scan(root));
        ASSERT_FALSE(events.error);
        std::string expected = "[";
        for (const auto& event : events.events) {
            const auto* node = std::get_if<FileNode>(&event);
            if (!node || node->kind == FileNodeKind::directory)
                continue;
            // The opening bracket makes the size 1, so a comma is put before each record except
            // the first.
            if (expected.size() > 1)
                expected += ',';
            expected += generalNodeEncoding(*node);
        }
        expected += ']';

        const auto nodeFile =
            std::make_shared<ScanNodeFile>(nodeFolder, UUID::random(), 2, 3, pool);
        ASSERT_FALSE(readWholeStream(*engine->scanWithFileSink(root, nodeFile)).error);
        const auto finished = nodeFile->finalize();
        // Eleven names in three folders and one link make 34 records.
        EXPECT_EQ(finished.nodeCount, 3 * static_cast<std::int64_t>(names.size()) + 1);
        EXPECT_EQ(withoutNodeIDs(testing::fileContents(finished.filePath)),
                  withoutNodeIDs(expected));
    }
}

TEST_F(FileNodeSinkTests, ANodeThatCannotBeWrittenFailsTheScanAndLeavesNoFile) {
    // Sorts before "undated", so a good record comes ahead of the one that cannot be encoded.
    writeFile(root + "/fine", 1);
    writeFile(root + "/undated", 2);
    reader->undated.insert(root + "/undated");
    HybridSnapshotScannerEngine::Options options;
    options.temporaryFolder = nodeFolder;
    options.invalidation = SnapshotInvalidationStrategy::manual;
    options.log = [](std::string_view) {};
    for (const std::int64_t workers : {1, 3}) {
        const HybridSnapshotScannerEngine engine(walker(workers), pool, options);
        const auto run = readWholeStream(engine.scan(root));
        ASSERT_TRUE(run.error);
        EXPECT_THROW(std::rethrow_exception(run.error), JsonEncodingError);
        // Checked while the engine still exists, so the file must have been removed by the failed
        // scan and not by the engine's destructor.
        EXPECT_TRUE(testing::folderEntries(nodeFolder).empty());
    }
}

TEST_F(FileNodeSinkTests, AFileGivenUpRefusesTheWalksLaterRecords) {
    ScanNodeFile nodeFile(nodeFolder, UUID::random(), 8, 1, pool);
    // A piece starts with the comma that separates it from what came before, and its record count
    // is passed along with it.
    nodeFile.appendRecords(",{}", 1);
    nodeFile.cancel();
    // The refused piece must not be counted, so the count stays at 1. The folder is already empty
    // while the object is alive, which shows that cancel() itself removes the file.
    EXPECT_THROW(nodeFile.appendRecords(",{}", 1), CancellationError);
    EXPECT_EQ(nodeFile.recordCount(), 1);
    EXPECT_TRUE(testing::folderEntries(nodeFolder).empty());
}

// Records are written behind the walk: a write that fails there fails the finalization with its
// error, and the unfinished file is removed.
[[noreturn]] void failWritingBeyondAFileSizeLimit(const std::string& folder) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is 1 MiB for each file. As SIGXFSZ is ignored, a write beyond it fails with EFBIG
    // instead of ending the process.
    const rlimit limit{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Created here because a forked child does not inherit the threads of its parent.
    TaskPool pool;
    ScanNodeFile nodeFile(folder, UUID::random(), 8, 1, pool);
    // A record takes 1003 bytes, so a piece of 1000 records has 1003000. The first piece stays
    // below the limit of 1048576 and the second goes past it.
    const std::string record = ",{" + std::string(1000, ' ') + "}";
    std::string records;
    for (int index = 0; index < 1000; ++index)
        records += record;
    // Writing happens behind the calls, so the error may come out of a later append or out of
    // finalize(); both are inside the block.
    try {
        for (int piece = 0; piece < 8; ++piece)
            nodeFile.appendRecords(records, 1000);
        nodeFile.finalize();
    } catch (const FileSystemError& error) {
        // Has to run before the folder is checked, since _exit skips the destructors. The exit
        // status tells the cases apart: 0 for the right error and an empty folder, 1 for a wrong
        // error or a leftover file, 2 when nothing failed.
        nodeFile.cancel();
        ::_exit(error.errorNumber() == EFBIG && testing::folderEntries(folder).empty() ? 0 : 1);
    }
    ::_exit(2);
}

TEST_F(FileNodeSinkTests, AFailedWriteBehindTheWalkFailsTheFileWithItsError) {
    // Runs in a child process because the file size limit and the ignored signal hold for the
    // whole process and would affect the tests after it.
    EXPECT_EXIT(failWritingBeyondAFileSizeLimit(nodeFolder), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelvane
