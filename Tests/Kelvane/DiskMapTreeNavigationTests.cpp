/*
 * Checks finding a disk map node by a list of child positions and counting the levels of a tree,
 * both on trees nested in memory by one small helper.
 */
#include "Kelvane/ScanPipeline/DiskMapTreeNavigation.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

DiskMapNode folderAt(std::string path, std::vector<DiskMapNode> children = {}) {
    return DiskMapNode(path, path, 1, FileNodeKind::directory, std::nullopt, std::move(children),
                       false, true);
}

TEST(DiskMapTreeNavigationTests, FollowsChildPositions) {
    const DiskMapNode root = folderAt(
        "/r", {folderAt("/r/a", {folderAt("/r/a/1"), folderAt("/r/a/2")}), folderAt("/r/b")});
    EXPECT_EQ(diskMapNode(&root, {}), &root);
    EXPECT_EQ(diskMapNode(&root, {0, 1})->path, "/r/a/2");
    // "/r/a" is child 0 of the root, and position 2 is one past the root's last child, so the
    // lookup gives null instead of reading beyond the list.
    EXPECT_EQ(diskMapNode(&root, {0, 2}), nullptr);
    EXPECT_EQ(diskMapNode(&root, {-1}), nullptr);
    EXPECT_EQ(diskMapNode(nullptr, {}), nullptr);
}

TEST(DiskMapTreeNavigationTests, DepthCountsLevels) {
    EXPECT_EQ(diskMapTreeDepth(folderAt("/r")), 1);
    EXPECT_EQ(diskMapTreeDepth(
                  folderAt("/r", {folderAt("/r/a", {folderAt("/r/a/b")}), folderAt("/r/c")})),
              3);
    DiskMapNode deep = folderAt("/leaf");
    // Each round hangs the tree under a new parent, moving it rather than copying all levels; one
    // leaf and 5000 parents make 5001.
    for (int level = 0; level < 5000; ++level) {
        DiskMapNode parent = folderAt("/n");
        parent.children.push_back(std::move(deep));
        deep = std::move(parent);
    }
    EXPECT_EQ(diskMapTreeDepth(deep), 5001);
}

} // namespace
} // namespace kelvane
