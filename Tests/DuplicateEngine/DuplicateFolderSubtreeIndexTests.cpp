/*
 * Checks buildSubtreeIndex, which turns a flat snapshot of a folder tree into sorted path lists
 * without duplicates and into per-folder maps of file counts, shape digests, unproven entries and
 * excluded metadata. The sorting carries the design: descendantPathRange relies on everything
 * below a folder forming one unbroken run in the list. The last tests cover two helpers beside the
 * index, one that drops repeated file records and one that counts cache lookups.
 */
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "FolderScanFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;

// The path is stored as passed, even with "/./" in it. The name is the text after the last slash;
// for a path without one, npos + 1 wraps to 0 and the whole path becomes the name.
DuplicateFileRecord file(const std::string& path, std::int64_t size = 1) {
    return DuplicateFileRecord(path, path, path.substr(path.rfind('/') + 1), size, {1, 1}, 1);
}

DuplicateFolderSubtreeIndex index(DuplicateFolderTreeSnapshot snapshot) {
    return buildSubtreeIndex(std::move(snapshot),
                             folderConfiguration(DuplicateScanLogger::disabled()));
}

// Keeps a missing folder apart from a stored zero, since the unproven and excluded maps hold no
// entry for a folder with nothing to count.
std::optional<std::int64_t> countAt(const StringKeyedMap<std::int64_t>& counts,
                                    const std::string& folder) {
    const auto found = counts.find(folder);
    return found == counts.end() ? std::nullopt : std::optional(found->second);
}

TEST(DuplicateFolderSubtreeIndexTests, NormalisesTheSnapshot) {
    DuplicateFolderTreeSnapshot snapshot;
    snapshot.rootPath = "/r/";
    // The root is absent from this list but must appear in the result. "/r/a/../a" and "/r/a"
    // become one folder, and trailing slashes go.
    snapshot.folderPaths = {"/r/b", "/r/a/../a", "/r/a", "/r/a/sub/"};
    snapshot.fileRecords = {file("/r/b/z"), file("/r/a/./y"), file("/r/a/\xff"), file("/r/a/x")};
    snapshot.packageBoundaryPaths = {"/r/b/P.app/", "/r/b/P.app"};
    snapshot.unprovenDescendantPaths = {"/r/b/P.app", "/r/a/link", "/r/b/P.app"};

    const DuplicateFolderSubtreeIndex built = index(std::move(snapshot));
    EXPECT_EQ(built.snapshot.rootPath, "/r");
    EXPECT_EQ(built.snapshot.folderPaths,
              (std::vector<std::string>{"/r", "/r/a", "/r/a/sub", "/r/b"}));
    // Paths sort by unsigned byte, which puts \xff after x and y; comparing signed chars would put
    // it first.
    EXPECT_EQ(built.filePaths,
              (std::vector<std::string>{"/r/a/x", "/r/a/y", "/r/a/\xff", "/r/b/z"}));
    ASSERT_EQ(built.snapshot.fileRecords.size(), 4U);
    // Records follow the same order as filePaths but keep their own spelling, so position 1 is
    // "/r/a/y" there and "/r/a/./y" here.
    EXPECT_EQ(built.snapshot.fileRecords[1].path, "/r/a/./y");
    EXPECT_EQ(built.snapshot.packageBoundaryPaths, std::vector<std::string>{"/r/b/P.app"});
    EXPECT_EQ(built.snapshot.unprovenDescendantPaths,
              (std::vector<std::string>{"/r/a/link", "/r/b/P.app"}));
}

