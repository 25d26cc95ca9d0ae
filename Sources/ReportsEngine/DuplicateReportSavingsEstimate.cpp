/*
 * Builds the savings figures of a report from plain values, from an engine estimate, or for the
 * case where no physical figure is known. The other two ways end in the first constructor, which
 * is the one place where figures are raised to 0 and reasons sorted.
 */
#include "ReportsEngine/DuplicateReportSavingsEstimate.h"

#include "Support/SaturatingArithmetic.h"

#include <algorithm>

namespace kelvane {

namespace {

std::optional<std::int64_t> atLeastZeroWhenKnown(std::optional<std::int64_t> value) {
    // Unknown stays unknown; a 0 here would claim that nothing is saved.
    if (value)
        return atLeastZero(*value);
    return std::nullopt;
}

std::vector<DuplicateSavingsUncertaintyReason>
inRawTextOrder(std::vector<DuplicateSavingsUncertaintyReason> reasons) {
    // Sorting by text makes the list independent of the order in which the reasons arrive or the
    // enum declares them. Repeated reasons are kept.
    std::stable_sort(
        reasons.begin(), reasons.end(),
        [](DuplicateSavingsUncertaintyReason lhs, DuplicateSavingsUncertaintyReason rhs) {
            return rawValue(lhs) < rawValue(rhs);
        });
    return reasons;
}

} // namespace

DuplicateReportSavingsEstimate::DuplicateReportSavingsEstimate(
    std::int64_t logicalReclaimableBytes_,
    std::optional<std::int64_t> estimatedPhysicalSavingsBytes_,
    DuplicateSavingsConfidence confidence_,
    std::vector<DuplicateSavingsUncertaintyReason> uncertaintyReasons_)
    : logicalReclaimableBytes(atLeastZero(logicalReclaimableBytes_)),
      estimatedPhysicalSavingsBytes(atLeastZeroWhenKnown(estimatedPhysicalSavingsBytes_)),
      confidence(confidence_), uncertaintyReasons(inRawTextOrder(std::move(uncertaintyReasons_))) {}

// The override replaces the logical figure alone. An override of 0 counts as given; only an absent
// one falls back to the estimate.
DuplicateReportSavingsEstimate::DuplicateReportSavingsEstimate(
    const DuplicateSavingsEstimate& estimate, std::optional<std::int64_t> logicalReclaimableBytes_)
    : DuplicateReportSavingsEstimate(
          logicalReclaimableBytes_.value_or(estimate.potentialLogicalSavingsBytes),
          estimate.estimatedPhysicalSavingsBytes, estimate.confidence,
          {estimate.uncertaintyReasons.begin(), estimate.uncertaintyReasons.end()}) {}

DuplicateReportSavingsEstimate
DuplicateReportSavingsEstimate::unavailable(std::int64_t logicalBytes) {
    return {logicalBytes,
            std::nullopt,
            DuplicateSavingsConfidence::unknown,
            {DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable}};
}

} // namespace kelvane
