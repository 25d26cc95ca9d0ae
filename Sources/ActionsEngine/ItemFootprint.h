#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

/// What taking one item off the disk can free, measured as estimatedItemSize measures it. A file
/// with several names frees its blocks only with its last name, and the others may lie anywhere
/// (outside every scan too), so such a file is kept apart with the names the item holds of it.
struct ItemFootprint {
    struct LinkedFile {
        std::int64_t bytes = 0;
        /// The file's number of names when it was measured.
        std::uint64_t linkCount = 0;
        std::set<std::string> namesHeld;

        /// Whether the file had a name the item did not hold when it was measured.
        bool keepsANameOutside() const { return namesHeld.size() < linkCount; }
    };

    /// The blocks of everything with a single name.
    std::int64_t singleNameBytes = 0;
    /// The files with more than one name, by device and inode.
    std::map<std::pair<std::uint64_t, std::uint64_t>, LinkedFile> linkedFiles;

    /// What estimatedItemSize measures of the item: the blocks of each name it holds.
    std::int64_t bytesOfEveryName() const;
};

/// The footprint of the item at `path`; an empty one when nothing readable is there.
ItemFootprint itemFootprint(const std::string& path);

/// The bytes that taking every item of `footprints` off the disk frees: each file with several
/// names once, and only when every one of its names is among the items.
std::int64_t freedBytes(const std::vector<ItemFootprint>& footprints);

/// A file with several names of which the items took some: its data stays on the disk under the
/// names they did not hold.
struct LinkedFileLeftBehind {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    /// The names the items held of it, where they were when measured.
    std::set<std::string> namesTaken;

    friend bool operator==(const LinkedFileLeftBehind&, const LinkedFileLeftBehind&) = default;
};

/// The files of `footprints` that keep a name no item of them holds, by device and inode.
std::vector<LinkedFileLeftBehind>
linkedFilesLeftBehind(const std::vector<ItemFootprint>& footprints);

} // namespace kelvane
