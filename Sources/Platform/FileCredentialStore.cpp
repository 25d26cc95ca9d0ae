/*
 * Stores each secret as one file in a folder private to the user, and reports outcomes as lookup
 * or change values. Reading and saving both open and check the folder first, then clear leftovers
 * of interrupted saves, and only then touch the secret's own file. Reading goes on through the
 * checked descriptor and checks the file as well before taking its bytes; saving creates the
 * folder if needed and replaces the file atomically. Removing works on the path alone, and the
 * only state kept between calls is the folder's path.
 */
#include "Platform/FileCredentialStore.h"

#include "Platform/AppDirectories.h"
#include "Support/AtomicFile.h"
#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace kelvane {
namespace {

constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

// Keeps the joined path directly inside the folder: a slash or ".." would lead elsewhere. An
// embedded NUL is refused because C calls stop at it, so "a\0b" would open "a".
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Packs the failure without throwing it. Callers pass `errno` straight after the failed call,
// before another call can overwrite it.
std::exception_ptr systemFailure(const char* operation, const std::string& path, int errorNumber) {
    return std::make_exception_ptr(FileSystemError(operation, path, errorNumber));
}

std::exception_ptr folderFailure(AppDirectoriesError::Reason reason, const std::string& folder,
                                 int errorNumber = 0) {
    return std::make_exception_ptr(AppDirectoriesError(reason, folder, errorNumber));
}

/// None when the folder is missing; otherwise an open descriptor on it, checked to be a real
/// folder of this user (mode narrowed to 0700), or the reason it cannot be trusted.
struct CheckedFolder {
    // An open descriptor alone does not mean the folder passed: after a failed fstat or an
    // ownership mismatch it is still open while `problem` is set. Check `missing` and `problem`
    // before using it.
    FileDescriptor fd;
    std::exception_ptr problem;
    bool missing = false;
};

CheckedFolder openCheckedFolder(const std::string& folder) {
    CheckedFolder checked;
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_DIRECTORY refuses
    // anything that is not a folder. The later checks use this descriptor, so they concern the
    // very folder that was opened.
    checked.fd.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!checked.fd) {
        if (errno == ENOENT) {
            checked.missing = true;
            return checked;
        }
        if (errno == ELOOP) {
            checked.problem = folderFailure(AppDirectoriesError::Reason::symbolicLink, folder);
            return checked;
        }
        if (errno == ENOTDIR) {
            checked.problem =
                folderFailure(AppDirectoriesError::Reason::notADirectory, folder, ENOTDIR);
            return checked;
        }
        checked.problem = systemFailure("open", folder, errno);
        return checked;
    }
    struct stat status {};
    if (::fstat(checked.fd.get(), &status) != 0) {
        checked.problem = systemFailure("fstat", folder, errno);
        return checked;
    }
    // Ownership is settled before the mode is touched, so a folder of another user is reported and
    // left unchanged, even when the process runs with the right to alter it.
    if (status.st_uid != ::geteuid()) {
        checked.problem = folderFailure(AppDirectoriesError::Reason::foreignOwner, folder);
        return checked;
    }
    // The mask 07777 takes in the set-id and sticky bits too, so 02700 counts as different from
    // 0700 and is reset.
    if ((status.st_mode & 07777) != folderMode)
        ::fchmod(checked.fd.get(), folderMode);
    return checked;
}

// Appends until end of file, retrying reads a signal interrupted. After a failure `contents` may
// hold the part read so far, so it is only meaningful when the result is null.
std::exception_ptr readAll(int fd, const std::string& path, std::string& contents) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return nullptr;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return systemFailure("read", path, errno);
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// A save killed between its write and its rename leaves the secret it was writing in a hidden
// sibling of the secret's file. The folder is the store's alone, so every such sibling whose
// writer has ended is one of its own copies, and goes.
void removeCopiesOfInterruptedSaves(const std::string& folder) {
    removeStaleTemporaryFiles(folder);
}

} // namespace

FileCredentialStore::FileCredentialStore(std::string folder) : folder_(std::move(folder)) {}

