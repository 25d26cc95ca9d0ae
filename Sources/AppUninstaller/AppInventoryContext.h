#pragma once

#include "AppUninstaller/InventoryPathSizeCache.h"
#include "AppUninstaller/SteamAppManifest.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// What several inventory phases would otherwise list again and again, gathered once for one
/// home folder: the Steam manifests, the group containers (also by developer team) and the Steam
/// account folders, plus the path-size cache all phases share. A snapshot: never refreshed, but
/// copies share the one cache, which keeps growing.
struct AppInventoryContext {
    /// As passed in, not re-standardised.
    std::string homePath;
    std::vector<SteamAppManifest> steamManifests;
    /// Every non-hidden entry of "<home>/Library/Group Containers", in listing order.
    std::vector<std::string> groupContainerDirectoryPaths;
    /// Every non-hidden entry of the "userdata" folder of each Steam client folder.
    std::vector<std::string> steamUserdataAccountPaths;
    std::shared_ptr<InventoryPathSizeCache> pathSizeCache;
    /// Group containers by the ten-character team identifier that begins their names.
    std::map<std::string, std::vector<std::string>> groupContainerPathsByTeamID;
};

/// Lists the Steam libraries, group containers and Steam accounts of `homePath`; what cannot be
/// read is left out. The cache reads and writes `pathSizeStore` and trusts persisted sizes
/// younger than `freshnessInterval` seconds.
AppInventoryContext makeInventoryContext(const std::string& homePath,
                                         std::shared_ptr<InventoryPathSizeStoring> pathSizeStore,
                                         double freshnessInterval);

/// The context when there is one and it was built for `homePath` (exact text), else null.
const AppInventoryContext* contextForHome(const AppInventoryContext* context,
                                          const std::string& homePath);

std::vector<std::string> listGroupContainerDirectories(const std::string& homePath);
std::vector<std::string> listSteamUserdataAccounts(const std::string& homePath);

/// Each path standardised, empty ones and repeats dropped, the first occurrence kept in place.
std::vector<std::string> uniqueStandardizedPaths(const std::vector<std::string>& paths);

/// The folders named `appID` in the Steam account folders (the context's list when it was built
/// for `homePath`), standardised and without repeats.
std::vector<std::string> steamUserdataPaths(const std::string& appID, const std::string& homePath,
                                            const AppInventoryContext* context);

/// The group containers of `bundleID`: names holding the lower-cased identifier, or with a
/// dot-separated piece equal to its last piece when that piece is a specific name of at least
/// five characters. In listing order, as listed.
std::vector<std::string> groupContainerPaths(const std::string& bundleID,
                                             const std::string& homePath,
                                             const AppInventoryContext* context);

/// The text before the first "." of a group container's name when it is exactly ten ASCII
/// letters and digits; none for names beginning with "group." or without ".".
std::optional<std::string> groupContainerTeamIdentifier(std::string_view containerName);

} // namespace kelvane
