/*
 * Carries the failure texts of a scan that could not start, either inside the error that is thrown
 * or built afterwards from any KelvaneError.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewRootResolutionError.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

// The base class is initialised first, so it reads `presentation.message` before the last
// initialiser moves `presentation` away.
DuplicateReviewRootResolutionError::DuplicateReviewRootResolutionError(
    std::string reason, DuplicateReviewFailurePresentation presentation)
    : KelvaneError(presentation.message), reason_(std::move(reason)),
      presentation_(std::move(presentation)) {}

DuplicateReviewFailurePresentation rootResolutionFailurePresentation(const KelvaneError& error,
                                                                     LocalizationLookup& lookup) {
    return {
        lookup.localizedString("duplicate_review.error.root.title", "Duplicate scan cannot start"),
        error.localizedDescription(),
        lookup.localizedString("duplicate_review.error.root.recovery",
                               "Review the selected scope and try again.")};
}

} // namespace kelvane
