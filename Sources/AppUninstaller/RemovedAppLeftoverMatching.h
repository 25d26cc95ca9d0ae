#pragma once

#include "AppUninstaller/InstalledApplicationRegistry.h"
#include "AppUninstaller/InstalledIdentityIndex.h"
#include "AppUninstaller/RemovedAppCluster.h"
#include "AppUninstaller/UninstallCandidateCategory.h"

#include <string>
#include <string_view>
#include <vector>

// The matchers that read leftovers of removed applications from the user's Library folders and
// Flatpak's data folders.
// Each lists its folder once (first level only, hidden names skipped, listing order), takes an
// entry name of reverse-domain form ("com.vendor.tool", three or more pieces of letters, digits,
// "_" and "-") as an exact match on a bundle identifier and any other name as an alias match,
// drops entries that do not exist or belong to installed, running, Apple or system software,
// and adds one seed per remaining entry to the run's clusters. A folder that cannot be listed
// adds nothing. None of them measures, deletes or throws.
namespace kelvane {

/// What the matchers of one inventory run share; the run owns all of it and calls the matchers
/// one after another.
struct RemovedAppMatchRun {
    InstalledApplicationRegistry& registry;
    InstalledBundleIdentifierCache& installedBundleIdentifierCache;
    const InstalledIdentityIndex& index;
    std::vector<RemovedAppCluster>& clusters;
};

/// A name that is, trimmed, three or more "."-pieces of identifier characters.
bool hasBundleIdentifierForm(std::string_view name);

/// Whether something is at `path`, a final symbolic link followed.
bool leftoverPathExists(const std::string& path);

/// A folder whose entries are named after applications (Application Support, Caches, Logs,
/// WebKit, HTTPStorages).
void matchRemovedAppLibraryFolder(const std::string& folder, UninstallCandidateCategory category,
                                  RemovedAppMatchRun& run);
/// "*.plist" files, by the name without extension.
void matchRemovedAppPreferences(const std::string& folder, RemovedAppMatchRun& run);
/// "*.savedState" folders, by the name without extension.
void matchRemovedAppSavedStates(const std::string& folder, RemovedAppMatchRun& run);
/// Sandbox containers; only names of identifier form are looked at.
void matchRemovedAppContainers(const std::string& folder, UninstallCandidateCategory category,
                               RemovedAppMatchRun& run);
/// Group containers: "group.<identifier>" gives the identifier without the prefix.
void matchRemovedAppGroupContainers(const std::string& folder, RemovedAppMatchRun& run);
/// "*.binarycookies" files, by the name without extension.
void matchRemovedAppCookies(const std::string& folder, RemovedAppMatchRun& run);
/// The user's "*.plist" launch agents, by the name without extension.
void matchRemovedAppLaunchAgents(const std::string& folder, RemovedAppMatchRun& run);

/// The eleven Library folders of `homePath`, each with its matcher, in the inventory's order.
void matchRemovedAppLibraryFolders(const std::string& homePath, RemovedAppMatchRun& run);

/// "<home>/.var/app", where Flatpak keeps one data folder per application named by its id, read
/// as sandbox containers.
void matchRemovedAppFlatpakData(const std::string& homePath, RemovedAppMatchRun& run);

} // namespace kelvane
