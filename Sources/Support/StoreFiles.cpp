#include "Support/StoreFiles.h"

#include "Support/FileSystemError.h"
#include "Support/KelvaneError.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace kelvane {

namespace {

constexpr int namesToTryWhenMovingAside = 100;

// Moves without replacing anything at `to`; false with errno set when it did not move.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: check first, accepting the small race.
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::string readWholeFile(const std::string& path, std::size_t spareCapacity) {
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd >= 0)
                ::close(fd);
        }
    };
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        throw FileSystemError("open", path, errno);
    std::string text;
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && info.st_size > 0)
        text.reserve(static_cast<std::size_t>(info.st_size) + spareCapacity);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count == 0)
            return text;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError("read", path, errno);
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

void createFolderWithParents(const std::string& path, mode_t mode) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            throw FileSystemError("mkdir", prefix, errno);
        if (slash == std::string::npos)
            break;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw FileSystemError("stat", path, errno);
    if (!S_ISDIR(info.st_mode))
        throw FileSystemError("mkdir", path, ENOTDIR);
}

std::vector<std::string> listVisibleFolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        throw FileSystemError("opendir", folder, errno);
    while (const dirent* entry = ::readdir(directory)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    return names;
}

std::vector<std::string> visibleFolderEntries(const std::string& folder) {
    try {
        return listVisibleFolderEntries(folder);
    } catch (const FileSystemError&) {
        return {};
    }
}

std::optional<UUID> recordIDOfFileName(std::string_view name, std::string_view suffix) {
    if (!name.ends_with(suffix))
        return std::nullopt;
    name.remove_suffix(suffix.size());
    return UUID::fromString(name);
}

std::vector<UUID> recordIDsInFolder(const std::string& folder, std::string_view suffix) {
    std::vector<UUID> ids;
    for (const std::string& name : visibleFolderEntries(folder)) {
        if (const auto id = recordIDOfFileName(name, suffix))
            ids.push_back(*id);
    }
    return ids;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string moveAsideAsCorrupt(const std::string& path) {
    const std::string stem = fmt::format("{}.corrupt-{}", path, std::time(nullptr));
    for (int attempt = 1;; ++attempt) {
        std::string candidate = attempt == 1 ? stem : fmt::format("{}-{}", stem, attempt);
        if (renameWithoutReplacing(path, candidate))
            return candidate;
        if (errno != EEXIST || attempt == namesToTryWhenMovingAside)
            throw FileSystemError("rename", path, errno);
    }
}

std::string failureDescription(const std::exception& error) {
    if (const auto* kelvaneError = dynamic_cast<const KelvaneError*>(&error))
        return kelvaneError->localizedDescription();
    return error.what();
}

} // namespace kelvane
