/*
 * Exercises the disk map's tree operations at two levels. The first tests call the free functions
 * directly on small hand-built trees: recomputing the synthetic remainder node, grafting a
 * subtree, and finding collapsed folders. The fixture tests then store a scan session, show it to
 * a chosen depth through the scan slice, and check what expanding, cleaning and undoing do to the
 * shown tree. Those changes can arrive after the call returns, so the tests wait for a completion
 * callback or for the map to reach a state before they assert. The last two tests cover small
 * collector helpers that need no session.
 */
#include "ActionsEngine/CleanupResult.h"
#include "IndexStore/IndexStore.h"
#include "Kelvane/ScanPipeline/DiskMapExpansion.h"
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Support/ModificationDate.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Marked as loaded although it has no children, so a file built here does not look like a folder
// still waiting to be expanded.
DiskMapNode file(std::string path, std::string name, std::int64_t size) {
    return DiskMapNode(std::move(path), std::move(name), size, FileNodeKind::file, std::nullopt, {},
                       false, true);
}

// With loaded set to false and no children this gives a collapsed folder, the kind of node that
// collapsedDiskMapStubs reports. With the default, an empty child list means the folder really is
// empty.
DiskMapNode expandedFolder(std::string path, std::string name, std::int64_t size,
                           std::vector<DiskMapNode> children, bool loaded = true) {
    return DiskMapNode(std::move(path), std::move(name), size, FileNodeKind::directory,
                       std::nullopt, std::move(children), false, loaded);
}

// The first flag marks the node as synthetic. Equality checks in the tests compare whole nodes, so
// name, kind and flags here have to match what recalculateResidual produces.
DiskMapNode residual(std::string path, std::int64_t size) {
    return DiskMapNode(std::move(path), std::string(residualNodeName), size, FileNodeKind::other,
                       std::nullopt, {}, true, true);
}

// Lists direct children only and keeps their order, so comparing the result also checks how the
// children were sorted.
std::vector<std::string> namesOf(const DiskMapNode& node) {
    std::vector<std::string> names;
    for (const DiskMapNode& child : node.children)
        names.push_back(child.name);
    return names;
}

void discard(std::string_view) {}

// The sink captures this, so the recorder has to outlive each sink it hands out and must stay
// where it is. There is no locking, which suits functions called directly on the test's own
// thread.
class LogRecorder {
public:
    LogSink sink() {
        // The view is copied into an owned string, because the text behind it need not live longer
        // than the call.
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
    std::vector<std::string> lines;
};

// ---- Residual, graft and stubs

TEST(DiskMapResidualTests, ReplacesTheFirstResidualAndOrdersTheChildren) {
    // Only the first residual, 5, is dropped. The second one counts as a real child, so the total
    // is 40 + 40 + 7 = 87 and 100 - 87 = 13 is missing. Children are ordered by size, largest
    // first. A and b tie at 40 and fall back to their names, then come 13 and 7.
    LogRecorder log;
    const DiskMapNode node =
        expandedFolder("/r", "r", 10,
                       {file("/r/b", "b", 40), residual("/r/.kelvane-other", 5),
                        residual("/r/.kelvane-other-2", 7), file("/r/A", "A", 40)});

    const DiskMapNode result = recalculateResidual(node, 100, log.sink());

    EXPECT_EQ(namesOf(result), (std::vector<std::string>{"A", "b", std::string(residualNodeName),
                                                         std::string(residualNodeName)}));
    // The folder takes the expected total as its size, replacing the 10 it was built with.
    EXPECT_EQ(result.sizeInBytes, 100);
    // The second residual stays and takes the first free path; the new one gets the next.
    EXPECT_EQ(result.children[2], residual("/r/.kelvane-other", 13));
    EXPECT_EQ(result.children[3], residual("/r/.kelvane-other-2", 7));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[DiskMap] recalculateResidual removed old Other=5\n",
                             "[DiskMap] recalculateResidual expectedTotal=100 realChildrenTotal=87 "
                             "newMissing=13 (13.0%)\n"}));
}

