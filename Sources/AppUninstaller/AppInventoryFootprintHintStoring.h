#pragma once

#include "AppUninstaller/InventoryStoreRecords.h"
#include "AppUninstaller/PersistedAppInventoryFootprintHint.h"
#include "Support/SaveFailure.h"

#include <set>
#include <string>
#include <vector>

namespace kelvane {

/// The persisted footprint hints, one per application bundle. Operations run one at a time and
/// may be called from any thread; none throws. A change answers the failure of a save that could
/// not write it; the change is kept and written by the next save.
class AppInventoryFootprintHintStoring {
public:
    virtual ~AppInventoryFootprintHintStoring() = default;

    /// The stored hints of the given bundles, keyed by their standardised paths whatever form the
    /// caller gave; bundles without a hint are absent.
    virtual RecordsByKey<PersistedAppInventoryFootprintHint>
    hints(const std::vector<std::string>& bundlePaths) const = 0;
    /// Each hint replaces the one stored under its bundle path; within the list the last wins.
    virtual SaveOutcome upsert(const std::vector<PersistedAppInventoryFootprintHint>& hints) = 0;
    /// Keeps the hints whose key is in `keep` (compared as given, not standardised) or that are
    /// stamped at or after `cutoff`.
    virtual SaveOutcome prune(const std::set<std::string>& keep, Date cutoff) = 0;
    virtual RecordsByKey<PersistedAppInventoryFootprintHint> hintsByBundlePath() const = 0;
};

/// The hints of `table` for the given bundles, as AppInventoryFootprintHintStoring::hints says.
RecordsByKey<PersistedAppInventoryFootprintHint>
hintsForBundlePaths(const RecordsByKey<PersistedAppInventoryFootprintHint>& table,
                    const std::vector<std::string>& bundlePaths);

} // namespace kelvane
