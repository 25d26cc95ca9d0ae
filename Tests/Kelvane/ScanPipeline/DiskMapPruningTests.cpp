#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapPruning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::folderNode;
using testing::mapNode;

// /r 100: a 60 (x 40, y 20), b 30, c 10
DiskMapNode fixtureTree() {
    return mapNode("/r", 100,
                   {mapNode("/r/a", 60, {mapNode("/r/a/x", 40), mapNode("/r/a/y", 20)}),
                    mapNode("/r/b", 30), mapNode("/r/c", 10)});
}

std::vector<std::string> childPaths(const DiskMapNode& node) {
    std::vector<std::string> paths;
    for (const DiskMapNode& child : node.children)
        paths.push_back(child.path);
    return paths;
}

TEST(DiskMapPruningTests, RemovalShrinksEveryFolderAboveAndOrdersTheSiblingsAgain) {
    const DiskMapPruning pruned = removingDiskMapItems(
        fixtureTree(), {{"/r/a/x"}, {"/r/a/x/deeper"}, {"/r/missing"}, {"/r/a/x/"}});

    ASSERT_EQ(pruned.removed.size(), 1U) << "unknown paths and nested paths stay";
    EXPECT_EQ(pruned.removed[0], mapNode("/r/a/x", 40));
    EXPECT_EQ(pruned.root->sizeInBytes, 60);
    EXPECT_EQ(childPaths(*pruned.root), (std::vector<std::string>{"/r/b", "/r/a", "/r/c"}));
    EXPECT_EQ(pruned.root->children[1].sizeInBytes, 20);
    EXPECT_FALSE(pruned.index->contains("/r/a/x"));
    EXPECT_EQ(pruned.index->at("/r/a/y"), (std::vector<std::int64_t>{1, 0}));
}

TEST(DiskMapPruningTests, RestorationPutsBackWhatWasRemovedAndSkipsWhatHasNoPlace) {
    const DiskMapNode tree = fixtureTree();
    const DiskMapPruning pruned = removingDiskMapItems(tree, {{"/r/a"}, {"/r/c"}});
    EXPECT_EQ(pruned.root->sizeInBytes, 30);

    std::vector<DiskMapNode> returning = pruned.removed;
    returning.push_back(mapNode("/r/gone/z", 5));
    returning.push_back(mapNode("/r/b", 30));
    const DiskMapPruning restored = restoringDiskMapItems(*pruned.root, returning);

    EXPECT_EQ(*restored.root, tree) << "no second /r/b, nothing under a missing folder";
    EXPECT_EQ(restored.index->at("/r/a/y"), (std::vector<std::int64_t>{0, 1}));
}

TEST(DiskMapPruningTests, RemovingTheRootLeavesItEmptyAndItsRestorationBringsTheTreeBack) {
    const DiskMapNode tree = fixtureTree();
    for (const char* removedPath : {"/r", "/"}) {
        const DiskMapPruning pruned = removingDiskMapItems(tree, {{"/r/b"}, {removedPath}});
        EXPECT_EQ(pruned.root->path, "/r") << removedPath;
        EXPECT_EQ(pruned.root->sizeInBytes, 0);
        EXPECT_TRUE(pruned.root->children.empty());
        EXPECT_EQ(pruned.index->size(), 1U);
        ASSERT_EQ(pruned.removed, std::vector<DiskMapNode>{tree});

        EXPECT_EQ(*restoringDiskMapItems(*pruned.root, pruned.removed).root, tree);
    }
}

