#pragma once

#include "DomainModels/FileNodeKind.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The coarse labels the MCP tools give paths. The rules match the platform the catalogue of
// locations was written for ("/Applications"); on other systems they simply match
// less and most paths land in "Other".

/// "Apps", "Dev", "Media", "System" or "Other" for a path (standardised here); an absent kind
/// counts as a file.
std::string generalizedCategory(std::string_view path, std::optional<FileNodeKind> kind);

/// "caution" for "System" and "Dev", "unknown" for "Apps", "safe" for everything else.
std::string_view riskForCategory(std::string_view category);

/// The name of the external volume that holds a standardised path, none for the system volume.
using ExternalVolumeNaming = std::function<std::optional<std::string>(std::string_view path)>;

/// The display name of the volume a scan root (standardised here) lies on: the external volume's
/// name from `externalVolumeName`, otherwise "System Volume".
std::string rootVolumeName(std::string_view rootPath,
                           const ExternalVolumeNaming& externalVolumeName);

} // namespace kelvane
