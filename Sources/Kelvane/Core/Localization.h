#pragma once

#include "Kelvane/Core/LocalizationLookup.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

/// The application's one localisation lookup, created on first use in the process's own
/// language, for the start-up to hand to the view model. Everything else receives its lookup.
LocalizationLookup& applicationLocalization();

/// An integer written with the digit grouping of `locale` ("1,234", in German "1.234").
std::string groupedIntegerText(std::int64_t value, const InterfaceLocale& locale);

/// "Accessible 3 · Needs attention 1 · …": counts of a permissions check.
std::string permissionsStatusSummaryText(LocalizationLookup& lookup, std::int64_t accessible,
                                         std::int64_t needsAttention, std::int64_t supplemental,
                                         std::int64_t missing);
/// "Snapshot captured: <label> (<count> footprint entries)."
std::string snapshotCapturedStatusText(LocalizationLookup& lookup, std::string_view label,
                                       std::int64_t footprintEntriesCount);
/// "Diff ready: <count> change(s), net <netText>."; `netText` is written by the caller.
std::string diffReadyStatusText(LocalizationLookup& lookup, std::int64_t changeCount,
                                std::string_view netText);

} // namespace kelvane
