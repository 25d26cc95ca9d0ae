#pragma once

#include "Support/Environment.h"
#include "Support/InMemorySettings.h"
#include "Support/StoreSaveReporter.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// Settings kept in one XML property list (see SettingsPropertyList for what the format keeps).
///
/// The file is read once, by the constructor, after the hidden siblings that writes killed before
/// this process started left in its folder are removed. A file that exists but is not a settings
/// property list (also one nested deeper than 512 levels or holding a NUL character) is never
/// overwritten: it is moved aside as `<name>.corrupt-<unix seconds>` and the store starts empty.
/// A file that exists but cannot be read, or cannot be moved aside, is left alone and the store
/// keeps its changes in memory only. Both are logged.
///
/// Every change rewrites the whole file atomically (mode 0600; a missing folder and its missing
/// parents are created with mode 0700) before the observers run. A failed write is logged and
/// kept as `latestSaveFailure`, not thrown: the change stays in memory and the next change
/// writes it along.
class FileBackedSettings : public InMemorySettings {
public:
    /// Receives one message per call, without a line break; called from any thread.
    using Log = std::function<void(std::string_view message)>;

    explicit FileBackedSettings(std::string path, Log log = standardOutputLog());

    /// `$XDG_CONFIG_HOME/Kelvane/com.kelvane.app.plist`, with `<homeDirectory>/.config` in place
    /// of a variable that is unset, empty or not an absolute path.
    static std::string defaultPath(const EnvironmentLookup& environment,
                                   const std::string& homeDirectory);
    /// "[Settings] message" lines on standard output.
    static Log standardOutputLog();

    const std::string& path() const { return path_; }
    /// False when the file could not be read or moved aside, so changes stay in memory.
    bool isPersisting() const { return persisting_; }
    SaveOutcome latestSaveFailure() const override { return saves_.latestFailure(); }

protected:
    void didChange() override;

private:
    struct Loaded {
        SettingsValue::Dictionary values;
        bool persisting;
    };
    FileBackedSettings(std::string path, Log log, Loaded loaded);

    static Loaded load(const std::string& path, const Log& log);
    void persistLatest();

    std::string path_;
    Log log_;
    StoreSaveReporter saves_;
    bool persisting_;
    std::mutex writeMutex_;
    std::uint64_t writtenChangeCount_ = 0;
};

} // namespace kelvane
