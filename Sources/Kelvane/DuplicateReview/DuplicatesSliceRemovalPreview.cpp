/*
 * Invalidating an apply preview has no effect here; the string is ignored.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

void DuplicatesSlice::invalidateDuplicateApplyPreview(const std::string&) {}

} // namespace kelvane
