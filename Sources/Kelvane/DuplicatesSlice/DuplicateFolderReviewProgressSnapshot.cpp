/*
 * Names the stages for display and lets a finished snapshot reveal more groups without the
 * accumulator. Titles go through the lookup on each call, with English text as the second
 * argument. Revealing moves groups from the front of the hidden list to the end of the visible
 * one, so both lists stay in arrival order.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressSnapshot.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <algorithm>

namespace kelvane {

std::string title(DuplicateFolderReviewProgressStage stage, LocalizationLookup& lookup) {
    using Stage = DuplicateFolderReviewProgressStage;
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
    case Stage::confirmedGroups:
        break;
    }
    return lookup.localizedString("duplicate_folder_review.stage.confirmed", "Folder groups");
}

void DuplicateFolderReviewProgressSnapshot::showMoreGroups(std::int64_t count,
                                                           LocalizationLookup& lookup) {
    // A negative count shows nothing and a large one shows what is left: asking for 20 with 5
    // hidden maps 5.
    const auto shown = static_cast<std::ptrdiff_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(hiddenGroups.size())));
    for (auto group = hiddenGroups.begin(); group != hiddenGroups.begin() + shown; ++group)
        groups.push_back(DuplicateFolderReviewGroupPreview::make(*group, lookup));
    // Erased only after the loop, which still reads these elements.
    hiddenGroups.erase(hiddenGroups.begin(), hiddenGroups.begin() + shown);
    hiddenGroupCount = std::max<std::int64_t>(hiddenGroupCount - shown, 0);
}

} // namespace kelvane
