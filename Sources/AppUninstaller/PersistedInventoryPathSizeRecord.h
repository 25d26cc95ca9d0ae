#pragma once

#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// The date callers stamp a record with to mark it stale: older than any freshness or age
/// cut-off, so the next reader measures again and the next age cut drops it.
inline constexpr Date distantPast{-63'114'076'800.0};

/// One measured size of one path, as the path-size store keeps it.
struct PersistedInventoryPathSizeRecord {
    /// The record's key in the store.
    std::string path;
    std::int64_t bytes = 0;
    Date updatedAt;

    PersistedInventoryPathSizeRecord() = default;
    /// Standardises `path` and stores a negative size as 0. A record read from a file is taken as
    /// written instead.
    PersistedInventoryPathSizeRecord(std::string_view measuredPath, std::int64_t measuredBytes,
                                     Date measuredAt);

    const std::string& key() const { return path; }

    friend bool operator==(const PersistedInventoryPathSizeRecord&,
                           const PersistedInventoryPathSizeRecord&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"path", &PersistedInventoryPathSizeRecord::path},
            Field{"bytes", &PersistedInventoryPathSizeRecord::bytes},
            Field{"updatedAt", &PersistedInventoryPathSizeRecord::updatedAt},
        };
    }
};

} // namespace kelvane
