/*
 * Turns the raw snapshot of a folder walk into an index that answers questions about whole
 * subtrees. Paths are standardised and sorted first, then a folder lookup is built from them, and
 * from that come the upward counts, the child lists and finally the shape digests. The sorted
 * order also lets a folder's descendants be found as one contiguous range by binary search. Two
 * further helpers remove repeated file records and add cache lookup results to the telemetry.
 */
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"

#include "DuplicateEngine/DuplicateFolderShapeDigest.h"
#include "Support/Paths.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace kelvane::duplicateengine {

namespace {

// Paths already in standard form are moved through, which spares the conversion for them.
std::string standardized(std::string path) {
    return isStandardizedAbsolutePath(path) ? std::move(path) : standardizedFilePath(path);
}

/// Standardised, in byte order, each path once.
std::vector<std::string> normalizedPaths(std::vector<std::string> paths) {
    for (std::string& path : paths)
        path = standardized(std::move(path));
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// Sorts the records by standardised path and fills filePaths in step, so that filePaths[i] belongs
// to records[i]. The paths inside the records are not rewritten, and records with the same path
// are all kept.
void sortRecordsByStandardizedPath(std::vector<DuplicateFileRecord>& records,
                                   std::vector<std::string>& filePaths) {
    std::vector<std::string> paths;
    paths.reserve(records.size());
    for (const DuplicateFileRecord& record : records)
        paths.push_back(standardized(record.path));
    // Positions are sorted instead of records, so each path is standardised once and not in every
    // comparison. The stable sort keeps records with equal paths in their input order.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t lhs, std::size_t rhs) { return paths[lhs] < paths[rhs]; });
    std::vector<DuplicateFileRecord> sorted;
    sorted.reserve(records.size());
    filePaths.clear();
    filePaths.reserve(records.size());
    for (const std::size_t position : order) {
        sorted.push_back(std::move(records[position]));
        filePaths.push_back(std::move(paths[position]));
    }
    records = std::move(sorted);
}

/// The tree's folders and how its entries hang from them.
class FolderTree {
public:
    FolderTree(const std::string& root, const std::vector<std::string>& folders)
        : root_(root), folders_(folders.begin(), folders.end()) {}

    /// The folder in the tree that directly holds `path`, if any.
    const std::string* holder(std::string_view path) const {
        // A path that is its own parent is the top of the file system and has no holder.
        const std::string_view parent = parentPath(path);
        if (parent == path)
            return nullptr;
        const auto found = folders_.find(parent);
        return found == folders_.end() ? nullptr : &*found;
    }

    /// Adds `amount` to every folder of the tree from `start` up to the root; stops early at a
    /// folder outside the root.
    void addUpwards(std::string_view start, std::int64_t amount,
                    StringKeyedMap<std::int64_t>& counts) const {
        // The count is added before the stop test, so the root itself is included. Starting at
        // /r/a/b with root /r and amount 1, the folders /r/a/b, /r/a and /r each gain 1. A folder
        // on the way that is not listed is skipped, but the climb goes on.
        std::string_view current = start;
        while (true) {
            if (const auto found = folders_.find(current); found != folders_.end())
                counts[*found] += amount;
            const std::string_view parent = parentPath(current);
            if (current == root_ || !isPathInside(root_, current) || parent == current)
                return;
            current = parent;
        }
    }

private:
    // This is a reference to the snapshot's root path, so the snapshot must stay in place for as
    // long as the tree is used.
    const std::string& root_;
    std::unordered_set<std::string, TransparentStringHash, std::equal_to<>> folders_;
};

// Links each entry to its direct parent only; an entry whose parent is not a listed folder appears
// in no list. The lists inherit the snapshot's sorted order, so the snapshot has to be normalised
// beforehand.
FolderChildLists childLists(const DuplicateFolderTreeSnapshot& snapshot, const FolderTree& tree) {
    FolderChildLists children;
    for (const std::string& folder : snapshot.folderPaths)
        if (folder != snapshot.rootPath)
            if (const std::string* holder = tree.holder(folder))
                children.folders[*holder].push_back(folder);
    for (const std::string& package : snapshot.packageBoundaryPaths)
        if (const std::string* holder = tree.holder(package))
            children.packageBoundaries[*holder].push_back(package);
    for (const DuplicateFileRecord& record : snapshot.fileRecords)
        if (const std::string* holder = tree.holder(standardized(record.path)))
            children.files[*holder].push_back(record);
    return children;
}

StringKeyedMap<std::int64_t> structuralUnprovenCounts(const DuplicateFolderTreeSnapshot& snapshot,
                                                      const FolderTree& tree) {
    StringKeyedMap<std::int64_t> counts;
    for (const std::string& unproven : snapshot.unprovenDescendantPaths) {
        // Counting starts at the parent, since the unproven path is an entry inside that folder.
        // An unproven /r/a/x therefore marks /r/a and /r, but not its sibling /r/b.
        const std::string_view parent = parentPath(unproven);
        if (parent != unproven)
            tree.addUpwards(parent, 1, counts);
    }
    return counts;
}

// Here counting starts at the folder itself, because the snapshot's key already names the folder
// the count belongs to. Counts of zero or less add nothing.
StringKeyedMap<std::int64_t> excludedMetadataCounts(const DuplicateFolderTreeSnapshot& snapshot,
                                                    const FolderTree& tree) {
    StringKeyedMap<std::int64_t> counts;
    for (const auto& [folder, count] : snapshot.excludedMetadataCountByFolder)
        if (count > 0)
            tree.addUpwards(standardized(folder), count, counts);
    return counts;
}

std::string afterLastByteOf(std::string prefix) {
    // The byte after "/" ends the range of every text that begins with the prefix.
    prefix.back() = static_cast<char>('/' + 1);
    return prefix;
}

} // namespace

DuplicateFolderSubtreeIndex
buildSubtreeIndex(DuplicateFolderTreeSnapshot snapshot,
                  const DuplicateFolderScanConfiguration& configuration) {
    DuplicateFolderSubtreeIndex index;
    snapshot.rootPath = standardized(std::move(snapshot.rootPath));
    // The root is added before normalising, so it is in the folder list exactly once whether or
    // not the walk reported it.
    snapshot.folderPaths.push_back(snapshot.rootPath);
    snapshot.folderPaths = normalizedPaths(std::move(snapshot.folderPaths));
    sortRecordsByStandardizedPath(snapshot.fileRecords, index.filePaths);
    snapshot.packageBoundaryPaths = normalizedPaths(std::move(snapshot.packageBoundaryPaths));
    snapshot.unprovenDescendantPaths = normalizedPaths(std::move(snapshot.unprovenDescendantPaths));

    const FolderTree tree(snapshot.rootPath, snapshot.folderPaths);
    index.structuralUnprovenCountsByFolder = structuralUnprovenCounts(snapshot, tree);
    index.excludedMetadataCountsByFolder = excludedMetadataCounts(snapshot, tree);
    const FolderChildLists children = childLists(snapshot, tree);
    // Asking for the root works through everything linked below it, and later calls mostly find
    // their answer in the memos. Each folder is still asked for, so one whose parent is not listed
    // gets its digest too.
    for (const std::string& folder : snapshot.folderPaths)
        shapeDigest(folder, index.shapeDigestsByFolder, index.descendantFileCountsByFolder,
                    children, configuration);
    // The move comes last because the tree refers to the snapshot's root path and the steps above
    // read its lists.
    index.snapshot = std::move(snapshot);
    return index;
}

// Returns a half-open index range and needs the paths in ascending byte order. For /a in the list
// /a, /a-b, /a/x, /a/y, /a0, the search runs from "/a/" up to "/a0" and gives 2 to 4, which is
// /a/x and /a/y. The slash at the end keeps out /a-b, which merely starts with the same letters. A
// folder without descendants gives two equal indices.
PathIndexRange descendantPathRange(const std::vector<std::string>& sortedPaths,
                                   std::string_view folder) {
    std::string prefix = standardizedFilePath(folder);
    if (prefix.back() != '/')
        prefix += '/';
    const auto lower = std::lower_bound(sortedPaths.begin(), sortedPaths.end(), prefix);
    const auto upper = std::lower_bound(lower, sortedPaths.end(), afterLastByteOf(prefix));
    // Below "/" the prefix is the root itself, which is not its own descendant.
    const auto first = lower != upper && *lower == prefix ? lower + 1 : lower;
    return {static_cast<std::size_t>(first - sortedPaths.begin()),
            static_cast<std::size_t>(upper - sortedPaths.begin())};
}

// The stable sort puts records with equal paths side by side in input order, so the first one
// given is the one kept. Paths are compared as stored, without standardising, so two spellings of
// one path both remain.
std::vector<DuplicateFileRecord> uniqueFileRecordsByPath(std::vector<DuplicateFileRecord> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
                         return lhs.path < rhs.path;
                     });
    records.erase(std::unique(records.begin(), records.end(),
                              [](const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
                                  return lhs.path == rhs.path;
                              }),
                  records.end());
    return records;
}

// Adds to the running totals and does not replace them, so it can be called once per lookup batch.
// Stale entries are counted by key: one key with three reasons counts as 1.
void recordCacheLookup(
    const std::vector<duplicateindex::DuplicateHashCacheKey>& misses,
    const std::unordered_map<duplicateindex::DuplicateHashCacheKey,
                             std::vector<duplicateindex::DuplicateStaleReason>>& stales,
    DuplicateHashScope scope, DuplicateCacheTelemetry& telemetry) {
    const auto missCount = static_cast<std::int64_t>(misses.size());
    const auto staleCount = static_cast<std::int64_t>(stales.size());
    if (scope == DuplicateHashScope::partial) {
        telemetry.partialMisses += missCount;
        telemetry.partialStales += staleCount;
    } else {
        telemetry.fullMisses += missCount;
        telemetry.fullStales += staleCount;
    }
}

} // namespace kelvane::duplicateengine
