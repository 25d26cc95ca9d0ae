/*
 * Turns a flat list of directory nodes into sorted footprint rows by working over one table of
 * bytes per path. The first pass fills the table, the second adds each directory's bytes to the
 * total of its parent, and the third emits the rows, taking the direct bytes as a directory's own
 * size less that total. The root's size has to be settled before the rows are made.
 */
#include "ReportsEngine/DirectoryPreparedSnapshotBuilder.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "Support/Hashing.h"
#include "Support/Paths.h"

#include <algorithm>
#include <unordered_map>

namespace kelvane::DirectoryPreparedSnapshotBuilder {

namespace {

// `path` must be the root or lie inside it, since only the lengths are compared. Below "/a",
// "/a/b/c" leaves "/b/c" and gives 2; under "/" the path is kept whole because its first slash is
// already a separator, so "/b" gives 1.
std::int64_t depthBelow(std::string_view root, std::string_view path) {
    if (path.size() == root.size())
        return 0;
    const std::string_view below = root == "/" ? path : path.substr(root.size());
    return std::count(below.begin(), below.end(), '/');
}

} // namespace

std::vector<SnapshotFootprintEntry>
buildFootprint(std::string_view rootPath, const std::vector<FileNode>& nodes,
               std::int64_t directFilesDepthLimit, bool directFilesAtAllDepths,
               std::int64_t expectedRootBytes, bool ignoresExpectedRootBytes) {
    const std::string root = footprint::standardizedPath(rootPath);
    StringKeyedMap<std::int64_t> bytesByPath;
    bytesByPath.reserve(std::max<std::size_t>(nodes.size(), 1));
    for (const FileNode& node : nodes) {
        if (node.kind != FileNodeKind::directory)
            continue;
        std::string path = footprint::standardizedPath(node.path);
        if (isPathInside(root, path))
            bytesByPath.insert_or_assign(std::move(path),
                                         std::max<std::int64_t>(node.sizeInBytes, 0));
    }
    std::int64_t& rootBytes = bytesByPath.try_emplace(root, 0).first->second;
    if (!ignoresExpectedRootBytes && expectedRootBytes >= 1)
        rootBytes = std::max(rootBytes, expectedRootBytes);

    // Keys point into `bytesByPath`, whose nodes stay where they are.
    std::unordered_map<std::string_view, std::int64_t> childTotals;
    childTotals.reserve(bytesByPath.size());
    for (const auto& [path, bytes] : bytesByPath) {
        if (path == root)
            continue;
        // Only the immediate parent is credited. When it is not in the table, the bytes stay in
        // the direct share of the nearest listed ancestor.
        const auto parent = bytesByPath.find(parentPath(path));
        if (parent != bytesByPath.end())
            childTotals[parent->first] += bytes;
    }

    std::vector<SnapshotFootprintEntry> rows;
    rows.reserve(2 * bytesByPath.size());
    for (const auto& [path, storedBytes] : bytesByPath) {
        const std::int64_t bytes = std::max<std::int64_t>(storedBytes, 0);
        if (bytes < 1 && path != root)
            continue;
        rows.push_back({path, bytes, SnapshotFootprintEntryKind::directory});
        const bool getsDirectFiles =
            directFilesAtAllDepths ||
            (directFilesDepthLimit >= 0 && depthBelow(root, path) < directFilesDepthLimit);
        if (!getsDirectFiles)
            continue;
        const auto children = childTotals.find(path);
        const std::int64_t direct =
            bytes -
            (children == childTotals.end() ? 0 : std::max<std::int64_t>(children->second, 0));
        // A directory of 100 bytes with children of 30 and 50 gets 20 here; children that sum to
        // 100 or more give no row.
        if (direct >= 1)
            rows.push_back({PreparedSnapshotBuilder::directFilesPath(path), direct,
                            SnapshotFootprintEntryKind::directFiles});
    }
    std::sort(rows.begin(), rows.end(), footprint::precedesInRowOrder);
    return rows;
}

} // namespace kelvane::DirectoryPreparedSnapshotBuilder