TEST(DiskMapResidualTests, ResidualPathTakenByARealChildGetsTheNextNumberedForm) {
    // The real file already owns the plain residual path. Two nodes under one path could not both
    // be found in an index keyed by path, so the synthetic node moves on to the form ending in -2.
    const DiskMapNode node =
        expandedFolder("/r", "r", 0, {file("/r/.kelvane-other", ".kelvane-other", 1)});

    const DiskMapNode result = recalculateResidual(node, 4, discard);

    ASSERT_EQ(result.children.size(), 2U);
    // The residual is 4 - 1 = 3 bytes, which is more than the real file's 1, so it sorts to the
    // front.
    EXPECT_EQ(result.children[0].path, "/r/.kelvane-other-2");
    EXPECT_TRUE(result.children[0].isSynthetic);
    EXPECT_EQ(result.children[0].sizeInBytes, 3);
}

TEST(DiskMapResidualTests, CoveredOrEmptyTotalsGetNoResidual) {
    struct Case {
        std::int64_t expected;
        std::vector<DiskMapNode> children;
        std::string line;
    };
    // Children larger than the expected total, 60 against 50, clamp the missing amount to 0
    // instead of going negative. In the last case the child of -5 counts as 0, otherwise 0 - (-5)
    // would invent a residual of 5.
    const std::vector<Case> cases{
        {50,
         {file("/r/a", "a", 60)},
         "[DiskMap] recalculateResidual expectedTotal=50 realChildrenTotal=60 newMissing=0 "
         "(0.0%)\n"},
        {0,
         {},
         "[DiskMap] recalculateResidual expectedTotal=0 realChildrenTotal=0 newMissing=0 (0.0%)\n"},
        {0,
         {file("/r/a", "a", -5)},
         "[DiskMap] recalculateResidual expectedTotal=0 realChildrenTotal=0 newMissing=0 (0.0%)\n"},
    };
    for (const Case& each : cases) {
        LogRecorder log;
        const DiskMapNode result = recalculateResidual(expandedFolder("/r", "r", 99, each.children),
                                                       each.expected, log.sink());
        EXPECT_EQ(result.children, each.children);
        // The expected total is written to the folder even when no residual is added, so the 99 it
        // starts with does not survive.
        EXPECT_EQ(result.sizeInBytes, each.expected);
        EXPECT_EQ(log.lines, std::vector<std::string>{each.line});
    }
}

TEST(DiskMapGraftTests, ReplacesOnlyTheTargetsChildren) {
    const DiskMapNode tree = expandedFolder(
        "/r", "r", 100,
        {expandedFolder("/r/a", "a", 70, {expandedFolder("/r/a/b", "b", 60, {}, false)}),
         file("/r/c", "c", 30)});
    const DiskMapNode subtree =
        expandedFolder("/r/a/b", "b", 999, {file("/r/a/b/x", "x", 50), file("/r/a/b/y", "y", 10)});

    // Positions are child indexes walked down from the root, so {0, 0} is /r/a and then /r/a/b.
    // The target receives the new children and becomes loaded, but keeps its own 60 bytes rather
    // than the subtree's 999, so the sums above it still hold.
    DiskMapNode grafted = tree;
    ASSERT_TRUE(replaceDiskMapChildren(subtree, grafted, {0, 0}));
    DiskMapNode expected = tree;
    expected.children[0].children[0] =
        expandedFolder("/r/a/b", "b", 60, {file("/r/a/b/x", "x", 50), file("/r/a/b/y", "y", 10)});
    EXPECT_EQ(grafted, expected);

    // An empty position list addresses the root itself. It too keeps its size, 100, while its
    // children are replaced.
    DiskMapNode root = tree;
    ASSERT_TRUE(replaceDiskMapChildren(subtree, root, {}));
    EXPECT_EQ(root.children, subtree.children);
    EXPECT_EQ(root.sizeInBytes, 100);

    // Each list leaves the tree at a different point: 2 is past the root's two children, -1 is
    // negative, {0, 1} asks for a second child of /r/a, and {1, 0} descends into a file. A failed
    // call must leave the tree untouched.
    for (const std::vector<std::int64_t>& outside :
         {std::vector<std::int64_t>{2}, {-1}, {0, 1}, {1, 0}}) {
        DiskMapNode unchanged = tree;
        EXPECT_FALSE(replaceDiskMapChildren(subtree, unchanged, outside));
        EXPECT_EQ(unchanged, tree);
    }
}

