#pragma once

#include <string>

namespace kelvane {

/// One game manifest ("appmanifest_<id>.acf") of a Steam library; no field is empty.
struct SteamAppManifest {
    /// Decimal digits only.
    std::string appID;
    std::string name;
    /// The game's folder inside the library's "common" folder: no "/" or ":", never "." or "..".
    std::string installDir;
    std::string manifestPath;
    /// The standardised "steamapps" folder the manifest was found in.
    std::string steamAppsPath;

    friend bool operator==(const SteamAppManifest&, const SteamAppManifest&) = default;
};

} // namespace kelvane
