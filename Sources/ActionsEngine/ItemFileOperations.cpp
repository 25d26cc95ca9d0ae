/*
 * Moves, removes and identifies whole items on disk. A move first tries a plain rename and turns
 * to copying only when source and destination lie on different file systems. The copy walks the
 * tree through descriptors of the parent folders, builds everything under a temporary name,
 * renames that into place and only then removes the source. The helpers answer 0 or an errno
 * value, which is passed up unchanged to the caller.
 */
#include "ActionsEngine/ItemFileOperations.h"

#include "Platform/FolderEntries.h"
#include "Support/FileDescriptor.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/Logging.h"
#include "Support/Paths.h"
#include "Support/UUID.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kelvane {

namespace {

// O_NOFOLLOW makes the open fail when a symbolic link has taken the folder's place since it was
// examined, instead of leading the copy elsewhere.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Must be the last change to a copy, as writing data or adding entries sets a new modification
// time. The access time comes from the earlier stat, so reading the source does not affect it.
int copyTimes(int fd, const struct stat& info) {
    const std::array<timespec, 2> times{info.st_atim, info.st_mtim};
    return ::futimens(fd, times.data()) == 0 ? 0 : errno;
}

int copyFileContents(int source, int destination) {
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = ::read(source, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return 0;
        // A write may take only part of the buffer: of 65536 bytes read, a first step of 40000
        // leaves 25536 for the next, starting at offset 40000.
        for (ssize_t written = 0; written < count;) {
            const ssize_t step = ::write(destination, buffer.data() + written,
                                         static_cast<std::size_t>(count - written));
            if (step < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += step;
        }
    }
}

// Declared ahead because folders and entries copy each other recursively.
int copyEntryAt(int sourceParent, const std::string& sourceName, int destinationParent,
                const std::string& destinationName);

int copyFolderAt(int sourceParent, const std::string& sourceName, int destinationParent,
                 const std::string& destinationName, const struct stat& info) {
    // Mode 0700 lets the owner fill the folder even when the source's mode forbids writing, and
    // keeps other users out until the copy is complete.
    if (::mkdirat(destinationParent, destinationName.c_str(), 0700) != 0)
        return errno;
    const FileDescriptor source(::openat(sourceParent, sourceName.c_str(), folderFlags));
    const FileDescriptor destination(
        ::openat(destinationParent, destinationName.c_str(), folderFlags));
    if (!source || !destination)
        return errno;
    const auto names = folderEntryNamesAt(source.get());
    if (!names)
        return errno;
    for (const std::string& name : *names) {
        if (const int error = copyEntryAt(source.get(), name, destination.get(), name))
            return error;
    }
    // Comes after the entries, since a mode such as 0555 would stop an ordinary user from creating
    // them. The mask drops the file type and keeps the permission and special bits: 040755 becomes
    // 0755.
    if (::fchmod(destination.get(), info.st_mode & 07777) != 0)
        return errno;
    if (::fsync(destination.get()) != 0)
        return errno;
    return copyTimes(destination.get(), info);
}

int copyFileAt(int sourceParent, const std::string& sourceName, int destinationParent,
               const std::string& destinationName, const struct stat& info) {
    const FileDescriptor source(
        ::openat(sourceParent, sourceName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!source)
        return errno;
    // O_EXCL refuses a name that already exists. The file stays private to its owner until its
    // contents are complete; `fchmod` then sets the final mode, which the umask does not reduce.
    const FileDescriptor destination(::openat(destinationParent, destinationName.c_str(),
                                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                              0600));
    if (!destination)
        return errno;
    if (const int error = copyFileContents(source.get(), destination.get()))
        return error;
    if (::fchmod(destination.get(), info.st_mode & 07777) != 0 || ::fsync(destination.get()) != 0)
        return errno;
    return copyTimes(destination.get(), info);
}

int copyLinkAt(int sourceParent, const std::string& sourceName, int destinationParent,
               const std::string& destinationName, const struct stat& info) {
    // `readlinkat` adds no terminating zero and answers the length, to which the string is then
    // cut. The target text is copied as it is, so a relative link stays relative.
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length =
        ::readlinkat(sourceParent, sourceName.c_str(), target.data(), target.size());
    if (length < 0)
        return errno;
    target.resize(static_cast<std::size_t>(length));
    return ::symlinkat(target.c_str(), destinationParent, destinationName.c_str()) == 0 ? 0 : errno;
}

int copyEntryAt(int sourceParent, const std::string& sourceName, int destinationParent,
                const std::string& destinationName) {
    struct stat info {};
    if (::fstatat(sourceParent, sourceName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return copyFolderAt(sourceParent, sourceName, destinationParent, destinationName, info);
    if (S_ISREG(info.st_mode))
        return copyFileAt(sourceParent, sourceName, destinationParent, destinationName, info);
    if (S_ISLNK(info.st_mode))
        return copyLinkAt(sourceParent, sourceName, destinationParent, destinationName, info);
    // What remains are pipes, sockets and device nodes, which are recreated rather than read.
    // `st_rdev` matters only for devices, and creating those usually needs privileges.
    return ::mknodat(destinationParent, destinationName.c_str(), info.st_mode, info.st_rdev) == 0
               ? 0
               : errno;
}

int copyAcrossFileSystems(const std::string& source, const std::string& destination) {
    const std::string sourceParent(parentPath(source));
    const std::string destinationParent(parentPath(destination));
    const FileDescriptor sourceFolder(::open(sourceParent.c_str(), O_RDONLY | O_DIRECTORY));
    const FileDescriptor destinationFolder(
        ::open(destinationParent.c_str(), O_RDONLY | O_DIRECTORY));
    if (!sourceFolder || !destinationFolder)
        return errno;
    const std::string name(lastPathComponent(destination));
    // The last 12 digits of the UUID make the name unique: "film.mkv" becomes, say,
    // ".film.mkv.2E1D4F5A6B7C.tmp". Staying in the destination's folder keeps the final rename
    // within one file system.
    const std::string temporaryName =
        fmt::format(".{}.{}.tmp", name, UUID::random().uuidString().substr(24));
    if (const int error = copyEntryAt(sourceFolder.get(), std::string(lastPathComponent(source)),
                                      destinationFolder.get(), temporaryName)) {
        removeEntryAt(destinationFolder.get(), temporaryName);
        return error;
    }
    const std::string temporaryPath = joinedPath(destinationParent, temporaryName);
    if (hookedRenameWithoutReplacing(temporaryPath, destination) != 0) {
        // Saved first, because the cleanup may overwrite errno. Something may have appeared at the
        // destination while the copy ran, and then the temporary copy goes and the source stays.
        const int error = errno;
        removeEntryAt(destinationFolder.get(), temporaryName);
        return error;
    }
    ::fsync(destinationFolder.get());
    // The source is removed only once the copy has its final name. A failure here is logged but
    // still answers 0, as the item has arrived; what could not be removed stays at the source.
    if (const int error = removeItemPermanently(source))
        logLine("ActionsEngine", fmt::format("Restored {} but could not remove its copy {}: {}",
                                             destination, source, systemMessage(error)));
    return 0;
}

} // namespace

std::optional<ItemIdentity> itemIdentity(const std::string& path) {
    struct stat info {};
    // Every failure of `lstat` answers none, so a parent folder that denies access looks the same
    // as a missing item.
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return ItemIdentity{info.st_dev, info.st_ino};
}

int removeItemPermanently(const std::string& path) {
    const std::string parent(parentPath(path));
    const FileDescriptor folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return errno;
    return removeEntryAt(folder.get(), std::string(lastPathComponent(path)));
}

int moveItemWithoutReplacing(const std::string& source, const std::string& destination) {
    if (hookedRenameWithoutReplacing(source, destination) == 0)
        return 0;
    // Only EXDEV leads to the copy; other errors, such as EEXIST, go straight to the caller.
    if (errno != EXDEV)
        return errno;
    return copyAcrossFileSystems(source, destination);
}

} // namespace kelvane
