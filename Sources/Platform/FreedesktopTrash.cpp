/*
 * Moves items into a user's trash folders, and finds, checks and empties those folders. A move
 * resolves the item's folder, picks a trash by comparing the item's top directory with that of the
 * data home, reserves a name by creating its .trashinfo exclusively, and then renames the item
 * under that name. Reserving first is what lets several processes share one trash. Preparing
 * folders throws FileSystemError while the file steps return an errno; moveToTrash turns both into
 * its result. Listing and emptying go through the mount table and create nothing.
 */
#include "Platform/FreedesktopTrash.h"

#include "Platform/FolderEntries.h"
#include "Platform/PseudoFileSystem.h"
#include "Support/FileDescriptor.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

namespace kelvane {
namespace {

constexpr mode_t trashFolderMode = 0700;

[[noreturn]] void fail(const char* operation, const std::string& path, int errorNumber) {
    throw FileSystemError(operation, path, errorNumber);
}

// 0 when `path` is a real directory (not a link) owned by `user`, else why it may not be used.
int ownFolderError(const std::string& path, uid_t user) {
    struct stat info {};
    // lstat sees a link itself, so a link to a folder is answered with ELOOP instead of being
    // judged by its target.
    if (::lstat(path.c_str(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode))
        return ELOOP;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    return info.st_uid == user ? 0 : EPERM;
}

// Checked before it is created: a trash folder usually exists, and a move should not pay for a
// failing mkdir on each of them.
void prepareOwnFolder(const std::string& path, uid_t user) {
    int error = ownFolderError(path, user);
    if (error == ENOENT) {
        // EEXIST means something else created the name after the first check. It is not trusted:
        // the second check below still refuses a link, a file or another user's folder.
        if (::mkdir(path.c_str(), trashFolderMode) != 0 && errno != EEXIST)
            fail("mkdir", path, errno);
        error = ownFolderError(path, user);
    }
    if (error != 0)
        fail("lstat", path, error);
}

// The trash folder comes first because mkdir creates a single level, and files/ and info/ lie
// inside it. A throw part way leaves the folders already made, which a later call accepts.
TrashFolder preparedTrashFolder(std::string path, std::string topDirectory, uid_t user) {
    TrashFolder folder{std::move(path), std::move(topDirectory)};
    prepareOwnFolder(folder.path, user);
    prepareOwnFolder(folder.filesFolder(), user);
    prepareOwnFolder(folder.infoFolder(), user);
    return folder;
}

// `$topdir/.Trash` serves only as a real directory with the sticky bit, so that no user can
// take another's folder inside it.
bool isSharedTrashRoot(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
}

std::string canonicalPath(const std::string& path) {
    // With a null buffer realpath allocates the result, which the caller has to free. It fails
    // when any part of the path is missing, so the path must exist.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        fail("realpath", path, errno);
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// The item's folder resolved; the item itself, maybe a link, is not followed.
std::string canonicalItemPath(const std::string& path) {
    return joinedPath(canonicalPath(std::string(parentPath(path))), lastPathComponent(path));
}

bool isKeptInTrashInfo(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
           byte == '~' || byte == '/';
}

std::string percentEncoded(std::string_view path) {
    std::string encoded;
    encoded.reserve(path.size());
    for (const char character : path) {
        // Plain char may be signed; going through unsigned char keeps bytes from 0x80 up in range,
        // so "é" in UTF-8 becomes "%C3%A9". A space becomes "%20", and a newline "%0A", so no name
        // can add a line to the .trashinfo.
        const auto byte = static_cast<unsigned char>(character);
        if (isKeptInTrashInfo(byte))
            encoded.push_back(character);
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

std::string trashInfoText(std::string_view recordedPath, std::time_t deletionTime) {
    std::tm local{};
    ::localtime_r(&deletionTime, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return fmt::format("[Trash Info]\nPath={}\nDeletionDate={}\n", percentEncoded(recordedPath),
                       date);
}

// Expects `path` to lie below `topDirectory`. "/mnt/usb" has 8 characters, so "/mnt/usb/a/b.txt"
// is cut at 9 and gives "a/b.txt"; "/" already ends in the separator, so only one character is
// dropped there.
std::string pathBelow(const std::string& topDirectory, const std::string& path) {
    return topDirectory == "/" ? path.substr(1) : path.substr(topDirectory.size() + 1);
}

// Creates `infoPath` only when nothing is there: 0, EEXIST when the name is taken, or the errno.
int reserveInfoFile(const std::string& infoPath, std::string_view text) {
    // O_CREAT with O_EXCL makes the check and the creation one step: of two processes wanting the
    // same name, one gets EEXIST. An existing link, even a dangling one, also counts as taken.
    FileDescriptor file(
        ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file)
        return errno;
    // A write may take only part of the text, so the loop goes on from the first byte not yet
    // written.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count =
            hookedWrite(file.get(), text.data() + written, text.size() - written, infoPath);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Kept before the unlink, which may overwrite errno. Removing the partial file also
            // frees the name.
            const int error = errno;
            hookedUnlink(infoPath);
            return error;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (hookedRenameWithoutReplacing(from, to) == 0)
        return 0;
    // Some file systems (network ones) know no RENAME_NOREPLACE; the name in files/ was reserved
    // through its .trashinfo, so a plain rename onto a free name is as safe there.
    if (errno != EINVAL)
        return errno;
    struct stat existing {};
    // lstat rather than stat, so that a dangling link in files/ counts as a taken name too.
    if (::lstat(to.c_str(), &existing) == 0)
        return EEXIST;
    return hookedRename(from, to) == 0 ? 0 : errno;
}

// A folder that cannot be opened counts as holding nothing, so a missing one is no error.
bool holdsEntries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

bool anyHoldsItems(const std::vector<TrashFolder>& folders) {
    return std::any_of(folders.begin(), folders.end(), [](const TrashFolder& folder) {
        // info/ is looked at as well, so a .trashinfo left without its item still makes the trash
        // count as holding something.
        return holdsEntries(folder.filesFolder()) || holdsEntries(folder.infoFolder());
    });
}

int removeContents(const std::string& folder) {
    FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // A missing folder is already empty, hence success; O_NOFOLLOW makes a link at this name fail
    // instead of emptying its target.
    if (!opened)
        return errno == ENOENT ? 0 : errno;
    return removeEntriesAt(opened.get());
}

} // namespace

FreedesktopTrash::FreedesktopTrash(std::string dataHome, MountTable mounts, uid_t user)
    : dataHome_(std::move(dataHome)), mounts_(std::move(mounts)), user_(user) {}

FreedesktopTrash FreedesktopTrash::forCurrentUser(const AppDirectories& directories) {
    return FreedesktopTrash(std::string(parentPath(directories.applicationSupportFolder())),
                            MountTable::current(), ::geteuid());
}

std::string FreedesktopTrash::homeTrashPath() const {
    return joinedPath(dataHome_, "Trash");
}

TrashFolder FreedesktopTrash::trashFor(const std::string& path) const {
    struct stat item {};
    // The device is the item's own, not that of a link's target, since the rename moves the link.
    if (::lstat(path.c_str(), &item) != 0)
        fail("lstat", path, errno);
    return trashFor(canonicalItemPath(path), item.st_dev);
}

TrashFolder FreedesktopTrash::trashFor(const std::string& itemPath, dev_t device) const {
    // The data home may not exist yet; the nearest folder above it that does lies on the file
    // system it will be created on.
    std::string homeAnchor = dataHome_;
    struct stat home {};
    // Climbs until a folder exists. With "/home/ana/.local/share" missing below "/home/ana", the
    // anchor ends at "/home/ana", and `home` holds the device of that folder.
    while (::stat(homeAnchor.c_str(), &home) != 0 && homeAnchor != "/")
        homeAnchor = std::string(parentPath(homeAnchor));
    const std::string itemTop = topDirectoryOf(itemPath, device);
    // Top directories are compared rather than device numbers alone, so two mounts with the same
    // device number can still lead to different trashes.
    if (itemTop != topDirectoryOf(canonicalPath(homeAnchor), home.st_dev))
        return volumeTrash(itemTop);
    // Needed because preparing the trash creates only its own levels, not the folders above. It
    // happens after the choice, so an item bound for a volume trash creates no data home.
    if (homeAnchor != dataHome_)
        createFolderWithParents(dataHome_, trashFolderMode);
    // The empty top directory marks the home trash and makes moveToTrash record an absolute path.
    return preparedTrashFolder(homeTrashPath(), {}, user_);
}

std::string FreedesktopTrash::topDirectoryOf(const std::string& canonicalPath, dev_t device) const {
    std::string top = mounts_.topDirectoryOf(canonicalPath);
    if (!top.empty())
        return top;
    std::string folder(parentPath(canonicalPath));
    // Used when no mount matches. For "/mnt/usb/a/b.txt" the climb starts at "/mnt/usb/a", goes up
    // to "/mnt/usb" on the same device, and stops there because "/mnt" is on another.
    while (folder != "/") {
        const std::string above(parentPath(folder));
        struct stat info {};
        if (::stat(above.c_str(), &info) != 0 || info.st_dev != device)
            break;
        folder = above;
    }
    return folder;
}

TrashFolder FreedesktopTrash::volumeTrash(const std::string& topDirectory) const {
    const std::string shared = joinedPath(topDirectory, ".Trash");
    if (isSharedTrashRoot(shared)) {
        try {
            return preparedTrashFolder(joinedPath(shared, std::to_string(user_)), topDirectory,
                                       user_);
        } catch (const FileSystemError&) {
            // The shared trash may be full or locked down; the user's own one still serves.
        }
    }
    return preparedTrashFolder(joinedPath(topDirectory, fmt::format(".Trash-{}", user_)),
                               topDirectory, user_);
}

TrashMoveResult FreedesktopTrash::moveToTrash(const std::string& path) const {
    return moveToTrash(path, std::time(nullptr));
}

TrashMoveResult FreedesktopTrash::moveToTrash(const std::string& path,
                                              std::time_t deletionTime) const {
    try {
        struct stat item {};
        if (::lstat(path.c_str(), &item) != 0)
            return {std::nullopt, errno};
        const std::string itemPath = canonicalItemPath(path);
        const TrashFolder trash = trashFor(itemPath, item.st_dev);
        // Built once, before a name is chosen: the text depends on the original path and the time,
        // so it stays the same for each name tried.
        const std::string text = trashInfoText(
            trash.topDirectory.empty() ? itemPath : pathBelow(trash.topDirectory, itemPath),
            deletionTime);
        const std::string baseName(lastPathComponent(itemPath));
        // Tries "notes.txt", then "notes.txt.2", "notes.txt.3" and so on. Only a taken name, in
        // info/ or in files/, leads to another round; any other error ends the move.
        for (unsigned attempt = 1;; ++attempt) {
            const std::string name =
                attempt == 1 ? baseName : fmt::format("{}.{}", baseName, attempt);
            const std::string infoPath = trash.infoFolder() + "/" + name + ".trashinfo";
            const int reserved = reserveInfoFile(infoPath, text);
            if (reserved == EEXIST)
                continue;
            if (reserved != 0)
                return {std::nullopt, reserved};
            const std::string trashedPath = trash.filesFolder() + "/" + name;
            const int moved = renameWithoutReplacing(path, trashedPath);
            if (moved == 0)
                return {TrashedItem{trashedPath, infoPath}, 0};
            // The item did not move, so its reservation must go, or info/ would describe an item
            // that is not there. EEXIST here means files/ holds an entry whose name was free in
            // info/.
            hookedUnlink(infoPath);
            if (moved != EEXIST)
                return {std::nullopt, moved};
        }
    } catch (const FileSystemError& error) {
        return {std::nullopt, error.errorNumber()};
    }
}

std::optional<std::string> FreedesktopTrash::infoPathOf(const std::string& trashedPath) {
    const std::string_view files = parentPath(trashedPath);
    // "/t/files/a" gives "/t/info/a.trashinfo", while "/t/other/a" gives none. The second test
    // turns away a path that parentPath answers unchanged.
    if (lastPathComponent(files) != "files" || files == trashedPath)
        return std::nullopt;
    return joinedPath(parentPath(files), "info") + "/" +
           std::string(lastPathComponent(trashedPath)) + ".trashinfo";
}

// The counterpart of preparedTrashFolder for listing: the same ownership checks, but a missing or
// refused folder gives none instead of being created or throwing.
std::optional<TrashFolder> FreedesktopTrash::usableTrashFolder(std::string path,
                                                               std::string topDirectory) const {
    TrashFolder folder{std::move(path), std::move(topDirectory)};
    if (ownFolderError(folder.path, user_) != 0 ||
        ownFolderError(folder.filesFolder(), user_) != 0 ||
        ownFolderError(folder.infoFolder(), user_) != 0)
        return std::nullopt;
    return folder;
}

std::vector<TrashFolder> FreedesktopTrash::existingTrashFolders() const {
    std::vector<TrashFolder> folders;
    std::set<std::string> seen;
    const auto add = [&](std::optional<TrashFolder> folder) {
        // A mount point can be listed more than once, as when one mount covers another; a path
        // already seen is not added again.
        if (folder && seen.insert(folder->path).second)
            folders.push_back(std::move(*folder));
    };
    add(usableTrashFolder(homeTrashPath(), {}));
    for (const MountTable::Mount& mount : mounts_.mounts()) {
        // Looking inside an automounted or kernel folder could mount it or hang.
        if (isPseudoFileSystemType(mount.fileSystemType))
            continue;
        const std::string shared = joinedPath(mount.mountPoint, ".Trash");
        if (isSharedTrashRoot(shared))
            add(usableTrashFolder(joinedPath(shared, std::to_string(user_)), mount.mountPoint));
        // Looked for even when the shared one was found, since volumeTrash falls back to this
        // folder when the shared one fails, and both may hold items.
        add(usableTrashFolder(joinedPath(mount.mountPoint, fmt::format(".Trash-{}", user_)),
                              mount.mountPoint));
    }
    return folders;
}

bool FreedesktopTrash::holdsItems() const {
    return anyHoldsItems(existingTrashFolders());
}

int FreedesktopTrash::empty() const {
    // Listed once, so that the check and the removal work on the same folders.
    const std::vector<TrashFolder> folders = existingTrashFolders();
    if (!anyHoldsItems(folders))
        return 0;
    int firstError = 0;
    const auto note = [&](int error) {
        // Takes zeros as well: they leave firstError at 0, and the first nonzero errno then stays.
        if (firstError == 0)
            firstError = error;
    };
    for (const TrashFolder& folder : folders) {
        note(removeContents(folder.filesFolder()));
        note(removeContents(folder.infoFolder()));
        const std::string sizes = folder.path + "/directorysizes";
        if (::unlink(sizes.c_str()) != 0 && errno != ENOENT)
            note(errno);
    }
    return firstError;
}

} // namespace kelvane
