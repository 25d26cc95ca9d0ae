#pragma once

#include "AppUninstaller/AppInventoryFootprintHintStoring.h"

#include <mutex>

namespace kelvane {

/// The footprint-hint store without a file, for tests and previews.
class InMemoryAppInventoryFootprintHintStore final : public AppInventoryFootprintHintStoring {
public:
    /// The first hint of a repeated bundle path wins.
    explicit InMemoryAppInventoryFootprintHintStore(
        const std::vector<PersistedAppInventoryFootprintHint>& hints = {});

    RecordsByKey<PersistedAppInventoryFootprintHint>
    hints(const std::vector<std::string>& bundlePaths) const override;
    SaveOutcome upsert(const std::vector<PersistedAppInventoryFootprintHint>& hints) override;
    SaveOutcome prune(const std::set<std::string>& keep, Date cutoff) override;
    RecordsByKey<PersistedAppInventoryFootprintHint> hintsByBundlePath() const override;

private:
    mutable std::mutex mutex_;
    RecordsByKey<PersistedAppInventoryFootprintHint> recordsByBundlePath_;
};

} // namespace kelvane