TEST(DuplicateFolderSubtreeIndexTests, CarriesUnprovenAndNoiseCountsUpToTheRoot) {
    DuplicateFolderTreeSnapshot snapshot;
    snapshot.rootPath = "/r";
    snapshot.folderPaths = {"/r/a", "/r/a/b", "/r/c"};
    snapshot.packageBoundaryPaths = {"/r/a/b/Tool.app"};
    // Tool.app is listed both as a package and as unproven, yet counts once. /r/a therefore has 1
    // from /r/a/b plus its own fifo, which makes 2, and the root has the same 2.
    snapshot.unprovenDescendantPaths = {"/r/a/b/Tool.app", "/r/a/fifo"};
    snapshot.excludedMetadataCountByFolder = {{"/r/a/b", 3}, {"/r/a", 1}, {"/r/c", 0}};

    const DuplicateFolderSubtreeIndex built = index(std::move(snapshot));
    const auto& unproven = built.structuralUnprovenCountsByFolder;
    EXPECT_EQ(countAt(unproven, "/r/a/b"), 1);
    EXPECT_EQ(countAt(unproven, "/r/a"), 2);
    EXPECT_EQ(countAt(unproven, "/r"), 2);
    EXPECT_EQ(countAt(unproven, "/r/c"), std::nullopt);
    const auto& excluded = built.excludedMetadataCountsByFolder;
    // Counts add up on the way to the root: 3 in /r/a/b, 3 + 1 = 4 in /r/a, and still 4 in /r. The
    // explicit 0 for /r/c leaves no entry, so readers must take a missing folder as zero.
    EXPECT_EQ(countAt(excluded, "/r/a/b"), 3);
    EXPECT_EQ(countAt(excluded, "/r/a"), 4);
    EXPECT_EQ(countAt(excluded, "/r"), 4);
    EXPECT_EQ(countAt(excluded, "/r/c"), std::nullopt);
}

TEST(DuplicateFolderSubtreeIndexTests, DigestsEveryFolderAndCountsTheFilesBelowIt) {
    DuplicateFolderTreeSnapshot snapshot;
    snapshot.rootPath = "/r";
    snapshot.folderPaths = {"/r/one", "/r/one/sub", "/r/two", "/r/two/sub", "/r/empty"};
    snapshot.fileRecords = {file("/r/one/a", 3), file("/r/one/sub/b", 5), file("/r/two/a", 3),
                            file("/r/two/sub/b", 5), file("/r/outside/c")};

    const DuplicateFolderSubtreeIndex built = index(std::move(snapshot));
    for (const std::string& folder : built.snapshot.folderPaths) {
        EXPECT_EQ(built.shapeDigestsByFolder.at(folder).size(), 64U) << folder;
        EXPECT_TRUE(built.descendantFileCountsByFolder.contains(folder)) << folder;
    }
    // /r/one and /r/two hold the same relative names and sizes, so their digests agree; a folder's
    // own name does not enter its digest.
    EXPECT_EQ(built.shapeDigestsByFolder.at("/r/one"), built.shapeDigestsByFolder.at("/r/two"));
    EXPECT_NE(built.shapeDigestsByFolder.at("/r/one"), built.shapeDigestsByFolder.at("/r/one/sub"));
    // The root's total is made up of 2 files from /r/one and 2 from /r/two, out of five records
    // given.
    EXPECT_EQ(built.descendantFileCountsByFolder.at("/r/one"), 2);
    EXPECT_EQ(built.descendantFileCountsByFolder.at("/r/empty"), 0);
    // The file of a folder missing from the tree belongs to no folder.
    EXPECT_EQ(built.descendantFileCountsByFolder.at("/r"), 4);

    // A snapshot with nothing but a root still gives one folder, complete with a count and a
    // digest.
    const DuplicateFolderSubtreeIndex empty = index({"/e", {}, {}, {}, {}, {}});
    EXPECT_EQ(empty.snapshot.folderPaths, std::vector<std::string>{"/e"});
    EXPECT_EQ(empty.descendantFileCountsByFolder.at("/e"), 0);
    EXPECT_EQ(empty.shapeDigestsByFolder.at("/e").size(), 64U);
}

