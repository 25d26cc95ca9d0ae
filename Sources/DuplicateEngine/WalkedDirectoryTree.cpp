#include "DuplicateEngine/WalkedDirectoryTree.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/StableSort.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kelvane::duplicateengine {

namespace {

/// A file or a subdirectory of one directory, by its whole path.
struct TreeEntry {
    std::string_view path;
    bool isDirectory = false;
    std::uint32_t index = 0;
};

/// Byte order of the two paths, a directory's taken with a "/" after it: every path below a
/// directory then falls where the directory does among its siblings. Siblings never share a name.
bool treePrecedes(const TreeEntry& lhs, const TreeEntry& rhs) {
    const std::size_t common = std::min(lhs.path.size(), rhs.path.size());
    if (const int order = std::memcmp(lhs.path.data(), rhs.path.data(), common); order != 0)
        return order < 0;
    if (lhs.path.size() == rhs.path.size())
        return false;
    if (lhs.path.size() < rhs.path.size())
        return !lhs.isDirectory || '/' < static_cast<unsigned char>(rhs.path[common]);
    return rhs.isDirectory && static_cast<unsigned char>(lhs.path[common]) < '/';
}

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
    std::vector<std::uint32_t> order;
    order.reserve(records.size());
    appendInPathOrder(root, records, order);
    permuteInPlace(records, order);
    if (!std::is_sorted(records.begin(), records.end(), pathPrecedes))
        duplicateengine::sortByPath(records);
}

void WalkedDirectoryTree::appendInPathOrder(Directory directory,
                                            const std::vector<DuplicateFileRecord>& records,
                                            std::vector<std::uint32_t>& order) const {
    const Node& node = nodes_[directory];
    std::vector<TreeEntry> entries;
    entries.reserve(node.fileEnd - node.firstFile + node.subdirectories.size());
    for (std::uint32_t file = node.firstFile; file < node.fileEnd; ++file)
        entries.push_back({records[file].path.view(), false, file});
    for (const Directory subdirectory : node.subdirectories)
        entries.push_back({nodes_[subdirectory].path, true, subdirectory});
    std::sort(entries.begin(), entries.end(), treePrecedes);
    for (const TreeEntry& entry : entries) {
        if (entry.isDirectory)
            appendInPathOrder(entry.index, records, order);
        else
            order.push_back(entry.index);
    }
}

} // namespace kelvane::duplicateengine
