/*
 * Refreshing external volumes does nothing and leaves the slice as it was.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

void DuplicatesSlice::refreshDuplicateReviewExternalVolumes() {}

} // namespace kelvane
