/*
 * Loads settings from one file at construction and writes them back whole after changes. What
 * loading met decides for the object's lifetime whether it writes: a missing file, a parsed one or
 * one moved aside allows it, while a file that had to be left in place forbids it. A change
 * arrives through didChange, which takes a numbered snapshot of the values in memory and saves it
 * unless that change number is already on disk.
 */
#include "Support/FileBackedSettings.h"

#include "Support/AtomicFile.h"
#include "Support/FileSystemError.h"
#include "Support/Logging.h"
#include "Support/Paths.h"
#include "Support/SettingsPropertyList.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>

namespace kelvane {

namespace {

constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;

// Errors are left to the write that follows, which names the call and path that failed.
void createMissingFoldersOf(const std::string& path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), folderMode);
    }
}

} // namespace

// The file is loaded before the base class is built, since the base takes the loaded values. Path
// and log are copied here, not moved, because load reads them in the same argument list, whose
// evaluation order is unspecified.
FileBackedSettings::FileBackedSettings(std::string path, Log log)
    : FileBackedSettings(path, log, load(path, log)) {}

FileBackedSettings::FileBackedSettings(std::string path, Log log, Loaded loaded)
    : InMemorySettings(std::move(loaded.values)), path_(std::move(path)), log_(std::move(log)),
      saves_("settings", log_), persisting_(loaded.persisting) {}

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
    removeStaleTemporaryFiles(std::string(parentPath(path)));
    std::string contents;
    try {
        contents = readWholeFile(path);
    } catch (const FileSystemError& error) {
        // With no file there is nothing a later write could destroy.
        if (error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR) {
            return {{}, true};
        }
        log(fmt::format("settings file '{}' cannot be read ({}); changes are kept in memory only",
                        path, systemMessage(error.errorNumber())));
        return {{}, false};
    }
    if (auto values = SettingsPropertyList::fromXml(contents)) {
        return {std::move(*values), true};
    }
    try {
        // The move frees the path, which is why persisting is allowed afterwards: the next save
        // creates a new file and the old bytes stay under the other name.
        const std::string asidePath = moveAsideAsCorrupt(path);
        log(fmt::format("settings file '{}' is not a settings property list; moved it to '{}' and "
                        "started with empty settings",
                        path, asidePath));
        return {{}, true};
    } catch (const FileSystemError& error) {
        log(fmt::format("settings file '{}' is not a settings property list and cannot be moved "
                        "aside ({}); changes are kept in memory only",
                        path, systemMessage(error.errorNumber())));
        return {{}, false};
    }
}

void FileBackedSettings::didChange() {
    persistLatest();
}

void FileBackedSettings::persistLatest() {
    if (!persisting_) {
        saves_.refuseOverUnreadableFile(path_);
        return;
    }
    // Held over snapshot, comparison and write, so that an older snapshot cannot land after a
    // newer one. If changes 4 and 5 arrive together, the first thread in may write 5; the second
    // then finds 5 <= 5 and returns.
    const std::lock_guard lock(writeMutex_);
    // Concurrent changes may arrive here out of order; whoever comes first writes the newest
    // values, and the others find nothing left to write.
    auto [changeCount, values] = numberedSnapshot();
    if (changeCount <= writtenChangeCount_) {
        return;
    }
    saves_.save([&] {
        createMissingFoldersOf(path_);
        writeFileAtomically(path_, SettingsPropertyList::toXml(values), fileMode);
        // Stands after the write, so that a write that throws leaves the old number and the next
        // call tries again.
        writtenChangeCount_ = changeCount;
    });
}

} // namespace kelvane
