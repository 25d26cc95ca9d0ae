#include "Support/FileBackedSettings.h"

#include "Support/AtomicFile.h"
#include "Support/Logging.h"
#include "Support/SettingsPropertyList.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace kelvane {

namespace {

constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;
constexpr int namesToTryWhenMovingAside = 100;

std::string describeErrno(int errorNumber) {
    char buffer[256];
    return strerror_r(errorNumber, buffer, sizeof buffer);
}

struct FileContents {
    std::string bytes;
    int errorNumber = 0; // 0 when read
};

FileContents readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {{}, errno};
    }
    FileContents contents;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            contents.errorNumber = errno;
            break;
        }
        contents.bytes.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return contents;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Moves without replacing anything at `to`; false with errno set when it did not move.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without RENAME_NOREPLACE: check first, accepting the small race.
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> moveAside(const std::string& path) {
    const std::string stem = fmt::format("{}.corrupt-{}", path, std::time(nullptr));
    for (int attempt = 1; attempt <= namesToTryWhenMovingAside; ++attempt) {
        std::string candidate = attempt == 1 ? stem : fmt::format("{}-{}", stem, attempt);
        if (renameWithoutReplacing(path, candidate)) {
            return candidate;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Errors are left to the write that follows, which names the call and path that failed.
void createMissingFoldersOf(const std::string& path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), folderMode);
    }
}

} // namespace

FileBackedSettings::FileBackedSettings(std::string path, Log log)
    : FileBackedSettings(path, log, load(path, log)) {}

FileBackedSettings::FileBackedSettings(std::string path, Log log, Loaded loaded)
    : InMemorySettings(std::move(loaded.values)), path_(std::move(path)), log_(std::move(log)),
      persisting_(loaded.persisting) {}

std::string FileBackedSettings::defaultPath(const EnvironmentLookup& environment,
                                            const std::string& homeDirectory) {
    std::string configHome = environment("XDG_CONFIG_HOME").value_or("");
    if (configHome.empty() || configHome.front() != '/') {
        configHome = homeDirectory + "/.config";
    }
    return configHome + "/Kelvane/com.kelvane.app.plist";
}

FileBackedSettings::Log FileBackedSettings::standardOutputLog() {
    return [](std::string_view message) { logLine("Settings", message); };
}

FileBackedSettings::Loaded FileBackedSettings::load(const std::string& path, const Log& log) {
    const FileContents contents = readWholeFile(path);
    // With no file there is nothing a later write could destroy.
    if (contents.errorNumber == ENOENT || contents.errorNumber == ENOTDIR) {
        return {{}, true};
    }
    if (contents.errorNumber != 0) {
        log(fmt::format("settings file '{}' cannot be read ({}); changes are kept in memory only",
                        path, describeErrno(contents.errorNumber)));
        return {{}, false};
    }
    if (auto values = SettingsPropertyList::fromXml(contents.bytes)) {
        return {std::move(*values), true};
    }
    if (const auto asidePath = moveAside(path)) {
        log(fmt::format("settings file '{}' is not a settings property list; moved it to '{}' and "
                        "started with empty settings",
                        path, *asidePath));
        return {{}, true};
    }
    log(fmt::format("settings file '{}' is not a settings property list and cannot be moved aside "
                    "({}); changes are kept in memory only",
                    path, describeErrno(errno)));
    return {{}, false};
}

void FileBackedSettings::didChange() {
    persistLatest();
}

void FileBackedSettings::persistLatest() {
    if (!persisting_) {
        return;
    }
    const std::lock_guard lock(writeMutex_);
    // Concurrent changes may arrive here out of order; whoever comes first writes the newest
    // values, and the others find nothing left to write.
    auto [changeCount, values] = numberedSnapshot();
    if (changeCount <= writtenChangeCount_) {
        return;
    }
    try {
        createMissingFoldersOf(path_);
        writeFileAtomically(path_, SettingsPropertyList::toXml(values), fileMode);
        writtenChangeCount_ = changeCount;
    } catch (const FileSystemError& error) {
        log_(fmt::format("settings could not be saved: {}", error.what()));
    }
}

} // namespace kelvane
