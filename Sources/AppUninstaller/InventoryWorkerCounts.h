#pragma once

#include "Support/Environment.h"

#include <optional>

namespace kelvane {

/// Workers of bundle sizing, 1 to 8: an override of at least 1, else a positive
/// KELVANE_APP_SIZE_MAX_CONCURRENT, else the active processor count clamped to 2 to 8. The
/// environment is read on every call.
int bundleSizeWorkerCount(std::optional<int> override,
                          const EnvironmentLookup& environment = processEnvironmentVariable,
                          std::optional<int> activeProcessorCount = std::nullopt);

/// Workers of footprint hints, 1 to 4: an override of at least 1, else a positive
/// KELVANE_APP_FOOTPRINT_MAX_CONCURRENT, else 2.
int inventoryFootprintWorkerCount(
    std::optional<int> override, const EnvironmentLookup& environment = processEnvironmentVariable);

/// A positive decimal integer, trimmed, with an optional sign; none for anything else, 0,
/// negatives and values beyond the 64-bit range.
std::optional<long long> positiveWorkerCountSetting(const std::optional<std::string>& value);

} // namespace kelvane
