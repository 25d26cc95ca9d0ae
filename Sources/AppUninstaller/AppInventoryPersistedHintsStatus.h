#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace kelvane {

/// The persisted footprint hints of the listed applications, keyed by application id.
struct AppInventoryPersistedHintsStatus {
    /// Hints in bytes fresh enough to show.
    std::map<std::string, std::int64_t> freshHintsByAppID;
    /// The applications without a fresh hint.
    std::set<std::string> appsNeedingRefresh;

    friend bool operator==(const AppInventoryPersistedHintsStatus&,
                           const AppInventoryPersistedHintsStatus&) = default;
};

} // namespace kelvane
