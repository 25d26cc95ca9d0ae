#pragma once

#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One captured snapshot of a finished scan; its identity is `id`.
struct SnapshotSession {
    UUID id;
    /// The scan session it was captured from; the prepared-snapshot store is keyed by it.
    UUID sourceScanSessionID;
    std::string rootPath;
    std::string label;
    Date capturedAt;
    std::int64_t scannedItemsCount = 0;
    std::int64_t discoveredBytes = 0;
    /// Set by the snapshot store to the number of rows it stored.
    std::int64_t footprintEntriesCount = 0;

    friend bool operator==(const SnapshotSession&, const SnapshotSession&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &SnapshotSession::id},
            Field{"sourceScanSessionID", &SnapshotSession::sourceScanSessionID},
            Field{"rootPath", &SnapshotSession::rootPath},
            Field{"label", &SnapshotSession::label},
            Field{"capturedAt", &SnapshotSession::capturedAt},
            Field{"scannedItemsCount", &SnapshotSession::scannedItemsCount},
            Field{"discoveredBytes", &SnapshotSession::discoveredBytes},
            Field{"footprintEntriesCount", &SnapshotSession::footprintEntriesCount},
        };
    }
};

} // namespace kelvane
