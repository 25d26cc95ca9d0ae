/*
 * Checks that the tree, index, preview and top files of a disk map come out the same from a node
 * file, from the deferred build of post-processing and from nodes in memory. The fixture writes
 * nodes to JSON files in a temporary folder, and artifactsFromEverySource sends one node list
 * through the three builders, so a rule is stated once and tested against each. The remaining
 * tests cover what the builders do not share: aggregates, cancellation, the fallback for an
 * unreadable file, and artifacts taken from a cached payload.
 */
#include "IndexStore/StreamingAggregator.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "Support/JsonWriter.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using ::testing::ElementsAre;
using testing::fileNode;
using ::testing::IsEmpty;
using testing::pathsOf;
using ::testing::StartsWith;
using testing::TemporaryFolder;

const std::string scanHomePath = "/scan/home";

// A finished scan whose root contains the node paths used in these tests. `discoveredBytes` is the
// total the tree is normalised against; tests that do not care leave it at 0.
ScanSession scanFolderSession(std::int64_t discoveredBytes = 0) {
    ScanSession scan;
    scan.id = UUID::random();
    scan.rootPath = "/scan";
    scan.stats.discoveredBytes = discoveredBytes;
    scan.finishedAt = Date(1000);
    return scan;
}

// Two nodes with the same path look alike to pathsOf; their IDs tell them apart.
std::vector<UUID> idsOf(const std::vector<FileNode>& nodes) {
    std::vector<UUID> ids;
    for (const FileNode& each : nodes)
        ids.push_back(each.id);
    return ids;
}

class DiskMapArtifactsTests : public ::testing::Test {
protected:
    std::string writeNodeFile(const std::vector<FileNode>& nodes) {
        // The counter goes up before use, so each call gets a new file (1.json, 2.json) and an
        // earlier one is never overwritten within a test.
        const std::string path = folder.path() + "/" + std::to_string(++fileCount) + ".json";
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            << encodeJson(nodes, {.dateForm = JsonDateForm::iso8601});
        return path;
    }

    /// The artifacts of `nodes` from a node file (the restore), from the deferred build of
    /// post-processing, and from memory, which must all agree.
    std::vector<std::pair<std::string, DeferredDiskMapArtifacts>>
    artifactsFromEverySource(const ScanSession& scan, const std::vector<FileNode>& nodes) {
        const std::string file = writeNodeFile(nodes);
        // The `true` passed to the deferred build asks for the disk map besides the aggregates.
        // With `false` the optional stays empty and could not be dereferenced here.
        return {{"file", makeDiskMapArtifactsFromFile(scan, file, keepLine)},
                {"deferred",
                 *buildDeferredPostProcessingArtifacts(scan, file, true, {}, scanHomePath).diskMap},
                {"memory", makeDiskMapArtifactsFromNodes(scan, nodes)}};
    }

    TemporaryFolder folder;
    int fileCount = 0;
    std::vector<std::string> lines;
    // Each line is copied into a string, because a view need not stay valid after the call. The
    // sink captures the fixture and must not outlive it.
    LogSink keepLine = [this](std::string_view line) { lines.emplace_back(line); };
};

TEST_F(DiskMapArtifactsTests, EmptyNodeFileGivesTheSummaryPreviewAndNoTopFound) {
    const ScanSession scan = scanFolderSession();
    for (const auto& [source, artifacts] : artifactsFromEverySource(scan, {})) {
        SCOPED_TRACE(source);
        EXPECT_THAT(artifacts.topFound, IsEmpty());
        ASSERT_EQ(artifacts.preview.size(), 1u);
        // Even without nodes the preview has one entry, a summary named after the last part of the
        // root path: `/scan` gives "[Summary] scan".
        EXPECT_EQ(artifacts.preview[0].name, "[Summary] scan");
        EXPECT_EQ(artifacts.tree->path, "/scan");
        // An empty list is a valid result and is not flagged, unlike the unreadable file tested
        // further down.
        EXPECT_FALSE(artifacts.isFallback);
    }
}

