#pragma once

#include "ReportsEngine/PreparedSnapshotStatus.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Keeps the prepared footprint of each finished scan, keyed by the scan session's id, with the
/// state of its preparation. Implementations run one operation at a time and may be called from
/// any thread.
class PreparedSnapshotStoreType {
public:
    virtual ~PreparedSnapshotStoreType() = default;

    virtual void markPreparing(const UUID& sourceScanSessionID) = 0;
    /// Stores the entries normalised (as the snapshot store does) and marks them ready. Taken
    /// over, so that they are normalised in place and freed once stored: a scan's basis holds a
    /// row for each of its folders.
    virtual void saveEntries(const UUID& sourceScanSessionID,
                             std::vector<SnapshotFootprintEntry> entries) = 0;
    /// Takes the entries file at `entriesFilePath` over byte for byte, unread, and marks it
    /// ready with `entryCount` (below 0 counts as 0). The source stays where it is.
    virtual void saveEntriesFile(const UUID& sourceScanSessionID,
                                 const std::string& entriesFilePath, std::int64_t entryCount) = 0;
    /// Never fails: a failure to read is `failed` with its description.
    virtual PreparedSnapshotStatus status(const UUID& sourceScanSessionID) = 0;
    /// The stored rows in file order; empty when there are none or they cannot be read.
    virtual std::vector<SnapshotFootprintEntry> loadEntries(const UUID& sourceScanSessionID) = 0;
    /// The entries file when one exists; the file is not opened.
    virtual std::optional<std::string> entriesFileURL(const UUID& sourceScanSessionID) = 0;
    /// Removing what does not exist succeeds.
    virtual void deletePrepared(const UUID& sourceScanSessionID) = 0;
    virtual void markFailed(const UUID& sourceScanSessionID, const std::string& message) = 0;
};

} // namespace kelvane
