#pragma once

#include "DomainModels/FileNodeKind.h"
#include "MCPServer/MCPPathPolicy.h"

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

/// The display name of the volume a scan root (standardised here) lies on: the last component of
/// the external volume's mount point, otherwise "System Volume".
std::string rootVolumeName(std::string_view rootPath,
                           const ExternalVolumeLocating& externalVolumeMountPoint);

} // namespace kelvane
