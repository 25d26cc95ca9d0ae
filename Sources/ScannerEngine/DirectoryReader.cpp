#include "ScannerEngine/DirectoryReader.h"

#include "Platform/PseudoFileSystem.h"
#include "ScannerEngine/StatxAttributes.h"
#include "Support/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kelvane {
namespace {

std::uint64_t deviceOf(const struct statx& status) {
    return static_cast<std::uint64_t>(makedev(status.stx_dev_major, status.stx_dev_minor));
}

struct EntryReader {
    const std::string& directoryPath;
    int directory;
    std::uint64_t directoryDevice;
    const DirectoryReadOptions& options;
    const MountTable& mounts;

    DirectoryEntry read(const char* name) const {
        DirectoryEntry entry;
        entry.name = name;
        entry.path.reserve(directoryPath.size() + 1 + entry.name.size());
        entry.path = directoryPath == "/" ? "" : directoryPath;
        entry.path += '/';
        entry.path += entry.name;
        const unsigned mask = statxMask(options.accounting, options.wantsModificationTimes);
        struct statx status {};
        if (::statx(directory, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0) {
            entry.errorCode = errno;
            return entry;
        }
        entry.kind = fileNodeKind(status.stx_mode);
        entry.hardLinkCount = status.stx_nlink;
        entry.identity = FileIdentity{deviceOf(status), status.stx_ino};
        if (options.wantsModificationTimes)
            entry.modifiedAt = modificationDate(status);
        if (entry.kind == FileNodeKind::directory) {
            if (entry.identity->device != directoryDevice) {
                const MountType mount =
                    mountTypeAt(directory, name, entry.identity->device, mounts);
                entry.errorCode = mount.error;
                entry.isOnPseudoFileSystem = mount.isPseudoFileSystem;
            }
            return entry;
        }
        entry.sizeInBytes = accountedSize(status, options.accounting);
        return entry;
    }
};

} // namespace

MountType mountTypeAt(int directory, const char* name, std::uint64_t device,
                      const MountTable& mounts) {
    const FileDescriptor mount(::openat(directory, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!mount)
        return {false, errno};
    const auto isPseudo = isOnPseudoFileSystem(mount.get(), device, mounts);
    return {isPseudo.value_or(false), isPseudo ? 0 : errno};
}

LinuxDirectoryReader::LinuxDirectoryReader(MountTable mounts, DirectoryOpener open)
    : mounts_(std::move(mounts)), open_(std::move(open)) {}

int LinuxDirectoryReader::openDirectory(const std::string& path, int flags) {
    return ::open(path.c_str(), flags);
}

DirectoryListing LinuxDirectoryReader::read(const DirectoryRequest& request,
                                            const DirectoryReadOptions& options) const {
    DirectoryListing listing;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (request.identity ? O_NOFOLLOW : 0);
    const FileDescriptor directory(open_(request.path, flags));
    struct stat status {};
    if (!directory || ::fstat(directory.get(), &status) != 0) {
        listing.openError = errno;
        return listing;
    }
    // O_NOFOLLOW covers only the last component: an ancestor replaced by a link shows here.
    if (request.identity && FileIdentity::of(status) != *request.identity) {
        listing.openError = ENOENT;
        return listing;
    }
    const EntryReader entries{request.path, directory.get(),
                              static_cast<std::uint64_t>(status.st_dev), options, mounts_};
    listing.readError = forEachDirectoryEntryName(
        directory.get(), [&](const char* name) { listing.entries.push_back(entries.read(name)); });
    return listing;
}

} // namespace kelvane
