/*
 * Reads, lists, creates, moves aside and removes the files and folders of a store. Reading,
 * creating and moving aside throw FileSystemError with the path and errno, while removal and the
 * lenient listings report failure through their result. Clearing leftovers parses each name in a
 * folder, checks the entry, and judges by the writer's process or, when there is no other process
 * to ask, by this process's start time. Renames and removals go through the hooked calls.
 */
#include "Support/StoreFiles.h"

#include "Support/FileDescriptor.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/KelvaneError.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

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

// Lower-case digits are refused, since the temporary names are written in upper case.
bool isHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'F');
}

bool isDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct TemporarySibling {
    bool matches = false;
    /// The writer's process, when the name carries it.
    std::optional<pid_t> writer;
};

// ".<name>.<pid>.<12 upper-case hex digits>.tmp", the sibling writeFileAtomically writes
// through, or ".<name>.<12 hex>.tmp" as written before the name carried the process.
TemporarySibling parseTemporarySibling(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    constexpr std::size_t randomLength = 12;
    if (!name.starts_with('.') || !name.ends_with(suffix))
        return {};
    name.remove_suffix(suffix.size());
    // The shortest match has a leading dot, one character of name, the dot before the digits and
    // the 12 digits: 15 characters once ".tmp" is gone.
    if (name.size() < 1 + 1 + 1 + randomLength)
        return {};
    const std::string_view random = name.substr(name.size() - randomLength);
    if (!std::all_of(random.begin(), random.end(), isHexDigit) ||
        name[name.size() - randomLength - 1] != '.')
        return {};
    name.remove_suffix(randomLength + 1);
    const auto dot = name.rfind('.');
    // A dot at 0 is the leading one, so what follows it is the file's name even when it is all
    // digits.
    if (dot != 0 && dot != std::string_view::npos && isDecimal(name.substr(dot + 1)))
        return {true, static_cast<pid_t>(std::stol(std::string(name.substr(dot + 1))))};
    return {true, std::nullopt};
}

bool isBefore(const std::timespec& lhs, const std::timespec& rhs) {
    return lhs.tv_sec < rhs.tv_sec || (lhs.tv_sec == rhs.tv_sec && lhs.tv_nsec < rhs.tv_nsec);
}

// Signal 0 sends nothing and only asks whether the process exists. A failure with EPERM means it
// exists under another user, so only ESRCH counts as gone.
bool isProcessGone(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// "btime" of /proc/stat: when the system booted, in whole seconds since 1970.
std::optional<std::time_t> bootTime() {
    std::ifstream stat("/proc/stat");
    for (std::string line; std::getline(stat, line);) {
        std::istringstream fields(line);
        std::string name;
        long long seconds = 0;
        if (fields >> name >> seconds && name == "btime")
            return static_cast<std::time_t>(seconds);
    }
    return std::nullopt;
}

// The 22nd field of /proc/<pid>/stat, in clock ticks after boot. The second field (the
// command) is in parentheses and may hold spaces and parentheses itself, so the count starts
// after its last ')', with the third field.
std::optional<long long> startTicksAfterBoot(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return std::nullopt;
    const auto commandEnd = text.rfind(')');
    if (commandEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(commandEnd + 1));
    // Fields 3 to 21 are skipped, 19 in all, so the next one read is the 22nd.
    constexpr int fieldsBeforeStartTime = 22 - 3;
    std::string field;
    for (int index = 0; index < fieldsBeforeStartTime; ++index)
        fields >> field;
    long long ticks = 0;
    if (!(fields >> ticks))
        return std::nullopt;
    return ticks;
}

// Rounded down: the boot time is kept to whole seconds, so the true start is no earlier.
std::optional<std::time_t> earliestStartOf(pid_t process) {
    const std::optional<std::time_t> boot = bootTime();
    const std::optional<long long> ticks = startTicksAfterBoot(process);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!boot || !ticks || ticksPerSecond <= 0)
        return std::nullopt;
    return *boot + static_cast<std::time_t>(*ticks / ticksPerSecond);
}

