#pragma once

#include "AppUninstaller/InventoryPathSizeStoring.h"

#include <mutex>

namespace kelvane {

/// The path-size store without a file, for tests and previews.
class InMemoryInventoryPathSizeStore final : public InventoryPathSizeStoring {
public:
    /// The first record of a repeated path wins.
    explicit InMemoryInventoryPathSizeStore(
        const std::vector<PersistedInventoryPathSizeRecord>& records = {});

    SaveOutcome upsert(const std::vector<PersistedInventoryPathSizeRecord>& records) override;
    SaveOutcome prune(Date cutoff) override;
    RecordsByKey<PersistedInventoryPathSizeRecord> recordsByPath() const override;

private:
    mutable std::mutex mutex_;
    RecordsByKey<PersistedInventoryPathSizeRecord> recordsByPath_;
};

} // namespace kelvane
