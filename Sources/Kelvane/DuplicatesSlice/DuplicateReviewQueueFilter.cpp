/*
 * Names the queue filters in the user's language, settles which review state a group has, and
 * decides whether that state passes a filter. A group's state should go through
 * `effectiveQueueState` first, since `shows` takes a definite state.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueFilter.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

using duplicateindex::DuplicateReviewQueueState;

std::string title(DuplicateReviewQueueFilter filter, LocalizationLookup& lookup) {
    using F = DuplicateReviewQueueFilter;
    switch (filter) {
    case F::all:
        return lookup.localizedString("duplicate_review.queue.filter.all", "All");
    case F::unreviewed:
        return lookup.localizedString("duplicate_review.queue.filter.unreviewed", "Unreviewed");
    case F::reviewed:
        return lookup.localizedString("duplicate_review.queue.filter.reviewed", "Reviewed");
    case F::ignored:
        return lookup.localizedString("duplicate_review.queue.filter.ignored", "Ignored");
    case F::blocked:
        return lookup.localizedString("duplicate_review.queue.filter.blocked", "Blocked");
    }
    // Reached only by a value outside the enum.
    return {};
}

DuplicateReviewQueueState
effectiveQueueState(const std::optional<DuplicateReviewQueueState>& storedState,
                    DuplicateReviewGroupRiskLabel riskLabel) {
    // A stored state wins over the risk label, so a group labelled blocked that was stored as
    // reviewed stays reviewed.
    if (storedState)
        return *storedState;
    return riskLabel == DuplicateReviewGroupRiskLabel::blocked
               ? DuplicateReviewQueueState::blocked
               : DuplicateReviewQueueState::unreviewed;
}

bool shows(DuplicateReviewQueueFilter filter, DuplicateReviewQueueState state) {
    if (filter == DuplicateReviewQueueFilter::all)
        return true;
    // The filter's cases after `all` name the queue states in their order.
    return rawValue(filter) == rawValue(state);
}

} // namespace kelvane
