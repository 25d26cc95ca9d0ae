/*
 * Checks three ways of turning file nodes into footprint rows: from directory nodes that already
 * carry totals, from file nodes summed into their ancestors, and from a node stream on disk. The
 * first finds a folder's direct-files bytes by subtracting its child directories, while the second
 * adds files up and ignores directory sizes. The disk tests write nodes, read them back through a
 * shared fixture and expect the same sums as in memory. Lists are compared whole, so row order
 * counts too: bytes falling, then path rising.
 */
#include "IndexStore/MemoryFootprint.h"
#include "NodeStream/NodeStreamWriter.h"
#include "ReportsEngine/DirectoryPreparedSnapshotBuilder.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "ReportsFixtures.h"
#include "Support/FileSystemError.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::directFilesRow;
using testing::directory;
using testing::node;
using testing::row;
using Entries = std::vector<SnapshotFootprintEntry>;

// The limit comes before expectedRootBytes in the wrapped call but after it here. Both are
// std::int64_t, so a swap would still compile.
Entries buildDirectories(const std::vector<FileNode>& nodes, std::int64_t expectedRootBytes,
                         std::int64_t limit = 5, bool allDepths = false,
                         bool ignoresExpected = false, const std::string& root = "/U") {
    return DirectoryPreparedSnapshotBuilder::buildFootprint(root, nodes, limit, allDepths,
                                                            expectedRootBytes, ignoresExpected);
}

// The expected root of 120 replaces the node's 100, so the root's direct files are 120 - 60 = 60,
// and those of /U/a are 60 - 50 = 10. The 0-byte directory and the file node give no row.
TEST(DirectoryPreparedSnapshotBuilderTests, WorkedExample) {
    const std::vector<FileNode> nodes{directory("/U", 100), directory("/U/a", 60),
                                      directory("/U/a/b", 50), directory("/U/c", 0),
                                      node("/U/a/f", 7)};
    EXPECT_EQ(
        buildDirectories(nodes, 120),
        (Entries{row("/U", 120), directFilesRow("/U/.kelvane-direct-files", 60), row("/U/a", 60),
                 row("/U/a/b", 50), directFilesRow("/U/a/b/.kelvane-direct-files", 50),
                 directFilesRow("/U/a/.kelvane-direct-files", 10)}));
}

TEST(DirectoryPreparedSnapshotBuilderTests, RootTotals) {
    // The root row appears even with no nodes and 0 bytes, but a direct-files row needs a
    // remainder above 0.
    EXPECT_EQ(buildDirectories({}, 0), (Entries{row("/U", 0)}));
    EXPECT_EQ(buildDirectories({}, 500),
              (Entries{row("/U", 500), directFilesRow("/U/.kelvane-direct-files", 500)}));
    // The last flag makes the node's own 80 win over the expected 120; without it, the next case
    // yields 120.
    EXPECT_EQ(buildDirectories({directory("/U", 80)}, 120, 5, false, true),
              (Entries{row("/U", 80), directFilesRow("/U/.kelvane-direct-files", 80)}));
    EXPECT_EQ(buildDirectories({directory("/U", 80)}, 120),
              (Entries{row("/U", 120), directFilesRow("/U/.kelvane-direct-files", 120)}));
}

// A directory gets a direct-files row only while its depth below the root is less than the limit,
// unless allDepths is set. Here the folder is at depth 5 with a limit of 5, so its row stands
// alone. The levels between it and the root have no nodes and therefore no rows.
TEST(DirectoryPreparedSnapshotBuilderTests, DirectFilesDepthLimit) {
    const std::vector<FileNode> nodes{directory("/U/1/2/3/4/5", 9)};
    const Entries limited = buildDirectories(nodes, 0, 5);
    EXPECT_EQ(limited, (Entries{row("/U/1/2/3/4/5", 9), row("/U", 0)}));
    EXPECT_EQ(buildDirectories(nodes, 0, 5, true),
              (Entries{row("/U/1/2/3/4/5", 9),
                       directFilesRow("/U/1/2/3/4/5/.kelvane-direct-files", 9), row("/U", 0)}));
    // The root is at depth 0, so a limit of -1 withholds even its direct-files row. Its 4 bytes
    // also stand against an expected total of 0.
    EXPECT_EQ(buildDirectories({directory("/U", 4)}, 0, -1), (Entries{row("/U", 4)}));
    EXPECT_EQ(buildDirectories({directory("/U", 4)}, 0, -1, true),
              (Entries{row("/U", 4), directFilesRow("/U/.kelvane-direct-files", 4)}));
}

