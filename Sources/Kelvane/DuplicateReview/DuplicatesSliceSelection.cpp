/*
 * Leaves selections untouched: reconciling, auditing and clearing are empty, and the folder group
 * queries give the same answer for every id.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

void DuplicatesSlice::reconcileDuplicateReviewSelections() {}

void DuplicatesSlice::reconcileDuplicateFolderReviewSelections() {}

void DuplicatesSlice::appendDuplicateReviewSelectionAudit(const std::string&, const std::string&,
                                                          std::int64_t, std::int64_t) {}

void DuplicatesSlice::clearDuplicateReviewSelectionForQueueState(
    const DuplicateReviewGroupPreview&, duplicateindex::DuplicateReviewQueueState,
    const std::string&, const std::string&) {}

const DuplicateFolderReviewGroupPreview*
DuplicatesSlice::duplicateFolderReviewGroup(const std::string&) const {
    // Null for every id; test it before use.
    return nullptr;
}

std::string DuplicatesSlice::duplicateFolderReviewVisibleGroupOrdinal(const std::string&) const {
    // A fixed word rather than a number, so it must not be parsed as one.
    return "unknown";
}

} // namespace kelvane
