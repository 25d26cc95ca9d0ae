/*
 * Keeps a finished scan's lists, totals and disk map in step with cleaned items and with items an
 * undo brings back, without a new scan. cleanedItems_ holds sizes as scanned, restoredSizeChanges_
 * how far a path now differs from them, and linkedBytesHandOvers_ which name took over the bytes
 * of another. removeCleanedItems and restoreCleanedItems change this state first, then the lists
 * and totals, and leave the store, the category count and the disk map to pool tasks. Store
 * changes wait for one another; disk map edits queue up, run singly and land on the main thread.
 */
#include "ActionsEngine/CleanupResult.h"
#include "ActionsEngine/FileBackedCleanedItemStore.h"
#include "ActionsEngine/TrashUndoRecord.h"
#include "Kelvane/Core/ByteTotals.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/ScanPipeline/CleanedCategoryTotals.h"
#include "Kelvane/ScanPipeline/DiskMapPruning.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/ModificationDate.h"
#include "Support/Paths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace kelvane {

using SizeChanges = std::map<std::string, std::int64_t, std::less<>>;

namespace {

// Moves the nodes at or below `paths` out of `list` and appends them to `taken`.
void takeNodes(FileNodeListModel& list, const std::vector<std::string>& paths,
               std::vector<FileNode>& taken) {
    std::vector<FileNode> kept;
    for (const FileNode& node : list.nodes())
        (isPathAtOrBelowAny(node.path, paths) ? taken : kept).push_back(node);
    // When nothing was taken the list is not set again, so an unaffected list sees no change.
    if (kept.size() != list.nodes().size())
        list.setNodes(std::move(kept));
}

// Puts the nodes of `taken` at or below `paths` back into `list`, each before the first smaller
// node, as the lists are ordered largest first.
void putNodesBack(FileNodeListModel& list, const std::vector<std::string>& paths,
                  std::vector<FileNode>& taken) {
    std::vector<FileNode> nodes = list.nodes();
    // The nodes that stay out move to the front; the returned range holds those to put back, in
    // the order they were taken.
    const auto returning = std::ranges::stable_partition(
        taken, [&](const FileNode& node) { return !isPathAtOrBelowAny(node.path, paths); });
    if (returning.empty())
        return;
    for (FileNode& node : returning) {
        // A node of 30 put into 50, 30, 10 lands between the 30 and the 10, behind its equal.
        // Without a smaller node it goes to the end.
        const auto place = std::ranges::find_if(
            nodes, [&](const FileNode& other) { return other.sizeInBytes < node.sizeInBytes; });
        nodes.insert(place, std::move(node));
    }
    // The nodes in this range have been moved from, so they leave `taken` before it is read again.
    taken.erase(returning.begin(), returning.end());
    list.setNodes(std::move(nodes));
}

std::vector<std::string> pathsOf(const std::vector<CleanedItem>& items) {
    std::vector<std::string> paths;
    paths.reserve(items.size());
    for (const CleanedItem& item : items)
        paths.push_back(item.path);
    return paths;
}

std::vector<std::string> pathsOf(const SizeChanges& changes) {
    std::vector<std::string> paths;
    paths.reserve(changes.size());
    for (const auto& [path, change] : changes)
        paths.push_back(path);
    return paths;
}

// Changes the size of every folder of `nodes` above an item of `items` (not inside another) by
// the item's size, `sign` times: a folder's scanned size held what was cleaned inside it.
void resizeFoldersAbove(std::vector<FileNode>& nodes, const std::vector<CleanedItem>& items,
                        std::int64_t sign) {
    const std::vector<std::string> paths = pathsOf(items);
    for (const CleanedItem& item : items) {
        // With /a and /a/b both in `items`, /a/b is skipped: the size of /a counts it already, and
        // a folder above both would change by it twice. Equal paths do not exclude each other, so
        // a path listed twice counts twice.
        const bool nested = std::ranges::any_of(paths, [&](const std::string& other) {
            return other != item.path && isPathInside(other, item.path);
        });
        if (nested)
            continue;
        // The item's own node keeps its size; only folders above it change. A negative item size
        // counts as 0 and a folder stops at 0: a folder of 100 less an item of 30 becomes 70, less
        // one of 130 it becomes 0.
        for (FileNode& node : nodes)
            if (node.kind == FileNodeKind::directory && node.path != item.path &&
                isPathInside(node.path, item.path))
                node.sizeInBytes = std::max<std::int64_t>(
                    node.sizeInBytes + sign * std::max<std::int64_t>(item.sizeInBytes, 0), 0);
    }
}

void resizeFoldersAbove(FileNodeListModel& list, const std::vector<CleanedItem>& items,
                        std::int64_t sign) {
    std::vector<FileNode> nodes = list.nodes();
    resizeFoldersAbove(nodes, items, sign);
    // The work is done on a copy, and the list is set only when a size differs in the end.
    if (nodes != list.nodes())
        list.setNodes(std::move(nodes));
}

// The changes of `changes` not inside another one's path: a folder's change holds those inside it.
std::vector<std::pair<std::string, std::int64_t>> outermostChanges(const SizeChanges& changes) {
    // Changes of 10 at /a and 4 at /a/b give just 10 at /a. Adding both to a folder above would
    // count the 4 twice.
    std::vector<std::pair<std::string, std::int64_t>> outermost;
    for (const auto& [path, change] : changes)
        if (std::ranges::none_of(changes, [&](const auto& other) {
                return other.first != path && isPathInside(other.first, path);
            }))
            outermost.emplace_back(path, change);
    return outermost;
}

// Changes the size of the node at each path of `changes`, and of every folder above it, by that
// path's change.
void resizeForSizeChanges(std::vector<FileNode>& nodes, const SizeChanges& changes) {
    // A change of 40 at /a/b adds 40 to the node /a/b, whatever its kind, and to the folder /a.
    // Nodes below /a/b keep their size, as the change does not tell which of them grew.
    for (const auto& [path, change] : outermostChanges(changes))
        for (FileNode& node : nodes)
            if (node.path == path ||
                (node.kind == FileNodeKind::directory && isPathInside(node.path, path)))
                node.sizeInBytes = std::max<std::int64_t>(node.sizeInBytes + change, 0);
}

void resizeForSizeChanges(FileNodeListModel& list, const SizeChanges& changes) {
    std::vector<FileNode> nodes = list.nodes();
    resizeForSizeChanges(nodes, changes);
    if (nodes != list.nodes())
        list.setNodes(std::move(nodes));
}

// How much each of the `restored` items with a size in `sizesNow` differs from the size it was
// taken out with.
SizeChanges sizeChangesOf(const std::vector<CleanedItem>& restored,
                          const std::map<std::string, std::int64_t>& sizesNow) {
    // An item taken out with 100 and measured at 140 gives 40. An item without a measure, or with
    // an equal one, gets no entry, so a missing entry means no known change.
    SizeChanges changes;
    for (const CleanedItem& item : restored)
        if (const auto now = sizesNow.find(item.path);
            now != sizesNow.end() && now->second != item.sizeInBytes)
            changes.emplace(item.path, now->second - item.sizeInBytes);
    return changes;
}

std::optional<std::vector<FileBackedCleanedItemStore::ReturnedItem>>
returnedItemsOf(const SizeChanges& handedOver) {
    if (handedOver.empty())
        return std::nullopt;
    std::vector<FileBackedCleanedItemStore::ReturnedItem> returned;
    for (const auto& [path, bytes] : handedOver)
        returned.push_back({path, bytes});
    return returned;
}

// The trash folders `result` moved items into ("<trash>/files/<name>"): a name of a file found
// there has left with the item.
std::vector<std::string> trashFoldersOf(const CleanupResult& result) {
    // Two parents above /t/files/x is /t. A folder that took several items is listed once.
    std::vector<std::string> folders;
    for (const TrashUndoRecord& record : result.undoRecords)
        if (const std::string folder(parentPath(parentPath(record.trashedPath)));
            std::ranges::find(folders, folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

SizeChanges negated(SizeChanges changes) {
    for (auto& [path, change] : changes)
        change = -change;
    return changes;
}

// `items` without the `changes` at or below each of them: as the scan saw them.
std::vector<CleanedItem> withoutSizeChanges(std::vector<CleanedItem> items,
                                            const SizeChanges& changes) {
    // An item shown at 140 with a change of 40 goes back to 100. A change deeper inside the item
    // comes off too, since the item's size holds it; the outermost ones suffice, as they include
    // those nested in them.
    for (CleanedItem& item : items)
        for (const auto& [path, change] : outermostChanges(changes))
            if (path == item.path || isPathInside(item.path, path))
                item.sizeInBytes = std::max<std::int64_t>(item.sizeInBytes - change, 0);
    return items;
}

} // namespace

// One change to the disk map tree, waiting in diskMapEdits_ or running. runNextDiskMapEdit sets
// `base` before it submits the task, the task fills `result`, and landDiskMapEdit uses `base` to
// tell whether the result still fits the tree shown.
struct ScanSlice::DiskMapEdit {
    UUID sessionID;
    // Items to take out, nodes to put back or nodes to resize: one of them.
    std::vector<CleanedItem> removals;
    std::vector<DiskMapNode> restorations;
    // Paths with the signed difference in bytes, not with their new size.
    std::vector<std::pair<std::string, std::int64_t>> resizings;
    // Written by the pool task, read on the main thread after the task posted it.
    std::shared_ptr<const DiskMapNode> base;
    std::optional<DiskMapPruning> result;
};

// Brings nodes at their scanned sizes to what the slice shows now. The items in cleanedItems_ also
// have scanned sizes, so the subtraction from the folders matches; nodes that were adjusted before
// would be changed twice. Restored size changes come last, on top of the scanned sizes.
std::vector<FileNode> ScanSlice::withCleanupsApplied(std::vector<FileNode> nodes) const {
    if (!cleanedItems_.empty()) {
        eraseAtOrBelowAny(nodes, cleanedItemPaths());
        resizeFoldersAbove(nodes, cleanedItems_, -1);
    }
    resizeForSizeChanges(nodes, restoredSizeChanges_);
    return nodes;
}

std::vector<std::string> ScanSlice::cleanedItemPaths() const {
    return pathsOf(cleanedItems_);
}

// `items` come with the size they are shown at now. Two views of them are used from here on:
// `items` for what is on screen, the lists and the disk map, and `asScanned` for cleanedItems_,
// the totals and the store.
void ScanSlice::removeCleanedItems(const std::vector<CleanedItem>& items,
                                   const std::vector<LinkedBytesHandOver>& handOvers) {
    if (items.empty())
        return;
    const std::vector<std::string> paths = pathsOf(items);
    // The lists show what an undo brought back at its size now; the totals, the store and a
    // later undo take the items as the scan saw them.
    const SizeChanges changesTaken = takeRestoredSizeChanges(paths);
    // An item scanned at 100, brought back at 140 and cleaned again arrives with 140, and a change
    // of 40 is taken for it. It is kept as 100, while a folder above it in the lists, which had
    // grown by the 40, loses the full 140.
    const std::vector<CleanedItem> asScanned = withoutSizeChanges(items, changesTaken);
    cleanedItems_.insert(cleanedItems_.end(), asScanned.begin(), asScanned.end());
    // A name that took over bytes and goes in its turn takes them along: they were among its
    // size changes.
    std::erase_if(linkedBytesHandOvers_, [&](const LinkedBytesHandOver& handOver) {
        return isPathAtOrBelowAny(handOver.toPath, paths);
    });
    const SizeChanges handedOver = takeOverLinkedBytes(handOvers, paths);
    // The largest items come back with their first page, read afresh from the store.
    std::vector<FileNode> reloadedOnRestore;
    takeNodes(largestNodes_, paths, reloadedOnRestore);
    for (auto [list, taken] : {std::pair{&previewNodes_, &cleanedPreviewNodes_},
                               std::pair{&scanTopFoundNodes_, &cleanedTopFoundNodes_}}) {
        // A list of its own for the nodes taken in this call, since those already in `taken` must
        // not be resized again. The listed node includes the undo's change, so that change comes
        // off before the node is kept: 140 goes back to 100, and a later undo adds its own measure
        // to the 100.
        std::vector<FileNode> nodes;
        takeNodes(*list, paths, nodes);
        resizeForSizeChanges(nodes, negated(changesTaken));
        taken->insert(taken->end(), nodes.begin(), nodes.end());
    }
    // A folder holding both a cleaned name and the name that stays loses 80 with the first and
    // gets 80 back for the second, so it ends at the size it had. This is right, as the bytes are
    // still on the disk.
    for (FileNodeListModel* list : {&largestNodes_, &previewNodes_, &scanTopFoundNodes_}) {
        resizeFoldersAbove(*list, items, -1);
        resizeForSizeChanges(*list, handedOver);
    }
    listStayingNames(pathsOf(handedOver));
    // The byte total is right after this call. The categories still rest on the previous count and
    // are shown anew when the recount lands.
    showTotalsWithoutCleanedItems();
    recountCleanedCategories();
    queueDiskMapRemoval(items);
    // An edit carries one kind of change, so the growth of the names that stay is an edit of its
    // own, queued behind the removal.
    queueDiskMapEdit({}, {}, {handedOver.begin(), handedOver.end()});
    // The record, with its ID and time, is built here and moves into the task by value. It
    // therefore describes the moment of the cleanup, not that of the save, and the task reads no
    // member of the slice.
    if (latestSession_)
        changeCleanedItemStore(
            [cleanup =
                 FileBackedCleanedItemStore::Cleanup{UUID::random(), latestSession_->id, clock_(),
                                                     asScanned, returnedItemsOf(handedOver)},
             resized = pathsOf(changesTaken)](FileBackedCleanedItemStore& store) {
                // An earlier undo's measure of what is cleaned now no longer holds.
                if (!resized.empty())
                    store.forgetItems(resized);
                store.record(cleanup);
            });
}

// When a file of 80 bytes has two names and the one that was counted is cleaned, the other takes
// over the 80 as a size change. The hand-over is remembered so that handBackLinkedBytes can
// reverse it, and the returned map holds just what this call added.
SizeChanges ScanSlice::takeOverLinkedBytes(const std::vector<LinkedBytesHandOver>& handOvers,
                                           const std::vector<std::string>& cleanedPaths) {
    SizeChanges handedOver;
    for (const LinkedBytesHandOver& handOver : handOvers) {
        // Bytes can pass only from a name that went to one that stays; a receiver that is cleaned
        // as well keeps nothing.
        if (handOver.bytes <= 0 || !isPathAtOrBelowAny(handOver.fromPath, cleanedPaths) ||
            isPathAtOrBelowAny(handOver.toPath, cleanedPaths))
            continue;
        // A missing entry starts at 0, so bytes handed over by several names to the same receiver
        // add up. The row for the receiver is created once and kept by try_emplace.
        restoredSizeChanges_[handOver.toPath] += handOver.bytes;
        handedOver[handOver.toPath] += handOver.bytes;
        linkedBytesHandOvers_.push_back(handOver);
        stayingNames_.try_emplace(handOver.toPath,
                                  stayingNameNode(handOver.toPath, handOver.modifiedAt));
    }
    return handedOver;
}

// stayingNames_ keeps its entries when bytes are handed back, so the current size change decides
// which names still get a row. It also gives the row its size, whatever the stored node holds.
std::vector<FileNode> ScanSlice::stayingNameRows() const {
    std::vector<FileNode> rows;
    for (const auto& [path, node] : stayingNames_)
        if (const auto change = restoredSizeChanges_.find(path);
            change != restoredSizeChanges_.end() && change->second > 0) {
            rows.push_back(node);
            rows.back().sizeInBytes = change->second;
        }
    return rows;
}

// The reverse of takeOverLinkedBytes: a name that took 80 from a restored path gets -80. With
// nothing else on it the change reaches 0 and the entry goes; with 30 from another name it stays
// at 30.
SizeChanges ScanSlice::handBackLinkedBytes(const std::vector<std::string>& restoredPaths) {
    SizeChanges handedBack;
    std::erase_if(linkedBytesHandOvers_, [&](const LinkedBytesHandOver& handOver) {
        if (!isPathAtOrBelowAny(handOver.fromPath, restoredPaths))
            return false;
        handedBack[handOver.toPath] -= handOver.bytes;
        return true;
    });
    for (const auto& [path, change] : handedBack)
        if ((restoredSizeChanges_[path] += change) == 0)
            restoredSizeChanges_.erase(path);
    return handedBack;
}

// Returns a function that holds copies of what it needs, so it can run outside the main thread. It
// sees restoredSizeChanges_ as it was when this was called; later changes do not reach it.
ScannedSizes ScanSlice::scannedNameSizes() const {
    if (!latestSession_)
        return [](const std::set<std::string>&) { return std::map<std::string, std::int64_t>{}; };
    // A name that took over bytes has no node and carries them now as its size change, which
    // the cleaned-item store keeps across a restart.
    return [store = store_, sessionID = latestSession_->id,
            grown = restoredSizeChanges_](const std::set<std::string>& paths) {
        // A failed read counts as no scanned sizes, which leaves the names that took over bytes.
        // Where a name has both, the scanned size wins over the change.
        std::map<std::string, std::int64_t> sizes =
            scannedFileSizes(*store, sessionID, paths)
                .value_or(std::map<std::string, std::int64_t>{});
        for (const std::string& path : paths)
            if (const auto change = grown.find(path);
                change != grown.end() && change->second > 0 && !sizes.contains(path))
                sizes[path] = change->second;
        return sizes;
    };
}

ScanSlice::LinkedBytesHandOverSearch ScanSlice::linkedBytesHandOverSearch() const {
    if (!latestSession_)
        return [](const CleanupResult&) { return std::vector<LinkedBytesHandOver>{}; };
    return [root = latestSession_->rootPath,
            scannedSizes = scannedNameSizes()](const CleanupResult& result) {
        // Without linked files left behind there is nothing to hand over, and the size lookup is
        // spared.
        if (result.linkedFilesLeftBehind.empty())
            return std::vector<LinkedBytesHandOver>{};
        std::vector<LinkedBytesHandOver> handOvers = linkedBytesHandOvers(
            result.linkedFilesLeftBehind, root, trashFoldersOf(result), scannedSizes);
        for (LinkedBytesHandOver& handOver : handOvers)
            handOver.modifiedAt = modificationDateOf(handOver.toPath);
        return handOvers;
    };
}

ScanSlice::RestoredSizesSearch ScanSlice::restoredSizesSearch() const {
    return [scannedSizes = scannedNameSizes()](const CleanupUndoResult& result) {
        return restoredSizesAsScanned(result, scannedSizes);
    };
}

// Gives the items the sizes of the disk map tree shown, so that what is taken out later matches
// what was counted. An item without a node there keeps the size it came with. Items outside the
// scanned root are dropped, as the totals never held them.
std::vector<CleanedItem> ScanSlice::cleanedItemsAsScanned(std::vector<CleanedItem> items) const {
    if (!latestSession_)
        return {};
    std::erase_if(items, [&](const CleanedItem& item) {
        return !isPathInside(latestSession_->rootPath, item.path);
    });
    for (CleanedItem& item : items)
        if (const DiskMapNode* node = diskMapNodeAtPath(item.path))
            item.sizeInBytes = node->sizeInBytes;
    return items;
}

// symlink_status does not follow links, so a link to a folder counts as a file. A path that is
// gone or cannot be read gives an error status, not an exception, and counts as a file too.
FileNodeKind ScanSlice::trashedItemKind(const TrashUndoRecord& record) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(record.trashedPath, error))
               ? FileNodeKind::directory
               : FileNodeKind::file;
}

// Changes below a path go along with it: once a folder is cleaned, a change left behind for
// something inside it would still be added to the totals. The entry is copied before the erase,
// which returns the iterator to go on with.
SizeChanges ScanSlice::takeRestoredSizeChanges(const std::vector<std::string>& paths) {
    SizeChanges taken;
    for (auto change = restoredSizeChanges_.begin(); change != restoredSizeChanges_.end();)
        if (isPathAtOrBelowAny(change->first, paths)) {
            taken.insert(*change);
            change = restoredSizeChanges_.erase(change);
        } else {
            ++change;
        }
    return taken;
}

// Undoes removeCleanedItems for items whose path is exactly in `paths`. The lists first regain the
// scanned sizes and then the difference to `sizesNow`: for an item scanned at 100 and now at 140,
// a folder above it gets 100, then 40.
void ScanSlice::restoreCleanedItems(const std::vector<std::string>& paths,
                                    const std::map<std::string, std::int64_t>& sizesNow) {
    if (paths.empty())
        return;
    const auto returning =
        std::ranges::stable_partition(cleanedItems_, [&](const CleanedItem& item) {
            return std::ranges::find(paths, item.path) == paths.end();
        });
    // The copy is needed because the erase below ends the life of the range, while the items are
    // still used for the sizes.
    const std::vector<CleanedItem> restored(returning.begin(), returning.end());
    cleanedItems_.erase(returning.begin(), returning.end());
    const SizeChanges changes = sizeChangesOf(restored, sizesNow);
    // The slice adds the new difference to what the path carries already; the store gets the
    // resulting sum, not this step alone.
    SizeChanges keptChanges;
    for (const auto& [path, change] : changes)
        keptChanges[path] = restoredSizeChanges_[path] += change;
    const SizeChanges handedBack = handBackLinkedBytes(paths);
    // A name that gave its bytes back leaves Large Files now, not with the reload's page.
    std::vector<std::string> emptiedNames;
    // A name that still carries bytes from another hand-over has a change above 0 and keeps its
    // row.
    for (const auto& [path, change] : handedBack)
        if (const auto left = restoredSizeChanges_.find(path);
            left == restoredSizeChanges_.end() || left->second <= 0)
            emptiedNames.push_back(path);
    // Needed only as the target of takeNodes; what lands in it is dropped.
    std::vector<FileNode> givenBack;
    takeNodes(largestNodes_, emptiedNames, givenBack);
    for (FileNodeListModel* list : {&previewNodes_, &scanTopFoundNodes_})
        resizeFoldersAbove(*list, restored, 1);
    putNodesBack(previewNodes_, paths, cleanedPreviewNodes_);
    putNodesBack(scanTopFoundNodes_, paths, cleanedTopFoundNodes_);
    for (FileNodeListModel* list : {&previewNodes_, &scanTopFoundNodes_}) {
        resizeForSizeChanges(*list, changes);
        resizeForSizeChanges(*list, handedBack);
    }
    reloadLargest(true);
    showTotalsWithoutCleanedItems();
    recountCleanedCategories();
    // The names that gave bytes back are forgotten too, since the cleanup was recorded with those
    // bytes as returned items.
    std::vector<std::string> forgotten = paths;
    for (const std::string& path : pathsOf(handedBack))
        forgotten.push_back(path);
    changeCleanedItemStore([forgotten, keptChanges](FileBackedCleanedItemStore& store) {
        store.forgetItems(forgotten, keptChanges);
    });
    if (!diskMapSessionID_)
        return;
    std::vector<DiskMapNode> restorations;
    // extract takes the node out of the map, so the same node cannot be put back twice. A path
    // without a kept node is passed over. The node gets the measured size itself, not a
    // difference.
    for (const std::string& path : paths)
        if (auto stored = cleanedDiskMapNodes_.extract(path)) {
            if (const auto now = sizesNow.find(path); now != sizesNow.end())
                stored.mapped().sizeInBytes = now->second;
            restorations.push_back(std::move(stored.mapped()));
        }
    queueDiskMapEdit({}, std::move(restorations));
    queueDiskMapEdit({}, {}, {handedBack.begin(), handedBack.end()});
}

void ScanSlice::queueDiskMapRemoval(std::vector<CleanedItem> items) {
    queueDiskMapEdit(std::move(items), {});
}

// The changes are differences, so this suits a tree still at its scanned sizes; queued twice for
// the same tree they would count twice.
void ScanSlice::queueDiskMapResizingOfRestoredItems() {
    queueDiskMapEdit({}, {}, outermostChanges(restoredSizeChanges_));
}

std::vector<std::pair<std::string, std::int64_t>>
ScanSlice::restoredSizeChangesAtOrBelow(const std::string& path) const {
    std::vector<std::pair<std::string, std::int64_t>> changes =
        outermostChanges(restoredSizeChanges_);
    std::erase_if(changes, [&](const auto& change) { return !isPathInside(path, change.first); });
    return changes;
}

// Clears the state in memory; the cleaned-item store is not touched. Raising the generation makes
// a count that is still running land without effect.
void ScanSlice::forgetCleanedItems() {
    cleanedItems_.clear();
    cleanedPreviewNodes_.clear();
    cleanedTopFoundNodes_.clear();
    cleanedDiskMapNodes_.clear();
    restoredSizeChanges_.clear();
    linkedBytesHandOvers_.clear();
    stayingNames_.clear();
    cleanedCategories_.clear();
    isCountingCleanedCategories_ = false;
    ++cleanedCategoriesGeneration_;
}

void ScanSlice::recountCleanedCategories() {
    // Retiring the task does not call back a result already posted to the main thread. The
    // generation catches that one: a count started as 4 is dropped once the counter stands at 5.
    const std::uint64_t generation = ++cleanedCategoriesGeneration_;
    retireTask(cleanedCategoriesTask_);
    if (cleanedItems_.empty() || !latestSession_) {
        isCountingCleanedCategories_ = false;
        cleanedCategories_.clear();
        showTotalsWithoutCleanedItems();
        return;
    }
    isCountingCleanedCategories_ = true;
    // The slice waits for its tasks before it goes, so the task may post to it.
    cleanedCategoriesTask_ = taskPool_->submit(
        [this, generation, store = store_, sessionID = latestSession_->id,
         paths = cleanedItemPaths(), home = homePath_](std::stop_token stopToken) {
            auto counted = categoriesAtOrBelow(*store, sessionID, paths, home, stopToken);
            if (stopToken.stop_requested())
                return;
            postToMain(this, [this, generation, counted = std::move(counted)]() mutable {
                if (generation != cleanedCategoriesGeneration_)
                    return;
                isCountingCleanedCategories_ = false;
                // A failed count ends the counting state but leaves the categories of the last
                // successful one in place.
                if (!counted)
                    return;
                cleanedCategories_ = std::move(*counted);
                showTotalsWithoutCleanedItems();
            });
        });
}

// Starts from latestSession_, which keeps the scan's own numbers, and not from the session on
// show, so repeated calls do not subtract twice. With 1000 bytes found, 100 cleaned and 30 handed
// to a name that stays, 930 are shown. Nothing happens while the completed state belongs to
// another session.
void ScanSlice::showTotalsWithoutCleanedItems() {
    const auto* completed = std::get_if<ScanState::Completed>(&scanState_.value);
    if (!latestSession_ || !completed || completed->session.id != latestSession_->id)
        return;
    const std::vector<std::pair<std::string, std::int64_t>> sizeChanges =
        outermostChanges(restoredSizeChanges_);
    std::int64_t remaining =
        latestSession_->stats.discoveredBytes - outermostNodesByteTotal(cleanedItems_);
    for (const auto& [path, change] : sizeChanges)
        remaining += change;
    remaining = std::max<std::int64_t>(remaining, 0);
    std::vector<AggregatedItem> categories = categoriesWithSizeChanges(
        categoriesWithout(latestSession_->topCategories, cleanedCategories_), sizeChanges);
    // The state is set only when a number differs, so calls that change nothing announce nothing.
    if (completed->session.stats.discoveredBytes != remaining ||
        completed->session.topCategories != categories) {
        ScanSession shown = completed->session;
        shown.stats.discoveredBytes = remaining;
        shown.topCategories = std::move(categories);
        setScanState({ScanState::Completed{std::move(shown)}});
    }
    if (liveScanRuntime_ && liveScanRuntime_->discoveredBytes != remaining) {
        LiveScanRuntime runtime = *liveScanRuntime_;
        runtime.discoveredBytes = remaining;
        setLiveScanRuntime(std::move(runtime));
    }
}

// Each task waits for the one submitted before it, so saves reach the store in the order of the
// calls even when the pool runs tasks side by side. `change` runs on the pool and must own what it
// uses. Without a store it is dropped.
void ScanSlice::changeCleanedItemStore(std::function<void(FileBackedCleanedItemStore&)> change) {
    if (!cleanedItemStore_)
        return;
    // A failed save is logged by the store.
    lastCleanedItemChange_ =
        taskPool_->submit([store = cleanedItemStore_, previous = lastCleanedItemChange_,
                           change = std::move(change)](std::stop_token) {
            if (previous)
                previous->wait();
            change(*store);
        });
}

void ScanSlice::queueDiskMapEdit(std::vector<CleanedItem> removals,
                                 std::vector<DiskMapNode> restorations,
                                 std::vector<std::pair<std::string, std::int64_t>> resizings) {
    if ((removals.empty() && restorations.empty() && resizings.empty()) || !diskMapSessionID_)
        return;
    diskMapEdits_.push_back(std::make_shared<DiskMapEdit>(DiskMapEdit{*diskMapSessionID_,
                                                                      std::move(removals),
                                                                      std::move(restorations),
                                                                      std::move(resizings),
                                                                      {},
                                                                      {}}));
    // The edit being worked on stays at the front until it lands. A size of 1 therefore means that
    // nothing was under way; otherwise landDiskMapEdit starts the next one.
    if (diskMapEdits_.size() == 1)
        runNextDiskMapEdit();
}

void ScanSlice::runNextDiskMapEdit() {
    // Edits made for a tree of another session are dropped, as are those left when no tree is
    // shown.
    while (!diskMapEdits_.empty() &&
           (!diskMapRootNode_ || diskMapSessionID_ != diskMapEdits_.front()->sessionID))
        diskMapEdits_.pop_front();
    if (diskMapEdits_.empty())
        return;
    std::shared_ptr<DiskMapEdit> edit = diskMapEdits_.front();
    // The shared pointer keeps this tree alive for the task even if the slice shows another one
    // meanwhile.
    edit->base = diskMapRootNode_;
    std::erase_if(diskMapExpansionTasks_,
                  [](const TaskHandle<>& task) { return task.isFinished(); });
    // The slice waits for these tasks before it goes, so the task may post to it.
    diskMapExpansionTasks_.push_back(taskPool_->submit([this, edit](std::stop_token stopToken) {
        if (!edit->removals.empty())
            edit->result = removingDiskMapItems(*edit->base, edit->removals);
        else if (!edit->restorations.empty())
            edit->result = restoringDiskMapItems(*edit->base, edit->restorations);
        else
            edit->result = resizingDiskMapItems(*edit->base, edit->resizings);
        if (!stopToken.stop_requested())
            postToMain(this, [this, edit] { landDiskMapEdit(edit); });
    }));
}

void ScanSlice::landDiskMapEdit(std::shared_ptr<DiskMapEdit> edit) {
    // A result whose edit is no longer at the front has been dropped from the queue and must not
    // touch the tree.
    if (diskMapEdits_.empty() || diskMapEdits_.front() != edit)
        return;
    // A tree shown meanwhile, by an expansion or a later build, is edited in its turn.
    if (diskMapSessionID_ == edit->sessionID && diskMapRootNode_ != edit->base) {
        // The edit is still at the front, so this runs the same edit again on the tree shown now.
        // Landing the old result would lose what an expansion had grafted in.
        runNextDiskMapEdit();
        return;
    }
    diskMapEdits_.pop_front();
    if (diskMapSessionID_ == edit->sessionID) {
        setDiskMapRootNode(edit->result->root);
        setDiskMapIndexByPath(edit->result->index);
        // The node of the tree shown is the one an undo puts back.
        for (DiskMapNode& removed : edit->result->removed)
            cleanedDiskMapNodes_.insert_or_assign(removed.path, std::move(removed));
        // Has to follow the new index, which it uses to find the paths that are gone.
        keepDiskMapNavigationOnIndexedPaths();
    }
    runNextDiskMapEdit();
}

void ScanSlice::keepDiskMapNavigationOnIndexedPaths() {
    std::vector<std::string> crumbs = diskMapCurrentPath_;
    // With /r, /r/a, /r/a/b as breadcrumb and /r/a gone, the cut leaves /r. If the very first
    // entry is missing the breadcrumb stays as it is, since cutting there would empty it.
    const auto gone = std::ranges::find_if(
        crumbs, [&](const std::string& path) { return !diskMapIndexByPath_->contains(path); });
    if (gone != crumbs.begin() && gone != crumbs.end()) {
        crumbs.erase(gone, crumbs.end());
        setDiskMapCurrentPath(crumbs);
    }
    // Comes after the cut, so the selection falls back to the deepest folder that is left.
    if (diskMapSelectedPath_ && !diskMapIndexByPath_->contains(*diskMapSelectedPath_) &&
        !diskMapCurrentPath_.empty())
        setDiskMapSelectedPath(diskMapCurrentPath_.back());
}

} // namespace kelvane
