/*
 * Checks how folders are grouped by shape to find duplicate candidates, and how subtree queries
 * pick out what lies below one folder. A SignatureTree is turned into an index,
 * resolveShapeBuckets groups its folders by shape, and the resulting counts flow on into the
 * progress value and the log entry. A folder takes part only if it is not the root, has a file
 * somewhere below it and contains nothing unproven. It becomes a candidate once another such
 * folder has the same shape.
 */
#include "DuplicateEngine/DuplicateFolderShapeBuckets.h"
#include "DuplicateEngine/DuplicateFolderSubtreeQueries.h"
#include "FileScanFixtures.h"
#include "FolderSignatureFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using testing::signatureConfiguration;
using testing::signatureFile;

// The order of the records is kept, so comparing the result checks the sorting as well as the
// contents.
std::vector<std::string> pathsOf(const std::vector<DuplicateFileRecord>& records) {
    std::vector<std::string> paths;
    for (const DuplicateFileRecord& record : records)
        paths.push_back(record.path);
    return paths;
}

// Three copies of one project (each with a nested copy of its subfolder d), a unique folder, an
// empty one, and a copy with an unreadable entry in its subfolder.
testing::SignatureTree projectTree() {
    testing::SignatureTree tree;
    for (const std::string name : {"a", "b", "c", "p"}) {
        tree.folders.push_back("/r/" + name);
        tree.folders.push_back("/r/" + name + "/d");
        tree.files.push_back(signatureFile("/r/" + name + "/x.txt", 10));
        tree.files.push_back(signatureFile("/r/" + name + "/d/y", 20));
    }
    // The loop gave p the same file names and sizes as a, b and c, so this one path is all that
    // keeps p and its subfolder out of the candidates.
    tree.unproven = {"/r/p/d/unreadable"};
    tree.folders.insert(tree.folders.end(), {"/r/u", "/r/e"});
    tree.files.push_back(signatureFile("/r/u/only", 99));
    return tree;
}

TEST(DuplicateFolderShapeBucketsTests, KeepsComparableFoldersWhoseShapeIsShared) {
    const auto index = projectTree().index(signatureConfiguration());
    const ShapeBuckets buckets = resolveShapeBuckets(index);

    // The d folders are candidates in their own right; being inside another candidate does not
    // remove them at this stage.
    EXPECT_EQ(buckets.shapeCandidateFolders,
              (std::vector<std::string>{"/r/a", "/r/a/d", "/r/b", "/r/b/d", "/r/c", "/r/c/d"}));
    // The root, the empty folder and the two folders above the unreadable entry are not
    // comparable; /r/u is comparable but alone.
    EXPECT_EQ(buckets.nonEmptyFolderShapes, 7);
    // nonEmptyFolderShapes counts folders, not distinct shapes: six candidates and /r/u make 7.
    // The drop count is the remainder, 7 - 6 = 1.
    EXPECT_EQ(buckets.uniqueShapeDropCount, 1);
    EXPECT_TRUE(buckets.folderShapes.contains("/r/u"));
    EXPECT_FALSE(buckets.folderShapes.contains("/r/p"));
    EXPECT_FALSE(buckets.folderShapes.contains("/r"));
    // The 7 comparable folders serve as both the scanned and the completed count, with 6
    // candidates and 1 dropped between them.
    EXPECT_EQ(shapeBucketingProgress(buckets),
              DuplicateFolderScanProgress(DuplicateFolderScanStage::shapeBucketing, 7, 6, 1, 7));

    testing::ScanLog log;
    // The folder total is supplied by the caller, not taken from the buckets: the root, eight
    // project folders, /r/u and /r/e make 11.
    logShapeBucketsResolved(log.logger(), 11, buckets);
    EXPECT_EQ(log.find("folder shape buckets resolved"),
              (std::vector<LogMetadata>{{{"mode", "exact_folder"},
                                         {"folderCount", "11"},
                                         {"nonEmptyFolderShapes", "7"},
                                         {"shapeCandidateCount", "6"},
                                         {"uniqueShapeDropCount", "1"}}}));
}

