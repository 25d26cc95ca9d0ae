#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsSection.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewScreenRules.h"

namespace kelvane {

namespace {

using State = DuplicateFolderReviewScanState;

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
    return std::visit(Texts{lookup}, state.value);
}

} // namespace

DuplicateReviewFolderGroupsSection
DuplicateReviewFolderGroupsSection::make(const State& state, LocalizationLookup& lookup) {
    DuplicateReviewFolderGroupsSection section;
    const std::optional<DuplicateFolderReviewProgressSnapshot> snapshot = state.snapshot();
    const std::int64_t hidden = snapshot ? snapshot->hiddenGroupCount : 0;
    if (std::holds_alternative<State::Scanning>(state.value) &&
        snapshot->summary.confirmedGroups > 0) {
        section.content = "compact";
        DuplicateReviewScanningGroupsNote note =
            duplicateReviewScanningGroupsNote(snapshot->summary.confirmedGroups, hidden, lookup);
        section.compactText = std::move(note.text);
        section.hiddenText = std::move(note.hiddenText);
        return section;
    }
    if (!snapshot || snapshot->groups.empty()) {
        section.content = "empty";
        section.emptyText = folderGroupsEmptyText(state, lookup);
        return section;
    }
    section.content = "list";
    for (const DuplicateFolderReviewGroupPreview& group : snapshot->groups)
        section.groups.push_back(
            {group.id, group.displayName, {}, {}, {}, SystemColor::secondaryLabel, 0});
    section.hiddenText = duplicateReviewHiddenGroupsText(hidden, lookup);
    return section;
}

} // namespace kelvane