TEST_F(DiskMapArtifactsTests, TopFoundFollowsTheRuleFromEverySource) {
    std::vector<FileNode> sixteenEqual;
    // The files are listed backwards, f15 to f00, so the expected ascending order can only come
    // from sorting. All have 10 bytes, so the path decides: the list holds fifteen, f00 to f14,
    // and f15 falls out.
    for (int index = 15; index >= 0; --index)
        sixteenEqual.push_back(fileNode(fmt::format("/scan/f{:02}", index), 10));
    std::vector<std::string> fifteenSmallestPaths;
    for (int index = 0; index < 15; ++index)
        fifteenSmallestPaths.push_back(fmt::format("/scan/f{:02}", index));

    std::vector<FileNode> pushedOut = sixteenEqual;
    pushedOut.pop_back(); // f00 gone: f01..f15
    // This makes sixteen again: f01 to f15 with 10 bytes and z with 11. Size counts before path,
    // so z leads although its path sorts last, and f15, the last path among the equals, drops out.
    pushedOut.push_back(fileNode("/scan/z", 11));
    std::vector<std::string> largerFirst{"/scan/z"};
    for (int index = 1; index < 15; ++index)
        largerFirst.push_back(fmt::format("/scan/f{:02}", index));

    const FileNode first = fileNode("/scan/b", 10);
    const FileNode second = fileNode("/scan/c", 10);
    const FileNode samePath = fileNode("/scan/b", 10);

    struct Case {
        std::string name;
        std::vector<FileNode> nodes;
        std::function<void(const std::vector<FileNode>&)> check;
    };
    const std::vector<Case> cases{
        {"sixteen equal files keep the smallest paths", sixteenEqual,
         [&](const auto& top) { EXPECT_EQ(pathsOf(top), fifteenSmallestPaths); }},
        {"a larger sixteenth pushes the smallest out", pushedOut,
         [&](const auto& top) { EXPECT_EQ(pathsOf(top), largerFirst); }},
        {"directories and empty items are never offered",
         {fileNode("/scan/dir", 1'000'000, FileNodeKind::directory), fileNode("/scan/empty", 0),
          fileNode("/scan/negative", -5), fileNode("/scan/link", 1, FileNodeKind::symlink),
          fileNode("/scan/other", 2, FileNodeKind::other)},
         [](const auto& top) {
             // Symbolic links and other items are offered like files, the larger first (2 before
             // 1). The directory is left out despite its million bytes, and so are the sizes 0 and
             // -5.
             EXPECT_THAT(pathsOf(top), ElementsAre("/scan/other", "/scan/link"));
         }},
        {"a repeated path goes after its twin",
         {first, second, samePath},
         [&](const auto& top) {
             // Size ties all three, then the path puts both `/scan/b` nodes before `/scan/c`.
             // Between the twins the order in the node list decides, which only the IDs can show.
             EXPECT_THAT(idsOf(top), ElementsAre(first.id, samePath.id, second.id));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        for (const auto& [source, artifacts] :
             artifactsFromEverySource(scanFolderSession(), each.nodes)) {
            SCOPED_TRACE(source);
            each.check(artifacts.topFound);
        }
    }
}

TEST_F(DiskMapArtifactsTests, FirstNodesOfTheFileFormThePreview) {
    std::vector<FileNode> nodes;
    // Sizes cycle through 0, 1 and 2 and every second node is a directory. A preview that filtered
    // or sorted its nodes as the top list does would therefore differ from the plain first 250.
    for (int index = 0; index < 300; ++index)
        nodes.push_back(fileNode(fmt::format("/scan/n{:03}", index), index % 3,
                                 index % 2 == 0 ? FileNodeKind::directory : FileNodeKind::file));
    const std::vector<FileNode> first250(nodes.begin(), nodes.begin() + 250);

    for (const auto& [source, artifacts] : artifactsFromEverySource(scanFolderSession(), nodes)) {
        SCOPED_TRACE(source);
        EXPECT_EQ(artifacts.preview, first250);
    }
}

TEST_F(DiskMapArtifactsTests, TreeIsNormalisedToTheDiscoveredBytesAndIndexed) {
    const std::vector<FileNode> nodes{fileNode("/scan/a", 0, FileNodeKind::directory),
                                      fileNode("/scan/a/x", 400), fileNode("/scan/b", 200),
                                      fileNode("/scan/a/deep/er/still/more/and/more/f", 50)};
    // The file sizes add up to 400 + 200 + 50 = 650. The totals tried are thus zero, an exact
    // match, and 350 bytes more than the nodes account for.
    for (const std::int64_t discovered : {std::int64_t{0}, std::int64_t{650}, std::int64_t{1000}}) {
        SCOPED_TRACE(discovered);
        // The expected tree is put together from its separate steps: build to the rebuild depth,
        // then normalise. The index is compared with one made from the normalised tree, so it has
        // to be built after normalising.
        const DiskMapNode expected = normalizedDiskMapTree(
            DiskMapBuilder::build("/scan", nodes, rebuiltDiskMapDepth).root, discovered);
        for (const auto& [source, artifacts] :
             artifactsFromEverySource(scanFolderSession(discovered), nodes)) {
            SCOPED_TRACE(source);
            EXPECT_EQ(*artifacts.tree, expected);
            EXPECT_EQ(*artifacts.index, rebuildDiskMapIndex(expected));
        }
    }
}

TEST_F(DiskMapArtifactsTests, AggregatesComeFromTheSamePassWithOrWithoutRebuild) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < 9000; ++index)
        nodes.push_back(fileNode(fmt::format("/scan/home/d{}/f{}.txt", index % 7, index), index));
    const std::string file = writeNodeFile(nodes);
    const AggregateResult expected = aggregateNodesFile(file, scanHomePath);

    // With `false` the aggregates must be the same as with a rebuild, and the disk map stays
    // absent.
    const auto aggregatesOnly =
        buildDeferredPostProcessingArtifacts(scanFolderSession(), file, false, {}, scanHomePath);
    const auto rebuilt =
        buildDeferredPostProcessingArtifacts(scanFolderSession(), file, true, {}, scanHomePath);

    EXPECT_EQ(aggregatesOnly.aggregates, expected);
    EXPECT_FALSE(aggregatesOnly.diskMap.has_value());
    EXPECT_EQ(rebuilt.aggregates, expected);
    ASSERT_TRUE(rebuilt.diskMap.has_value());
    // The sizes run from 0 to 8999 and add up to 40,495,500. The session's discovered bytes are 0,
    // so this also shows that a zero total does not shrink the tree.
    EXPECT_EQ(rebuilt.diskMap->tree->sizeInBytes, 9000 * 8999 / 2);
}

