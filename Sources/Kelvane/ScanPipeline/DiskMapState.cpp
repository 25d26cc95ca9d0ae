#include "Kelvane/ScanPipeline/DiskMapState.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

#include <algorithm>

namespace kelvane {
namespace {

// The name without a suffix counts as the first, so numbering begins at 2.
constexpr std::int64_t firstResidualSuffix = 2;
// Starting capacities that spare early reallocations, not limits: both stacks grow past them.
constexpr std::size_t indexStackCapacity = 12;
constexpr std::size_t countStackCapacity = 256;

// Feeds the log line of normalizedDiskMapTree and nothing else. The residual is worked out from
// the root's own size, so a root of 100 whose children add up to 80 gets none when 100 is
// expected.
std::int64_t childrenTotal(const DiskMapNode& node) {
    std::int64_t total = 0;
    for (const DiskMapNode& child : node.children)
        total += std::max<std::int64_t>(child.sizeInBytes, 0);
    return total;
}

// The set holds views into the paths of the root's children, so it must be done with before the
// child list changes. It is: the caller appends the finished node only after this returns.
DiskMapNode residualNode(const DiskMapNode& root, std::int64_t missingBytes) {
    std::unordered_set<std::string_view> childPaths;
    childPaths.reserve(root.children.size());
    for (const DiskMapNode& child : root.children)
        childPaths.insert(child.path);
    return DiskMapNode(residualChildPath(root.path, childPaths), std::string(residualNodeName),
                       missingBytes, FileNodeKind::other, std::nullopt, {}, true, true);
}

std::string displayNameOfRoot(const std::string& rootPath) {
    const std::string_view component = lastPathComponent(rootPath);
    return component.empty() ? rootPath : std::string(component);
}

// The size test must come first, because std::equal reads as many elements of `of` as `prefix`
// has. Equal positions count as a prefix too, which keeps an entry from becoming its own parent.
// For example, {0, 2} begins {0, 2, 5} but not {0, 3}.
bool isPrefix(const DiskMapPathIndex::Positions& prefix, const DiskMapPathIndex::Positions& of) {
    return prefix.size() <= of.size() && std::equal(prefix.begin(), prefix.end(), of.begin());
}

// Placing an entry below itself would make its chain of parents a loop. An entry on the chain of
// `parent` has positions that begin those of `parent`; the converse may rarely hold for another
// entry at the same place, and that entry then merely stays where it was.
bool wouldEncloseItself(const DiskMapPathIndex& index, std::int64_t entry, std::int64_t parent) {
    if (parent == DiskMapPathIndex::noParent)
        return false;
    // Both lookups are dereferenced unchecked, so `entry` and `parent` must be ids that this index
    // handed out.
    const auto entryPositions = index.find(index.pathOf(static_cast<std::size_t>(entry)));
    const auto parentPositions = index.find(index.pathOf(static_cast<std::size_t>(parent)));
    return isPrefix(*entryPositions, *parentPositions);
}

// Adds the path or, when the index already holds it, moves its entry to the new place unless that
// would close a loop. A path met at position 1 and again at position 4 of the same parent ends up
// at 4. Either way the answer is the id of the path's one entry, so the caller can hang children
// below it.
std::int64_t enter(std::string_view path, std::int64_t parent, std::int64_t position,
                   DiskMapPathIndex& index) {
    if (const auto inserted = index.insert(path, parent, position))
        return *inserted;
    const std::int64_t existing = *index.idOf(path);
    if (!wouldEncloseItself(index, existing, parent))
        index.place(existing, parent, position);
    return existing;
}

} // namespace

bool isLargerOrNamedBefore(const DiskMapNode& lhs, const DiskMapNode& rhs) {
    if (lhs.sizeInBytes != rhs.sizeInBytes)
        return lhs.sizeInBytes > rhs.sizeInBytes;
    return unicode::caseInsensitiveCompare(lhs.name, rhs.name) < 0;
}

DiskMapNode normalizedDiskMapTree(DiskMapNode tree, std::int64_t expectedTotal,
                                  const LogSink& sink) {
    const std::int64_t expected = std::max<std::int64_t>(expectedTotal, 0);
    logLine("DiskMap",
            fmt::format("normalizedDiskMapTree treeSizeInBytes={} expectedTotalBytes={} "
                        "childrenTotal={} childrenCount={}",
                        tree.sizeInBytes, expected, childrenTotal(tree), tree.children.size()),
            sink);
    // A negative expected total was clamped to 0 above, so it never adds a residual to a tree of
    // size 0 or more.
    if (tree.sizeInBytes >= expected) {
        logLine("DiskMap", "normalizedDiskMapTree NO residual needed (tree \u2265 expected)", sink);
        return tree;
    }
    const std::int64_t missing = expected - tree.sizeInBytes;
    // With an expected total below 1 this point is reached only by a tree of negative size;
    // `expected` is then 0, and the 1.0 avoids dividing by it.
    const double divisor = expectedTotal >= 1 ? static_cast<double>(expected) : 1.0;
    logLine("DiskMap",
            fmt::format("normalizedDiskMapTree ADDING residual 'Other' missingBytes={} ({:.1f}%)",
                        missing, static_cast<double>(missing) / divisor * 100.0),
            sink);
    // A root of 70 with children of 50 and 20 and an expected total of 100 gets a residual of 30.
    // Sorting gives 50, 30, 20, so the child that was at position 1 is now at 2, and an index made
    // earlier no longer fits.
    tree.children.push_back(residualNode(tree, missing));
    std::stable_sort(tree.children.begin(), tree.children.end(), isLargerOrNamedBefore);
    tree.sizeInBytes = expected;
    return tree;
}

std::string residualChildPath(std::string_view parentPath,
                              const std::unordered_set<std::string_view>& existingChildPaths) {
    const std::string parent = standardizedFilePath(parentPath);
    std::string candidate = syntheticChildPath(std::nullopt, residualFileName, parent);
    // Candidates are compared as plain text with the existing paths. With the unnumbered name and
    // "-2" taken, the answer ends in "-3"; the set is finite, so a free name is always found.
    for (std::int64_t suffix = firstResidualSuffix; existingChildPaths.contains(candidate);
         ++suffix)
        candidate = syntheticChildPath(suffix, residualFileName, parent);
    return candidate;
}

std::string syntheticChildPath(std::optional<std::int64_t> index, std::string_view baseName,
                               std::string_view parentPath) {
    const std::string name = index ? fmt::format("{}-{}", baseName, *index) : std::string(baseName);
    // Only the exact path "/" is special, so other parents are expected without a trailing slash:
    // "/a" with "b" and index 2 gives "/a/b-2", and "/" gives "/b-2".
    if (parentPath == "/")
        return "/" + name;
    return std::string(parentPath) + "/" + name;
}

DiskMapNode placeholderDiskMapRoot(const ScanSession& session) {
    return DiskMapNode(session.rootPath, displayNameOfRoot(session.rootPath),
                       std::max<std::int64_t>(session.stats.discoveredBytes, 0),
                       FileNodeKind::directory, session.finishedAt, {}, true, true);
}

FileNode summaryFileNode(const ScanSession& session) {
    FileNode node;
    node.id = UUID::random();
    node.path = session.rootPath;
    node.name = std::string(summaryNamePrefix) + displayNameOfRoot(session.rootPath);
    node.sizeInBytes = session.stats.discoveredBytes;
    node.kind = FileNodeKind::directory;
    node.modifiedAt = session.finishedAt;
    node.flags.isAccessible = true;
    node.flags.isPackage = false;
    return node;
}

std::vector<FileNode> choosePreviewNodes(const ScanSession& session,
                                         std::vector<FileNode> candidates,
                                         const std::vector<FileNode>& topFound) {
    if (!candidates.empty())
        return candidates;
    if (topFound.empty())
        return {summaryFileNode(session)};
    // Of 300 top-found nodes the first 120 come back in their given order; of 5, all five.
    const std::size_t count = std::min(topFound.size(), previewTopFoundLimit);
    return {topFound.begin(), topFound.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::int64_t indexDiskMapSubtree(const DiskMapNode& node, std::int64_t parentEntry,
                                 std::int64_t position, DiskMapPathIndex& index) {
    // A frame remembers which child comes next, so the stack grows with the depth of the tree and
    // not with the width of its folders.
    struct Frame {
        const DiskMapNode* node;
        std::int64_t entry;
        std::size_t nextChild;
    };
    const std::int64_t top = enter(node.path, parentEntry, position, index);
    std::vector<Frame> stack;
    stack.reserve(indexStackCapacity);
    stack.push_back({&node, top, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextChild == frame.node->children.size()) {
            stack.pop_back();
            continue;
        }
        // Advanced before the child is pushed, so that the walk goes on with the next sibling when
        // it returns to this frame.
        const std::size_t childPosition = frame.nextChild++;
        const DiskMapNode& child = frame.node->children[childPosition];
        const std::int64_t entry =
            enter(child.path, frame.entry, static_cast<std::int64_t>(childPosition), index);
        // The push may move the stack's storage, so `frame` must not be used after it. `child`
        // stays valid because it refers into the tree.
        stack.push_back({&child, entry, 0});
    }
    return top;
}

DiskMapPathIndex rebuildDiskMapIndex(const DiskMapNode& tree) {
    DiskMapPathIndex index;
    indexDiskMapSubtree(tree, DiskMapPathIndex::noParent, 0, index);
    return index;
}

DiskMapPathIndex indexOfNormalizedTree(const DiskMapNode& normalized, DiskMapPathIndex index) {
    const auto root = index.idOf(normalized.path);
    // Without an entry for the root there is nothing to hang the children below, so the whole tree
    // is walked instead.
    if (!root)
        return rebuildDiskMapIndex(normalized);
    // Entries are placed relative to their parent, so moving a child from position 1 to 2 carries
    // everything below it along, and deeper nodes need no visit.
    for (std::size_t position = 0; position < normalized.children.size(); ++position)
        enter(normalized.children[position].path, *root, static_cast<std::int64_t>(position),
              index);
    return index;
}

std::size_t countDiskMapNodes(const DiskMapNode& tree) {
    std::vector<const DiskMapNode*> stack;
    stack.reserve(countStackCapacity);
    stack.push_back(&tree);
    std::size_t count = 0;
    while (!stack.empty()) {
        const DiskMapNode* node = stack.back();
        stack.pop_back();
        ++count;
        // All the children go on the stack at once; the order of the visit does not matter for a
        // count.
        for (const DiskMapNode& child : node->children)
            stack.push_back(&child);
    }
    return count;
}

} // namespace kelvane