// A process started after the copy was last written is another one that took the writer's
// pid (after a restart or a wrap of the pids).
bool cannotHaveWritten(pid_t process, const struct stat& info) {
    const std::optional<std::time_t> start = earliestStartOf(process);
    // An unknown start or one in the same second as the last write leaves the process a possible
    // writer, so the copy is kept.
    return start && *start > info.st_mtim.tv_sec;
}

bool isStaleTemporarySibling(const TemporarySibling& sibling, const struct stat& info) {
    // A name with this process's own pid falls through to the time check: a copy last written
    // before this process started came from an earlier holder of the pid.
    if (sibling.writer && *sibling.writer != ::getpid())
        return isProcessGone(*sibling.writer) || cannotHaveWritten(*sibling.writer, info);
    return isBefore(info.st_mtim, processStartTime());
}

} // namespace

std::string readWholeFile(const std::string& path, std::size_t spareCapacity) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        throw FileSystemError("open", path, errno);
    std::string text;
    struct stat info {};
    // The size only serves to reserve room, with spareCapacity on top. The loop reads to the end
    // of the file, so one that reports 0 or grows meanwhile is still read on.
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0)
        text.reserve(static_cast<std::size_t>(info.st_size) + spareCapacity);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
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
    // For "/a/b/c" this makes "/a", "/a/b" and "/a/b/c"; the search starts at 1 to pass over the
    // root's slash. At the last step slash is npos, and substr then takes the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            throw FileSystemError("mkdir", prefix, errno);
        if (slash == std::string::npos)
            break;
    }
    // EEXIST was accepted above, and a plain file at the path gives it too, so the result is
    // checked. stat follows links, so a link to a folder passes.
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

// A folder that cannot be opened, a missing one included, counts as empty.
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

// lstat does not follow links, so a dangling link exists. Any error but ENOENT also counts as
// existing, so a path that cannot be examined is not taken for a free name.
bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Two moves within one second would share a stem, so taken names get a number: "x.corrupt-1000",
// then "x.corrupt-1000-2", up to "-100". Any error but EEXIST ends the search at once, as another
// name would not help.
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

// A file that is already missing counts as removed.
bool removeFile(const std::string& path) {
    return hookedUnlink(path) == 0 || errno == ENOENT;
}

std::timespec processStartTime() {
    struct Start {
        pid_t process;
        std::timespec time;
    };
    static std::mutex mutex;
    // No running process sees its own pid as 0, so the first call always takes the time.
    static Start start{0, {}};
    const std::lock_guard lock(mutex);
    // Taken again in a forked child, which is another process.
    if (start.process != ::getpid()) {
        start.process = ::getpid();
        ::clock_gettime(CLOCK_REALTIME_COARSE, &start.time);
    }
    return start.time;
}

// Taken as the program starts, before any store of it writes.
[[maybe_unused]] const std::timespec startOfThisProgram = processStartTime();

// False also when the path cannot be examined.
bool wasLastChangedBeforeThisProcess(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && isBefore(info.st_mtim, processStartTime());
}

std::size_t removeStaleTemporaryFiles(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return 0;
    // Names are gathered first and unlinked after the folder is closed, so the listing is not
    // changed while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(directory)) {
        struct stat info {};
        const TemporarySibling sibling = parseTemporarySibling(entry->d_name);
        if (sibling.matches &&
            ::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && isStaleTemporarySibling(sibling, info))
            stale.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    std::size_t removed = 0;
    // An entry that cannot be unlinked is left out of the count and does not stop the others.
    for (const std::string& name : stale)
        removed += hookedUnlink(folder + "/" + name) == 0 ? 1 : 0;
    return removed;
}

// A KelvaneError is recognised by its dynamic type, so it is found even when caught as
// std::exception; other errors give their what() text.
std::string failureDescription(const std::exception& error) {
    if (const auto* kelvaneError = dynamic_cast<const KelvaneError*>(&error))
        return kelvaneError->localizedDescription();
    return error.what();
}

} // namespace kelvane
