#pragma once

#include "AppUninstaller/InventoryPathSizeCache.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One timed size of one path.
struct InventoryPathMeasurement {
    /// In its producer's form: bundle sizing keeps the bundle path as the descriptor holds it,
    /// the footprint measurement the standardised path.
    std::string path;
    std::int64_t bytes = 0;
    /// Wall time of the whole lookup, waiting for the cache included.
    double elapsedMs = 0;
    InventoryPathSizeSource source = InventoryPathSizeSource::computed;

    friend bool operator==(const InventoryPathMeasurement&,
                           const InventoryPathMeasurement&) = default;
};

} // namespace kelvane
