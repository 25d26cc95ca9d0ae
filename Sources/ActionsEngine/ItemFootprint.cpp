/*
 * Works out how much disk space removing a set of items frees when files may have several hard
 * links. Each item is measured on its own, with single-name files summed up and files of several
 * names recorded by device and inode. The footprints are then merged, so that names spread over
 * different items are judged together.
 */
#include "ActionsEngine/ItemFootprint.h"

#include "ActionsEngine/CleanupPaths.h"

#include <sys/stat.h>

#include <algorithm>

namespace kelvane {

namespace {

using FileKey = std::pair<std::uint64_t, std::uint64_t>;

// Every file with several names met in `footprints`, with all the names they hold of it.
std::map<FileKey, ItemFootprint::LinkedFile>
linkedFilesOf(const std::vector<ItemFootprint>& footprints) {
    std::map<FileKey, ItemFootprint::LinkedFile> linkedFiles;
    for (const ItemFootprint& footprint : footprints)
        for (const auto& [key, file] : footprint.linkedFiles) {
            ItemFootprint::LinkedFile& met = linkedFiles[key];
            met.bytes = file.bytes;
            // The link count may have changed between two measurements; the highest one seen is
            // kept.
            met.linkCount = std::max(met.linkCount, file.linkCount);
            met.namesHeld.insert(file.namesHeld.begin(), file.namesHeld.end());
        }
    return linkedFiles;
}

} // namespace

std::int64_t ItemFootprint::bytesOfEveryName() const {
    std::int64_t bytes = singleNameBytes;
    // Counts a file once per name held: 4096 bytes under 3 names add 12288.
    for (const auto& [key, file] : linkedFiles)
        bytes += file.bytes * static_cast<std::int64_t>(file.namesHeld.size());
    return bytes;
}

ItemFootprint itemFootprint(const std::string& path) {
    ItemFootprint footprint;
    forEachMeasuredEntry(path, [&](const std::string& entryPath, const struct stat& info) {
        const std::int64_t bytes = allocatedBytes(info);
        if (info.st_nlink <= 1) {
            footprint.singleNameBytes += bytes;
            return;
        }
        // Inode numbers repeat across file systems, so the device is part of the key. Further
        // names of the same file land in the same record.
        ItemFootprint::LinkedFile& file = footprint.linkedFiles[{
            static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}];
        file.bytes = bytes;
        file.linkCount = static_cast<std::uint64_t>(info.st_nlink);
        file.namesHeld.insert(entryPath);
    });
    return footprint;
}

std::vector<LinkedFileLeftBehind>
linkedFilesLeftBehind(const std::vector<ItemFootprint>& footprints) {
    std::vector<LinkedFileLeftBehind> leftBehind;
    for (auto& [key, file] : linkedFilesOf(footprints))
        if (file.keepsANameOutside())
            leftBehind.push_back({key.first, key.second, std::move(file.namesHeld)});
    return leftBehind;
}

std::int64_t freedBytes(const std::vector<ItemFootprint>& footprints) {
    std::int64_t freed = 0;
    for (const ItemFootprint& footprint : footprints)
        freed += footprint.singleNameBytes;
    // Merging first lets a file whose two names lie in two footprints count once, not once per
    // footprint.
    for (const auto& [key, file] : linkedFilesOf(footprints))
        if (!file.keepsANameOutside())
            freed += file.bytes;
    return freed;
}

} // namespace kelvane
