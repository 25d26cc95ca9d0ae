#pragma once

#include "Platform/SystemDiskSpaceStatus.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kelvane {

/// What `statvfs` tells of a volume: counts of fragments of `fragmentSize` bytes.
struct VolumeSpaceCounts {
    std::uint64_t fragmentSize = 0;
    /// Free fragments this user may write to (`f_bavail`).
    std::uint64_t availableFragments = 0;
    /// Free fragments of the file system, the reserved ones included (`f_bfree`).
    std::uint64_t freeFragments = 0;
    /// Fragments of the whole volume (`f_blocks`).
    std::uint64_t totalFragments = 0;

    friend bool operator==(const VolumeSpaceCounts&, const VolumeSpaceCounts&) = default;
};

/// Reads the counts of the volume holding a path; none when it cannot. May block and may be
/// called from any thread.
using VolumeSpaceReader = std::function<std::optional<VolumeSpaceCounts>(const std::string& path)>;

/// The counts `statvfs` gives for `path`.
std::optional<VolumeSpaceCounts> readVolumeSpaceCounts(const std::string& path);

/// The status of a volume with `totalBytes` of capacity and `freeBytes` available: none when the
/// total is below 1 or the free figure lies outside 0...total. Below a tenth free is critical, up
/// to a quarter (included) a warning.
std::optional<SystemDiskSpaceStatus> systemDiskSpaceStatus(std::int64_t freeBytes,
                                                           std::int64_t totalBytes);

/// The status of a volume from its counts: the total is the whole volume; the free figure is the
/// space available to this user, or the file system's free space when that one is no free
/// figure (beyond the total). None when a figure does not fit in 64 bits, the total is below 1
/// or neither free figure lies within 0...total.
std::optional<SystemDiskSpaceStatus> systemDiskSpaceStatus(const VolumeSpaceCounts& counts);

/// The status of the volume holding `path` as `reader` reads it; none when the reader finds
/// nothing or throws. May block: keep it off the main thread.
std::optional<SystemDiskSpaceStatus>
readSystemDiskSpaceStatus(const std::string& path,
                          const VolumeSpaceReader& reader = readVolumeSpaceCounts);

} // namespace kelvane
