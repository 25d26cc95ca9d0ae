/*
 * Maps the stages of the folder scan to their localized titles, with an English default beside
 * each key.
 */
#include "Kelvane/DuplicateReview/DuplicateFolderReviewProgressSnapshot.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

std::string title(DuplicateFolderReviewProgressStage stage, LocalizationLookup& lookup) {
    using Stage = DuplicateFolderReviewProgressStage;
    // There is no default label, so compiler switch warnings can point out a new stage that lacks
    // a case.
    switch (stage) {
    case Stage::metadataScan:
        return lookup.localizedString("duplicate_folder_review.stage.metadata", "Folder tree scan");
    case Stage::shapeBucketing:
        return lookup.localizedString("duplicate_folder_review.stage.shape", "Shape narrowing");
    case Stage::fullHashing:
        return lookup.localizedString("duplicate_folder_review.stage.full_hash", "File hash reuse");
    case Stage::fingerprinting:
        return lookup.localizedString("duplicate_folder_review.stage.fingerprint",
                                      "Tree fingerprint");
    case Stage::suppression:
        return lookup.localizedString("duplicate_folder_review.stage.suppression",
                                      "Nested suppression");
    // Leaves the switch for the shared final return, which also gives a value outside the
    // enumerators a title, so the function never ends without one.
    case Stage::confirmedGroups:
        break;
    }
    return lookup.localizedString("duplicate_folder_review.stage.confirmed", "Folder groups");
}

} // namespace kelvane
