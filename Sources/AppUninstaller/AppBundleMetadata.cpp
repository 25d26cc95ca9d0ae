/*
 * Turns a bundle path into an application descriptor, using the property list where one can be
 * read and the file name otherwise. The candidate locations are tried in order, and the first
 * readable list supplies the identifier, names, version and executable folder. That folder is then
 * used to find a launcher script, whose Steam game must be among the installed identifiers or the
 * bundle is left out. Those identifiers come from installedSteamAppIDs, so a caller computes them
 * before making descriptors; sorting is a separate last step.
 */
#include "AppUninstaller/AppBundleMetadata.h"

#include "AppUninstaller/AppBundleDiscovery.h"
#include "AppUninstaller/SmallFileReading.h"
#include "AppUninstaller/SteamLibrary.h"
#include "Platform/FolderEntries.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace kelvane {

namespace {

constexpr std::size_t maximumLauncherScriptBytes = 1024 * 1024;

// Gives none both for absent metadata and for an absent key, so the result of a failed read can be
// passed in directly.
std::optional<std::string> textValue(const std::optional<BundleMetadata>& metadata,
                                     const std::string& key) {
    if (!metadata)
        return std::nullopt;
    const auto found = metadata->plist.find(key);
    if (found == metadata->plist.end())
        return std::nullopt;
    return found->second;
}

/// The Steam game a launcher script starts; none when the bundle has no such script or it
/// cannot be read. An executable name with "/" could point outside the bundle and is not read.
std::optional<std::string> launchedSteamAppID(const BundleMetadata& metadata) {
    const auto executable = textValue(metadata, "CFBundleExecutable");
    if (!executable)
        return std::nullopt;
    const std::string name(unicode::trimmedWhitespaceAndNewlines(*executable));
    // Lower-casing serves only this test; the file is opened under its own spelling, so "Run.SH"
    // passes and is read as "Run.SH".
    if (name.empty() || name.find('/') != std::string::npos ||
        !unicode::lowercased(name).ends_with(".sh"))
        return std::nullopt;
    const auto script = readSmallRegularFile(joinedPath(metadata.executableDirectoryPath, name),
                                             maximumLauncherScriptBytes);
    if (!script || !unicode::isValidUTF8(*script))
        return std::nullopt;
    return SteamLibrary::steamRunAppID(*script);
}

// Cuts only at the last dot: "Tool.1.2.app" becomes "Tool.1.2". A name whose only dot comes first,
// such as ".app", stays whole.
std::string pathWithoutExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

} // namespace

std::vector<BundleMetadataLocation> bundleMetadataLocations(const std::string& bundlePath) {
    // The order matters, because readBundleMetadata stops at the first location that reads. These
    // two are added without checking that they exist.
    std::vector<BundleMetadataLocation> locations{
        {bundlePath + "/Contents/Info.plist", bundlePath + "/Contents/MacOS"},
        {bundlePath + "/WrappedBundle/Info.plist", bundlePath + "/WrappedBundle"},
    };
    const std::string wrapper = bundlePath + "/Wrapper";
    // Without O_NOFOLLOW a "Wrapper" that is a link to a folder is listed too, unlike the
    // subfolders in the discovery walk.
    const FileDescriptor folder(::open(wrapper.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return locations;
    const auto names = folderEntryNamesAt(folder.get());
    if (!names)
        return locations;
    for (const std::string& name : *names) {
        if (name.starts_with('.') || !hasAppExtension(name))
            continue;
        const std::string inner = joinedPath(wrapper, name);
        locations.push_back({inner + "/Info.plist", inner});
    }
    return locations;
}

std::optional<BundleMetadata> readBundleMetadata(const std::string& bundlePath) {
    for (const BundleMetadataLocation& location : bundleMetadataLocations(bundlePath)) {
        // A missing or unreadable list only moves the search on to the next location. The
        // executable folder is taken from the same location as the list, so the two belong
        // together.
        if (auto plist = readBundlePropertyList(location.propertyListPath))
            return BundleMetadata{std::move(*plist), location.executableDirectoryPath};
    }
    return std::nullopt;
}

std::string resolvedDisplayName(const std::optional<std::string>& displayNameValue,
                                const std::optional<std::string>& nameValue,
                                const std::string& bundlePath) {
    for (const auto& value : {displayNameValue, nameValue}) {
        if (!value)
            continue;
        // `trimmed` is a view into the value, so it is copied into a string before being returned.
        // A value of blanks only falls through to the next choice.
        const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(*value);
        if (!trimmed.empty())
            return std::string(trimmed);
    }
    std::string fileName = pathWithoutExtension(lastPathComponent(bundlePath));
    if (!fileName.empty() && fileName != "/")
        return fileName;
    return "Unknown App";
}

std::optional<InstalledAppDescriptor>
makeInstalledAppDescriptor(const std::string& bundlePath,
                           const std::set<std::string>& installedSteamAppIDs) {
    if (!hasAppExtension(bundlePath))
        return std::nullopt;
    const std::optional<BundleMetadata> metadata = readBundleMetadata(bundlePath);
    // Only a recognised game that is not installed drops the bundle. Unreadable metadata, an
    // executable that is no script, or a script without a game identifier all lead on to a normal
    // descriptor.
    if (metadata) {
        const auto gameID = launchedSteamAppID(*metadata);
        if (gameID && !installedSteamAppIDs.contains(*gameID))
            return std::nullopt;
    }
    InstalledAppDescriptor app;
    // Identifier and version are stored as read; of the text values here only the display name is
    // trimmed.
    app.bundleID = textValue(metadata, "CFBundleIdentifier");
    app.displayName = resolvedDisplayName(textValue(metadata, "CFBundleDisplayName"),
                                          textValue(metadata, "CFBundleName"), bundlePath);
    app.version = textValue(metadata, "CFBundleShortVersionString");
    app.bundlePath = bundlePath;
    // Nothing is measured here, so 0 stands until a size is filled in elsewhere.
    app.bundleSizeBytes = 0;
    app.sourceRootPath = std::string(parentPath(bundlePath));
    return app;
}

std::set<std::string> installedSteamAppIDs(const std::vector<SteamAppManifest>& manifests) {
    std::set<std::string> identifiers;
    for (const SteamAppManifest& manifest : manifests) {
        const std::string folder = manifest.steamAppsPath + "/common/" + manifest.installDir;
        struct stat status {};
        // A manifest alone does not count as installed: its game folder must exist as well. `stat`
        // follows links, so a game folder reached through a link counts.
        if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            identifiers.insert(manifest.appID);
    }
    return identifiers;
}

void sortByDisplayName(std::vector<InstalledAppDescriptor>& apps) {
    const std::string locale = unicode::systemLocaleIdentifier();
    std::stable_sort(
        apps.begin(), apps.end(),
        [&](const InstalledAppDescriptor& a, const InstalledAppDescriptor& b) {
            const auto byName =
                unicode::localizedCaseInsensitiveCompare(a.displayName, b.displayName, locale);
            // Equal names are decided by path, so two copies called "Notes" in different folders
            // get a steady order. Apps equal in both keep their incoming order.
            if (byName != 0)
                return byName < 0;
            return unicode::localizedCaseInsensitiveCompare(a.bundlePath, b.bundlePath, locale) < 0;
        });
}

} // namespace kelvane
