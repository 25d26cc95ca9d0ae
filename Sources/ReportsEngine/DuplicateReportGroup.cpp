/*
 * Brings the constructor's input into range, so that a newly built group has a usable rank, no
 * negative figures and ordered locations. Later writes to the public fields are not checked.
 */
#include "ReportsEngine/DuplicateReportGroup.h"

#include <algorithm>

namespace kelvane {

DuplicateReportGroup::DuplicateReportGroup(
    std::string id_, std::int64_t rank_, std::int64_t memberCount_, std::int64_t fileSizeBytes_,
    std::int64_t logicalDuplicateBytes_, std::int64_t logicalReclaimableBytes_,
    DuplicateReportSavingsEstimate savingsEstimate_,
    duplicateindex::DuplicateReviewQueueState queueState_, std::string riskLabel_,
    std::optional<std::string> primaryLocation_, std::vector<DuplicateReportLocation> locations_)
    : id(std::move(id_)), rank(std::max<std::int64_t>(rank_, 1)),
      memberCount(std::max<std::int64_t>(memberCount_, 0)),
      fileSizeBytes(std::max<std::int64_t>(fileSizeBytes_, 0)),
      logicalDuplicateBytes(std::max<std::int64_t>(logicalDuplicateBytes_, 0)),
      logicalReclaimableBytes(std::max<std::int64_t>(logicalReclaimableBytes_, 0)),
      savingsEstimate(std::move(savingsEstimate_)), queueState(queueState_),
      riskLabel(std::move(riskLabel_)), primaryLocation(std::move(primaryLocation_)),
      locations(std::move(locations_)) {
    // Sorts the member, as the parameter has been moved from. primaryLocation is not derived from
    // the result, so the caller must pass the key that sorts first.
    sortIntoLocationOrder(this->locations);
}

} // namespace kelvane