TEST(DuplicateFolderShapeBucketsTests, NoSharedShapeGivesNoCandidates) {
    testing::SignatureTree tree;
    // /r/only-folders and its inner folder hold no file, so they enter neither count. /r/a and
    // /r/b differ in the size of f alone, which is enough to separate their shapes.
    tree.folders = {"/r/a", "/r/b", "/r/only-folders", "/r/only-folders/inner"};
    tree.files = {signatureFile("/r/a/f", 1), signatureFile("/r/b/f", 2)};
    const ShapeBuckets buckets = resolveShapeBuckets(tree.index(signatureConfiguration()));
    EXPECT_TRUE(buckets.shapeCandidateFolders.empty());
    EXPECT_EQ(buckets.nonEmptyFolderShapes, 2);
    EXPECT_EQ(buckets.uniqueShapeDropCount, 2);
    EXPECT_TRUE(
        descendantFileRecords(buckets.shapeCandidateFolders, tree.index(signatureConfiguration()))
            .empty());
}

TEST(DuplicateFolderShapeBucketsTests, NestedFoldersListEachDescendantFileOnce) {
    const auto index = projectTree().index(signatureConfiguration());
    // The input is unsorted, nested and has a trailing slash on one folder. /r/a already covers
    // /r/a/d, yet y is listed once, and the result comes back sorted by path.
    EXPECT_EQ(pathsOf(descendantFileRecords({"/r/b", "/r/a/d", "/r/a", "/r/b/d/"}, index)),
              (std::vector<std::string>{"/r/a/d/y", "/r/a/x.txt", "/r/b/d/y", "/r/b/x.txt"}));
}

TEST(DuplicateFolderShapeBucketsTests, SubtreeQueriesStayInsideTheFolderByBytes) {
    testing::SignatureTree tree;
    // Both names look the same on screen, but one uses a single code point and the other an e plus
    // a combining accent. Queries must compare bytes, or each folder would pick up the other's
    // files.
    const std::string composed = "/r/caf\xc3\xa9";
    const std::string decomposed = "/r/cafe\xcc\x81";
    tree.folders = {composed, decomposed, composed + "/in", "/r/ab"};
    // The file named \xff has the highest possible byte, so a range that ended at a lower marker
    // would lose it.
    tree.files = {signatureFile(composed + "/f", 1), signatureFile(decomposed + "/f", 1),
                  signatureFile(composed + "/in/\xff", 1), signatureFile("/r/ab/z", 1)};
    tree.packages = {composed + "/P.app"};
    tree.unproven = {composed + "/P.app"};
    const auto index = tree.index(signatureConfiguration());

    EXPECT_EQ(pathsOf(descendantFiles(index, composed)),
              (std::vector<std::string>{composed + "/f", composed + "/in/\xff"}));
    EXPECT_EQ(descendantFolderPaths(index, composed), std::vector<std::string>{composed + "/in"});
    EXPECT_EQ(descendantPackageBoundaryPaths(index, composed),
              std::vector<std::string>{composed + "/P.app"});
    // Entries carry the path relative to the queried folder, here "P.app", and a package has
    // neither size nor digest.
    EXPECT_EQ(
        structuralEntries(index, composed, StructuralQuery::packageBoundaries),
        (std::vector<DuplicateFolderCanonicalEntry>{
            {"P.app", DuplicateFolderEntryKind::packageBoundary, std::nullopt, std::nullopt}}));
    // The package is the only unproven path, and a trailing slash on the folder does not hide it.
    EXPECT_EQ(structuralUnprovenCount(index, composed + "/"), 1);
    EXPECT_EQ(structuralUnprovenCount(index, decomposed), 0);
    EXPECT_EQ(excludedMetadataCount(index, "/r/ab"), 0);
}

} // namespace
} // namespace kelvane::duplicateengine
