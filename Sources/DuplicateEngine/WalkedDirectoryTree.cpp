#include "DuplicateEngine/WalkedDirectoryTree.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/StableSort.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

bool pathPrecedes(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    return compareDuplicatePaths(lhs.path, rhs.path) < 0;
}

} // namespace

WalkedDirectoryTree::WalkedDirectoryTree(std::string rootPath) {
    nodes_.push_back(Node{std::move(rootPath), 0, 0, {}});
}

WalkedDirectoryTree::Directory WalkedDirectoryTree::addSubdirectory(Directory parent,
                                                                    std::string path) {
    const auto added = static_cast<Directory>(nodes_.size());
    nodes_.push_back(Node{std::move(path), 0, 0, {}});
    nodes_[parent].subdirectories.push_back(added);
    return added;
}

void WalkedDirectoryTree::setFiles(Directory directory, std::size_t first, std::size_t end) {
    nodes_[directory].firstFile = static_cast<std::uint32_t>(first);
    nodes_[directory].fileEnd = static_cast<std::uint32_t>(end);
}

void WalkedDirectoryTree::sortByPath(std::vector<DuplicateFileRecord>& records) const {
    permuteInPlace(records, pathOrder(records));
    if (!isSortedInParts(records, pathPrecedes))
        duplicateengine::sortByPath(records);
}

/// Byte order of the two paths, a directory's taken with a "/" after it: every path below a
/// directory then falls where the directory does among its siblings. Siblings never share a name.
bool WalkedDirectoryTree::treePrecedes(const TreeEntry& lhs, const TreeEntry& rhs) {
    const std::size_t common = std::min(lhs.path.size(), rhs.path.size());
    if (const int order = std::memcmp(lhs.path.data(), rhs.path.data(), common); order != 0)
        return order < 0;
    if (lhs.path.size() == rhs.path.size())
        return false;
    if (lhs.path.size() < rhs.path.size())
        return !lhs.isDirectory || '/' < static_cast<unsigned char>(rhs.path[common]);
    return rhs.isDirectory && static_cast<unsigned char>(lhs.path[common]) < '/';
}

std::vector<std::uint32_t>
WalkedDirectoryTree::pathOrder(const std::vector<DuplicateFileRecord>& records) const {
    std::vector<std::size_t> starts(nodes_.size() + 1, 0);
    for (std::size_t directory = 0; directory < nodes_.size(); ++directory) {
        const Node& node = nodes_[directory];
        starts[directory + 1] =
            starts[directory] + node.fileEnd - node.firstFile + node.subdirectories.size();
    }
    std::vector<TreeEntry> entries(starts.back());
    const auto sortDirectory = [&](Directory directory) {
        sortEntries(directory, records, entries.data() + starts[directory]);
    };
    if (entries.size() < smallestParallelSort) {
        for (std::size_t directory = 0; directory < nodes_.size(); ++directory)
            sortDirectory(static_cast<Directory>(directory));
    } else {
        // The largest directories are taken first, so that no core is left with one at the end.
        const std::vector<Directory> largestFirst = directoriesLargestFirst(starts);
        duplicateindex::forEachTask(largestFirst.size(),
                                    [&](std::size_t task) { sortDirectory(largestFirst[task]); });
    }
    return filesInTreeOrder(entries, starts, records.size());
}

std::vector<WalkedDirectoryTree::Directory>
WalkedDirectoryTree::directoriesLargestFirst(const std::vector<std::size_t>& starts) const {
    std::vector<Directory> directories(nodes_.size());
    std::iota(directories.begin(), directories.end(), Directory{0});
    std::sort(directories.begin(), directories.end(), [&](Directory lhs, Directory rhs) {
        return starts[lhs + 1] - starts[lhs] > starts[rhs + 1] - starts[rhs];
    });
    return directories;
}

void WalkedDirectoryTree::sortEntries(Directory directory,
                                      const std::vector<DuplicateFileRecord>& records,
                                      TreeEntry* entries) const {
    const Node& node = nodes_[directory];
    TreeEntry* end = entries;
    for (std::uint32_t file = node.firstFile; file < node.fileEnd; ++file)
        *end++ = {records[file].path.view(), 0, false, file};
    for (const Directory subdirectory : node.subdirectories)
        *end++ = {nodes_[subdirectory].path, 0, true, subdirectory};
    // The bytes every entry begins with (the directory's own path and more) order none of them:
    // the entries are compared past them, by their next bytes as one integer first.
    const std::size_t common = commonPrefixSize(entries, end);
    for (TreeEntry* entry = entries; entry != end; ++entry) {
        entry->path.remove_prefix(common);
        entry->head = headOf(*entry);
    }
    std::sort(entries, end, [](const TreeEntry& lhs, const TreeEntry& rhs) {
        return lhs.head != rhs.head ? lhs.head < rhs.head : treePrecedes(lhs, rhs);
    });
}

std::size_t WalkedDirectoryTree::commonPrefixSize(const TreeEntry* entries, const TreeEntry* end) {
    if (entries == end)
        return 0;
    std::string_view common = entries->path;
    for (const TreeEntry* entry = entries + 1; entry != end && !common.empty(); ++entry) {
        const std::size_t size = std::min(common.size(), entry->path.size());
        const auto mismatch =
            std::mismatch(common.begin(), common.begin() + size, entry->path.begin());
        common = common.substr(0, static_cast<std::size_t>(mismatch.first - common.begin()));
    }
    return common.size();
}

std::uint64_t WalkedDirectoryTree::headOf(const TreeEntry& entry) {
    // File names hold no NUL byte, so the zeros after a short path order it before every path
    // it begins, as its end does; a directory's path counts with its "/".
    std::uint64_t head = 0;
    std::size_t byte = 0;
    for (; byte < sizeof head && byte < entry.path.size(); ++byte)
        head = head << 8 | static_cast<unsigned char>(entry.path[byte]);
    if (entry.isDirectory && byte < sizeof head) {
        head = head << 8 | static_cast<unsigned char>('/');
        ++byte;
    }
    return byte == 0 ? 0 : head << (8 * (sizeof head - byte));
}

std::vector<std::uint32_t>
WalkedDirectoryTree::filesInTreeOrder(const std::vector<TreeEntry>& entries,
                                      const std::vector<std::size_t>& starts,
                                      std::size_t fileCount) {
    std::vector<std::uint32_t> order;
    order.reserve(fileCount);
    // The entries each open directory has left to visit, the innermost last.
    std::vector<std::pair<std::size_t, std::size_t>> open{{starts[root], starts[root + 1]}};
    while (!open.empty()) {
        auto& [next, end] = open.back();
        if (next == end) {
            open.pop_back();
            continue;
        }
        const TreeEntry& entry = entries[next++];
        if (entry.isDirectory)
            open.emplace_back(starts[entry.index], starts[entry.index + 1]);
        else
            order.push_back(entry.index);
    }
    return order;
}

} // namespace kelvane::duplicateengine