TEST(DirectoryPreparedSnapshotBuilderTests, PathsOrderAndOddInputs) {
    // A later node of a path wins; paths outside the root and children larger than their
    // parent give nothing of their own.
    const std::vector<FileNode> nodes{directory("/U/a", 1),    directory("/U/a/", 30),
                                      directory("/U/ab", 5),   directory("/Ua", 99),
                                      directory("/U/a/x", 20), directory("/U/a/y", 20)};
    // /U/a and /U/a/ are one path, so 30 replaces 1. Its children sum to 40, more than 30, and the
    // root's children sum to 35, also more than 30, so neither parent gets a direct-files row.
    EXPECT_EQ(buildDirectories(nodes, 30, 5, false, false),
              (Entries{row("/U", 30), row("/U/a", 30), row("/U/a/x", 20),
                       directFilesRow("/U/a/x/.kelvane-direct-files", 20), row("/U/a/y", 20),
                       directFilesRow("/U/a/y/.kelvane-direct-files", 20), row("/U/ab", 5),
                       directFilesRow("/U/ab/.kelvane-direct-files", 5)}));
    // Direct files are 20 - 10 = 10, the same as /U/a. The tie is settled by path, and '.' sorts
    // before 'a'.
    const Entries equalBytes = buildDirectories({directory("/U", 20), directory("/U/a", 10)}, 0, 5);
    EXPECT_EQ(equalBytes[1].path, "/U/.kelvane-direct-files");
    EXPECT_EQ(equalBytes[2].path, "/U/a");
    // With "/" as root, joining paths must not double the slash. /x uses up all 3 bytes, so
    // nothing is left for direct files of the root.
    const Entries underSlash =
        buildDirectories({directory("/x", 3), directory("/", 3)}, 0, 1, false, false, "/");
    EXPECT_EQ(underSlash, (Entries{row("/", 3), row("/x", 3)}));
}

// The two functions are inverses on clean paths. An empty parent counts as "/", a trailing slash
// is dropped, and a "." component vanishes on the way back. A path that does not end in the pseudo
// name has no parent to report, hence nullopt.
TEST(PreparedSnapshotBuilderTests, PseudoPaths) {
    EXPECT_EQ(PreparedSnapshotBuilder::directFilesPath(""), "/.kelvane-direct-files");
    EXPECT_EQ(PreparedSnapshotBuilder::directFilesPath("/"), "/.kelvane-direct-files");
    EXPECT_EQ(PreparedSnapshotBuilder::directFilesPath("/a/b/"), "/a/b/.kelvane-direct-files");
    EXPECT_EQ(PreparedSnapshotBuilder::directFilesParentPath("/.kelvane-direct-files"), "/");
    EXPECT_EQ(PreparedSnapshotBuilder::directFilesParentPath("/a/b/"), std::nullopt);
    EXPECT_EQ(PreparedSnapshotBuilder::directFilesParentPath("/a/./.kelvane-direct-files"), "/a");
}

// Only files under the root count: /r gets 5 + 3 = 8, of which 5 lie directly in it. The
// directory's 100, the path outside the root and the empty path add nothing. /r/a has no
// direct-files row because its 3 bytes all sit in /r/a/b.
TEST(PreparedSnapshotBuilderTests, IncrementalBuilderSumsFilesIntoEveryAncestor) {
    PreparedSnapshotBuilder builder("/r/");
    EXPECT_TRUE(builder.makeEntries().empty());
    for (const FileNode& each : {node("/r/x", 5), node("/r/a/b/y", 3), node("/r/z", 0),
                                 directory("/r/a", 100), node("/elsewhere/q", 4), node("", 9)})
        builder.ingest(each);
    const Entries expected{row("/r", 8), directFilesRow("/r/.kelvane-direct-files", 5),
                           row("/r/a", 3), row("/r/a/b", 3),
                           directFilesRow("/r/a/b/.kelvane-direct-files", 3)};
    EXPECT_EQ(builder.makeEntries(), expected);
    // Asking again must give the same rows, so makeEntries may not use up or alter the running
    // sums.
    EXPECT_EQ(builder.makeEntries(), expected);
}