TEST(DiskMapGraftTests, GraftKeepsTheRootSizeAndReindexes) {
    const DiskMapNode tree =
        expandedFolder("/r", "r", 100,
                       {expandedFolder("/r/a", "a", 70, {}, false), file("/r/c", "c", 20),
                        residual("/r/.kelvane-other", 10)});
    const DiskMapPathIndex index = rebuildDiskMapIndex(tree);
    // The subtree claims 90 bytes where the shown /r/a has 70. Since the graft keeps 70, the
    // children still add up to 70 + 20 + 10 = 100 and the residual stays 10. Taking over the 90
    // would give 110 for the real children and leave no room for a residual.
    const DiskMapNode subtree = expandedFolder("/r/a", "a", 90, {file("/r/a/x", "x", 90)});

    const auto graft = graftDiskMapSubtree(tree, index, "/r/a", subtree, discard);

    ASSERT_TRUE(graft);
    EXPECT_EQ(graft->root->sizeInBytes, 100);
    EXPECT_EQ(graft->childrenTotalBefore, 100);
    EXPECT_EQ(graft->childrenTotalAfter, 100);
    EXPECT_EQ(graft->residualBefore, 10);
    EXPECT_EQ(graft->residualAfter, 10);
    // The returned index must describe the new tree, since a graft adds paths and the re-sorting
    // of children can shift positions. Comparing it with a full rebuild catches stale entries as
    // well as absent ones.
    EXPECT_EQ(*graft->index, rebuildDiskMapIndex(*graft->root));
    EXPECT_EQ(graft->index->at("/r/a/x"), (std::vector<std::int64_t>{0, 0}));
    EXPECT_FALSE(graftDiskMapSubtree(tree, index, "/r/missing", subtree, discard));
}

TEST(DiskMapStubTests, FindsCollapsedFoldersWithinTheDepth) {
    // The collapsed folders lie at different distances from /r: t at one level, a/s at two and
    // a/b/deep at three. The node of kind other is not loaded either, but it is no directory and
    // must not be reported.
    const DiskMapNode tree = expandedFolder(
        "/r", "r", 0,
        {expandedFolder("/r/a", "a", 0,
                        {expandedFolder("/r/a/b", "b", 0,
                                        {expandedFolder("/r/a/b/deep", "deep", 0, {}, false)}),
                         expandedFolder("/r/a/s", "s", 0, {}, false)}),
         expandedFolder("/r/t", "t", 0, {}, false), file("/r/f", "f", 0),
         DiskMapNode("/r/other", "other", 0, FileNodeKind::other, std::nullopt, {}, false, false)});
    const DiskMapPathIndex index = rebuildDiskMapIndex(tree);
    // Sorting before comparing keeps the test independent of the order in which the folders are
    // found.
    auto sorted = [](std::vector<std::string> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    };

    // At depth 0 only the starting folder itself is considered. /r is loaded, so nothing is found,
    // while the same depth on the collapsed /r/t further down reports /r/t.
    EXPECT_TRUE(collapsedDiskMapStubs(tree, index, "/r", 0).empty());
    EXPECT_EQ(collapsedDiskMapStubs(tree, index, "/r", 1), std::vector<std::string>{"/r/t"});
    EXPECT_EQ(sorted(collapsedDiskMapStubs(tree, index, "/r", 2)),
              (std::vector<std::string>{"/r/a/s", "/r/t"}));
    EXPECT_EQ(sorted(collapsedDiskMapStubs(tree, index, "/r", 5)),
              (std::vector<std::string>{"/r/a/b/deep", "/r/a/s", "/r/t"}));
    EXPECT_EQ(collapsedDiskMapStubs(tree, index, "/r/t", 0), std::vector<std::string>{"/r/t"});
    EXPECT_TRUE(collapsedDiskMapStubs(tree, index, "/r/missing", 5).empty());
}

// ---- Subtree builds and expansion against the data home's index store

