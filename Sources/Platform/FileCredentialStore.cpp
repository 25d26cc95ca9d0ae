#include "Platform/FileCredentialStore.h"

#include "Platform/AppDirectories.h"
#include "Support/AtomicFile.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace kelvane {
namespace {

constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string describe(const std::string& what, int errorNumber) {
    return fmt::format("{}: {}", what, std::strerror(errorNumber));
}

/// None when the folder is missing; otherwise an open descriptor on it, checked to be a real
/// folder of this user (mode narrowed to 0700), or the reason it cannot be trusted.
struct CheckedFolder {
    FileDescriptor fd;
    std::optional<std::string> problem;
    bool missing = false;
};

CheckedFolder openCheckedFolder(const std::string& folder) {
    CheckedFolder checked;
    checked.fd.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!checked.fd) {
        if (errno == ENOENT) {
            checked.missing = true;
            return checked;
        }
        if (errno == ELOOP || errno == ENOTDIR) {
            checked.problem = "the secrets folder is not a real folder: " + folder;
            return checked;
        }
        checked.problem = describe("the secrets folder cannot be opened", errno);
        return checked;
    }
    struct stat status {};
    if (::fstat(checked.fd.get(), &status) != 0) {
        checked.problem = describe("the secrets folder cannot be examined", errno);
        return checked;
    }
    if (status.st_uid != ::geteuid()) {
        checked.problem = "the secrets folder belongs to another user: " + folder;
        return checked;
    }
    if ((status.st_mode & 07777) != folderMode)
        ::fchmod(checked.fd.get(), folderMode);
    return checked;
}

std::optional<std::string> readAll(int fd, std::string& contents) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return std::nullopt;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return describe("the secret cannot be read", errno);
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
    if (folder.missing)
        return CredentialLookup::noItem();
    if (folder.problem)
        return CredentialLookup::unavailable(*folder.problem);
    removeCopiesOfInterruptedSaves(folder_);
    const std::string fileName(name);
    const FileDescriptor fd(
        ::openat(folder.fd.get(), fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT)
            return CredentialLookup::noItem();
        if (errno == ELOOP)
            return CredentialLookup::unavailable("a symbolic link stands in place of the secret");
        return CredentialLookup::unavailable(describe("the secret cannot be opened", errno));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return CredentialLookup::unavailable(describe("the secret cannot be examined", errno));
    if (!S_ISREG(status.st_mode))
        return CredentialLookup::unavailable("the secret is not a regular file");
    if (status.st_uid != ::geteuid())
        return CredentialLookup::unavailable("the secret belongs to another user");
    if ((status.st_mode & 077) != 0)
        ::fchmod(fd.get(), fileMode);
    std::string contents;
    if (const auto problem = readAll(fd.get(), contents))
        return CredentialLookup::unavailable(*problem);
    return CredentialLookup::stored(std::move(contents));
}

CredentialChange FileCredentialStore::save(std::string_view name, std::string_view secret) {
    if (!isPlainFileName(name))
        return CredentialChange::failed("not a credential name");
    try {
        createPrivateFolder(folder_);
    } catch (const AppDirectoriesError& error) {
        return CredentialChange::failed(error.what());
    }
    const CheckedFolder folder = openCheckedFolder(folder_);
    if (folder.problem || folder.missing)
        return CredentialChange::failed(folder.problem.value_or("the secrets folder is missing"));
    removeCopiesOfInterruptedSaves(folder_);
    try {
        writeFileAtomically(joinedPath(folder_, name), secret, fileMode);
    } catch (const FileSystemError& error) {
        if (error.errorNumber() == ENOSPC || error.errorNumber() == EDQUOT)
            return CredentialChange::noSpace(folder_, error.what());
        return CredentialChange::failed(error.what());
    }
    return CredentialChange::succeeded();
}

CredentialChange FileCredentialStore::remove(std::string_view name) {
    if (!isPlainFileName(name))
        return CredentialChange::failed("not a credential name");
    const std::string path = joinedPath(folder_, name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return CredentialChange::failed(describe("the secret cannot be removed", errno));
    return CredentialChange::succeeded();
}

} // namespace kelvane
