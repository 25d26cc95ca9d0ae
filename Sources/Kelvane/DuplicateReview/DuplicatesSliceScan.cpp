/*
 * Excludes no root paths, whatever the string, scope and flag say.
 */
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"

namespace kelvane {

std::vector<std::string>
DuplicatesSlice::duplicateReviewExcludedRootPaths(const std::string&, DuplicateReviewScope, bool) {
    return {};
}

} // namespace kelvane