class DiskMapExpansionTests : public ::testing::Test, protected testing::DiskMapSessionFixture {
protected:
    DiskMapExpansionTests() : viewModel(makeViewModel()), scan(*viewModel->scan()) {}

    IndexStoreType& store() const { return *viewModel->container().store; }
    // Looks the path up in the current index and follows its positions into the current tree,
    // giving null when the path is not on the map. Call it again after a change instead of keeping
    // the pointer, because an expansion puts a new tree in place.
    const DiskMapNode* shown(const std::string& path) const {
        const auto positions = scan.diskMapIndexByPath()->find(path);
        return positions ? scan.diskMapNode(*positions) : nullptr;
    }
    // Counts by the common prefix, so builds from the file, builds from memory, and failed or
    // skipped ones all count. The lock keeps the list from growing while it is being walked.
    std::int64_t buildLines() {
        const std::lock_guard lock(logMutex);
        return std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.starts_with("[DiskMap] buildSubtree");
        });
    }

    // Has to be declared before scan: members are initialised in declaration order, and scan is
    // bound to an object reached through this pointer.
    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
};

TEST_F(DiskMapExpansionTests, SubtreeIsBuiltFromTheNodeFileElseFromTheStoredNodes) {
    const ScanSession session = storeSession(*viewModel);
    LogRecorder log;

    // Depth 1 gives /r/a and its three direct children, hence treeNodes=4. Folder b sits on the
    // last level, so it comes back collapsed.
    const auto fromFile = buildSubtree(store(), session.id, "/r/a", 1, log.sink());
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(namesOf(fromFile->root), (std::vector<std::string>{"b", "Zed", "h"}));
    EXPECT_FALSE(fromFile->root.children[0].childrenLoaded);
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_TRUE(log.lines[0].starts_with("[DiskMap] buildSubtree source=file path=/r/a depth=1 "
                                         "duration="));
    EXPECT_TRUE(log.lines[0].ends_with("s treeNodes=4\n"));

    // With the node file gone, the same call falls back to the nodes held by the store. The result
    // must be identical, and only the log line tells which source was used.
    std::filesystem::remove(*store().nodesFileURL(session.id));
    const auto fromMemory = buildSubtree(store(), session.id, "/r/a", 1, log.sink());
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->root, fromFile->root);
    EXPECT_TRUE(log.lines[1].starts_with("[DiskMap] buildSubtree source=memory path=/r/a depth=1 "
                                         "duration="));
    EXPECT_TRUE(log.lines[1].ends_with("s nodes=10 treeNodes=4\n"));

    // An unknown session has neither a file nor stored nodes, so the build reports a skip and
    // returns nothing rather than an empty tree.
    const UUID unknown = UUID::random();
    EXPECT_FALSE(buildSubtree(store(), unknown, "/r/a", 1, log.sink()));
    EXPECT_EQ(log.lines[2], "[DiskMap] buildSubtree source=memory SKIP empty session=" +
                                unknown.uuidString() + "\n");
}

TEST_F(DiskMapExpansionTests, UnreadableNodeFileBuildsNothing) {
    const ScanSession session = storeSession(*viewModel);
    // Cuts the JSON off in the middle of an object. A file that exists but cannot be parsed ends
    // the build: the single log line shows that it does not go on to the stored nodes.
    std::ofstream(*store().nodesFileURL(session.id), std::ios::trunc) << "[{\"id\": 3";
    LogRecorder log;

    EXPECT_FALSE(buildSubtree(store(), session.id, "/r/a", 2, log.sink()));
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_TRUE(log.lines[0].starts_with(
        "[DiskMap] buildSubtree source=file FAILED path=/r/a depth=2 error="));
}