TEST(DiskMapPruningTests, AnItemBelowAFolderNotLoadedShrinksItAndEveryFolderAboveUntilItsReturn) {
    // /r 100: a 60 (x 40 whose children were not loaded, y 20), b 30, c 10
    DiskMapNode tree = fixtureTree();
    DiskMapNode& collapsed = tree.children[0].children[0];
    collapsed.kind = FileNodeKind::directory;
    collapsed.childrenLoaded = false;
    const CleanedItem deep{"/r/a/x/deeper/file", 25, FileNodeKind::file};

    const DiskMapPruning pruned =
        removingDiskMapItems(tree, {deep, {"/r/b/unknown", 5}, {"/r/a/y/unknown", 5}});
    EXPECT_EQ(pruned.root->sizeInBytes, 75) << "a loaded folder does not hold what it lacks";
    EXPECT_EQ(childPaths(*pruned.root), (std::vector<std::string>{"/r/a", "/r/b", "/r/c"}));
    const DiskMapNode& a = pruned.root->children[0];
    EXPECT_EQ(a.sizeInBytes, 35);
    EXPECT_EQ(childPaths(a), (std::vector<std::string>{"/r/a/y", "/r/a/x"}));
    EXPECT_EQ(a.children[1].sizeInBytes, 15);
    EXPECT_TRUE(a.children[1].children.empty());
    ASSERT_EQ(pruned.removed.size(), 1U);
    EXPECT_EQ(pruned.removed[0], DiskMapNode(deep.path, "file", 25, FileNodeKind::file,
                                             std::nullopt, {}, false, true));

    const DiskMapPruning restored = restoringDiskMapItems(*pruned.root, pruned.removed);
    EXPECT_EQ(*restored.root, tree) << "the folder not loaded gets its size back, not a child";

    // A folder taken from below it stands in as a folder not loaded.
    const DiskMapPruning folder =
        removingDiskMapItems(tree, {{"/r/a/x/deeper", 25, FileNodeKind::directory}});
    ASSERT_EQ(folder.removed.size(), 1U);
    EXPECT_EQ(folder.removed[0].kind, FileNodeKind::directory);
    EXPECT_FALSE(folder.removed[0].childrenLoaded);
    EXPECT_EQ(folder.root->sizeInBytes, 75);
}

// A name that takes over the bytes of a cleaned name of its file has no node: it comes in as a
// file, with any folder between it and the nearest folder whose children are loaded, and leaves
// when it gives the bytes back; the folder stays without bytes, as a scan shows such a folder.
TEST(DiskMapPruningTests, AGrowingPathWithoutANodeComesInAsAFileAndLeavesWhenEmptied) {
    const DiskMapPruning grown = resizingDiskMapItems(
        fixtureTree(),
        {{"/r/a/z", 50}, {"/r/a/n/m", 7}, {"/r/b/in-a-file", 5}, {"/r/a/x/in-a-file", 5}});
    EXPECT_EQ(grown.root->sizeInBytes, 157) << "nothing comes in below a file";
    const DiskMapNode& a = grown.root->children[0];
    EXPECT_EQ(a.sizeInBytes, 117);
    EXPECT_EQ(childPaths(a), (std::vector<std::string>{"/r/a/z", "/r/a/x", "/r/a/y", "/r/a/n"}));
    DiskMapNode handedOver = mapNode("/r/a/z", 50);
    handedOver.carriesHandedOverBytes = true;
    EXPECT_EQ(a.children[0], handedOver);
    EXPECT_EQ(a.children[3].children.size(), 1U);
    EXPECT_EQ(a.children[3].sizeInBytes, 7);
    EXPECT_TRUE(a.children[3].children[0].carriesHandedOverBytes);
    EXPECT_EQ(grown.index->at("/r/a/n/m"), (std::vector<std::int64_t>{0, 3, 0}));

    const DiskMapPruning given =
        resizingDiskMapItems(*grown.root, {{"/r/a/z", -50}, {"/r/a/x", -10}, {"/r/a/n/m", -7}});
    EXPECT_EQ(given.root->sizeInBytes, 90);
    EXPECT_EQ(childPaths(given.root->children[0]),
              (std::vector<std::string>{"/r/a/x", "/r/a/y", "/r/a/n"}));
    EXPECT_EQ(given.root->children[0].children[0].sizeInBytes, 30);
    EXPECT_EQ(given.root->children[0].children[2], folderNode("/r/a/n", 0));
    EXPECT_FALSE(given.index->contains("/r/a/z"));
    EXPECT_FALSE(given.index->contains("/r/a/n/m"));
}

// An undo may measure a scanned file at no bytes (an empty or sparse file put back): it stays on
// the disk, so it stays in the map at that size, and the folders above it keep what is left.
TEST(DiskMapPruningTests, AScannedFileResizedToNoBytesStays) {
    const DiskMapPruning resized =
        resizingDiskMapItems(fixtureTree(), {{"/r/c", -10}, {"/r/a/y", -20}});
    EXPECT_EQ(resized.root->sizeInBytes, 70);
    EXPECT_EQ(childPaths(*resized.root), (std::vector<std::string>{"/r/a", "/r/b", "/r/c"}));
    EXPECT_EQ(resized.root->children[2], mapNode("/r/c", 0));
    EXPECT_EQ(resized.root->children[0].children[1], mapNode("/r/a/y", 0));
    EXPECT_TRUE(resized.index->contains("/r/c"));
    EXPECT_TRUE(resized.index->contains("/r/a/y"));
}

} // namespace
} // namespace kelvane
