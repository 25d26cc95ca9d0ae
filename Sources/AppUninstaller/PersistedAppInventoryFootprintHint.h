#pragma once

#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The last whole-application footprint computed for one bundle, as the hint store keeps it.
struct PersistedAppInventoryFootprintHint {
    /// The record's key in the store.
    std::string bundlePath;
    std::optional<std::string> bundleID;
    std::int64_t hintBytes = 0;
    Date updatedAt;

    PersistedAppInventoryFootprintHint() = default;
    /// Standardises `bundlePath` and stores a negative footprint as 0. A hint read from a file is
    /// taken as written instead.
    PersistedAppInventoryFootprintHint(std::string_view appBundlePath,
                                       std::optional<std::string> appBundleID,
                                       std::int64_t footprintBytes, Date computedAt);

    const std::string& key() const { return bundlePath; }

    friend bool operator==(const PersistedAppInventoryFootprintHint&,
                           const PersistedAppInventoryFootprintHint&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"bundlePath", &PersistedAppInventoryFootprintHint::bundlePath},
            Field{"bundleID", &PersistedAppInventoryFootprintHint::bundleID},
            Field{"hintBytes", &PersistedAppInventoryFootprintHint::hintBytes},
            Field{"updatedAt", &PersistedAppInventoryFootprintHint::updatedAt},
        };
    }
};

} // namespace kelvane
