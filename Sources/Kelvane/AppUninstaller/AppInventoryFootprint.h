#pragma once

#include <cstdint>

namespace kelvane {

/// The space an inventory row shows for an application: its bundle and its data.
struct AppInventoryFootprint {
    std::int64_t totalBytes = 0;
    std::int64_t bundleBytes = 0;
    std::int64_t dataBytes = 0;
    /// The size is still being measured.
    bool isCalculating = false;
    /// The total comes from a footprint estimate rather than a built plan.
    bool isEstimate = false;

    friend bool operator==(const AppInventoryFootprint&, const AppInventoryFootprint&) = default;
};

} // namespace kelvane
