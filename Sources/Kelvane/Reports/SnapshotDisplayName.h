#pragma once

#include "ReportsEngine/SnapshotSession.h"

#include <string>
#include <string_view>
#include <unordered_map>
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

/// The `snapshotDisplayName` of every listed snapshot, worked out together: each capture time is
/// formatted once, with one formatter. A screen keeps them until the list or the interface
/// language changes, as it asks for the names of many rows on every refresh.
class SnapshotDisplayNames {
public:
    SnapshotDisplayNames() = default;
    SnapshotDisplayNames(const std::vector<SnapshotSession>& listed, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier = {});

    /// Whether these are the names of `listed`, in this order, in the interface language of
    /// `lookup`: a name depends on the labels and capture times of all the listed snapshots.
    bool areFor(const std::vector<SnapshotSession>& listed, const LocalizationLookup& lookup) const;

    /// The name of the listed snapshot `id`; null for one that is not listed.
    const std::string* find(const UUID& id) const;

private:
    struct Listed {
        UUID id;
        std::string label;
        Date capturedAt;
        bool operator==(const Listed&) const = default;
    };

    std::vector<Listed> listed_;
    std::string languageIdentifier_;
    std::unordered_map<UUID, std::string> names_;
};

} // namespace kelvane
