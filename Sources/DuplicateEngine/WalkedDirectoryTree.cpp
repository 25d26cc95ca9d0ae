/*
 * Puts the records of a directory walk into path order through many small sorts. addSubdirectory
 * and setFiles first describe the walk; sortByPath then takes an order of positions from
 * pathOrder, moves the records into it and sorts in full if the result is not in order. pathOrder
 * gives each directory a slice of one flat array, has sortEntries fill and sort each slice, and
 * filesInTreeOrder walks the slices from the root down. The entries borrow their text from the
 * records and nodes, so neither may change until the order is returned.
 */
#include "DuplicateEngine/WalkedDirectoryTree.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/StableSort.h"

#include <algorithm>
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
    // The parent is looked up again after the push: growing nodes_ may move the nodes, so a
    // reference to it kept across the push would dangle.
    const auto added = static_cast<Directory>(nodes_.size());
    nodes_.push_back(Node{std::move(path), 0, 0, {}});
    nodes_[parent].subdirectories.push_back(added);
    return added;
}

// The run is half open: 10 and 13 stand for records 10, 11 and 12, and a directory without a call
// keeps the empty run 0 to 0. Both positions must fit in 32 bits. Together the runs must cover
// each record once, since a record in no run is missing from the order.
void WalkedDirectoryTree::setFiles(Directory directory, std::size_t first, std::size_t end) {
    nodes_[directory].firstFile = static_cast<std::uint32_t>(first);
    nodes_[directory].fileEnd = static_cast<std::uint32_t>(end);
}

void WalkedDirectoryTree::sortByPath(std::vector<DuplicateFileRecord>& records) const {
    const std::vector<std::uint32_t> order = pathOrder(records);
    // The order holds positions, not views of the paths, so moving records out does not disturb
    // it. A position given twice would take a record already moved from.
    records = gatheredInParts<DuplicateFileRecord>(
        order, [&](std::uint32_t position) { return std::move(records[position]); });
    // The qualified name reaches the free function; a plain sortByPath would find this member
    // again.
    if (!isSortedInParts(records, pathPrecedes))
        duplicateengine::sortByPath(records);
}

std::vector<std::uint32_t>
WalkedDirectoryTree::pathOrder(const std::vector<DuplicateFileRecord>& records) const {
    // A running total: a root with two files and one subdirectory, itself with three files, gives
    // {0, 3, 6}. The slices do not overlap, so several threads can fill them without a lock.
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
    // The bytes every entry begins with (the directory's own path and more) order none of them.
    const std::size_t common = commonPrefixSize(entries, end);
    for (TreeEntry* entry = entries; entry != end; ++entry)
        entry->path.remove_prefix(common);
    // The slash still counts after the cut: a directory /r/a beside a file /r/a.txt is left as "/"
    // and ".txt", and the file comes first because "." is below "/".
    sortByWords(entries, end, 0);
}

void WalkedDirectoryTree::sortByWords(TreeEntry* entries, TreeEntry* end, std::size_t offset) {
    for (TreeEntry* entry = entries; entry != end; ++entry)
        entry->word = wordAt(*entry, offset);
    std::sort(entries, end,
              [](const TreeEntry& lhs, const TreeEntry& rhs) { return lhs.word < rhs.word; });
    // runEnd is found before the recursion, which overwrites the run's words. "holidays1" and
    // "holidays2" share their first word and are told apart at offset 8.
    for (TreeEntry* run = entries; run != end;) {
        TreeEntry* runEnd = run + 1;
        while (runEnd != end && runEnd->word == run->word)
            ++runEnd;
        // A word that ends in a zero byte holds the end of its entries' bytes: they are equal.
        if (runEnd - run > 1 && (run->word & 0xFF) != 0)
            sortByWords(run, runEnd, offset + sizeof run->word);
        run = runEnd;
    }
}

std::size_t WalkedDirectoryTree::commonPrefixSize(const TreeEntry* entries, const TreeEntry* end) {
    if (entries == end)
        return 0;
    std::string_view common = entries->path;
    for (const TreeEntry* entry = entries + 1; entry != end && !common.empty(); ++entry) {
        // The prefix soon shrinks to what all entries share (mostly the directory's path): the
        // rest begin with it, found by one memcmp each instead of a byte by byte walk.
        if (entry->path.starts_with(common))
            continue;
        // The shorter length keeps the walk inside both paths: "/r/ab" and "/r/c" leave "/r/".
        const std::size_t size = std::min(common.size(), entry->path.size());
        const auto mismatch =
            std::mismatch(common.begin(), common.begin() + size, entry->path.begin());
        common = common.substr(0, static_cast<std::size_t>(mismatch.first - common.begin()));
    }
    return common.size();
}

std::uint64_t WalkedDirectoryTree::wordAt(const TreeEntry& entry, std::size_t offset) {
    // File names hold no NUL byte, so the zeros past a path's end order it before every path it
    // begins, as its end does.
    const std::size_t size = entry.path.size() + (entry.isDirectory ? 1 : 0);
    std::uint64_t word = 0;
    for (std::size_t byte = offset; byte < offset + sizeof word; ++byte) {
        const unsigned char value = byte < entry.path.size()
                                        ? static_cast<unsigned char>(entry.path[byte])
                                        : (byte < size ? '/' : 0);
        // A directory "ab" gives 0x61622F0000000000 at offset 0 and zero at offset 8.
        word = word << 8 | value;
    }
    return word;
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
        // next moves on before emplace_back, which may move the stack and leave next and end
        // dangling. Once the subdirectory is popped, the visit resumes with the entry after it.
        const TreeEntry& entry = entries[next++];
        if (entry.isDirectory)
            open.emplace_back(starts[entry.index], starts[entry.index + 1]);
        else
            order.push_back(entry.index);
    }
    return order;
}

} // namespace kelvane::duplicateengine
