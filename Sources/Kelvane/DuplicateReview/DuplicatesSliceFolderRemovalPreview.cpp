#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

void DuplicatesSlice::invalidateDuplicateFolderApplyPreview(const std::string&) {}

std::optional<DuplicateFolderReviewApplyPlan>
DuplicatesSlice::currentDuplicateFolderApplyPlan() const {
    return std::nullopt;
}

} // namespace kelvane