TEST_F(DiskMapArtifactsTests, StopRequestedEndsTheBuildWithCancellation) {
    const std::string file = writeNodeFile({fileNode("/scan/a", 1), fileNode("/scan/b", 2)});
    std::stop_source stop;
    // The stop is requested before the build begins, so the outcome does not depend on timing.
    stop.request_stop();

    for (const bool rebuild : {false, true}) {
        SCOPED_TRACE(rebuild);
        EXPECT_THROW(buildDeferredPostProcessingArtifacts(scanFolderSession(), file, rebuild,
                                                          stop.get_token(), scanHomePath),
                     CancellationError);
    }
}

TEST_F(DiskMapArtifactsTests, UnreadableNodeFileGivesTheFlaggedFallback) {
    const ScanSession scan = scanFolderSession(500);
    const std::string garbled = folder.path() + "/garbled.json";
    // This is well-formed JSON, but its single item lacks the parts of a node, so the failure
    // comes from decoding. The other path has no file, so that one fails at opening.
    std::ofstream(garbled) << "[{\"id\":1}]";
    for (const std::string& file : {folder.path() + "/missing.json", garbled}) {
        SCOPED_TRACE(file);
        // Both passes share the fixture's lines, and each expects exactly one.
        lines.clear();

        const DeferredDiskMapArtifacts artifacts =
            makeDiskMapArtifactsFromFile(scan, file, keepLine);

        EXPECT_TRUE(artifacts.isFallback);
        EXPECT_EQ(*artifacts.tree, placeholderDiskMapRoot(scan));
        ASSERT_EQ(artifacts.index->size(), 1u);
        // The placeholder root is the one indexed path, and its positions are empty.
        EXPECT_EQ(artifacts.index->at("/scan"), DiskMapPathIndex::Positions{});
        EXPECT_THAT(artifacts.preview, IsEmpty());
        EXPECT_THAT(artifacts.topFound, IsEmpty());
        EXPECT_THAT(lines,
                    ElementsAre(StartsWith("[PostProc] makeDiskMapArtifactsFromFile failed: ")));
        // The deferred build throws on the very files for which the restore returns a fallback, so
        // its callers have to handle the error themselves.
        EXPECT_ANY_THROW(buildDeferredPostProcessingArtifacts(scan, file, true, {}, scanHomePath));
    }
}

TEST_F(DiskMapArtifactsTests, CachedPayloadKeepsItsTreeAndListsAndGetsAnIndex) {
    DiskMapRestoreCachePayload payload;
    payload.tree = std::make_shared<const DiskMapNode>(
        DiskMapBuilder::build("/scan", std::vector{fileNode("/scan/a/b", 3)}, 5).root);
    payload.preview = {fileNode("/scan/a", 3, FileNodeKind::directory)};
    payload.topFound = {fileNode("/scan/a/b", 3)};
    const DiskMapRestoreCachePayload copy = payload;

    const DeferredDiskMapArtifacts artifacts = diskMapArtifactsFromCache(payload);

    // This compares pointers: the copy shares the payload's tree, so the artifacts must hand on
    // that same tree and not a clone of it.
    EXPECT_EQ(artifacts.tree, copy.tree);
    EXPECT_EQ(artifacts.preview, copy.preview);
    EXPECT_EQ(artifacts.topFound, copy.topFound);
    // The payload has no index, so one has to be rebuilt from the cached tree.
    EXPECT_EQ(*artifacts.index, rebuildDiskMapIndex(*copy.tree));
    EXPECT_FALSE(artifacts.isFallback);
}

} // namespace
} // namespace kelvane
