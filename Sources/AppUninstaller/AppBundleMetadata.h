#pragma once

#include "AppUninstaller/BundlePropertyList.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/SteamAppManifest.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

/// Where a bundle's property list may lie, with the folder of the executable it describes.
struct BundleMetadataLocation {
    std::string propertyListPath;
    std::string executableDirectoryPath;

    friend bool operator==(const BundleMetadataLocation&, const BundleMetadataLocation&) = default;
};

/// What was read from one bundle.
struct BundleMetadata {
    BundlePropertyList plist;
    std::string executableDirectoryPath;
};

/// The desktop layout first ("Contents/Info.plist"), then the two layouts of wrapped mobile
/// applications: "WrappedBundle/Info.plist", and each inner bundle of "Wrapper" in listing order
/// (hidden names skipped; nothing when "Wrapper" cannot be listed).
std::vector<BundleMetadataLocation> bundleMetadataLocations(const std::string& bundlePath);

/// The first location whose file reads as a property-list dictionary; none when no location does.
std::optional<BundleMetadata> readBundleMetadata(const std::string& bundlePath);

/// The first of the two values that is not blank once trimmed; else the bundle's file name
/// without its extension; else "Unknown App".
std::string resolvedDisplayName(const std::optional<std::string>& displayNameValue,
                                const std::optional<std::string>& nameValue,
                                const std::string& bundlePath);

/// The descriptor of the bundle at `bundlePath`, which must be standardised. None when the path
/// is not named like a bundle, or when the bundle is the launcher script of a Steam game whose
/// identifier is not in `installedSteamAppIDs`. A bundle whose property list cannot be read is
/// still described, by its file name. Never throws.
std::optional<InstalledAppDescriptor>
makeInstalledAppDescriptor(const std::string& bundlePath,
                           const std::set<std::string>& installedSteamAppIDs);

/// The identifiers of the manifests whose game folder ("<steamapps>/common/<installDir>") is a
/// folder.
std::set<std::string> installedSteamAppIDs(const std::vector<SteamAppManifest>& manifests);

/// Stable: display name by the localized case-insensitive order, then bundle path by the same.
void sortByDisplayName(std::vector<InstalledAppDescriptor>& apps);

} // namespace kelvane
