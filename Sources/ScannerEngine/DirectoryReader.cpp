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
#include <memory>

namespace kelvane {
namespace {

/// How many records `batch` holds, "." and ".." included: enough to size a listing once.
std::size_t entryRecordCountIn(std::span<const char> batch) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < batch.size(); ++count) {
        const auto record = directoryEntryRecordAt(batch, offset);
        if (!record)
            break;
        offset += record->length;
    }
    return count;
}

std::uint64_t deviceOf(const struct statx& status) {
    return static_cast<std::uint64_t>(makedev(status.stx_dev_major, status.stx_dev_minor));
}

struct EntryReader {
    /// The folder's path and "/": the beginning of every entry's path.
    const std::string& pathPrefix;
    int directory;
    std::uint64_t directoryDevice;
    const DirectoryReadOptions& options;
    const MountTable& mounts;

    /// Fills `entry`, which may hold an entry read before: its strings keep their storage.
    void read(const char* name, DirectoryEntry& entry) const {
        const std::size_t nameLength = std::strlen(name);
        entry.name.assign(name, nameLength);
        entry.path.assign(pathPrefix).append(name, nameLength);
        entry.kind = FileNodeKind::other;
        entry.sizeInBytes = 0;
        entry.modifiedAt.reset();
        entry.hardLinkCount.reset();
        entry.identity.reset();
        entry.errorCode = 0;
        entry.isOnPseudoFileSystem = false;
        const unsigned mask = statxMask(options.accounting, options.wantsModificationTimes);
        // Left uninitialised: the kernel writes the whole record, and clearing its 256 bytes for
        // each of a million entries costs the readers more than any other line of theirs.
        struct statx status;
        if (::statx(directory, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0) {
            entry.errorCode = errno;
            return;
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
            return;
        }
        entry.sizeInBytes = accountedSize(status, options.accounting);
    }
};

} // namespace

std::span<char> threadBatchBuffer(BatchBufferUse use) {
    constexpr std::size_t size = 128 * 1024;
    // Storage from operator new is aligned for any record type, dirent64's included.
    thread_local std::array<std::unique_ptr<char[]>, 2> buffers;
    std::unique_ptr<char[]>& buffer = buffers[static_cast<std::size_t>(use)];
    if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(size);
    return {buffer.get(), size};
}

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
    readInto(request, options, listing);
    return listing;
}

void LinuxDirectoryReader::readInto(const DirectoryRequest& request,
                                    const DirectoryReadOptions& options,
                                    DirectoryListing& listing) const {
    listing.openError = 0;
    listing.readError = 0;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (request.identity ? O_NOFOLLOW : 0);
    const FileDescriptor directory(open_(request.path, flags));
    if (!directory) {
        listing.openError = errno;
        listing.entries.clear();
        return;
    }
    const std::string pathPrefix = request.path == "/" ? "/" : request.path + '/';
    EntryReader entries{pathPrefix, directory.get(), 0, options, mounts_};
    // The directory is still the one its parent's listing found when its own "." record names
    // the same inode: a stat of every directory would only repeat that. Without that record, or
    // with another inode there (some file systems number "." their own way), the stat decides.
    const auto isStillRequested = [&](std::optional<std::uint64_t> selfInode) {
        if (request.identity && selfInode == request.identity->inode) {
            entries.directoryDevice = request.identity->device;
            return true;
        }
        struct stat status {};
        if (::fstat(directory.get(), &status) != 0) {
            listing.openError = errno;
            return false;
        }
        // O_NOFOLLOW covers only the last component: an ancestor replaced by a link shows here.
        if (request.identity && FileIdentity::of(status) != *request.identity) {
            listing.openError = ENOENT;
            return false;
        }
        entries.directoryDevice = static_cast<std::uint64_t>(status.st_dev);
        return true;
    };
    bool isConfirmed = false;
    std::size_t count = 0;
    listing.readError = forEachDirectoryEntry(
        directory.get(), threadBatchBuffer(BatchBufferUse::directoryReads),
        [&](std::span<const char> batch) {
            isConfirmed = isStillRequested(selfInodeIn(batch));
            // Storage that grows entry by entry moves every entry read before each time.
            if (isConfirmed)
                listing.entries.reserve(entryRecordCountIn(batch));
            return isConfirmed;
        },
        [&](const char* name, unsigned char) {
            if (count == listing.entries.size())
                listing.entries.emplace_back();
            entries.read(name, listing.entries[count++]);
        });
    if (!isConfirmed && listing.openError == 0)
        isStillRequested(std::nullopt);
    if (listing.openError != 0) {
        listing.readError = 0;
        listing.entries.clear();
        return;
    }
    listing.entries.resize(count);
}

} // namespace kelvane
