/*
 * Turns a folder scan state into the content of the exact folder groups section. The scan figures
 * go to the base section's chooseContent(), which picks the compact card, the empty text or the
 * list. Groups are added here only when it picks the list.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsSection.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

namespace {

using State = DuplicateFolderReviewScanState;

// Picks the text by the type of the active alternative alone; whatever a Failed or Completed state
// carries is not read.
std::string folderGroupsEmptyText(const State& state, LocalizationLookup& lookup) {
    struct Texts {
        LocalizationLookup& lookup;
        std::string operator()(const State::Scanning&) const {
            return lookup.localizedString(
                "duplicate_folder_review.groups.empty.scanning",
                "Exact folder groups will appear after tree fingerprint verification.");
        }
        std::string operator()(const State::Cancelled&) const {
            return lookup.localizedString(
                "duplicate_folder_review.groups.empty.cancelled",
                "Folder scan was cancelled before confirmed groups were available.");
        }
        std::string operator()(const State::Completed&) const {
            return lookup.localizedString("duplicate_folder_review.groups.empty.completed",
                                          "No exact folder duplicate groups were confirmed.");
        }
        std::string operator()(const State::Failed&) const {
            return lookup.localizedString("duplicate_folder_review.groups.empty.failed",
                                          "Fix the scan error before reviewing folder groups.");
        }
        std::string operator()(const State::Idle&) const {
            return lookup.localizedString("duplicate_folder_review.groups.empty.idle",
                                          "No folder scan results yet.");
        }
    };
    // std::visit needs an overload for each alternative, so a new scan state will not compile
    // until it has a text here.
    return std::visit(Texts{lookup}, state.value);
}

} // namespace

DuplicateReviewFolderGroupsSection
DuplicateReviewFolderGroupsSection::make(const State& state, LocalizationLookup& lookup) {
    DuplicateReviewFolderGroupsSection section;
    const std::optional<DuplicateFolderReviewProgressSnapshot> snapshot = state.snapshot();
    // Without a snapshot both counts are 0 and there are no groups, so the empty text is chosen.
    // The lambda may capture by reference because chooseContent() calls it, if at all, before
    // returning.
    const bool listed = section.chooseContent(
        std::holds_alternative<State::Scanning>(state.value),
        snapshot ? snapshot->summary.confirmedGroups : 0, snapshot ? snapshot->hiddenGroupCount : 0,
        snapshot && !snapshot->groups.empty(), [&] { return folderGroupsEmptyText(state, lookup); },
        lookup);
    // A true result implies snapshotHasGroups was true, which needs a snapshot, so the dereference
    // below always has a value.
    if (listed)
        for (const DuplicateFolderReviewGroupPreview& group : snapshot->groups)
            section.addGroup(group.id, group.displayName);
    return section;
}

} // namespace kelvane
