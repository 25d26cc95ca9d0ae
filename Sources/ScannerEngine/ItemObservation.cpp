#include "ScannerEngine/ItemObservation.h"

#include "Platform/PackageDirectory.h"
#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/WalkState.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace kelvane {
namespace {

FileNodeKind kindOf(std::uint16_t mode) {
    if (S_ISDIR(mode))
        return FileNodeKind::directory;
    if (S_ISLNK(mode))
        return FileNodeKind::symlink;
    return FileNodeKind::file;
}

std::string parentPathOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::int64_t sizeOf(const struct statx& status, FileSizeAccountingMode accounting) {
    const std::uint64_t bytes = accounting == FileSizeAccountingMode::logicalBytes
                                    ? status.stx_size
                                    : status.stx_blocks * 512;
    return static_cast<std::int64_t>(bytes & INT64_MAX);
}

} // namespace

ItemOutcome observeItem(const std::string& path, FileSizeAccountingMode accounting) {
    const unsigned mask =
        STATX_TYPE | STATX_NLINK | STATX_MTIME |
        (accounting == FileSizeAccountingMode::logicalBytes ? STATX_SIZE : STATX_BLOCKS);
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0)
        return ScanInaccessible{path, systemMessage(errno)};
    ItemObservation observation;
    observation.path = path;
    observation.parentPath = parentPathOf(path);
    observation.name = displayName(path);
    observation.kind = kindOf(status.stx_mode);
    if (observation.kind != FileNodeKind::directory)
        observation.sizeInBytes = sizeOf(status, accounting);
    if (status.stx_mask & STATX_MTIME)
        observation.modifiedAt = Date::fromSecondsSince1970(
            static_cast<double>(status.stx_mtime.tv_sec) + status.stx_mtime.tv_nsec / 1e9);
    if (status.stx_mask & STATX_NLINK)
        observation.hardLinkCount = status.stx_nlink;
    observation.isPackage =
        observation.kind == FileNodeKind::directory && isPackageDirectoryName(observation.name);
    return observation;
}

} // namespace kelvane