TEST_F(DiskMapExpansionTests, StoppedReadOfTheNodeFileBuildsNothingQuietly) {
    const ScanSession session = storeSession(*viewModel);
    std::stop_source stop;
    // The stop is requested before the build begins, so the outcome does not depend on timing. A
    // stopped build returns nothing, as a failed one does, but writes no FAILED line.
    stop.request_stop();
    LogRecorder log;

    EXPECT_FALSE(buildSubtree(store(), session.id, "/r/a", 2, log.sink(), stop.get_token()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DiskMapExpansionTests, OpeningExpandsACollapsedFolderTwoLevelsAndKeepsTheRootSize) {
    const ScanSession session = storeSession(*viewModel);
    showMap(scan, session, 1);
    // Sets a location and a selection outside /r/a, so the checks after the expansion can show
    // that replacing the tree leaves both alone.
    scan.setDiskMapCurrentPath({"/r"});
    scan.setDiskMapSelectedPath("/r/k");
    const qint64 revision = scan.diskMapRevision();
    ASSERT_FALSE(shown("/r/a")->childrenLoaded);

    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.expandDiskMapNodeIfNeeded("/r/a", done); }));

    const DiskMapNode& a = *shown("/r/a");
    EXPECT_TRUE(a.childrenLoaded);
    EXPECT_EQ(namesOf(a), (std::vector<std::string>{"b", "Zed", "h"}));
    EXPECT_EQ(namesOf(a.children[0]), (std::vector<std::string>{"c", "g"}));
    // Two levels below /r/a are built: b, Zed and h, then c and g. Folder c is on the second level
    // and therefore stays collapsed.
    EXPECT_FALSE(shown("/r/a/b/c")->childrenLoaded);
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 660);
    EXPECT_GT(scan.diskMapRevision(), revision);
    EXPECT_EQ(scan.diskMapCurrentPath(), std::vector<std::string>{"/r"});
    EXPECT_EQ(scan.diskMapSelectedPath(), "/r/k");
    EXPECT_TRUE(logged("[DiskMap] expandDiskMapNode path=/r/a oldChildrenTotal=660 "
                       "newChildrenTotal=660 subtreeBytes=230 rootBytes=660"));

    // Loaded now: a second request builds nothing.
    const std::int64_t builds = buildLines();
    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.expandDiskMapNodeIfNeeded("/r/a", done); }));
    EXPECT_EQ(buildLines(), builds);
}

TEST_F(DiskMapExpansionTests, ExpandingTheRootFromStoredNodesReplacesItsChildren) {
    const ScanSession session = storeSession(*viewModel);
    // Leaves the stored nodes as the only source, which the source=memory line further down
    // confirms.
    std::filesystem::remove(*store().nodesFileURL(session.id));
    // A root whose children were never loaded, larger than what the scan accounts for.
    scan.applyDiskMapTree(
        std::make_shared<const DiskMapNode>(expandedFolder("/r", "r", 1000, {}, false)), nullptr,
        session.id);

    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.ensureDiskMapExpanded("/r", 5, done); }));

    const DiskMapNode& root = *scan.diskMapRootNode();
    EXPECT_EQ(root.sizeInBytes, 1000);
    EXPECT_EQ(namesOf(root),
              (std::vector<std::string>{"d", std::string(residualNodeName), "a", "k"}));
    // The scanned children add up to 660 of the root's 1000 bytes, so 340 becomes the residual. By
    // size it lands between d with 400 and a with 230.
    EXPECT_EQ(root.children[1].sizeInBytes, 340);
    EXPECT_TRUE(shown("/r/a/b/c/f1"));
    // A request for depth 5 builds 6 levels, one more than asked for. The single stub in the next
    // log line is the collapsed root itself.
    EXPECT_TRUE(logged("[DiskMap] buildSubtree source=memory path=/r depth=6"));
    EXPECT_TRUE(logged("[DiskMap] ensureDiskMapExpanded path=/r depth=6 stubs=1 "
                       "oldChildrenTotal=0 newChildrenTotal=1000 subtreeBytes=660 oldOther=0 "
                       "newOther=340 rootBytes=1000"));
}

