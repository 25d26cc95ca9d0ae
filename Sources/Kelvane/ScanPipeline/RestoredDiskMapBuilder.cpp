/*
 * Turns stored nodes into a disk map in two phases. While nodes arrive, add sends directories
 * straight to the inner builder, offers files to the largest-file heap and sums their bytes per
 * map folder. Then finish rolls those sums up the folder chain and feeds folders and largest files
 * to the same builder, which makes the tree. Folders refer to one another by position in one
 * vector, where a parent stands before its children.
 */
#include "Kelvane/ScanPipeline/RestoredDiskMapBuilder.h"

#include "QueryEngine/DiskMapRules.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

constexpr std::int64_t smallestStreamedFile = 1;

FileNode folderRecord(std::string path, std::int64_t bytes) {
    FileNode record;
    record.path = std::move(path);
    record.sizeInBytes = bytes;
    record.kind = FileNodeKind::directory;
    return record;
}

} // namespace

RestoredDiskMapBuilder::RestoredDiskMapBuilder(std::string_view rootPath, std::int64_t maxDepth,
                                               std::size_t largestFilesLimit)
    : root_(DiskMapBuilder::makeRootParameters(rootPath, maxDepth)),
      builder_(rootPath, maxDepth, false), largestFiles_(largestFilesLimit, smallestStreamedFile) {
    // The root takes position 0 and is its own parent, so the vector is never empty and folderAt
    // has a place to stop climbing.
    folders_.push_back({root_.normalizedRoot, 0, 0});
    folderPositions_.emplace(root_.normalizedRoot, 0);
}

void RestoredDiskMapBuilder::add(const FileNode& node) {
    if (node.kind == FileNodeKind::directory) {
        builder_.add(node);
        return;
    }
    if (!node.path.starts_with(root_.rootPrefix) || node.path == root_.normalizedRoot)
        return;
    largestFiles_.offer(node);
    const std::string_view folder = folderPathOf(node.path);
    // The files of one folder come together, so the folder found last is asked first.
    if (folders_[recentFolder_].path != folder)
        recentFolder_ = folderAt(folder);
    // A negative size counts as zero.
    folders_[recentFolder_].bytes += std::max<std::int64_t>(node.sizeInBytes, 0);
}

DiskMapBuildArtifacts RestoredDiskMapBuilder::finish() && {
    // Going backwards completes a child before its parent passes the sum on: with 10 bytes in /r/a
    // and 5 in /r/a/b, /r/a reaches 15 before the root receives it.
    for (std::size_t position = folders_.size() - 1; position > 0; --position)
        folders_[folders_[position].parent].bytes += folders_[position].bytes;
    // The paths are moved out here, so the folder list is spent afterwards.
    for (Folder& folder : folders_)
        builder_.add(folderRecord(std::move(folder.path), folder.bytes));
    for (const FileNode& file : largestFiles_.sortedLargestFirst())
        builder_.add(file);
    return std::move(builder_).finish();
}

std::string_view RestoredDiskMapBuilder::folderPathOf(std::string_view path) const {
    namespace rules = DiskMapBuilder::rules;
    // With a target of 3 slashes, /a/b/f counts into its parent /a/b; a deeper file counts into an
    // ancestor instead.
    if (root_.targetSlashCount == DiskMapBuilder::unlimitedDepth ||
        rules::slashCount(path) <= root_.targetSlashCount)
        return rules::parentOf(path);
    return rules::prefixBeforeSlash(path, root_.targetSlashCount + 1);
}

std::size_t RestoredDiskMapBuilder::folderAt(std::string_view path) {
    std::vector<std::string_view> missing;
    std::size_t parent = 0;
    for (std::string_view current = path;; current = DiskMapBuilder::rules::parentOf(current)) {
        if (const auto found = folderPositions_.find(current); found != folderPositions_.end()) {
            parent = found->second;
            break;
        }
        missing.push_back(current);
    }
    // The climb collected the deepest folder first, so the reverse walk enters parents first and
    // gives a child its parent's position.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        const std::size_t position = folders_.size();
        folders_.push_back({std::string(*folder), parent, 0});
        folderPositions_.emplace(*folder, position);
        parent = position;
    }
    return parent;
}

} // namespace kelvane
