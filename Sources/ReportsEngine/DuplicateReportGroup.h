#pragma once

#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "ReportsEngine/DuplicateReportLocation.h"
#include "ReportsEngine/DuplicateReportSavingsEstimate.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One duplicate group of the report's session; identified by `id`, "duplicate-group-<rank>",
/// which names a position in one report and not a group across reports. The constructor raises
/// a rank below 1 to 1 and negative sizes to 0, and sorts the locations into the location order.
struct DuplicateReportGroup {
    std::string id;
    std::int64_t rank = 1;
    std::int64_t memberCount = 0;
    std::int64_t fileSizeBytes = 0;
    std::int64_t logicalDuplicateBytes = 0;
    std::int64_t logicalReclaimableBytes = 0;
    DuplicateReportSavingsEstimate savingsEstimate;
    duplicateindex::DuplicateReviewQueueState queueState =
        duplicateindex::DuplicateReviewQueueState::unreviewed;
    /// "review_required", "caution", "reviewed", "ignored" or "blocked".
    std::string riskLabel;
    /// The key of the group's first location.
    std::optional<std::string> primaryLocation;
    std::vector<DuplicateReportLocation> locations;

    DuplicateReportGroup() = default;
    DuplicateReportGroup(std::string id, std::int64_t rank, std::int64_t memberCount,
                         std::int64_t fileSizeBytes, std::int64_t logicalDuplicateBytes,
                         std::int64_t logicalReclaimableBytes,
                         DuplicateReportSavingsEstimate savingsEstimate,
                         duplicateindex::DuplicateReviewQueueState queueState,
                         std::string riskLabel, std::optional<std::string> primaryLocation,
                         std::vector<DuplicateReportLocation> locations);

    static constexpr auto fields() {
        using G = DuplicateReportGroup;
        return std::tuple{Field{"id", &G::id},
                          Field{"rank", &G::rank},
                          Field{"memberCount", &G::memberCount},
                          Field{"fileSizeBytes", &G::fileSizeBytes},
                          Field{"logicalDuplicateBytes", &G::logicalDuplicateBytes},
                          Field{"logicalReclaimableBytes", &G::logicalReclaimableBytes},
                          Field{"savingsEstimate", &G::savingsEstimate},
                          Field{"queueState", &G::queueState},
                          Field{"riskLabel", &G::riskLabel},
                          Field{"primaryLocation", &G::primaryLocation},
                          Field{"locations", &G::locations}};
    }

    friend bool operator==(const DuplicateReportGroup&, const DuplicateReportGroup&) = default;
};

} // namespace kelvane
