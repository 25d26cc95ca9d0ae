#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapBuildArtifacts.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"
#include "ScannerEngine/LargestFileHeap.h"
#include "Support/Hashing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Builds, from the nodes a finished scan stored, the disk map that the scan itself showed: its
/// folders down to the map depth, each as large as everything below it, and the largest files
/// the scanner streams beside them, rather than a node for every file within the map depth. A
/// restored million-file session then holds and caches a map of the scan's size.
///
/// A scan's map is made of the directories the scanner streams, with their sizes, and of its
/// largest files; a node file holds the files and at most some of the directories, so each file
/// adds its bytes to the folder that holds it in the map, and that folder to the ones above.
/// Not copyable; one thread at a time.
class RestoredDiskMapBuilder {
public:
    RestoredDiskMapBuilder(std::string_view rootPath, std::int64_t maxDepth,
                           std::size_t largestFilesLimit);
    RestoredDiskMapBuilder(const RestoredDiskMapBuilder&) = delete;
    RestoredDiskMapBuilder& operator=(const RestoredDiskMapBuilder&) = delete;

    /// Nodes outside the root change nothing.
    void add(const FileNode& node);
    /// The tree with the rules of a scan's map: folders at the depth limit that hold anything
    /// stay collapsed, to be loaded when they are opened.
    DiskMapBuildArtifacts finish() &&;

private:
    struct Folder {
        std::string path;
        std::size_t parent;
        /// Its files' bytes; once finishing rolls them up, everything below it.
        std::int64_t bytes = 0;
    };

    /// The folder of the map that a file at `path` counts into.
    std::string_view folderPathOf(std::string_view path) const;
    /// The position of the folder at `path`, entered with the folders missing above it, parents
    /// before children.
    std::size_t folderAt(std::string_view path);

    DiskMapBuilder::RootParameters root_;
    IncrementalDiskMapBuilder builder_;
    LargestFileHeap largestFiles_;
    std::vector<Folder> folders_;
    StringKeyedMap<std::size_t> folderPositions_;
    std::size_t recentFolder_ = 0;
};

} // namespace kelvane
