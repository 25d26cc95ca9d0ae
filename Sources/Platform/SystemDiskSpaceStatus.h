#pragma once

#include <cstdint>

namespace kelvane {

/// The free space of the system volume as the titlebar shows it.
struct SystemDiskSpaceStatus {
    enum class Tone { normal, warning, critical };

    std::int64_t freeBytes = 0;
    std::int64_t totalBytes = 0;
    /// freeBytes / totalBytes, from 0 to 1.
    double freeRatio = 0;
    Tone tone = Tone::normal;

    friend bool operator==(const SystemDiskSpaceStatus&, const SystemDiskSpaceStatus&) = default;
};

} // namespace kelvane
