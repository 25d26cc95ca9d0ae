/*
 * Drives the disk map of a ScanSlice by opening, selecting and collecting nodes, and checks what
 * each step changes. The fixture stores a session and shows its map three levels deep before a
 * test body runs. Breadcrumb (diskMapCurrentPath) and selection (diskMapSelectedPath) are separate
 * state: opening a file moves the selection alone, while opening a loaded folder on the current
 * path moves both. Children of a collapsed folder arrive later, so the tests that open one wait on
 * the Qt event loop before their final checks.
 */
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Paths = std::vector<std::string>;

Paths pathsOf(const std::vector<const DiskMapNode*>& nodes) {
    Paths paths;
    for (const DiskMapNode* node : nodes)
        paths.push_back(node->path);
    return paths;
}

// The last constructor argument marks the children as loaded, so a directory built here counts as
// an empty folder and not as a collapsed one.
DiskMapNode childlessNode(std::string path, std::string name, std::int64_t size, bool synthetic,
                          FileNodeKind kind = FileNodeKind::directory) {
    return DiskMapNode(std::move(path), std::move(name), size, kind, std::nullopt, {}, synthetic,
                       true);
}

class DiskMapNavigationTests : public ::testing::Test, protected testing::DiskMapSessionFixture {
protected:
    DiskMapNavigationTests() : viewModel(makeViewModel()), scan(*viewModel->scan()) {
        session = storeSession(*viewModel);
        // Loaded three levels deep: /r/a/b/c is the one collapsed folder.
        showMap(scan, session, 3);
    }

    void open(const std::string& path) { scan.openDiskMapNode(path); }
    std::optional<std::string> selected() const { return scan.diskMapSelectedPath(); }
    std::vector<std::string> collectedPaths() const {
        Paths paths;
        for (const FileNode& node : viewModel->cleanup()->collectorNodes()->nodes())
            paths.push_back(node.path);
        return paths;
    }

    // Must stay declared before scan: members are initialised in declaration order, and scan binds
    // to the slice reached through this pointer.
    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
    ScanSession session;
};

TEST_F(DiskMapNavigationTests, OpeningFoldersExtendsTheBreadcrumbAndEntriesCutIt) {
    open("/r/a");
    open("/r/a/b");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a", "/r/a/b"}));
    EXPECT_EQ(pathsOf(scan.diskMapPathNodes()), (Paths{"/r", "/r/a", "/r/a/b"}));
    EXPECT_EQ(scan.currentDiskMapNode()->path, "/r/a/b");
    EXPECT_EQ(selected(), "/r/a/b");

    // An entry that is not in the breadcrumb is ignored, so a stale click cannot empty the path.
    scan.selectDiskMapBreadcrumb("/r/missing");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a", "/r/a/b"}));

    // The cut keeps the chosen entry and drops what follows it: /r, /r/a, /r/a/b becomes /r, /r/a,
    // and the selection moves to the new last entry.
    scan.selectDiskMapBreadcrumb("/r/a");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));
    EXPECT_EQ(selected(), "/r/a");

    open("/r/a/b");
    // Opening a folder that is already in the breadcrumb cuts back to it like a breadcrumb click,
    // so /r/a does not appear twice.
    open("/r/a");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));

    scan.resetDiskMapNavigation();
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r"});
    EXPECT_EQ(selected(), "/r");
}

TEST_F(DiskMapNavigationTests, SiblingsFilesAndUnindexedPathsLeaveTheBreadcrumb) {
    open("/r/a");

    // /r/d is a child of /r, not of the current folder /r/a, so the call changes neither
    // breadcrumb nor selection.
    open("/r/d");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));
    EXPECT_EQ(selected(), "/r/a");

    open("/r/missing");
    EXPECT_EQ(selected(), "/r/a");

    // A file can be selected but not entered: the breadcrumb keeps ending at its folder.
    open("/r/a/h");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));
    EXPECT_EQ(selected(), "/r/a/h");
    EXPECT_EQ(scan.selectedDiskMapNode()->path, "/r/a/h");
}

TEST_F(DiskMapNavigationTests, WithoutABreadcrumbAFolderBecomesTheWholeBreadcrumb) {
    scan.setDiskMapCurrentPath({});
    EXPECT_EQ(scan.currentDiskMapNode(), nullptr);

    open("/r/d");
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r/d"});
    EXPECT_EQ(selected(), "/r/d");

    // A breadcrumb with no entry known to the map behaves like an empty one, so /r/a becomes the
    // whole path and /r is not put before it.
    scan.setDiskMapCurrentPath({"/r/gone"});
    open("/r/a");
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r/a"});
}

TEST_F(DiskMapNavigationTests, LookupsSkipPathsTheMapDoesNotHold) {
    scan.setDiskMapCurrentPath({"/r", "/r/gone", "/r/a"});
    EXPECT_EQ(pathsOf(scan.diskMapPathNodes()), (Paths{"/r", "/r/a"}));

    // With a selected path the map lacks, the lookup falls back to the last breadcrumb entry that
    // it does hold, here /r/a.
    scan.setDiskMapSelectedPath("/r/gone");
    EXPECT_EQ(scan.selectedDiskMapNode()->path, "/r/a");

    // The chain follows the node's ancestors from the root and ignores the breadcrumb, which still
    // contains /r/gone at this point.
    EXPECT_EQ(scan.diskMapPathChain("/r/a/b/g"), (Paths{"/r", "/r/a", "/r/a/b", "/r/a/b/g"}));
    EXPECT_EQ(scan.diskMapPathChain("/r"), Paths{"/r"});
    EXPECT_FALSE(scan.diskMapPathChain("/r/gone"));
}