// Each file adds its size to the root and to every path on its way down to the depth limit. At
// depth 1, x shows up only within /r/a, while /r/y gets its own row because it is itself at depth
// 1. Limits of 0 and -3 act like 1.
TEST(PreparedSnapshotBuilderTests, RollUpStopsAtTheDepthLimit) {
    const std::vector<FileNode> nodes{node("/r/a/x", 10), node("/r/y", 5), directory("/r/a", 99)};
    const Entries shallow{row("/r", 15), row("/r/a", 10), row("/r/y", 5)};
    EXPECT_EQ(PreparedSnapshotBuilder::buildFootprint(nodes, "/r", 1), shallow);
    EXPECT_EQ(PreparedSnapshotBuilder::buildFootprint(nodes, "/r", 0), shallow);
    EXPECT_EQ(PreparedSnapshotBuilder::buildFootprint(nodes, "/r", -3), shallow);
    EXPECT_EQ(PreparedSnapshotBuilder::buildFootprint(nodes, "/r", 3),
              (Entries{row("/r", 15), row("/r/a", 10), row("/r/a/x", 10), row("/r/y", 5)}));
    // A file that is the root itself still counts towards the root row.
    EXPECT_EQ(PreparedSnapshotBuilder::buildFootprint({node("/r", 4)}, "/r", 1),
              (Entries{row("/r", 4)}));
}

// Gives each test its own folder for streams and its own list of log lines.
class FootprintFromFileTests : public ::testing::Test {
protected:
    // The path is valid for reading only after finalize, so the writer must be finished before the
    // builder opens the file.
    std::string writeNodes(const std::vector<FileNode>& nodes) {
        NodeStreamWriter writer(folder.path(), UUID::random(), 8192);
        for (const FileNode& each : nodes)
            writer.append(each);
        return writer.finalize().filePath;
    }

    // The callback copies each line, since a string_view may not outlive the call. Lines pile up
    // over several builds in one test until it clears them.
    Entries build(const std::string& path, std::int64_t maxDepth = 1) {
        return PreparedSnapshotBuilder::buildFootprintFromFile(
            path, "/r", maxDepth, [this](std::string_view line) { lines.emplace_back(line); });
    }

    testing::TemporaryFolder folder;
    std::vector<std::string> lines;
};

TEST_F(FootprintFromFileTests, MatchesTheInMemoryRollUpAndLogsItsBatches) {
    std::vector<FileNode> nodes;
    // Seven folders share the files, and sizes cycle from 0 to 12. The braces in the names lie
    // inside JSON strings, so the reader must not take them for object boundaries.
    for (int index = 0; index < 20'000; ++index)
        nodes.push_back(node(
            "/r/d" + std::to_string(index % 7) + "/{weird}" + std::to_string(index), index % 13));
    nodes.push_back(node("/r", 3));
    const Entries rows = build(writeNodes(nodes), 2);
    EXPECT_EQ(rows, PreparedSnapshotBuilder::buildFootprint(nodes, "/r", 2));
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("[Snapshot] buildFootprintFromFile START fileSize="));
    EXPECT_NE(lines[0].find("MB | footprint="), std::string::npos);
    // Nodes of 0 bytes and the one at the root itself add to no path below the root.
    const int counted = 20'000 - (20'000 + 12) / 13;
    EXPECT_TRUE(lines[1].starts_with("[Snapshot] streaming DONE nodes=" + std::to_string(counted) +
                                     " batches=3 duration="))
        << lines[1];
    EXPECT_TRUE(lines[2].starts_with("[Snapshot] buildFootprintFromFile DONE entries=" +
                                     std::to_string(rows.size()) + " paths="))
        << lines[2];
}

TEST_F(FootprintFromFileTests, EmptyUnenclosedAndBrokenFiles) {
    const std::string empty = folder.path() + "/empty.json";
    testing::writeRawFile(empty, "[]");
    EXPECT_TRUE(build(empty).empty());
    EXPECT_NE(lines[1].find("nodes=0 batches=0"), std::string::npos);

    const std::string padded = folder.path() + "/padded.json";
    // A newline after the writer's own output must not change the sums.
    testing::writeRawFile(padded, testing::fileContents(writeNodes({node("/r/a/x", 4)})) + "\n");
    EXPECT_EQ(build(padded), (Entries{row("/r", 4), row("/r/a", 4)}));

    // Clearing first lets the count below show that a decoding failure leaves just the START line,
    // with no DONE lines after it.
    lines.clear();
    const std::string broken = folder.path() + "/broken.json";
    testing::writeRawFile(broken, "[{\"path\":");
    EXPECT_THROW(build(broken), JsonDecodingError);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_THROW(build(folder.path() + "/missing.json"), FileSystemError);
    // A missing file is still announced before the error is thrown, with -1 standing in for its
    // size.
    EXPECT_NE(lines.back().find("fileSize=-1.0MB"), std::string::npos);
}

} // namespace
} // namespace kelvane
