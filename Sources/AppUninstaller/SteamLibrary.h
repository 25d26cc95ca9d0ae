#pragma once

#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/SteamAppManifest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Reading of the Steam client's game libraries, read only. The client keeps its default library
/// in the "steamapps" folder of its own folder ("<home>/Library/Application Support/Steam" on
/// macOS, "<home>/.local/share/Steam" or "<home>/.steam/steam" on Linux) and lists the others in
/// that folder's "libraryfolders.vdf" as `"path"  "<folder>"` lines. Every file-system failure
/// just leaves something out; nothing throws.
namespace kelvane::SteamLibrary {

/// The client's existing folders, standardised, in the order above, one folder reached through
/// several of those paths listed once.
std::vector<std::string> steamClientDirectories(const std::string& homePath);

/// The existing "steamapps" folders of every library, standardised, each client folder's default
/// one before the libraries it lists, without repeats (also of one folder reached by two paths).
std::vector<std::string> steamAppsDirectories(const std::string& homePath);

/// The readable manifests of every library, in library and listing order, not de-duplicated.
/// A manifest whose "appid" is not decimal digits or whose "installdir" is empty, "." or ".."
/// is left out, so no path built from one leaves its library.
std::vector<SteamAppManifest> steamAppManifests(const std::string& homePath);

/// The text between the quotes after the first `"key"` (ASCII case ignored, nesting not
/// considered); none when the key or a closing quote is missing. Escapes are not read.
std::optional<std::string> steamManifestValue(std::string_view key, std::string_view text);

/// The text without "/" and ":", trimmed of white space and line breaks.
std::string sanitizedPathComponent(std::string_view text);

/// The manifests whose name's fingerprint, or else install folder's, equals the fingerprint of
/// the app's display name, of its bundle's file name without extension, or of one of `aliases`.
std::vector<SteamAppManifest>
steamManifestsLinkedToApp(const InstalledAppDescriptor& app,
                          const std::vector<std::string>& aliases,
                          const std::vector<SteamAppManifest>& manifests);

/// The application id of the first "steam://run/<id>" or "steam://rungameid/<id>" link in a
/// launcher's text (scheme and verb in any case).
std::optional<std::string> steamRunAppID(std::string_view launcherText);

} // namespace kelvane::SteamLibrary
