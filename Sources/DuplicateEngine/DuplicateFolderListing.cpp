/*
 * Reads one directory into a sorted list of entries and decides which directories count as
 * packages. The listing opens the folder once and reads each entry's status relative to that
 * descriptor, so all entries come from the same directory even if its path is replaced meanwhile.
 * A failure to open or list yields an error and no entries, whereas a failed status read is kept
 * on its own entry and the listing goes on.
 */
#include "DuplicateEngine/DuplicateFolderListing.h"

#include "DuplicateEngine/DuplicateGroup.h"
#include "Platform/PackageDirectory.h"
#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace kelvane::duplicateengine {

namespace {

constexpr std::array<std::string_view, 9> folderPackageExtensions{
    "app", "appex", "bundle", "framework", "kext", "photoslibrary", "musiclibrary", "pkg", "rtfd"};

/// The text after the name's last ".", empty for a name without one, starting with it (a hidden
/// name) or ending with it.
std::string_view pathExtension(std::string_view name) {
    // For example "a.tar.gz" gives "gz", while ".git", "name." and "name" give nothing.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return {};
    return name.substr(dot + 1);
}

std::string asciiLowercased(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), unicode::asciiLowercased);
    return lowered;
}

void readStatus(int directory, std::uint64_t directoryDevice, FolderListingEntry& entry,
                const MountTable& mounts) {
    if (::fstatat(directory, entry.name.c_str(), &entry.status,
                  AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
        // `errno` is stored at once, before another call can overwrite it; the mount flag then
        // keeps its default of false.
        entry.statError = errno;
        return;
    }
    // The mount type is looked up only for a directory whose device differs from its parent's, so
    // ordinary entries cost one status call.
    const auto device = static_cast<std::uint64_t>(entry.status.st_dev);
    entry.isPseudoFileSystemMount =
        S_ISDIR(entry.status.st_mode) && device != directoryDevice &&
        mountTypeAt(directory, entry.name.c_str(), device, mounts).isPseudoFileSystem;
}

} // namespace

FolderListing listFolder(const std::string& path,
                         const DuplicateFolderMetadataExclusionPolicy& metadataPolicy,
                         const MetadataScanFileSystem& fileSystem) {
    FolderListing listing;
    const FileDescriptor directory(
        fileSystem.open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!directory || ::fstat(directory.get(), &status) != 0) {
        listing.error = errno;
        return listing;
    }
    std::vector<std::string> names;
    listing.error = forEachDirectoryEntryName(directory.get(),
                                              [&](const char* name) { names.emplace_back(name); });
    // Names collected before a listing error are dropped, so a caller never takes a partial
    // listing for a whole folder.
    if (listing.error != 0)
        return listing;
    sortFolderWalkPaths(names);
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    listing.entries.reserve(names.size());
    for (std::string& name : names) {
        FolderListingEntry& entry = listing.entries.emplace_back();
        // The path has to be joined before the next line moves the name away.
        entry.path = joinedPath(path, name);
        entry.name = std::move(name);
        entry.isMetadataNoise = metadataPolicy.isExcluded(entry.name);
        if (!entry.isMetadataNoise)
            readStatus(directory.get(), device, entry, fileSystem.mounts);
    }
    return listing;
}

void sortFolderWalkPaths(std::vector<std::string>& paths) {
    std::sort(paths.begin(), paths.end(), [](const std::string& lhs, const std::string& rhs) {
        return compareDuplicatePaths(lhs, rhs) < 0;
    });
}

bool isPackageDirectory(std::string_view path) {
    const std::string_view name = lastPathComponent(path);
    // "Photos.APP" is matched as "app"; a name without an extension gives an empty string, which
    // is not in the list, and is left to the platform's check.
    const std::string extension = asciiLowercased(pathExtension(name));
    return std::find(folderPackageExtensions.begin(), folderPackageExtensions.end(), extension) !=
               folderPackageExtensions.end() ||
           isPackageDirectoryName(name);
}

} // namespace kelvane::duplicateengine
