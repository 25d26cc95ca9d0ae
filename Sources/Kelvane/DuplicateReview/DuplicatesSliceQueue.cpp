/*
 * Reports each group as unreviewed whatever it holds, does nothing for recommendation buckets, and
 * remembers the last queue filter set.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

duplicateindex::DuplicateReviewQueueState
DuplicatesSlice::duplicateReviewQueueState(const DuplicateReviewGroupPreview&) {
    return duplicateindex::DuplicateReviewQueueState::unreviewed;
}

void DuplicatesSlice::trackDuplicateReviewRecommendationBuckets() {}

void DuplicatesSlice::duplicateReviewQueueFilterDidSet(DuplicateReviewQueueFilter filter) {
    // Replaces the remembered filter without comparing the two.
    queueFilterBeforeWrite_ = filter;
}

} // namespace kelvane
