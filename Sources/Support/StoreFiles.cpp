#include "Support/StoreFiles.h"

#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/KelvaneError.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kelvane {

namespace {

constexpr int namesToTryWhenMovingAside = 100;

// Moves without replacing anything at `to`; false with errno set when it did not move.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (hookedRenameWithoutReplacing(from, to) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: check first, accepting the small race.
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return hookedRename(from, to) == 0;
}

bool isHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'F');
}

// ".<name>.<12 upper-case hex digits>.tmp", the sibling writeFileAtomically writes through.
bool isAtomicWriteSibling(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    constexpr std::size_t randomLength = 12;
    if (!name.starts_with('.') || !name.ends_with(suffix) ||
        name.size() < 1 + 1 + 1 + randomLength + suffix.size())
        return false;
    const std::string_view random =
        name.substr(name.size() - suffix.size() - randomLength, randomLength);
    return name[name.size() - suffix.size() - randomLength - 1] == '.' &&
           std::all_of(random.begin(), random.end(), isHexDigit);
}

// When this process started, on the wall clock, to the kernel's tick; a file last changed
// before then cannot be one this process is still writing.
std::timespec processStartTime() {
    static const std::timespec start = [] {
        std::timespec now{};
        std::timespec sinceBoot{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
        std::FILE* stat = std::fopen("/proc/self/stat", "re");
        unsigned long long startTicks = 0;
        if (stat != nullptr) {
            char text[1024] = {};
            const std::size_t length = std::fread(text, 1, sizeof text - 1, stat);
            std::fclose(stat);
            // Field 22, counted after the command name, which may hold spaces and parentheses.
            const char* afterName = std::strrchr(text, ')');
            if (length > 0 && afterName != nullptr)
                std::sscanf(afterName + 2,
                            "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                            "%*d %*d %llu",
                            &startTicks);
        }
        if (startTicks == 0)
            return now;
        const double ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
        const double secondsAgo = static_cast<double>(sinceBoot.tv_sec) +
                                  static_cast<double>(sinceBoot.tv_nsec) / 1e9 -
                                  static_cast<double>(startTicks) / ticksPerSecond;
        const double startSeconds = static_cast<double>(now.tv_sec) +
                                    static_cast<double>(now.tv_nsec) / 1e9 -
                                    std::max(secondsAgo, 0.0);
        std::timespec result{};
        result.tv_sec = static_cast<std::time_t>(startSeconds);
        result.tv_nsec =
            static_cast<long>((startSeconds - static_cast<double>(result.tv_sec)) * 1e9);
        return result;
    }();
    return start;
}

bool isBefore(const std::timespec& lhs, const std::timespec& rhs) {
    return lhs.tv_sec < rhs.tv_sec || (lhs.tv_sec == rhs.tv_sec && lhs.tv_nsec < rhs.tv_nsec);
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

bool removeFile(const std::string& path) {
    return hookedUnlink(path) == 0 || errno == ENOENT;
}

std::size_t removeStaleTemporaryFiles(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return 0;
    std::vector<std::string> stale;
    const std::timespec start = processStartTime();
    while (const dirent* entry = ::readdir(directory)) {
        struct stat info {};
        if (isAtomicWriteSibling(entry->d_name) &&
            ::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && isBefore(info.st_mtim, start))
            stale.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    std::size_t removed = 0;
    for (const std::string& name : stale)
        removed += hookedUnlink(folder + "/" + name) == 0 ? 1 : 0;
    return removed;
}

std::string failureDescription(const std::exception& error) {
    if (const auto* kelvaneError = dynamic_cast<const KelvaneError*>(&error))
        return kelvaneError->localizedDescription();
    return error.what();
}

} // namespace kelvane
