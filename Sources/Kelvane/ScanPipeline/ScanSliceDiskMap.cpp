/*
 * Moves through the disk map and loads collapsed folders when they are needed. The tree and its
 * path index are constant objects that are replaced together, while the breadcrumb and the
 * selection refer to nodes by path and so outlive a replacement. An expansion builds the subtree
 * on the task pool, takes cleaned items out, applies restored sizes and grafts it onto the tree it
 * started from. The main thread shows the result if that tree is still in place, grafts again if
 * it was replaced, and drops it if the session changed.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/ScanPipeline/DiskMapExpansion.h"
#include "Kelvane/ScanPipeline/DiskMapPruning.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace kelvane {
namespace {

// Levels built below a folder that is opened; the folders at the last one come collapsed and are
// loaded when they are opened in turn.
constexpr std::int64_t openedFolderExpansionDepth = 2;
constexpr std::string_view groupedNodeNamePrefix = "Smaller objects";
constexpr std::string_view collectorSelectionSource = "selection";

// The subtree without the nodes of `cleanedItems`, which are appended to `removed`.
DiskMapBuildArtifacts withoutCleanedNodes(DiskMapBuildArtifacts subtree,
                                          const std::vector<CleanedItem>& cleanedItems,
                                          std::vector<DiskMapNode>& removed) {
    if (cleanedItems.empty())
        return subtree;
    // The pruning gives a new tree with an index to match, and both are returned together: the old
    // index holds child positions that may have shifted with the removal.
    DiskMapPruning pruned = removingDiskMapItems(subtree.root, cleanedItems);
    std::ranges::move(pruned.removed, std::back_inserter(removed));
    return {*pruned.root, *pruned.index};
}

// The subtree with the nodes an undo brought back at the size it measured.
DiskMapBuildArtifacts
withRestoredSizes(DiskMapBuildArtifacts subtree,
                  const std::vector<std::pair<std::string, std::int64_t>>& sizeChanges) {
    if (sizeChanges.empty())
        return subtree;
    DiskMapPruning resized = resizingDiskMapItems(subtree.root, sizeChanges);
    return {*resized.root, *resized.index};
}

// The breadcrumb up to and including its first entry `path`; none when it does not hold it.
std::optional<std::vector<std::string>> breadcrumbCutAfter(const std::vector<std::string>& crumbs,
                                                           std::string_view path) {
    // For /r, /r/a, /r/a/b and the path /r/a the result is /r, /r/a.
    const auto entry = std::find(crumbs.begin(), crumbs.end(), path);
    if (entry == crumbs.end())
        return std::nullopt;
    return std::vector<std::string>(crumbs.begin(), entry + 1);
}

FileNode collectorNodeOf(const DiskMapNode& node) {
    FileNode item;
    // Each call makes a new ID, so two items made from the same node differ in it. isCollected
    // compares paths for this reason.
    item.id = UUID::random();
    item.path = node.path;
    item.name = node.name;
    item.sizeInBytes = std::max<std::int64_t>(node.sizeInBytes, 0);
    item.kind = node.kind;
    item.modifiedAt = node.modifiedAt;
    item.flags.isAccessible = true;
    item.flags.isPackage = false;
    return item;
}

} // namespace

// ---- Navigation

const DiskMapNode* ScanSlice::currentDiskMapNode() const {
    if (diskMapCurrentPath_.empty())
        return nullptr;
    return diskMapNodeAtPath(diskMapCurrentPath_.back());
}

// Entries without a node in the tree are left out, so the result can be shorter than the
// breadcrumb. The pointers lead into the current tree and must not be kept beyond its replacement.
std::vector<const DiskMapNode*> ScanSlice::diskMapPathNodes() const {
    std::vector<const DiskMapNode*> nodes;
    nodes.reserve(diskMapCurrentPath_.size());
    for (const std::string& path : diskMapCurrentPath_)
        if (const DiskMapNode* node = diskMapNodeAtPath(path))
            nodes.push_back(node);
    return nodes;
}

// A selected path that is no longer in the tree counts as no selection, and the current folder
// stands in for it.
const DiskMapNode* ScanSlice::selectedDiskMapNode() const {
    if (diskMapSelectedPath_)
        if (const DiskMapNode* node = diskMapNodeAtPath(*diskMapSelectedPath_))
            return node;
    return currentDiskMapNode();
}

std::optional<std::vector<std::string>> ScanSlice::diskMapPathChain(std::string_view path) const {
    if (!diskMapRootNode_ || !diskMapIndexByPath_)
        return std::nullopt;
    const auto positions = diskMapIndexByPath_->find(path);
    if (!positions)
        return std::nullopt;
    // The index holds child positions counted from the root. Positions 2, 0 lead to the root's
    // third child and then to its first child, which gives a chain of three paths; no positions
    // give the root alone.
    std::vector<std::string> chain{diskMapRootNode_->path};
    const DiskMapNode* node = diskMapRootNode_.get();
    for (const std::int64_t position : *positions) {
        // A position the tree does not have gives no chain at all, not one that stops halfway.
        if (position < 0 || static_cast<std::size_t>(position) >= node->children.size())
            return std::nullopt;
        node = &node->children[static_cast<std::size_t>(position)];
        chain.push_back(node->path);
    }
    return chain;
}

void ScanSlice::selectDiskMapBreadcrumb(const std::string& path) {
    auto crumbs = breadcrumbCutAfter(diskMapCurrentPath_, path);
    if (!crumbs)
        return;
    setDiskMapCurrentPath(*crumbs);
    setDiskMapSelectedPath(path);
}

void ScanSlice::resetDiskMapNavigation() {
    if (!diskMapRootNode_)
        return;
    setDiskMapCurrentPath({diskMapRootNode_->path});
    setDiskMapSelectedPath(diskMapRootNode_->path);
}

// Opening depends on the node: a collapsed folder is loaded first, a node without children is just
// selected, one in the breadcrumb cuts it back, and a child of the folder shown extends it.
void ScanSlice::openDiskMapNode(const std::string& nodePath) {
    const DiskMapNode* node = diskMapNodeAtPath(nodePath);
    if (node == nullptr)
        return;
    if (node->kind == FileNodeKind::directory && !node->childrenLoaded) {
        setDiskMapSelectedPath(nodePath);
        // The selection moves at once, the breadcrumb only after loading. The callback looks the
        // node up again by path, because the expansion replaces the tree and `node` would point
        // into the old one. It also runs when loading failed, hence the check for children.
        expandDiskMapNodeIfNeeded(nodePath, [this, nodePath] {
            const DiskMapNode* loaded = diskMapNodeAtPath(nodePath);
            if (loaded == nullptr || !loaded->hasChildren())
                return;
            auto crumbs = breadcrumbCutAfter(diskMapCurrentPath_, nodePath);
            // The breadcrumb is read when the callback runs, so moves made during loading are kept
            // and the folder is added to the end of them.
            if (!crumbs) {
                crumbs = diskMapCurrentPath_;
                crumbs->push_back(nodePath);
            }
            setDiskMapCurrentPath(*crumbs);
        });
        return;
    }
    if (!node->hasChildren()) {
        setDiskMapSelectedPath(nodePath);
        return;
    }
    if (auto crumbs = breadcrumbCutAfter(diskMapCurrentPath_, nodePath)) {
        setDiskMapCurrentPath(*crumbs);
        setDiskMapSelectedPath(nodePath);
        return;
    }
    if (!diskMapCurrentPath_.empty()) {
        // With a folder on show, a node that is neither in the breadcrumb nor a direct child
        // leaves everything as it is: adding it would put a gap into the breadcrumb. The new start
        // below is for an empty breadcrumb, or one whose last entry has left the tree.
        if (const DiskMapNode* shown = diskMapNodeAtPath(diskMapCurrentPath_.back())) {
            const bool isChild =
                std::any_of(shown->children.begin(), shown->children.end(),
                            [&](const DiskMapNode& child) { return child.path == nodePath; });
            if (isChild) {
                std::vector<std::string> crumbs = diskMapCurrentPath_;
                crumbs.push_back(nodePath);
                setDiskMapCurrentPath(crumbs);
                setDiskMapSelectedPath(nodePath);
            }
            return;
        }
    }
    setDiskMapCurrentPath({nodePath});
    setDiskMapSelectedPath(nodePath);
}

// ---- Node actions

bool ScanSlice::isActionableDiskMapNode(const DiskMapNode& node) {
    if (node.path.empty())
        return false;
    if (!node.isSynthetic)
        return true;
    // A synthetic node passes only if its name is neither that of the residual nor of a group, and
    // its path lacks the marker. The rest have no single file or folder behind them to act on.
    return node.name != residualNodeName && !node.name.starts_with(groupedNodeNamePrefix) &&
           node.path.find(syntheticPathMarker) == std::string::npos;
}

bool ScanSlice::isCollected(const std::string& path) const {
    const std::vector<FileNode>& collected = peers_.collectorNodes();
    return std::any_of(collected.begin(), collected.end(),
                       [&](const FileNode& node) { return node.path == path; });
}

void ScanSlice::toggleDiskMapNodeInCollector(const DiskMapNode& node) {
    if (!isActionableDiskMapNode(node))
        return;
    peers_.toggleCollector(collectorNodeOf(node));
}

bool ScanSlice::revealDiskMapPathInFinder(const std::string& path) {
    if (path.empty())
        return false;
    if (!peers_.revealInFinder(path)) {
        // The message is handed over as a function, so its text and format follow the localization
        // in force when it runs. The path is captured by value, as the function outlives this
        // call.
        setDiskMapErrorMessage([this, path] {
            return formatString(localization_.localizedString("disk_map.error.path_missing",
                                                              "Path does not exist: %@"),
                                localization_.interfaceLocale(), path);
        });
        return false;
    }
    // A success clears the message an earlier failure left.
    setDiskMapErrorMessage(std::nullopt);
    return true;
}

// ---- Expansion

struct ScanSlice::DiskMapExpansion {
    std::string path;
    std::int64_t depth = 0;
    // The session shown when the expansion was asked for; a tree of another one drops it.
    UUID sessionID;
    // Set for an expansion of the collapsed folders below a node, with their number.
    std::optional<std::size_t> stubCount;
    std::function<void()> done;
    // The cleaned items inside `path`: the node file still holds them.
    std::vector<CleanedItem> cleanedItems;
    // What of the subtree they took out, kept for an undo.
    std::vector<DiskMapNode> cleanedNodes;
    // The items inside `path` an undo brought back, and by how much they differ from the scan.
    std::vector<std::pair<std::string, std::int64_t>> restoredSizeChanges;
    // Written by the pool task, read on the main thread after the task posted it.
    std::shared_ptr<const DiskMapBuildArtifacts> subtree;
    // The tree the graft was made on. landDiskMapExpansion compares it with the one shown, and a
    // difference means the graft is out of date.
    std::shared_ptr<const DiskMapNode> base;
    std::optional<DiskMapGraft> graft;

    // Called for failed and dropped expansions too, so `done` says that the expansion is over, not
    // that the folder is loaded.
    void finish() const {
        if (done)
            done();
    }
};

void ScanSlice::expandDiskMapNodeIfNeeded(const std::string& path, std::function<void()> done) {
    const DiskMapNode* node = diskMapNodeAtPath(path);
    // With nothing to load, or a path that is not in the tree, `done` runs before this returns.
    // Callers must be ready for both an immediate and a later call.
    if (!diskMapSessionID_ || node == nullptr || node->childrenLoaded) {
        if (done)
            done();
        return;
    }
    startDiskMapExpansion(path, openedFolderExpansionDepth, std::nullopt, std::move(done));
}

void ScanSlice::ensureDiskMapExpanded(const std::string& path, std::int64_t depth,
                                      std::function<void()> done) {
    // A depth below 1 asks for nothing and ends like a subtree without stubs. For a depth of 2 the
    // build below goes 3 levels deep.
    const std::vector<std::string> stubs =
        depth < 1 ? std::vector<std::string>{} : collapsedDiskMapStubs(path, depth);
    if (stubs.empty() || !diskMapSessionID_) {
        if (done)
            done();
        return;
    }
    // A build of `depth` levels leaves the folders at its last level collapsed, and those are
    // stubs within `depth`: one level more loads them, so that the next check finds none instead
    // of building the same subtree again, and again.
    startDiskMapExpansion(path, depth + 1, stubs.size(), std::move(done));
}

void ScanSlice::startDiskMapExpansion(const std::string& path, std::int64_t depth,
                                      std::optional<std::size_t> stubCount,
                                      std::function<void()> done) {
    auto expansion = std::make_shared<DiskMapExpansion>();
    expansion->path = path;
    expansion->depth = depth;
    // Callers check that a session is set before they come here, as it is read without a test.
    expansion->sessionID = *diskMapSessionID_;
    expansion->stubCount = stubCount;
    expansion->done = std::move(done);
    std::ranges::copy_if(
        cleanedItems_, std::back_inserter(expansion->cleanedItems),
        [&](const CleanedItem& cleaned) { return isPathInside(path, cleaned.path); });
    expansion->restoredSizeChanges = restoredSizeChangesAtOrBelow(path);
    runDiskMapExpansion(std::move(expansion));
}

std::vector<std::string> ScanSlice::collapsedDiskMapStubs(const std::string& path,
                                                          std::int64_t depth) const {
    if (!diskMapRootNode_ || !diskMapIndexByPath_)
        return {};
    // The qualifier selects the free function; the plain name would find this member first.
    return kelvane::collapsedDiskMapStubs(*diskMapRootNode_, *diskMapIndexByPath_, path, depth);
}

void ScanSlice::runDiskMapExpansion(std::shared_ptr<DiskMapExpansion> expansion) {
    // Both pointers are taken together on the main thread, so the task works on a tree and an
    // index that belong to each other and stay alive while it runs.
    std::shared_ptr<const DiskMapNode> base = diskMapRootNode_;
    std::shared_ptr<const DiskMapPathIndex> index = diskMapIndexByPath_;
    if (!base || !index) {
        expansion->finish();
        return;
    }
    std::erase_if(diskMapExpansionTasks_,
                  [](const TaskHandle<>& task) { return task.isFinished(); });
    // The slice waits for its expansion tasks before it goes, so the task may post to it.
    diskMapExpansionTasks_.push_back(
        taskPool_->submit([this, expansion, base = std::move(base), index = std::move(index),
                           store = store_, log = log_](std::stop_token stopToken) mutable {
            // A second run after the tree was replaced finds the subtree ready and repeats just
            // the graft, which spares reading the store again.
            if (!expansion->subtree) {
                auto built = buildSubtree(*store, expansion->sessionID, expansion->path,
                                          expansion->depth, log, stopToken);
                // A failed build still reports its end, and does so through the main thread, where
                // the callbacks may use the slice.
                if (!built) {
                    postToMain(this, [expansion] { expansion->finish(); });
                    return;
                }
                expansion->subtree =
                    std::make_shared<const DiskMapBuildArtifacts>(withRestoredSizes(
                        withoutCleanedNodes(std::move(*built), expansion->cleanedItems,
                                            expansion->cleanedNodes),
                        expansion->restoredSizeChanges));
            }
            if (stopToken.stop_requested())
                return;
            expansion->graft =
                graftDiskMapSubtree(*base, *index, expansion->path, expansion->subtree->root, log);
            expansion->base = std::move(base);
            postToMain(this,
                       [this, expansion]() mutable { landDiskMapExpansion(std::move(expansion)); });
        }));
}

void ScanSlice::landDiskMapExpansion(std::shared_ptr<DiskMapExpansion> expansion) {
    // The session is checked before the tree: a new session also has a new tree, and grafting
    // again would put nodes of the old scan into it.
    if (diskMapSessionID_ != expansion->sessionID) {
        expansion->finish();
        return;
    }
    if (diskMapRootNode_ != expansion->base) {
        runDiskMapExpansion(std::move(expansion));
        return;
    }
    if (!expansion->graft) {
        expansion->finish();
        return;
    }
    const DiskMapGraft& graft = *expansion->graft;
    // Root and index come from the same graft and are set one after the other, because the index
    // holds positions in exactly this tree.
    setDiskMapRootNode(graft.root);
    setDiskMapIndexByPath(graft.index);
    // What the loaded subtree held of a cleaned item is what an undo puts back.
    for (DiskMapNode& removed : expansion->cleanedNodes)
        cleanedDiskMapNodes_.insert_or_assign(removed.path, std::move(removed));

    const DiskMapNode& subtreeRoot = expansion->subtree->root;
    const std::size_t newChildren = subtreeRoot.children.size();
    if (expansion->stubCount) {
        logLine("DiskMap",
                fmt::format("ensureDiskMapExpanded path={} depth={} stubs={} oldChildrenTotal={} "
                            "newChildrenTotal={} subtreeBytes={} oldOther={} newOther={} "
                            "rootBytes={}",
                            expansion->path, expansion->depth, *expansion->stubCount,
                            graft.childrenTotalBefore, graft.childrenTotalAfter,
                            subtreeRoot.sizeInBytes, graft.residualBefore, graft.residualAfter,
                            graft.root->sizeInBytes),
                log_);
        diskMapDiagnostics_.memoryProbe("DiskMapLazy", [&] {
            return fmt::format("expanded path={} depth={} stubs={} newChildren={}", expansion->path,
                               expansion->depth, *expansion->stubCount, newChildren);
        });
    } else {
        logLine("DiskMap",
                fmt::format("expandDiskMapNode path={} oldChildrenTotal={} newChildrenTotal={} "
                            "subtreeBytes={} rootBytes={}",
                            expansion->path, graft.childrenTotalBefore, graft.childrenTotalAfter,
                            subtreeRoot.sizeInBytes, graft.root->sizeInBytes),
                log_);
        diskMapDiagnostics_.memoryProbe("DiskMapLazy", [&] {
            return fmt::format("expanded path={} newChildren={}", expansion->path, newChildren);
        });
    }
    // Comes last, so that `done` finds the new nodes when it looks up its path.
    expansion->finish();
}

} // namespace kelvane
