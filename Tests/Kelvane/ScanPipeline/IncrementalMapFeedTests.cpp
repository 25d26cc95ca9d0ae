/*
 * Checks a map feed against a builder that gets the same nodes directly, and checks that the
 * folders it keeps come back in the order they were added. The node counts are large enough to
 * need several hand-overs. The map and the folders are taken after finish; the last test leaves
 * finish out to show that a feed can be destroyed without it.
 */
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/IncrementalMapFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::fileNode;
using testing::pathsOf;

// Files first and their folders last, as a walk sends them, more of them than one hand-over
// takes; and a folder beyond the map's depth, which the map leaves out and the list keeps.
std::vector<FileNode> walkLikeNodes() {
    std::vector<FileNode> nodes;
    for (int folder = 0; folder < 3; ++folder)
        for (int file = 0; file < 300; ++file)
            nodes.push_back(fileNode("/r/d" + std::to_string(folder) + "/f" + std::to_string(file),
                                     100 + file));
    nodes.push_back(fileNode("/r/d0/a/b/c", 0, FileNodeKind::directory));
    // The folders go in backwards, d2 to d0, so a feed that sorted them would fail the order
    // check. The list comes to 905 nodes.
    for (int folder = 2; folder >= 0; --folder)
        nodes.push_back(fileNode("/r/d" + std::to_string(folder), 0, FileNodeKind::directory));
    nodes.push_back(fileNode("/r", 0, FileNodeKind::directory));
    return nodes;
}

TEST(IncrementalMapFeedTests, BuildsTheMapOfTheNodesInTheirOrderAndKeepsTheFolders) {
    const std::vector<FileNode> nodes = walkLikeNodes();
    IncrementalDiskMapBuilder direct("/r", 2, false);
    IncrementalMapFeed feed("/r", 2);
    for (const FileNode& node : nodes) {
        direct.add(node);
        feed.add(node);
    }
    feed.finish();

    EXPECT_EQ(feed.takeMap(), std::move(direct).finish());
    EXPECT_EQ(pathsOf(feed.takeDirectoryNodes().joined()),
              (std::vector<std::string>{"/r/d0/a/b/c", "/r/d2", "/r/d1", "/r/d0", "/r"}));
}

TEST(IncrementalMapFeedTests, FoldersOfManyHandOversKeepTheirOrder) {
    IncrementalMapFeed feed("/r", 2);
    std::vector<std::string> folders;
    // Makes 1400 nodes with folders spread among the files, so the folders of several hand-overs
    // have to be joined in the right order.
    for (int folder = 0; folder < 700; ++folder) {
        folders.push_back("/r/d" + std::to_string(folder));
        feed.add(fileNode(folders.back() + "/f", 1));
        feed.add(fileNode(folders.back(), 1, FileNodeKind::directory));
    }
    feed.finish();

    EXPECT_EQ(pathsOf(feed.takeDirectoryNodes().joined()), folders);
    EXPECT_EQ(feed.takeMap().root.children.size(), folders.size());
}

TEST(IncrementalMapFeedTests, FeedLeftUnfinishedStopsWithoutWaitingForItsNodes) {
    // The feed goes out of scope while nodes may still be waiting; the test passes if its
    // destructor returns.
    IncrementalMapFeed feed("/r", 2);
    for (const FileNode& node : walkLikeNodes())
        feed.add(node);
}

} // namespace
} // namespace kelvane
