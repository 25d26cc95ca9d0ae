/*
 * Reads one item with a single statx call and turns the answer into an ItemObservation. A failed
 * call is returned as a value carrying errno, not thrown, so a walk can report the item and go on.
 */
#include "ScannerEngine/ItemObservation.h"

#include "Platform/PackageDirectory.h"
#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/StatxAttributes.h"
#include "ScannerEngine/WalkState.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace kelvane {
namespace {

// These walks know files, folders and symbolic links only; any other item counts as a file.
FileNodeKind enumeratedKind(std::uint16_t mode) {
    const FileNodeKind kind = fileNodeKind(mode);
    return kind == FileNodeKind::other ? FileNodeKind::file : kind;
}

} // namespace

ItemOutcome observeItem(const std::string& path, FileSizeAccountingMode accounting) {
    const unsigned mask = statxMask(accounting, true);
    struct statx status {};
    // The flags make a link describe itself, not its target, and keep the lookup from mounting an
    // automount point.
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0)
        return ScanInaccessible{path, errno, false};
    ItemObservation observation;
    observation.path = path;
    observation.parentPath = parentPath(path);
    observation.name = lastPathComponent(path);
    observation.kind = enumeratedKind(status.stx_mode);
    if (observation.kind != FileNodeKind::directory)
        observation.sizeInBytes = accountedSize(status, accounting);
    // The kernel sets a bit in stx_mask for each field it filled in. A missing time or link count
    // therefore stays empty instead of passing for zero.
    if (status.stx_mask & STATX_MTIME)
        observation.modifiedAt = modificationDate(status);
    if (status.stx_mask & STATX_NLINK)
        observation.hardLinkCount = status.stx_nlink;
    observation.isPackage =
        observation.kind == FileNodeKind::directory && isPackageDirectoryName(observation.name);
    return observation;
}

} // namespace kelvane