TEST_F(DiskMapExpansionTests, EnsureBuildsOnlyWhenCollapsedFoldersLieWithinTheDepth) {
    const ScanSession session = storeSession(*viewModel);
    showMap(scan, session, 2);
    const auto tree = scan.diskMapRootNode();

    // /r/a is loaded already and its collapsed child b lies one level further down, so depths -1
    // and 0 find nothing to expand. The callback still has to run, or the wait would fail.
    for (const std::int64_t depth : {-1, 0}) {
        ASSERT_TRUE(expansionEnded(
            [&](std::function<void()> done) { scan.ensureDiskMapExpanded("/r/a", depth, done); }));
    }
    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.ensureDiskMapExpanded("/r/d", 5, done); }));
    EXPECT_EQ(buildLines(), 0);
    // Compares the shared pointers, not the contents: the very same tree object must still be in
    // place, so no equal copy was applied.
    EXPECT_EQ(scan.diskMapRootNode(), tree);

    // /r/a/b is collapsed one level below /r/a: rebuilding /r/a two levels deep loads it.
    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.ensureDiskMapExpanded("/r/a", 2, done); }));
    EXPECT_EQ(buildLines(), 1);
    EXPECT_TRUE(shown("/r/a/b")->childrenLoaded);
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 660);
    // The folders on the depth's last level are loaded too: asking again builds nothing, where
    // each answer used to leave a collapsed folder there to build again.
    EXPECT_TRUE(shown("/r/a/b/c")->childrenLoaded);
    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.ensureDiskMapExpanded("/r/a", 2, done); }));
    EXPECT_EQ(buildLines(), 1);
}

TEST_F(DiskMapExpansionTests, SubtreeArrivingForAnotherSessionIsDropped) {
    const ScanSession first = storeSession(*viewModel);
    showMap(scan, first, 1);

    bool ended = false;
    // The build is requested for the first session, and the second session's map is put up before
    // the test waits. The answer therefore arrives when the tree it was meant for is gone.
    scan.expandDiskMapNodeIfNeeded("/r/a", [&] { ended = true; });
    ScanSession second;
    second.id = UUID::random();
    showMap(scan, second, 1);
    const auto secondTree = scan.diskMapRootNode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }));

    // The callback ran and the log shows that the build took place, yet nothing was grafted. Both
    // sessions use the same paths, so only the session identity can tell that the subtree does not
    // belong here.
    EXPECT_EQ(scan.diskMapRootNode(), secondTree);
    EXPECT_FALSE(shown("/r/a")->childrenLoaded);
    EXPECT_EQ(scan.diskMapSessionID(), second.id);
    EXPECT_TRUE(logged("[DiskMap] buildSubtree source=file path=/r/a depth=2"));
    EXPECT_FALSE(logged("[DiskMap] expandDiskMapNode"));
}

TEST_F(DiskMapExpansionTests, ExpansionsInFlightTogetherAllLand) {
    const ScanSession session = storeSession(*viewModel);
    showMap(scan, session, 1);

    int ended = 0;
    // Both requests start from the same tree. Whichever lands second has to be grafted onto the
    // tree that already holds the first result; grafting onto the starting tree would collapse the
    // other folder again.
    scan.expandDiskMapNodeIfNeeded("/r/a", [&] { ++ended; });
    scan.expandDiskMapNodeIfNeeded("/r/d", [&] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 2; }));

    EXPECT_TRUE(shown("/r/a")->childrenLoaded);
    EXPECT_TRUE(shown("/r/d")->childrenLoaded);
    EXPECT_TRUE(shown("/r/a/b"));
    EXPECT_TRUE(shown("/r/d/e"));
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 660);
}

// ---- Collector helpers

TEST_F(DiskMapExpansionTests, ACleanedItemStaysOutOfALaterExpansionUntilItsUndo) {
    const ScanSession session = storeSession(*viewModel);
    showMap(scan, session, 3);
    ASSERT_FALSE(shown("/r/a/b/c")->childrenLoaded);
    // Removing g takes its 50 bytes off each folder above it: /r/a/b goes from 150 to 100 and the
    // root from 660 to 610.
    scan.removeCleanedItems({{"/r/a/b/g"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("/r/a/b/g") == nullptr; }));

    // The node file still holds g; loading deeper rebuilds /r/a from it.
    ASSERT_TRUE(expansionEnded(
        [&](std::function<void()> done) { scan.ensureDiskMapExpanded("/r/a", 5, done); }));
    // Checks that the rebuild really happened. Without it, g could be absent merely because the
    // old subtree was still shown.
    ASSERT_TRUE(shown("/r/a/b/c")->childrenLoaded);
    EXPECT_EQ(shown("/r/a/b/g"), nullptr);
    EXPECT_EQ(shown("/r/a/b")->sizeInBytes, 100);
    EXPECT_EQ(namesOf(*shown("/r/a")), (std::vector<std::string>{"b", "Zed", "h"}));
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 610);

    scan.restoreCleanedItems({"/r/a/b/g"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("/r/a/b/g") != nullptr; }));
    EXPECT_EQ(shown("/r/a/b")->sizeInBytes, 150);
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 660);
}

