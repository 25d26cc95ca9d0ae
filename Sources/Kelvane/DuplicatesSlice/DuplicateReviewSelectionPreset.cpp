/*
 * Maps each selection preset to its localized title, pairing a lookup key with an English default
 * text.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

// The keys are not derived from the enumerator names: `selectCopiesInDownloads` uses
// "select_downloads" and `clearSelection` uses plain "clear". Renaming an enumerator therefore
// leaves its key as it is.
std::string title(DuplicateReviewSelectionPreset preset, LocalizationLookup& lookup) {
    using P = DuplicateReviewSelectionPreset;
    // There is no default case, so compilers that check enum switches can warn when a new preset
    // lacks a title.
    switch (preset) {
    case P::keepNewest:
        return lookup.localizedString("duplicate_review.preset.keep_newest", "Keep newest");
    case P::keepOldest:
        return lookup.localizedString("duplicate_review.preset.keep_oldest", "Keep oldest");
    case P::keepInPictures:
        return lookup.localizedString("duplicate_review.preset.keep_in_pictures",
                                      "Keep in Pictures");
    case P::keepInDocuments:
        return lookup.localizedString("duplicate_review.preset.keep_in_documents",
                                      "Keep in Documents");
    case P::selectCopiesInDownloads:
        return lookup.localizedString("duplicate_review.preset.select_downloads",
                                      "Select copies in Downloads");
    case P::selectExternalCopies:
        return lookup.localizedString("duplicate_review.preset.select_external",
                                      "Select external copies");
    case P::keepLocalReviewCloudCopies:
        return lookup.localizedString("duplicate_review.preset.keep_local_review_cloud",
                                      "Keep local, review cloud copies");
    case P::clearSelection:
        return lookup.localizedString("duplicate_review.preset.clear", "Clear selection");
    }
    // Reached only by a value that matches no case, which gets an empty title.
    return {};
}

} // namespace kelvane
