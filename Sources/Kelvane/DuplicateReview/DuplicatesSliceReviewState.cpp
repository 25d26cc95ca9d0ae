/*
 * Answers review-state queries with fixed values and changes nothing in the slice: hydrating,
 * applying a queue state and invalidating caches are all empty.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

void DuplicatesSlice::hydrateDuplicateReviewUserStates(bool) {}

void DuplicatesSlice::invalidateDuplicateReviewStateCaches() {}

void DuplicatesSlice::invalidateDuplicateReviewSelectionCaches() {}

const DuplicateReviewGroupPreview* DuplicatesSlice::duplicateReviewGroup(const std::string&) const {
    // Null for every id, so a caller must test the pointer before reading a group through it.
    return nullptr;
}

std::string DuplicatesSlice::duplicateReviewVisibleGroupOrdinal(const std::string&) const {
    return "unknown";
}

void DuplicatesSlice::applyDuplicateReviewQueueState(const DuplicateReviewGroupPreview&,
                                                     duplicateindex::DuplicateReviewQueueState,
                                                     const std::optional<std::string>&,
                                                     const std::string&, const std::string&) {}

std::optional<duplicateindex::DuplicateReviewGroupUserState>
DuplicatesSlice::duplicateReviewUserState(const DuplicateReviewGroupPreview&) {
    // An empty optional, which a caller must tell apart from a stored state.
    return std::nullopt;
}

} // namespace kelvane
