/*
 * Holds the rules for marking folders of one group for removal. The actions toggleRemoval,
 * markKeeper and selectSafeishFolders each build a candidate set and hand it to sanitized, which
 * filters it against the current group, keeps one member out and stores the result with its
 * reason. Refusals return earlier and leave the stored state, including the last reason, as it
 * was. The group is passed in on each call and not stored, so the saved paths may come from an
 * earlier scan and are checked against the members given.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupSelection.h"

#include "DuplicateEngine/DuplicateGroup.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateSelectionExplanation.h"

#include <algorithm>

namespace kelvane {

namespace {

// The explanation of each selection change a folder group's selection makes, by its reason id.
constexpr DuplicateSelectionExplanation duplicateFolderSelectionExplanations[] = {
    {"member_missing", "duplicate_folder_review.selection.member_missing",
     "The selected folder is no longer present in this group."},
    {"explicit_keeper", "duplicate_folder_review.selection.explicit_keeper_blocked",
     "This folder is marked as keeper and cannot be selected for removal."},
    {"toggle_removal", "duplicate_folder_review.selection.toggle_applied",
     "Folder selection updated. At least one keeper remains."},
    {"keeper_missing", "duplicate_folder_review.selection.keeper_missing",
     "The requested keeper folder is no longer present."},
    {"keeper_set", "duplicate_folder_review.selection.keeper_set",
     "Keeper folder marked explicitly."},
    {"select_safeish", "duplicate_folder_review.preset.safeish",
     "Only safe-ish folders were selected; review and high-risk folders were left untouched."},
    {"clear_selection", "duplicate_folder_review.selection.clear",
     "Folder removal selection cleared."},
    {"reconcile", "duplicate_folder_review.selection.reconciled",
     "Folder selection reconciled with the latest scan result."},
};

// Turns a reason id into text through the table above. An id without a row gives an empty string,
// so a new action needs its row there. The localization key can differ from the id:
// "toggle_removal" is looked up under a key ending in "toggle_applied".
std::string folderSelectionExplanationText(std::string_view reasonID, LocalizationLookup& lookup) {
    return duplicateFolderReviewSelectionExplanation(reasonID, lookup).value_or(std::string());
}

using EligibilityKind = DuplicateFolderReviewMemberSelectionEligibility::Kind;

// Gives sizes as signed 64-bit values, so that they compare with member counts without mixing
// signed and unsigned numbers.
std::int64_t sizeOf(const auto& container) {
    return static_cast<std::int64_t>(container.size());
}

/// Takes `path` out of `paths` while they would still cover the whole group.
void keepOutWhenCoveringGroup(std::set<std::string>& paths, const std::optional<std::string>& path,
                              std::int64_t memberCount) {
    // With 3 members and 3 paths, the given path is erased and 2 remain; with 2 paths nothing
    // happens. Erasing a path that is not in the set has no effect. For a group without members 0
    // >= 0 holds, and the missing path is what stops the erase.
    if (path && sizeOf(paths) >= memberCount)
        paths.erase(*path);
}

} // namespace

DuplicateFolderReviewSelectionActionResult DuplicateFolderReviewGroupSelection::sanitized(
    const std::set<std::string>& candidatePaths, const std::optional<std::string>& keeperPath,
    const DuplicateFolderReviewGroupPreview& group, std::string reasonID, std::string explanation) {
    const DuplicateFolderReviewMembersByPath members = group.membersByPath();
    // The keeper is taken as its own copy before any field is written, because toggleRemoval
    // passes this object's explicitKeeperPath by reference. A keeper that left the group becomes
    // none here.
    const std::optional<std::string> keeper = validatedKeeperPath(keeperPath, members);

    std::set<std::string> kept;
    for (const std::string& candidate : candidatePaths) {
        // Candidates are standardised before the lookup, unlike the keeper, which must already be
        // spelled as a member path. Two spellings of one folder end up as a single entry.
        std::string path = standardizedFolderPath(candidate);
        const auto member = members.find(path);
        // When there is no keeper, the comparison of path with the empty optional is false for
        // every path, so no candidate is dropped by it.
        if (member == members.end() ||
            member->second.selectionEligibility.kind == EligibilityKind::blocked || path == keeper)
            continue;
        kept.insert(std::move(path));
    }
    const std::int64_t memberCount = sizeOf(group.members);
    const std::optional<std::string> defaultKeeper = group.defaultKeeperPath();
    // At least one member must stay. In a group of /a and /b with no explicit keeper, both as
    // candidates and /a as the default keeper, /a is taken out and only /b is marked.
    keepOutWhenCoveringGroup(kept, keeper ? keeper : defaultKeeper, memberCount);
    keepOutWhenCoveringGroup(kept, defaultKeeper, memberCount);

    // The comparison has to come before the fields are overwritten. A stale keeper that was
    // dropped counts as a change even if the removal set is the same.
    const bool changed = kept != selectedRemovalPaths || keeper != explicitKeeperPath;
    selectedRemovalPaths = std::move(kept);
    explicitKeeperPath = keeper;
    // The explanation and reason are copied into the fields first, since the result below moves
    // from the same strings.
    lastSelectionExplanation = explanation;
    lastReasonID = reasonID;
    // Both counts are read after the new removal set is stored, so they describe the state after
    // the action.
    return {groupID,
            changed,
            std::move(reasonID),
            std::move(explanation),
            sizeOf(selectedRemovalPaths),
            sizeOf(keeperPaths(group))};
}

DuplicateFolderReviewSelectionActionResult
DuplicateFolderReviewGroupSelection::toggleRemoval(std::string_view path,
                                                   const DuplicateFolderReviewGroupPreview& group,
                                                   LocalizationLookup& lookup) {
    const std::string standardized = standardizedFolderPath(path);
    const DuplicateFolderReviewMembersByPath members = group.membersByPath();
    // Builds a result with changed false and the present counts. It goes around sanitized, so
    // lastReasonID and lastSelectionExplanation still tell of the last accepted action.
    const auto refusal = [&](std::string reasonID, std::string explanation) {
        return DuplicateFolderReviewSelectionActionResult{groupID,
                                                          false,
                                                          std::move(reasonID),
                                                          std::move(explanation),
                                                          sizeOf(selectedRemovalPaths),
                                                          sizeOf(keeperPaths(group))};
    };
    const auto member = members.find(standardized);
    if (member == members.end())
        return refusal("member_missing", folderSelectionExplanationText("member_missing", lookup));
    const DuplicateFolderReviewMemberSelectionEligibility& eligibility =
        member->second.selectionEligibility;
    // This test comes before the keeper test, so a blocked folder that is also the explicit keeper
    // is refused with its own eligibility reason.
    if (eligibility.kind == EligibilityKind::blocked)
        return refusal(eligibility.reasonID, eligibility.explanation);
    if (explicitKeeperPath == standardized)
        return refusal("explicit_keeper",
                       folderSelectionExplanationText("explicit_keeper", lookup));

    std::set<std::string> candidates = selectedRemovalPaths;
    // The set's erase returns how many entries it removed: 1 means the folder was marked and is
    // now unmarked, 0 means it was not marked and is inserted. If that insertion covers the whole
    // group, sanitized takes the default keeper out again.
    if (!candidates.erase(standardized))
        candidates.insert(standardized);
    return sanitized(candidates, explicitKeeperPath, group, "toggle_removal",
                     folderSelectionExplanationText("toggle_removal", lookup));
}

DuplicateFolderReviewSelectionActionResult
DuplicateFolderReviewGroupSelection::markKeeper(std::string_view path,
                                                const DuplicateFolderReviewGroupPreview& group,
                                                LocalizationLookup& lookup) {
    // The path must be standardised here, because validatedKeeperPath in sanitized accepts only an
    // exact member path and would otherwise turn the new keeper into none.
    const std::string standardized = standardizedFolderPath(path);
    if (!group.membersByPath().contains(standardized))
        return {groupID,
                false,
                "keeper_missing",
                folderSelectionExplanationText("keeper_missing", lookup),
                sizeOf(selectedRemovalPaths),
                sizeOf(keeperPaths(group))};
    // Starting from the current marks keeps the other folders marked. An earlier explicit keeper
    // is replaced and becomes an ordinary unmarked member.
    std::set<std::string> candidates = selectedRemovalPaths;
    candidates.erase(standardized);
    return sanitized(candidates, standardized, group, "keeper_set",
                     folderSelectionExplanationText("keeper_set", lookup));
}

DuplicateFolderReviewSelectionActionResult
DuplicateFolderReviewGroupSelection::selectSafeishFolders(
    const DuplicateFolderReviewGroupPreview& group, LocalizationLookup& lookup) {
    // Starting from an empty set drops earlier marks on review-required folders. With three
    // selectable members and no explicit keeper, sanitized leaves two marked; with no selectable
    // member the removal set becomes empty.
    std::set<std::string> candidates;
    for (const DuplicateFolderReviewGroupMemberPreview& member : group.members)
        if (member.selectionEligibility.kind == EligibilityKind::selectable)
            candidates.insert(member.path);
    return sanitized(candidates, explicitKeeperPath, group, "select_safeish",
                     folderSelectionExplanationText("select_safeish", lookup));
}

std::vector<std::string> DuplicateFolderReviewGroupSelection::keeperPaths(
    const DuplicateFolderReviewGroupPreview& group) const {
    std::vector<std::string> paths;
    for (const DuplicateFolderReviewGroupMemberPreview& member : group.members)
        if (!selectedRemovalPaths.contains(member.path))
            paths.push_back(member.path);
    // The rows were ordered by the engine's recorded paths, so the standardised paths are sorted
    // again. Callers such as effectiveKeeperPath rely on the first entry being the smallest.
    std::sort(paths.begin(), paths.end(), [](const std::string& lhs, const std::string& rhs) {
        return compareDuplicatePaths(lhs, rhs) < 0;
    });
    return paths;
}

std::optional<std::string> DuplicateFolderReviewGroupSelection::effectiveKeeperPath(
    const DuplicateFolderReviewGroupPreview& group) const {
    // The explicit keeper is tested against this group as well as the removal set, since it may
    // have been stored for an older list of members. The set test comes first and spares copying
    // the member table when it fails.
    if (explicitKeeperPath && !selectedRemovalPaths.contains(*explicitKeeperPath) &&
        group.membersByPath().contains(*explicitKeeperPath))
        return explicitKeeperPath;
    const std::vector<std::string> kept = keeperPaths(group);
    // This happens for a group without members or when the removal set names every one, and front
    // must not be called on an empty vector.
    if (kept.empty())
        return std::nullopt;
    return kept.front();
}

bool isSelectableForRemoval(std::string_view path,
                            const DuplicateFolderReviewMembersByPath& members,
                            const std::optional<std::string>& explicitKeeperPath) {
    // The table is keyed by std::string, so the view is copied for the lookup. The path is not
    // standardised here: another spelling of a member's path finds nothing and gives false.
    const auto member = members.find(std::string(path));
    if (member == members.end() ||
        member->second.selectionEligibility.kind == EligibilityKind::blocked)
        return false;
    // Without an explicit keeper this is true for any path, because an empty optional is unequal
    // to every value.
    return explicitKeeperPath != path;
}

std::optional<std::string> validatedKeeperPath(const std::optional<std::string>& path,
                                               const DuplicateFolderReviewMembersByPath& members) {
    // An absent path and one that names no member give the same result, so a caller cannot tell
    // them apart.
    if (path && members.contains(*path))
        return path;
    return std::nullopt;
}

// Only supplies the text; clearing the removal set and storing the reason are left to the caller.
// The same holds for the reconciled text below.
std::string folderSelectionClearedExplanation(LocalizationLookup& lookup) {
    return folderSelectionExplanationText("clear_selection", lookup);
}

std::string folderSelectionReconciledExplanation(LocalizationLookup& lookup) {
    return folderSelectionExplanationText("reconcile", lookup);
}

std::optional<std::string> duplicateFolderReviewSelectionExplanation(std::string_view reasonID,
                                                                     LocalizationLookup& lookup) {
    // Unknown ids stay none here, whereas folderSelectionExplanationText turns them into an empty
    // string. Callers can thus tell a folder's own eligibility reason from one listed in the
    // table.
    return duplicateSelectionExplanationIn(duplicateFolderSelectionExplanations, reasonID, lookup);
}

} // namespace kelvane
