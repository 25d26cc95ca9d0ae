/*
 * Holds a scan's running figures as an aggregate that decode fills by field name.
 */
#pragma once

#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The running figures of a scan.
struct ScanProgress {
    std::string rootPath;
    std::int64_t scannedItemsCount = 0;
    /// Absent when the scanner has no estimate.
    std::optional<std::int64_t> estimatedItemsCount;
    std::int64_t discoveredBytes = 0;

    // An absent estimate differs from an estimate of 0, so two values that differ only in that are
    // unequal.
    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;

    // Encode, decode and the hash list the fields by hand, so a new field must be added there too.
    static constexpr auto fields() {
        return std::tuple{
            Field{"rootPath", &ScanProgress::rootPath},
            Field{"scannedItemsCount", &ScanProgress::scannedItemsCount},
            Field{"estimatedItemsCount", &ScanProgress::estimatedItemsCount},
            Field{"discoveredBytes", &ScanProgress::discoveredBytes},
        };
    }
};

} // namespace kelvane
