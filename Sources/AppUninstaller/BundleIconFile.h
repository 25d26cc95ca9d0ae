#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kelvane {

/// The icon file a bundle names in "Contents/Info.plist": "CFBundleIconFile", else
/// "CFBundleIconName", with ".icns" added when the name lacks it, in "Contents/Resources/".
/// None when the list cannot be read, names no icon, or the name holds "/" or "..", since a
/// name must not lead out of the bundle's resources.
std::optional<std::string> bundleIconFilePath(const std::string& bundlePath);

/// Real application icon containers stay far below this.
constexpr std::size_t maximumIconFileBytes = 16 * 1024 * 1024;

} // namespace kelvane
