/*
 * Builds a hint whose key is the standardised bundle path and whose byte count is clamped: -5 is
 * stored as 0, 42 stays 42.
 */
#include "AppUninstaller/PersistedAppInventoryFootprintHint.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

PersistedAppInventoryFootprintHint::PersistedAppInventoryFootprintHint(
    std::string_view appBundlePath, std::optional<std::string> appBundleID,
    std::int64_t footprintBytes, Date computedAt)
    : bundlePath(standardizedFilePath(appBundlePath)), bundleID(std::move(appBundleID)),
      hintBytes(std::max<std::int64_t>(0, footprintBytes)), updatedAt(computedAt) {}

} // namespace kelvane
