#pragma once

#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "ReportsEngine/SnapshotSession.h"
#include "Support/UUID.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane {

/// A shared, read-only entry list; never null.
using FootprintEntries = std::shared_ptr<const std::vector<SnapshotFootprintEntry>>;

/// Keeps captured snapshots with their footprint entries. Implementations run one operation at
/// a time and may be called from any thread.
class SnapshotStoreType {
public:
    virtual ~SnapshotStoreType() = default;

    /// Stores the snapshot with its entries normalised (paths standardised, empty rows dropped,
    /// largest first); the stored record's `rootPath` is standardised and its
    /// `footprintEntriesCount` is the number of rows kept. A saved id becomes the most recent.
    virtual void save(const SnapshotSession& snapshot,
                      const std::vector<SnapshotFootprintEntry>& entries) = 0;
    /// As save, taking the entries file at `entriesFilePath` over byte for byte (it stays where
    /// it is); the record's count is the number of rows in it.
    virtual void saveCopyingEntriesFile(const SnapshotSession& snapshot,
                                        const std::string& entriesFilePath) = 0;
    /// Least recently saved first; empty when the store cannot be read.
    virtual std::vector<SnapshotSession> listSnapshots() = 0;
    /// The snapshot's rows in stored order; empty when there are none or they cannot be read.
    virtual FootprintEntries entries(const UUID& snapshotID) = 0;
    /// Removing an unknown id succeeds.
    virtual void deleteSnapshot(const UUID& snapshotID) = 0;
};

} // namespace kelvane
