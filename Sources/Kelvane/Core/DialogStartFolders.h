#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kelvane {

class Settings;

/// Where the save and folder dialogs open: the folder last chosen for the same kind of file
/// (kept in the settings under `kelvane.dialogs.last.folder.v1.<kind>`), else the home's
/// Documents folder, else the home itself. A remembered folder that no longer exists is passed
/// over.
class DialogStartFolders {
public:
    DialogStartFolders(std::shared_ptr<Settings> settings, std::string home);

    std::string startFolder(std::string_view kind) const;
    /// Keeps `folder` as the one the next dialog of `kind` opens at.
    void remember(std::string_view kind, const std::string& folder);

    static constexpr std::string_view defaultsKeyPrefix = "kelvane.dialogs.last.folder.v1.";

private:
    std::shared_ptr<Settings> settings_;
    std::string home_;
};

} // namespace kelvane
