#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"

#include <cstdint>
#include <string>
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

private:
    struct Node {
        std::string path;
        std::uint32_t firstFile = 0;
        std::uint32_t fileEnd = 0;
        std::vector<Directory> subdirectories;
    };

    void appendInPathOrder(Directory directory, const std::vector<DuplicateFileRecord>& records,
                           std::vector<std::uint32_t>& order) const;

    std::vector<Node> nodes_;
};

} // namespace kelvane::duplicateengine
