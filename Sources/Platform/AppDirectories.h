#pragma once

#include "Platform/HomeDirectory.h"
#include "Support/Environment.h"
#include "Support/KelvaneError.h"

#include <string>
#include <vector>

namespace kelvane {

/// A private folder of the application could not be used safely.
class AppDirectoriesError : public KelvaneError {
public:
    enum class Reason { cannotCreate, notADirectory, symbolicLink, foreignOwner };

    /// `errorNumber` is the system's error behind the failure, 0 when none.
    AppDirectoriesError(Reason reason, std::string path, int errorNumber = 0);

    Reason reason() const { return reason_; }
    const std::string& path() const { return path_; }
    int errorNumber() const { return errorNumber_; }
    std::string typeName() const override { return "AppDirectoriesError"; }

private:
    Reason reason_;
    std::string path_;
    int errorNumber_;
};

/// Creates `path`, and its missing parents, with mode 0700; what exists already is left as it is.
/// Throws AppDirectoriesError (cannotCreate).
void createPrivateFolder(const std::string& path);

/// The folder an XDG base-directory variable names: its value when it is absolute, else
/// `fallback` (relative, such as ".cache") under `homePath`.
std::string xdgBaseFolder(const EnvironmentLookup& environment, std::string_view variable,
                          std::string_view homePath, std::string_view fallback);

/// Where the application keeps its files, following the XDG base directories: a variable that
/// is unset, empty or not absolute falls back to its default under the home folder.
class AppDirectories {
public:
    AppDirectories(HomeDirectory home, EnvironmentLookup environment = processEnvironmentVariable);

    /// `$XDG_DATA_HOME/Kelvane` (default `~/.local/share/Kelvane`): the application's stores.
    /// Not created here; each store creates its own folder in it.
    std::string applicationSupportFolder() const;

    /// `$XDG_CACHE_HOME/Kelvane/tmp` (default `~/.cache/Kelvane/tmp`), the application's private
    /// temporary folder, on the same file system as the stores in the usual set-up.
    std::string temporaryFolderPath() const;

    /// The application's own folders on the user's disk, which its scans find like any other:
    /// the data, cache and configuration folders (`$XDG_DATA_HOME/Kelvane`,
    /// `$XDG_CACHE_HOME/Kelvane`, `$XDG_CONFIG_HOME/Kelvane`).
    std::vector<std::string> ownDataFolders() const;

    /// Creates the temporary folder (and its missing parents) with mode 0700, or checks the one
    /// there: it must be a real directory, not a symbolic link, owned by this user; its mode is
    /// narrowed to 0700. Throws AppDirectoriesError otherwise. Returns its path.
    std::string preparedTemporaryFolder() const;

    const HomeDirectory& home() const { return home_; }

private:
    std::string baseFolder(std::string_view variable, std::string_view fallback) const;

    HomeDirectory home_;
    EnvironmentLookup environment_;
};

} // namespace kelvane
