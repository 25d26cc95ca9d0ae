/*
 * Builds the totals of a duplicate report from separate figures, each count being limited on its
 * own.
 */
#include "ReportsEngine/DuplicateReportSummary.h"

#include <algorithm>

namespace kelvane {

// A count of -3 is stored as 0, with no error raised. The savings estimate is moved in unchanged,
// and its own logical figure is not compared with `logicalReclaimableBytes`, so the two may
// differ. `std::max` needs its type spelled out because the literal 0 is an `int`.
DuplicateReportSummary::DuplicateReportSummary(std::int64_t groupsCount_, std::int64_t filesCount_,
                                               std::int64_t logicalDuplicateBytes_,
                                               std::int64_t logicalReclaimableBytes_,
                                               DuplicateReportSavingsEstimate savingsEstimate_,
                                               std::int64_t ignoredGroupsCount_,
                                               std::int64_t ignoredReviewStatesCount_,
                                               std::int64_t topLocationsCount_)
    : groupsCount(std::max<std::int64_t>(groupsCount_, 0)),
      filesCount(std::max<std::int64_t>(filesCount_, 0)),
      logicalDuplicateBytes(std::max<std::int64_t>(logicalDuplicateBytes_, 0)),
      logicalReclaimableBytes(std::max<std::int64_t>(logicalReclaimableBytes_, 0)),
      savingsEstimate(std::move(savingsEstimate_)),
      ignoredGroupsCount(std::max<std::int64_t>(ignoredGroupsCount_, 0)),
      ignoredReviewStatesCount(std::max<std::int64_t>(ignoredReviewStatesCount_, 0)),
      topLocationsCount(std::max<std::int64_t>(topLocationsCount_, 0)) {}

} // namespace kelvane
