#pragma once

#include "AppUninstaller/InventoryStoreRecords.h"
#include "AppUninstaller/PersistedInventoryPathSizeRecord.h"
#include "Support/SaveFailure.h"

#include <vector>

namespace kelvane {

/// The persisted sizes of measured paths, one record per path. It keeps no freshness policy:
/// whether a size is recent enough is the caller's decision. Operations run one at a time and may
/// be called from any thread; none throws. A change answers the failure of a save that could not
/// write it; the change is kept and written by the next save.
class InventoryPathSizeStoring {
public:
    virtual ~InventoryPathSizeStoring() = default;

    /// Each record replaces the one stored under its path; within the list the last one wins.
    virtual SaveOutcome upsert(const std::vector<PersistedInventoryPathSizeRecord>& records) = 0;
    /// Removes every record stamped before `cutoff`.
    virtual SaveOutcome prune(Date cutoff) = 0;
    virtual RecordsByKey<PersistedInventoryPathSizeRecord> recordsByPath() const = 0;
};

} // namespace kelvane
