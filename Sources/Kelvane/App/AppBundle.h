#pragma once

#include "Support/SettingsValue.h"

#include <optional>
#include <string>

namespace kelvane {

/// What the application knows of its own package: the keys of its information dictionary
/// (version, build, identifier, the built-in crash-reporting endpoint) and the folders it was
/// started from.
struct AppBundle {
    SettingsValue::Dictionary infoDictionary;
    /// The folder of the application's resource files, when it has one.
    std::optional<std::string> resourcesFolder;
    /// The folder the application runs from.
    std::string bundleFolder;

    /// The value of `key` when it is a string that is not empty after trimming blanks and line
    /// breaks; trimmed.
    std::optional<std::string> trimmedString(const std::string& key) const;

    /// The running application: the keys of this build, and the folder of its executable.
    static AppBundle main();
};

} // namespace kelvane
