#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::duplicateengine {

/// The shape of a metadata walk: which directory each run of the walk's records came from and
/// which subdirectories it entered. Sorting the records by path through it compares only the
/// entries of one directory with each other, a short and local sort each, instead of every file
/// with files all over the tree: with ASCII paths, ordering each directory's files by name and
/// its subdirectories by name and "/" gives exactly the byte order of the whole paths.
class WalkedDirectoryTree {
public:
    using Directory = std::uint32_t;

    /// The tree of the walk of `rootPath`, the root its first directory.
    explicit WalkedDirectoryTree(std::string rootPath);

    static constexpr Directory root = 0;

    /// Notes that the walk will enter `path`, a subdirectory of `parent`.
    Directory addSubdirectory(Directory parent, std::string path);
    /// Notes that the records of `directory`'s files are those from `first` up to `end`.
    void setFiles(Directory directory, std::size_t first, std::size_t end);

    /// Sorts the walk's records in the order of compareDuplicatePaths; paths outside ASCII that
    /// the tree's order does not settle are sorted in full.
    void sortByPath(std::vector<DuplicateFileRecord>& records) const;
    /// The positions of the records in path order: each directory's entries are sorted on their
    /// own, on several cores, and then visited depth first. Directory d's entries, once sorted,
    /// are entries[starts[d]] up to entries[starts[d + 1]].
    std::vector<std::uint32_t> pathOrder(const std::vector<DuplicateFileRecord>& records) const;

private:
    /// A file or a subdirectory of one directory, by its whole path. Entries are ordered by the
    /// bytes of their paths, a directory's taken with a "/" after it: every path below a directory
    /// then falls where the directory does among its siblings, which never share a name.
    struct TreeEntry {
        std::string_view path;
        /// Eight of those bytes, the first most significant, compared as one integer.
        std::uint64_t word = 0;
        bool isDirectory = false;
        std::uint32_t index = 0;
    };

    struct Node {
        std::string path;
        std::uint32_t firstFile = 0;
        std::uint32_t fileEnd = 0;
        std::vector<Directory> subdirectories;
    };

    static std::size_t commonPrefixSize(const TreeEntry* entries, const TreeEntry* end);
    /// Sorts the entries by their bytes from `offset` on, eight at a time: those whose eight
    /// agree are sorted by the next eight.
    static void sortByWords(TreeEntry* entries, TreeEntry* end, std::size_t offset);
    /// The eight bytes of `entry` from `offset` on, zeros past its end.
    static std::uint64_t wordAt(const TreeEntry& entry, std::size_t offset);

    /// Below this many entries in all, the directories are sorted on this thread alone.
    static constexpr std::size_t smallestParallelSort = 4096;

    std::vector<Directory> directoriesLargestFirst(const std::vector<std::size_t>& starts) const;
    /// Writes `directory`'s files and subdirectories, sorted, from `entries` on.
    void sortEntries(Directory directory, const std::vector<DuplicateFileRecord>& records,
                     TreeEntry* entries) const;
    static std::vector<std::uint32_t> filesInTreeOrder(const std::vector<TreeEntry>& entries,
                                                       const std::vector<std::size_t>& starts,
                                                       std::size_t fileCount);

    std::vector<Node> nodes_;
};

} // namespace kelvane::duplicateengine
