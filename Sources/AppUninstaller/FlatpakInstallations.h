#pragma once

#include <string>
#include <vector>

// The Flatpak applications installed on this computer, read from the installations' folders:
// running `flatpak` would make the inventory depend on a tool that may be missing and slow.
namespace kelvane {

/// Where the system-wide installation keeps its applications unless configured elsewhere.
inline constexpr const char* defaultSystemFlatpakInstallation = "/var/lib/flatpak";

/// The per-user installation of `homePath` ("<home>/.local/share/flatpak") and
/// `systemInstallation`, in that order.
std::vector<std::string> flatpakInstallationFolders(const std::string& homePath,
                                                    const std::string& systemInstallation);

/// The application id of every application installed in `installations`: each folder name under
/// "<installation>/app" and each "<id>.desktop" exported under
/// "<installation>/exports/share/applications", of identifier form only, without repeats, in
/// that order. An installation that cannot be read adds nothing.
std::vector<std::string>
installedFlatpakApplicationIDs(const std::vector<std::string>& installations);

} // namespace kelvane
