/*
 * Holds a scan's totals as an aggregate that starts at zero.
 */
#pragma once

#include "Support/RecordFields.h"

#include <cstdint>

namespace kelvane {

/// The totals of a finished scan.
struct ScanStats {
    std::int64_t scannedItemsCount = 0;
    std::int64_t inaccessibleItemsCount = 0;
    std::int64_t discoveredBytes = 0;

    friend bool operator==(const ScanStats&, const ScanStats&) = default;

    // A new total needs a row here and lines in encode, decode and the hash; equality picks it up
    // by itself.
    static constexpr auto fields() {
        return std::tuple{
            Field{"scannedItemsCount", &ScanStats::scannedItemsCount},
            Field{"inaccessibleItemsCount", &ScanStats::inaccessibleItemsCount},
            Field{"discoveredBytes", &ScanStats::discoveredBytes},
        };
    }
};

} // namespace kelvane
