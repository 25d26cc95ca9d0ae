/*
 * Invalidating a preset preview has no effect here; the string is ignored.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

void DuplicatesSlice::invalidateDuplicateReviewPresetPreview(const std::string&) {}

} // namespace kelvane
