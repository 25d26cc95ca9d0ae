#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppUninstallerLog.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/InventoryPathMeasurement.h"
#include "AppUninstaller/SteamAppManifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// What one application occupies in the paths measured for it.
struct InventoryFootprint {
    std::int64_t totalBytes = 0;
    /// One per measured path, standardised, in measuring order.
    std::vector<InventoryPathMeasurement> measurements;
};

/// What the footprint measurements share: the home folder their Library paths are under, the
/// context handed on to its lookups, the cache every path is sized through with `strategy`, and
/// the clock that times each lookup. Paths are taken one after another; one that is empty, was
/// taken before in the same call, or does not exist (a final link followed) is skipped.
struct InventoryFootprintScope {
    const std::string& homePath;
    const AppInventoryContext& context;
    InventoryPathSizeCache& cache;
    const PathSizeStrategy& strategy;
    const AppUninstallerLog& log;
};

/// The bundle; with a bundle identifier (trimmed, not empty) its container, Application Support
/// and Caches folders and its group containers; the Application Support and Caches folders of
/// each name alias; and the matching children of the developer's folders.
InventoryFootprint measureAppDataFootprint(const InstalledAppDescriptor& app,
                                           const InventoryFootprintScope& scope);

/// For each manifest: the game's folder, the manifest, the shader cache and compatibility data
/// (each only when it lies inside the manifest's library) and the game's folders in the Steam
/// accounts.
InventoryFootprint measureSteamGameFootprint(const std::vector<SteamAppManifest>& manifests,
                                             const InventoryFootprintScope& scope);

} // namespace kelvane