TEST(DuplicateFolderSubtreeIndexTests, FindsExactlyThePathsBelowAFolder) {
    // The list must be in byte order. A slash sorts directly before "0", so all paths starting
    // with "/r/a/" fall between "/r/a" and "/r/a0". The two names with high bytes check that the
    // upper end does not stop short of them.
    const std::vector<std::string> paths{"/r/a",      "/r/a/x", "/r/a/y/z", "/r/a/\xf4\x90",
                                         "/r/a/\xff", "/r/a0",  "/r/ab/z"};
    struct Case {
        std::vector<std::string> paths;
        std::string folder;
        PathIndexRange range;
    };
    // Ranges include the lower index and exclude the upper: {1, 5} covers positions 1 to 4 and
    // leaves out "/r/a" itself at 0. A folder with no match gives an empty range at its insertion
    // point, as {7, 7} does for "/r/q". The root is the case where the folder already ends in a
    // slash.
    for (const Case& scenario : std::vector<Case>{
             {paths, "/r/a", {1, 5}},
             {paths, "/r/a/", {1, 5}},
             {paths, "/r/ab", {6, 7}},
             {paths, "/r/q", {7, 7}},
             {{"/r/a/x", "/r/a/y", "/r/ab/z"}, "/r/a", {0, 2}},
             {{}, "/r/a", {0, 0}},
             {{"/", "/a", "/b/c"}, "/", {1, 3}},
         })
        EXPECT_EQ(descendantPathRange(scenario.paths, scenario.folder), scenario.range)
            << scenario.folder << " in " << scenario.paths.size() << " paths";
}

TEST(DuplicateFolderSubtreeIndexTests, CanonicallyEquivalentFoldersKeepTheirOwnFiles) {
    // The file names alternate between the two spellings on purpose. An ordering that treated the
    // folders as equal would mix a, b and c from both, and neither folder's files would form a
    // single run.
    const std::string composed = "/r/\xc3\xa9";
    const std::string decomposed = "/r/e\xcc\x81";
    DuplicateFolderTreeSnapshot snapshot;
    snapshot.rootPath = "/r";
    snapshot.folderPaths = {composed, decomposed};
    snapshot.fileRecords = {file(composed + "/b", 2), file(decomposed + "/a", 5),
                            file(composed + "/\xff", 7), file(decomposed + "/c", 5)};

    const DuplicateFolderSubtreeIndex built = index(std::move(snapshot));
    const auto filesBelow = [&](const std::string& folder) {
        const PathIndexRange range = descendantPathRange(built.filePaths, folder);
        return std::vector<std::string>(built.filePaths.begin() + range.lower,
                                        built.filePaths.begin() + range.upper);
    };
    EXPECT_EQ(filesBelow(composed),
              (std::vector<std::string>{composed + "/b", composed + "/\xff"}));
    EXPECT_EQ(filesBelow(decomposed),
              (std::vector<std::string>{decomposed + "/a", decomposed + "/c"}));
    EXPECT_EQ(built.descendantFileCountsByFolder.at(composed), 2);
    EXPECT_EQ(built.descendantFileCountsByFolder.at(decomposed), 2);
}

TEST(DuplicateFolderSubtreeIndexTests, KeepsTheFirstRecordOfEachPath) {
    // "/b" appears with sizes 1 and 3, and the earlier record wins. The result is sorted by path,
    // so "/a" with size 2 moves to the front.
    const std::vector<DuplicateFileRecord> unique =
        uniqueFileRecordsByPath({file("/b", 1), file("/a", 2), file("/b", 3)});
    ASSERT_EQ(unique.size(), 2U);
    EXPECT_EQ(unique[0].sizeInBytes, 2);
    EXPECT_EQ(unique[1].sizeInBytes, 1);
}

TEST(DuplicateFolderSubtreeIndexTests, CountsCacheMissesAndStalesUnderTheirScope) {
    using duplicateindex::DuplicateHashCacheKey;
    DuplicateHashCacheKey first;
    first.path = "/a";
    DuplicateHashCacheKey second;
    second.path = "/b";
    DuplicateCacheTelemetry telemetry;
    // Both requested keys count as misses, and the entry given for first adds a stale on top, so
    // stales are a subset of misses: 2 misses, 1 stale. The two calls add to the same telemetry,
    // and the scope selects the partial or the full counters.
    recordCacheLookup({first, second}, {{first, {}}}, DuplicateHashScope::partial, telemetry);
    recordCacheLookup({first}, {}, DuplicateHashScope::full, telemetry);
    EXPECT_EQ(telemetry.partialMisses, 2);
    EXPECT_EQ(telemetry.partialStales, 1);
    EXPECT_EQ(telemetry.fullMisses, 1);
    EXPECT_EQ(telemetry.fullStales, 0);
    // An entry passed to this function does not count as a hit.
    EXPECT_EQ(telemetry.partialHits + telemetry.fullHits, 0);
}

} // namespace
} // namespace kelvane::duplicateengine
