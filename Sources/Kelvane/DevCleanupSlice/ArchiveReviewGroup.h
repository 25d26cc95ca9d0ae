#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The Xcode archives of one day, of one source folder, or the rest.
struct ArchiveReviewGroup {
    /// "archive-day-2024-05-20", "archive-group-<folder>" or "archive-other".
    std::string id;
    /// The long date, the folder's name or "Additional archive items".
    std::string title;
    std::vector<DevProfileGuidedReviewItem> items;

    friend bool operator==(const ArchiveReviewGroup&, const ArchiveReviewGroup&) = default;
};

/// How many days back from the newest archive's day "Keep recent" keeps, that day included.
inline constexpr int recentArchiveDayCount = 14;

/// The items of kind archiveBundle, in review order.
std::vector<DevProfileGuidedReviewItem>
archiveReviewItems(const std::vector<DevProfileGuidedReviewItem>& items);

/// The creation date, else the source folder's name read as a "yyyy-MM-dd" day (midnight GMT);
/// none without either.
std::optional<Date> archiveDate(const DevProfileGuidedReviewItem& item);

/// Every item (of any kind) grouped by day, newest day first, then by source folder, then the
/// rest; inside a group the newer archive first, archives of one date larger first. Day titles
/// are written in `timeZoneIdentifier` (empty: the system's zone).
std::vector<ArchiveReviewGroup>
archiveReviewGroups(const std::vector<DevProfileGuidedReviewItem>& items,
                    LocalizationLookup& lookup, std::string_view timeZoneIdentifier = {});

/// The archives dated on the newest archive's day or on the 13 calendar days before it (days of
/// `timeZoneIdentifier`, empty: the system's), in review order; none without a dated archive.
std::vector<DevProfileGuidedReviewItem>
recentArchiveItems(const std::vector<DevProfileGuidedReviewItem>& items,
                   std::string_view timeZoneIdentifier = {});

/// "Selected archives: 3", the count grouped, in the interface language.
std::string selectedArchivesSummary(std::int64_t selectedArchiveCount, LocalizationLookup& lookup);

/// Keep recent is offered while it would keep some archives but not all of them.
bool offersKeepRecentArchives(const std::vector<DevProfileGuidedReviewItem>& items,
                              std::string_view timeZoneIdentifier = {});

} // namespace kelvane
