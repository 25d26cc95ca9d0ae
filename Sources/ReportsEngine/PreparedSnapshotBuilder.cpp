/*
 * Adds up file sizes per folder and turns the sums into sorted footprint rows, in two ways. A
 * PreparedSnapshotBuilder takes nodes one at a time through ingest, without a depth limit, and
 * also sums the files lying directly in a folder. The buildFootprint functions use RollUp, which
 * stops at a given depth and keeps no such separate sums. In both, a file's bytes count for the
 * root and again for the ancestors below it, so rows overlap and their sizes must not be added
 * together.
 */
#include "ReportsEngine/PreparedSnapshotBuilder.h"

#include "IndexStore/MemoryFootprint.h"
#include "NodeStream/NodeStreamReader.h"
#include "ReportsEngine/FootprintPaths.h"
#include "Support/Paths.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Calls `body(prefix, isOwnPath)` for the first `limit` components of `path` below `root`,
/// outermost first, each prefix being the path of that ancestor (the last one may be `path`
/// itself). Both paths are standardised and `path` is inside `root`; a standardised path has no
/// empty component, so every prefix equals the joined components.
template <typename Body>
void forEachPrefixBelowRoot(std::string_view root, std::string_view path, std::int64_t limit,
                            Body&& body) {
    // `path` is inside `root`, so equal lengths mean it is the root itself, which has no component
    // below it.
    if (path.size() == root.size())
        return;
    // Skips the root and its separator. With root "/a" and path "/a/b/c.txt", start is 3: the body
    // gets "/a/b", then "/a/b/c.txt" as the own path, and start becomes 11, past the size of 10,
    // which ends the loop.
    std::size_t start = root == "/" ? 1 : root.size() + 1;
    for (std::int64_t count = 0; count < limit && start <= path.size(); ++count) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        body(path.substr(0, end), end == path.size());
        start = end + 1;
    }
}

// Looks the path up as a view and builds a string only for a new key, as most calls may repeat a
// folder already known.
void add(StringKeyedMap<std::int64_t>& totals, std::string_view path, std::int64_t bytes) {
    const auto found = totals.find(path);
    if (found != totals.end())
        found->second += bytes;
    else
        totals.emplace(std::string(path), bytes);
}

std::vector<SnapshotFootprintEntry>
sortedRowsOfOneByteOrMore(std::vector<SnapshotFootprintEntry> rows) {
    std::erase_if(rows, [](const SnapshotFootprintEntry& row) { return row.bytes < 1; });
    std::sort(rows.begin(), rows.end(), footprint::precedesInRowOrder);
    return rows;
}

/// The depth-limited roll-up shared by the in-memory and the file variant.
class RollUp {
public:
    // A depth below 1 counts as 1. The root's total is entered here and never removed, which lets
    // fold use the result of find without a check.
    RollUp(std::string_view rootPath, std::int64_t maxDepth)
        : root_(footprint::standardizedPath(rootPath)),
          maxDepth_(std::max<std::int64_t>(maxDepth, 1)) {
        totals_.emplace(root_, 0);
    }

    void fold(const FileNode& node) {
        // Directory nodes add nothing themselves: a folder's total comes from the nodes below it.
        if (node.kind == FileNodeKind::directory || node.sizeInBytes < 1)
            return;
        const std::string path = footprint::standardizedPath(node.path);
        if (!isPathInside(root_, path))
            return;
        totals_.find(root_)->second += node.sizeInBytes;
        bool addedBelowRoot = false;
        // The file's own path is a prefix like the others here. With root "/r" and depth 2, 10
        // bytes at "/r/a/b/c" go to "/r", "/r/a" and "/r/a/b"; a file at "/r/a" gets a total under
        // its own path.
        forEachPrefixBelowRoot(root_, path, maxDepth_, [&](std::string_view prefix, bool) {
            add(totals_, prefix, node.sizeInBytes);
            addedBelowRoot = true;
        });
        // A node whose path is the root itself adds to the root's total but is not counted here.
        if (addedBelowRoot)
            ++foldedNodes_;
    }

    void foldBatch(const std::vector<FileNode>& batch) {
        ++batches_;
        for (const FileNode& node : batch)
            fold(node);
    }

    std::size_t pathCount() const { return totals_.size(); }
    std::int64_t foldedNodes() const { return foldedNodes_; }
    std::int64_t batches() const { return batches_; }

    std::vector<SnapshotFootprintEntry> finish() const {
        return sortedRowsOfOneByteOrMore(makeDirectoryFootprintEntries(totals_));
    }

private:
    std::string root_;
    std::int64_t maxDepth_;
    // Bytes by standardised path; holds the root from construction on, even with a total of 0.
    StringKeyedMap<std::int64_t> totals_;
    std::int64_t foldedNodes_ = 0;
    std::int64_t batches_ = 0;
};

double fileSizeInMiB(const std::string& path) {
    struct stat info {};
    // The size is only logged, so a failed stat shows as -1.0MB and does not stop the build.
    if (::stat(path.c_str(), &info) != 0)
        return -1.0;
    return static_cast<double>(info.st_size) / 1048576.0;
}

} // namespace

