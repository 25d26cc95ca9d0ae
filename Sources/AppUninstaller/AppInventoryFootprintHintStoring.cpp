/*
 * Picks the hints of chosen bundles out of a full table, looking each up by its standardised path.
 */
#include "AppUninstaller/AppInventoryFootprintHintStoring.h"

#include "Support/Paths.h"

namespace kelvane {

RecordsByKey<PersistedAppInventoryFootprintHint>
hintsForBundlePaths(const RecordsByKey<PersistedAppInventoryFootprintHint>& table,
                    const std::vector<std::string>& bundlePaths) {
    RecordsByKey<PersistedAppInventoryFootprintHint> found;
    for (const std::string& bundlePath : bundlePaths) {
        std::string key = standardizedFilePath(bundlePath);
        // Two spellings of one bundle share a key, so they yield a single entry.
        if (const auto hint = table.find(key); hint != table.end())
            found.insert_or_assign(std::move(key), hint->second);
    }
    return found;
}

} // namespace kelvane