std::string FileCredentialStore::defaultFolder(const std::string& applicationSupportFolder) {
    return joinedPath(applicationSupportFolder, "secrets");
}

CredentialLookup FileCredentialStore::read(std::string_view name) {
    if (!isPlainFileName(name))
        return CredentialLookup::unavailable("not a credential name");
    CheckedFolder folder = openCheckedFolder(folder_);
    // No folder yet means nothing was ever saved here, which is an ordinary empty lookup and not a
    // failure.
    if (folder.missing)
        return CredentialLookup::noItem();
    if (folder.problem)
        return CredentialLookup::unavailable(folder.problem);
    removeCopiesOfInterruptedSaves(folder_);
    const std::string fileName(name);
    const std::string path = joinedPath(folder_, name);
    // Opened relative to the checked folder's descriptor, so the file comes from that folder even
    // if the path is renamed meanwhile. The name is copied to a string first because a string_view
    // need not end in NUL.
    const FileDescriptor fd(
        ::openat(folder.fd.get(), fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT)
            return CredentialLookup::noItem();
        if (errno == ELOOP)
            return CredentialLookup::unavailable(
                std::make_exception_ptr(CredentialStoreError::secretIsSymbolicLink(path)));
        return CredentialLookup::unavailable(systemFailure("open", path, errno));
    }
    struct stat status {};
    // fstat examines the opened file itself, so type, owner and mode belong to the same file that
    // is read below.
    if (::fstat(fd.get(), &status) != 0)
        return CredentialLookup::unavailable(systemFailure("fstat", path, errno));
    if (!S_ISREG(status.st_mode))
        return CredentialLookup::unavailable(
            std::make_exception_ptr(CredentialStoreError::secretNotRegularFile(path)));
    if (status.st_uid != ::geteuid())
        return CredentialLookup::unavailable(
            std::make_exception_ptr(CredentialStoreError::secretOfAnotherUser(path)));
    // Only group and other bits matter: 0644 & 077 is 044 and triggers the change to 0600, while
    // 0400 & 077 is 0 and is left alone.
    if ((status.st_mode & 077) != 0)
        ::fchmod(fd.get(), fileMode);
    std::string contents;
    if (const std::exception_ptr problem = readAll(fd.get(), path, contents))
        return CredentialLookup::unavailable(problem);
    return CredentialLookup::stored(std::move(contents));
}

CredentialChange FileCredentialStore::save(std::string_view name, std::string_view secret) {
    if (!isPlainFileName(name))
        return CredentialChange::failed("not a credential name");
    try {
        createPrivateFolder(folder_);
    } catch (const AppDirectoriesError&) {
        return CredentialChange::failed(std::current_exception());
    }
    // Checked again after creation, because the folder may have been removed or replaced in
    // between.
    const CheckedFolder folder = openCheckedFolder(folder_);
    if (folder.problem)
        return CredentialChange::failed(folder.problem);
    // Removed since it was made a moment ago.
    if (folder.missing)
        return CredentialChange::failed(systemFailure("open", folder_, ENOENT));
    removeCopiesOfInterruptedSaves(folder_);
    try {
        writeFileAtomically(joinedPath(folder_, name), secret, fileMode);
    } catch (const FileSystemError& error) {
        // A full disk and an exhausted quota are reported apart from other failures, since freeing
        // space can cure them. current_exception keeps the original error as the cause in both
        // branches.
        if (error.errorNumber() == ENOSPC || error.errorNumber() == EDQUOT)
            return CredentialChange::noSpace(folder_, std::current_exception());
        return CredentialChange::failed(std::current_exception());
    }
    return CredentialChange::succeeded();
}

CredentialChange FileCredentialStore::remove(std::string_view name) {
    if (!isPlainFileName(name))
        return CredentialChange::failed("not a credential name");
    const std::string path = joinedPath(folder_, name);
    // A missing file or folder already is the wanted result, so removing a name twice succeeds
    // both times. unlink does not follow a symbolic link in the last component; it removes the
    // link itself.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return CredentialChange::failed(systemFailure("unlink", path, errno));
    return CredentialChange::succeeded();
}

} // namespace kelvane
