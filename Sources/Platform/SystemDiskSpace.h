#pragma once

#include "Platform/SystemDiskSpaceStatus.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The status of a volume with `totalBytes` of capacity and `freeBytes` available: none when the
/// total is below 1 or the free figure lies outside 0...total. Below a tenth free is critical, up
/// to a quarter (included) a warning.
std::optional<SystemDiskSpaceStatus> systemDiskSpaceStatus(std::int64_t freeBytes,
                                                           std::int64_t totalBytes);

/// The status of the volume holding `path` (the space available to this user counts as free);
/// none when it cannot be read. May block: keep it off the main thread.
std::optional<SystemDiskSpaceStatus> readSystemDiskSpaceStatus(const std::string& path);

} // namespace kelvane
