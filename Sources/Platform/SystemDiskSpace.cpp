#include "Platform/SystemDiskSpace.h"

#include <sys/statvfs.h>

namespace kelvane {

std::optional<SystemDiskSpaceStatus> systemDiskSpaceStatus(std::int64_t freeBytes,
                                                           std::int64_t totalBytes) {
    if (totalBytes < 1 || freeBytes < 0 || freeBytes > totalBytes)
        return std::nullopt;
    const double ratio = static_cast<double>(freeBytes) / static_cast<double>(totalBytes);
    const auto tone = ratio < 0.1     ? SystemDiskSpaceStatus::Tone::critical
                      : ratio <= 0.25 ? SystemDiskSpaceStatus::Tone::warning
                                      : SystemDiskSpaceStatus::Tone::normal;
    return SystemDiskSpaceStatus{freeBytes, totalBytes, ratio, tone};
}

std::optional<SystemDiskSpaceStatus> readSystemDiskSpaceStatus(const std::string& path) {
    struct statvfs volume {};
    if (::statvfs(path.c_str(), &volume) != 0)
        return std::nullopt;
    const auto blockSize = static_cast<std::int64_t>(volume.f_frsize);
    return systemDiskSpaceStatus(static_cast<std::int64_t>(volume.f_bavail) * blockSize,
                                 static_cast<std::int64_t>(volume.f_blocks) * blockSize);
}

} // namespace kelvane