PreparedSnapshotBuilder::PreparedSnapshotBuilder(std::string_view rootPath)
    : normalizedRoot_(footprint::standardizedPath(rootPath)) {
    // ingest relies on this entry when it adds to the root without checking that it was found.
    directoryBytesByPath_.emplace(normalizedRoot_, 0);
}

void PreparedSnapshotBuilder::ingest(const FileNode& node) {
    // An empty path would be standardised to "/" and so count as the root when that is "/".
    if (node.kind == FileNodeKind::directory || node.sizeInBytes < 1 || node.path.empty())
        return;
    const std::string path = footprint::standardizedPath(node.path);
    if (!isPathInside(normalizedRoot_, path))
        return;
    directoryBytesByPath_.find(normalizedRoot_)->second += node.sizeInBytes;
    // Ends as the deepest folder above the file, and stays the root for a file right below it.
    // With root "/r", 5 bytes at "/r/a/b.txt" add 5 to the folders "/r" and "/r/a", and 5 to the
    // direct files of "/r/a" only.
    std::string_view parent = normalizedRoot_;
    forEachPrefixBelowRoot(normalizedRoot_, path, INT64_MAX,
                           [&](std::string_view prefix, bool isOwnPath) {
                               if (isOwnPath)
                                   return;
                               add(directoryBytesByPath_, prefix, node.sizeInBytes);
                               parent = prefix;
                           });
    // `parent` may point into the local `path`; add copies it when the key is new, so the map does
    // not keep the view.
    add(directFileBytesByParentPath_, parent, node.sizeInBytes);
}

std::vector<SnapshotFootprintEntry> PreparedSnapshotBuilder::makeEntries() const {
    std::vector<SnapshotFootprintEntry> rows = makeDirectoryFootprintEntries(directoryBytesByPath_);
    rows.reserve(rows.size() + directFileBytesByParentPath_.size());
    for (const auto& [parent, bytes] : directFileBytesByParentPath_)
        rows.push_back({directFilesPath(parent), std::max<std::int64_t>(bytes, 0),
                        SnapshotFootprintEntryKind::directFiles});
    // Sorting comes after both kinds of rows are joined, so they are ordered as one list; sums of
    // 0, such as the root's before any file was taken, drop out.
    return sortedRowsOfOneByteOrMore(std::move(rows));
}

std::string PreparedSnapshotBuilder::directFilesPath(std::string_view directoryPath) {
    return joinedPath(footprint::standardizedPath(directoryPath), footprint::directFilesName);
}

std::optional<std::string> PreparedSnapshotBuilder::directFilesParentPath(std::string_view path) {
    const std::string standardized = footprint::standardizedPath(path);
    // The folder is a view into the local `standardized`, hence the copy into a string before
    // returning.
    if (const auto folder = footprint::directFilesFolder(standardized))
        return std::string(*folder);
    return std::nullopt;
}

std::vector<SnapshotFootprintEntry>
PreparedSnapshotBuilder::buildFootprint(const std::vector<FileNode>& nodes,
                                        std::string_view rootPath, std::int64_t maxDepth) {
    RollUp rollUp(rootPath, maxDepth);
    for (const FileNode& node : nodes)
        rollUp.fold(node);
    return rollUp.finish();
}

std::vector<SnapshotFootprintEntry>
PreparedSnapshotBuilder::buildFootprintFromFile(const std::string& nodesFilePath,
                                                std::string_view rootPath, std::int64_t maxDepth,
                                                const LogSink& logSink) {
    const auto start = Clock::now();
    logWithMemoryFootprint(fmt::format("[Snapshot] buildFootprintFromFile START fileSize={:.1f}MB",
                                       fileSizeInMiB(nodesFilePath)),
                           logSink);
    // Batches are folded as they arrive and then let go, so what grows with the file is the table
    // of totals, not a list of nodes. Folding is the same as in buildFootprint, so equal nodes
    // give equal rows.
    RollUp rollUp(rootPath, maxDepth);
    NodeStreamReader::readNodes(nodesFilePath, nodeFileBatchSize,
                                [&](std::vector<FileNode> batch) { rollUp.foldBatch(batch); });
    const auto streamed = Clock::now();
    logWithMemoryFootprint(fmt::format("[Snapshot] streaming DONE nodes={} batches={} duration={}",
                                       rollUp.foldedNodes(), rollUp.batches(),
                                       formatDuration(secondsSince(start))),
                           logSink);
    // The time logged as sort= starts at the end of streaming and so covers making the rows as
    // well as sorting them; total= starts before the first log line.
    std::vector<SnapshotFootprintEntry> rows = rollUp.finish();
    logWithMemoryFootprint(
        fmt::format("[Snapshot] buildFootprintFromFile DONE entries={} paths={} sort={} total={}",
                    rows.size(), rollUp.pathCount(), formatDuration(secondsSince(streamed)),
                    formatDuration(secondsSince(start))),
        logSink);
    return rows;
}

} // namespace kelvane
