#pragma once

#include "ReportsEngine/SnapshotSession.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The name the Reports screen shows for `snapshot` among the `listed` ones: its stored label
/// when no other listed snapshot has the same label (two captures of one scan do), else the
/// label with its capture time to the second (the date is beside it on the screen), in the zone
/// `timeZoneIdentifier` (empty: the system's); where that too is shared (captures at the same
/// second, on one day or another), also its place among those in capture order. The
/// stored label itself stays as it is, for the stores, the exports and the MCP tools.
std::string snapshotDisplayName(const SnapshotSession& snapshot,
                                const std::vector<SnapshotSession>& listed,
                                LocalizationLookup& lookup,
                                std::string_view timeZoneIdentifier = {});

} // namespace kelvane