TEST_F(DiskMapExpansionTests, RemovingTheScanRootEmptiesTheMapUntilItsUndo) {
    const ScanSession session = storeSession(*viewModel);
    showMap(scan, session, 5);
    const DiskMapNode scanned = *scan.diskMapRootNode();
    scan.setDiskMapCurrentPath({"/r", "/r/a"});

    scan.removeCleanedItems({{"/r"}});
    // The root node itself stays, with no children and no bytes, so code reading the root still
    // finds one. The index shrinks to that single entry, and the current path is cut back from
    // /r/a to /r.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.diskMapRootNode()->hasChildren(); }));
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 0);
    EXPECT_EQ(scan.diskMapIndexByPath()->size(), 1U);
    EXPECT_EQ(scan.diskMapCurrentPath(), std::vector<std::string>{"/r"});

    scan.restoreCleanedItems({"/r"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.diskMapRootNode()->hasChildren(); }));
    EXPECT_EQ(*scan.diskMapRootNode(), scanned);
}

// /r/d/e and /r/z/e2 are two names of one file, which the scan counted under /r/d/e, so /r/z
// holds no bytes. Trashing that name leaves the data on the disk under the other: the total
// keeps it and the map shows it there, until the undo gives it back to the first name.
TEST_F(DiskMapExpansionTests, BytesHandedToTheNameThatStaysFollowItUntilTheUndo) {
    std::vector<FileNode> nodes = testing::diskMapScanNodes();
    nodes.push_back(testing::scannedNode("/r/z", 0, FileNodeKind::directory));
    const ScanSession session = storeSession(*viewModel, nodes);
    scan.setLatestSession(session);
    scan.setScanState(ScanState{ScanState::Completed{session}});
    showMap(scan, session, 5, nodes);
    const DiskMapNode scanned = *scan.diskMapRootNode();
    // Reads the total afresh from the completed state at each call. It is checked straight after a
    // removal or an undo, without waiting, whereas the map's tree is waited for.
    const auto discovered = [&] {
        return std::get<ScanState::Completed>(scan.scanState().value).session.stats.discoveredBytes;
    };

    // The first list takes 400 bytes away with /r/d/e, and the second hands the same 400 to
    // /r/z/e2, so the total stays 660. On the map z rises from 0 to 400 and comes first, while d
    // drops to 0 and moves behind a and k.
    scan.removeCleanedItems({{"/r/d/e", 400}}, {{"/r/d/e", "/r/z/e2", 400}});
    EXPECT_EQ(discovered(), 660);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("/r/z/e2") != nullptr; }));
    EXPECT_EQ(shown("/r/z/e2")->sizeInBytes, 400);
    EXPECT_EQ(shown("/r/z")->sizeInBytes, 400);
    EXPECT_EQ(namesOf(*scan.diskMapRootNode()), (std::vector<std::string>{"z", "a", "k", "d"}));
    EXPECT_EQ(shown("/r/d")->sizeInBytes, 0);
    EXPECT_EQ(shown("/r/d/e"), nullptr);
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 660);

    scan.restoreCleanedItems({"/r/d/e"});
    EXPECT_EQ(discovered(), 660);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("/r/z/e2") == nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return *scan.diskMapRootNode() == scanned; }));

    // The staying name cleaned in its turn takes the bytes along; both names gone free them.
    scan.removeCleanedItems({{"/r/d/e", 400}}, {{"/r/d/e", "/r/z/e2", 400}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("/r/z/e2") != nullptr; }));
    // This time no other name takes the bytes over, so they leave the total: 660 - 400 = 260.
    scan.removeCleanedItems({{"/r/z/e2", 400}});
    EXPECT_EQ(discovered(), 260);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("/r/z/e2") == nullptr; }));
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 260);
    scan.restoreCleanedItems({"/r/d/e"});
    EXPECT_EQ(discovered(), 660) << "the first name is back with the bytes";
}

