/*
 * Carries the totals of a duplicate report as one plain value, with a savings estimate nested
 * inside, a list of named fields and memberwise equality. Only the constructor with arguments
 * limits the counts; the members are public, so a later assignment is stored as it is.
 */
#pragma once

#include "ReportsEngine/DuplicateReportSavingsEstimate.h"
#include "Support/RecordFields.h"

#include <cstdint>

namespace kelvane {

/// Totals of the duplicate report's session. The constructor raises negative counts to 0.
struct DuplicateReportSummary {
    std::int64_t groupsCount = 0;
    /// Distinct member paths of the groups.
    std::int64_t filesCount = 0;
    std::int64_t logicalDuplicateBytes = 0;
    // Kept beside the figure of the same name in `savingsEstimate`; nothing here keeps the two
    // equal.
    std::int64_t logicalReclaimableBytes = 0;
    DuplicateReportSavingsEstimate savingsEstimate;
    std::int64_t ignoredGroupsCount = 0;
    /// Ignored review states of the whole index, whichever session they belong to.
    std::int64_t ignoredReviewStatesCount = 0;
    std::int64_t topLocationsCount = 0;

    // All counts are 0, and the nested estimate has no physical figure while its confidence is
    // `high`.
    DuplicateReportSummary() = default;
    DuplicateReportSummary(std::int64_t groupsCount, std::int64_t filesCount,
                           std::int64_t logicalDuplicateBytes, std::int64_t logicalReclaimableBytes,
                           DuplicateReportSavingsEstimate savingsEstimate,
                           std::int64_t ignoredGroupsCount, std::int64_t ignoredReviewStatesCount,
                           std::int64_t topLocationsCount);

    // The nested estimate is one field here and brings its own list.
    static constexpr auto fields() {
        using S = DuplicateReportSummary;
        return std::tuple{Field{"groupsCount", &S::groupsCount},
                          Field{"filesCount", &S::filesCount},
                          Field{"logicalDuplicateBytes", &S::logicalDuplicateBytes},
                          Field{"logicalReclaimableBytes", &S::logicalReclaimableBytes},
                          Field{"savingsEstimate", &S::savingsEstimate},
                          Field{"ignoredGroupsCount", &S::ignoredGroupsCount},
                          Field{"ignoredReviewStatesCount", &S::ignoredReviewStatesCount},
                          Field{"topLocationsCount", &S::topLocationsCount}};
    }

    // Includes the nested estimate, down to the order of its reasons.
    friend bool operator==(const DuplicateReportSummary&, const DuplicateReportSummary&) = default;
};

} // namespace kelvane