TEST_F(DiskMapNavigationTests, OpeningACollapsedFolderSelectsItAndShowsItOnceLoaded) {
    open("/r/a");
    open("/r/a/b");

    // The selection moves at once, but the breadcrumb grows from three entries to four only when
    // the children have arrived, which is why the path is checked before and after the wait.
    open("/r/a/b/c");
    EXPECT_EQ(selected(), "/r/a/b/c");
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a", "/r/a/b"}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.diskMapCurrentPath().size() == 4; }));
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a", "/r/a/b", "/r/a/b/c"}));
    EXPECT_EQ(pathsOf(scan.diskMapPathNodes()).back(), "/r/a/b/c");
    EXPECT_EQ(scan.currentDiskMapNode()->children.front().path, "/r/a/b/c/f1");
}

TEST_F(DiskMapNavigationTests, ACollapsedFolderThatLoadsNoChildrenStaysOnlySelected) {
    // The map claims a collapsed folder the stored scan knows nothing below.
    auto tree = std::make_shared<DiskMapNode>(*scan.diskMapRootNode());
    // Added to a copy of the shown tree; the final false marks the children as not loaded, so
    // opening the folder asks for them.
    tree->children.push_back(DiskMapNode("/r/empty", "empty", 0, FileNodeKind::directory,
                                         std::nullopt, {}, false, false));
    scan.applyDiskMapTree(tree, nullptr, session.id);

    open("/r/empty");
    // Neither path nor selection will change when the load comes back empty, so a log line is the
    // signal to wait for.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return logged("[DiskMap] expandDiskMapNode path=/r/empty"); }));

    EXPECT_EQ(selected(), "/r/empty");
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r"});
}

TEST_F(DiskMapNavigationTests, OnlyNodesOfTheFileSystemAreActionable) {
    // A group name such as "Smaller objects" rules a node out only if the node is synthetic, so a
    // real folder of that name stays actionable. A synthetic flag alone does not rule it out
    // either, as /r/plain shows. An empty path does.
    const std::vector<std::pair<DiskMapNode, bool>> cases{
        {childlessNode("", "nameless", 1, false), false},
        {childlessNode("/r/Smaller objects", "Smaller objects", 1, false), true},
        {childlessNode("/r/.kelvane-notes", ".kelvane-notes", 1, false), true},
        {childlessNode("/r/x", "Smaller objects (12)", 1, true), false},
        {childlessNode("/r/y", std::string(residualNodeName), 1, true), false},
        {childlessNode("/r/.kelvane-group-1-ab", "Group", 1, true), false},
        {childlessNode("/r/plain", "plain", 1, true), true},
    };
    for (const auto& [node, actionable] : cases)
        EXPECT_EQ(ScanSlice::isActionableDiskMapNode(node), actionable) << node.path;
}

TEST_F(DiskMapNavigationTests, TogglingANodeTwiceLeavesTheCollectorAsItWas) {
    // The negative size is deliberate: the collector must hold it as 0, not as -7.
    DiskMapNode node = childlessNode("/r/a/h", "h", -7, false, FileNodeKind::file);
    node.modifiedAt = Date(500);

    scan.toggleDiskMapNodeInCollector(node);
    ASSERT_EQ(collectedPaths(), Paths{"/r/a/h"});
    const FileNode& collected = viewModel->cleanup()->collectorNodes()->nodes()[0];
    EXPECT_EQ(collected.name, "h");
    EXPECT_EQ(collected.sizeInBytes, 0);
    EXPECT_EQ(collected.kind, FileNodeKind::file);
    EXPECT_EQ(collected.modifiedAt, Date(500));
    EXPECT_FALSE(collected.parentID);
    EXPECT_TRUE(collected.flags.isAccessible);
    EXPECT_FALSE(collected.flags.isPackage);
    EXPECT_TRUE(scan.isCollected("/r/a/h"));
    // Paths are compared as plain text, so a trailing slash makes a different path.
    EXPECT_FALSE(scan.isCollected("/r/a/h/"));
    EXPECT_EQ(viewModel->cleanup()->cleanupStatusMessage(), "Added 1 item from the selection.");

    scan.toggleDiskMapNodeInCollector(node);
    EXPECT_TRUE(collectedPaths().empty());
    EXPECT_EQ(viewModel->cleanup()->cleanupStatusMessage(), "Collector is empty.");

    // A synthetic group stands for no single file, so the toggle adds nothing.
    scan.toggleDiskMapNodeInCollector(childlessNode("/r/x", "Smaller objects (3)", 5, true));
    EXPECT_TRUE(collectedPaths().empty());
}

TEST_F(DiskMapNavigationTests, RevealSaysWhenThePathIsGone) {
    const std::string existing = home.path() + "/present";
    std::ofstream(existing) << "x";
    // Seeding a message makes the outcomes distinguishable: an empty path leaves it, a missing
    // path replaces it and a successful reveal clears it.
    scan.setDiskMapErrorMessage(QString("earlier"));

    EXPECT_FALSE(scan.revealDiskMapPathInFinder(""));
    EXPECT_EQ(scan.diskMapErrorMessage(), QString("earlier"));

    const std::string missing = home.path() + "/missing";
    EXPECT_FALSE(scan.revealDiskMapPathInFinder(missing));
    EXPECT_EQ(scan.diskMapErrorMessage(),
              "Path does not exist: " + QString::fromStdString(missing));

    EXPECT_TRUE(scan.revealDiskMapPathInFinder(existing));
    EXPECT_FALSE(scan.diskMapErrorMessage());
}

} // namespace
} // namespace kelvane