// Three names of one file, the scan's node at the first: when the name that took over its bytes
// goes too, the last name takes them over in its turn.
TEST_F(DiskMapExpansionTests, ANameThatTookOverBytesHandsThemOnWhenItGoes) {
    const testing::TemporaryFolder folder;
    const std::string root = folder.path();
    const std::string first = root + "/d/e";
    const std::string second = root + "/y/e";
    const std::string third = root + "/z/e";
    for (const char* made : {"/d", "/y", "/z"})
        std::filesystem::create_directory(root + made);
    std::ofstream(first) << "0123456789";
    std::filesystem::create_hard_link(first, second);
    std::filesystem::create_hard_link(first, third);
    struct stat status {};
    // Must run while the first name still exists. Device and inode identify the file itself, so
    // the values stay right for the other two names after the first is deleted.
    ASSERT_EQ(::stat(first.c_str(), &status), 0);
    // Builds the cleanup result for one deleted name whose file lives on under others, identified
    // by device and inode.
    const auto leftBehind = [&](const std::string& name) {
        CleanupResult result;
        result.linkedFilesLeftBehind = {{static_cast<std::uint64_t>(status.st_dev),
                                         static_cast<std::uint64_t>(status.st_ino),
                                         {name}}};
        return result;
    };
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = root;
    store().save(session, makeNodeList({testing::scannedNode(first, 10)}));
    scan.setLatestSession(session);

    // The name is deleted from the disk before the search, as after a real cleanup, so only the
    // second and third names are left to find. The second is the one chosen.
    std::filesystem::remove(first);
    const std::vector<LinkedBytesHandOver> firstGone =
        scan.linkedBytesHandOverSearch()(leftBehind(first));
    ASSERT_EQ(firstGone,
              (std::vector<LinkedBytesHandOver>{{first, second, 10, modificationDateOf(second)}}));
    // Passing the hand-over on is what makes the next search work. The scan has a node for the
    // first name only, so the 10 bytes now held by the second name are known from this call alone.
    scan.removeCleanedItems({{first, 10}}, firstGone);

    std::filesystem::remove(second);
    EXPECT_EQ(scan.linkedBytesHandOverSearch()(leftBehind(second)),
              (std::vector<LinkedBytesHandOver>{{second, third, 10, modificationDateOf(third)}}));
}

TEST(CollectorHelperTests, UniqueNodesByPathKeepsTheFirstOfEachPath) {
    const FileNode a = testing::scannedNode("/a", 1);
    const FileNode b = testing::scannedNode("/b", 2);
    // Paths are compared as plain text. The second /a, with size 3, is dropped in favour of the
    // first, while /a/ with its trailing slash counts as a path of its own.
    const std::vector<FileNode> unique =
        uniqueNodesByPath({a, b, testing::scannedNode("/a", 3), testing::scannedNode("/a/", 4)});
    ASSERT_EQ(unique.size(), 3U);
    EXPECT_EQ(unique[0], a);
    EXPECT_EQ(unique[1], b);
    EXPECT_EQ(unique[2].path, "/a/");
}

TEST(CollectorHelperTests, SourceTagsMapToTheirAnalyticsSurfaces) {
    // Letter case does not matter, and a drag decides the result even when the tag also names the
    // largest list: Largest-Drag gives drag_and_drop, not largest.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"drag-and-drop", "drag_and_drop"},
        {"DRAG", "drag_and_drop"},
        {"Largest-Drag", "drag_and_drop"},
        {"largest-bulk-selection", "largest"},
        {"Disk-Map", "disk_map"},
        {"selection", "selection"},
        {"", "selection"},
    };
    for (const auto& [tag, surface] : cases)
        EXPECT_EQ(collectorAnalyticsSource(tag), surface) << tag;
}

} // namespace
} // namespace kelvane
