/*
 * Keeps one group's removal selection: the paths marked for removal, the explicit keeper and the
 * reason for the last change. Toggles, keeper marks, presets and reconciliation each work out a
 * wanted set and keeper, then hand both to `commit`, which filters them against the group, holds
 * one copy back, stores the state and builds the result. Requests that are turned down go through
 * `unchanged` and leave the state alone. The state holds paths, not members, so `reconcile` has to
 * bring it in line when a new scan changes the group. Free functions turn reason ids back into
 * text.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"
#include "Kelvane/DuplicatesSlice/DuplicateSelectionExplanation.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

// Shared by the function that builds these ids and the one that parses them, so the two cannot
// drift apart.
constexpr std::string_view presetSkippedReasonPrefix = "preset_skipped_";

// The explanation of each selection change this file makes, by its reason id.
constexpr DuplicateSelectionExplanation duplicateSelectionExplanations[] = {
    {"member_missing", "duplicate_review.selection.member_missing",
     "The selected file is no longer present in this duplicate group."},
    {"explicit_keeper", "duplicate_review.selection.explicit_keeper_blocked",
     "This file is marked as keeper and cannot be selected for removal."},
    {"toggle_removal", "duplicate_review.selection.toggle_applied",
     "Selection updated. At least one keeper remains in the group."},
    {"keeper_missing", "duplicate_review.selection.keeper_missing",
     "The requested keeper is no longer present in this duplicate group."},
    {"keeper_set", "duplicate_review.selection.keeper_set",
     "Keeper marked explicitly. It will stay unselected for removal."},
    {"reconcile", "duplicate_review.selection.reconciled",
     "Selection reconciled with the latest scan result."},
    {"keepNewest", "duplicate_review.preset.explanation.keep_newest",
     "Newest modified copy kept; eligible older copies selected for review."},
    {"keepOldest", "duplicate_review.preset.explanation.keep_oldest",
     "Oldest modified copy kept; eligible newer copies selected for review."},
    {"keepInPictures", "duplicate_review.preset.explanation.keep_pictures",
     "Pictures copies kept when present; eligible copies outside Pictures selected for review."},
    {"keepInDocuments", "duplicate_review.preset.explanation.keep_documents",
     "Documents copies kept when present; eligible copies outside Documents selected for review."},
    {"selectCopiesInDownloads", "duplicate_review.preset.explanation.select_downloads",
     "Eligible copies in Downloads selected; a deterministic keeper is preserved."},
    {"selectExternalCopies", "duplicate_review.preset.explanation.select_external",
     "Eligible external-volume copies selected; a deterministic keeper is preserved."},
    {"clear_selection", "duplicate_review.selection.clear",
     "Removal selection cleared for this group."},
    {"keepInPictures.fallback", "duplicate_review.preset.explanation.category_fallback",
     "No preferred location copy was found; current deterministic keeper was preserved."},
    {"keepInDocuments.fallback", "duplicate_review.preset.explanation.category_fallback",
     "No preferred location copy was found; current deterministic keeper was preserved."},
    {"keepLocalReviewCloudCopies", "duplicate_review.preset.explanation.keep_local_review_cloud",
     "Local copy kept when available; cloud-synced copies are left for manual review."},
};

// An id without an explanation gives an empty string, so a new reason id needs an entry in the
// table above to show any text.
std::string fileSelectionExplanationText(std::string_view reasonID, LocalizationLookup& lookup) {
    return duplicateReviewSelectionExplanation(reasonID, lookup).value_or(std::string());
}

using Member = DuplicateReviewGroupMemberPreview;

// Collects the paths of the matching members. The result is a sorted set, so it does not depend on
// the order of the members.
template <typename Predicate>
std::set<std::string> memberPaths(const DuplicateReviewGroupPreview& group, Predicate include) {
    std::set<std::string> paths;
    for (const auto& member : group.members) {
        if (include(member))
            paths.insert(member.path);
    }
    return paths;
}

std::int64_t memberCount(const DuplicateReviewGroupPreview& group) {
    return static_cast<std::int64_t>(group.members.size());
}

std::int64_t selectedCount(const std::set<std::string>& paths) {
    return static_cast<std::int64_t>(paths.size());
}

} // namespace

// Picks the smallest member in review order without sorting the list. An empty group has no such
// member and gives no path.
std::optional<std::string> deterministicKeeperPath(const DuplicateReviewGroupPreview& group) {
    const auto first = std::min_element(group.members.begin(), group.members.end(),
                                        &Member::precedesInReviewOrder);
    if (first == group.members.end())
        return std::nullopt;
    return first->path;
}

// The one place that writes the selection. It drops paths that are not in the group, are blocked
// or belong to the keeper, so callers may pass a rough wish list. The reason and explanation are
// stored even when the selection ends up the same.
DuplicateReviewSelectionActionResult DuplicateReviewGroupSelection::commit(
    const std::set<std::string>& removalPaths, const std::optional<std::string>& keeperPath,
    const Group& group, std::string reasonID, std::string explanation) {
    const auto membersByPath = group.membersByPath();
    std::optional<std::string> keeper;
    // A keeper that is not in the group is dropped, which also clears an earlier explicit keeper.
    // It is matched exactly as given, so callers have to pass a path that is already standardised.
    if (keeperPath && membersByPath.contains(*keeperPath))
        keeper = keeperPath;

    std::set<std::string> paths;
    for (const auto& requested : removalPaths) {
        // Member paths are standardised, so a requested path has to be brought into the same form
        // before the lookup.
        std::string path = standardizedReviewPath(requested);
        const auto member = membersByPath.find(path);
        if (member == membersByPath.end() || member->second.isBlocked() || path == keeper)
            continue;
        paths.insert(std::move(path));
    }

    // Every group keeps at least one copy: first the keeper goes back, and should the set still
    // hold every member (no keeper, or a keeper that was not selected), the deterministic one.
    const std::optional<std::string> fallbackKeeper = deterministicKeeperPath(group);
    // With members A and B both requested, no keeper, and A first in review order, the set has 2
    // of 2 paths; A is taken out and only B stays selected. An empty group also gets here, as 0 >=
    // 0, but has no fallback to erase.
    if (selectedCount(paths) >= memberCount(group)) {
        if (const auto& kept = keeper ? keeper : fallbackKeeper)
            paths.erase(*kept);
    }
    if (selectedCount(paths) >= memberCount(group) && fallbackKeeper)
        paths.erase(*fallbackKeeper);

    // Has to be worked out before the next two lines overwrite the old values and move the new
    // ones away.
    const bool changed = paths != selectedRemovalPaths || keeper != explicitKeeperPath;
    selectedRemovalPaths = std::move(paths);
    explicitKeeperPath = std::move(keeper);
    lastSelectionExplanation = explanation;
    lastReasonID = reasonID;

    // `unchanged` reads the stored state, so calling it after the assignments makes its counts
    // describe the new selection. Only the changed flag needs correcting. The strings can be moved
    // here because the fields above took copies.
    DuplicateReviewSelectionActionResult result =
        unchanged(group, std::move(reasonID), std::move(explanation));
    result.changed = changed;
    return result;
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::toggleRemoval(std::string_view path, const Group& group,
                                             LocalizationLookup& lookup) {
    const std::string standardized = standardizedReviewPath(path);
    const auto membersByPath = group.membersByPath();
    const auto member = membersByPath.find(standardized);
    if (member == membersByPath.end())
        return unchanged(group, "member_missing",
                         fileSelectionExplanationText("member_missing", lookup));
    const auto& eligibility = member->second.selectionEligibility;
    // A blocked member answers with its own reason and explanation, which tell more than a general
    // refusal would.
    if (member->second.isBlocked())
        return unchanged(group, eligibility.reasonID, eligibility.explanation);

    std::set<std::string> paths = selectedRemovalPaths;
    // `erase` returns 1 when the path was selected, and the toggle is then done. A result of 0
    // means the path is to be added.
    if (!paths.erase(standardized)) {
        // Without this test `commit` would drop the keeper silently and report "toggle_removal"
        // for a toggle that did nothing.
        if (standardized == explicitKeeperPath)
            return unchanged(group, "explicit_keeper",
                             fileSelectionExplanationText("explicit_keeper", lookup));
        paths.insert(standardized);
    }
    // Selecting the last kept copy can shift the selection. With A selected out of A and B,
    // toggling B requests both; if A comes first in review order, A is taken back out and B is
    // left selected.
    return commit(paths, explicitKeeperPath, group, "toggle_removal",
                  fileSelectionExplanationText("toggle_removal", lookup));
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::markKeeper(std::string_view path, const Group& group,
                                          LocalizationLookup& lookup) {
    const std::string standardized = standardizedReviewPath(path);
    // Presence is the only condition, so a blocked member can be marked as keeper too.
    if (!group.membersByPath().contains(standardized))
        return unchanged(group, "keeper_missing",
                         fileSelectionExplanationText("keeper_missing", lookup));
    std::set<std::string> paths = selectedRemovalPaths;
    // The new keeper leaves the removal set in the same step, so no state exists in which it is
    // both kept and selected. An earlier keeper is replaced but does not become selected.
    paths.erase(standardized);
    return commit(paths, standardized, group, "keeper_set",
                  fileSelectionExplanationText("keeper_set", lookup));
}

// Carries the old choice over to the group as it is now. Selected copies that have vanished or
// become blocked drop out, a vanished keeper is forgotten, and `commit` again holds one copy back
// if the smaller group would otherwise be fully selected.
DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::reconcile(const Group& group, LocalizationLookup& lookup) {
    const auto membersByPath = group.membersByPath();
    std::optional<std::string> keeper;
    if (explicitKeeperPath && membersByPath.contains(*explicitKeeperPath))
        keeper = explicitKeeperPath;
    const auto paths = Group::removablePaths(selectedRemovalPaths, membersByPath, keeper);
    return commit(paths, keeper, group, "reconcile",
                  fileSelectionExplanationText("reconcile", lookup));
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::apply(DuplicateReviewSelectionPreset preset, const Group& group,
                                     LocalizationLookup& lookup) {
    using P = DuplicateReviewSelectionPreset;
    using C = DuplicateReviewLocationCategory;
    // Presets build their set from the group and do not add to the previous selection. Those that
    // go through `selectCopies`, and the clearing one, pass the explicit keeper on; the others set
    // a keeper of their own.
    switch (preset) {
    case P::keepNewest:
        return keepCopy(group.modifiedDateKeeperPath(true), group, "keepNewest",
                        fileSelectionExplanationText("keepNewest", lookup));
    case P::keepOldest:
        return keepCopy(group.modifiedDateKeeperPath(false), group, "keepOldest",
                        fileSelectionExplanationText("keepOldest", lookup));
    case P::keepInPictures:
        return keepCopies(C::pictures, group, "keepInPictures",
                          fileSelectionExplanationText("keepInPictures", lookup), lookup);
    case P::keepInDocuments:
        return keepCopies(C::documents, group, "keepInDocuments",
                          fileSelectionExplanationText("keepInDocuments", lookup), lookup);
    case P::selectCopiesInDownloads:
        return selectCopies(C::downloads, group, "selectCopiesInDownloads",
                            fileSelectionExplanationText("selectCopiesInDownloads", lookup));
    case P::selectExternalCopies:
        return selectCopies(C::externalVolume, group, "selectExternalCopies",
                            fileSelectionExplanationText("selectExternalCopies", lookup));
    case P::keepLocalReviewCloudCopies:
        return keepLocalReviewCloudCopies(group, lookup);
    case P::clearSelection:
        return commit({}, explicitKeeperPath, group, "clear_selection",
                      fileSelectionExplanationText("clear_selection", lookup));
    }
    // Reached only by a value outside the enumeration; the state stays as it is and the
    // explanation is empty.
    return unchanged(group, std::string(rawValue(preset)), {});
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::keepCopy(const std::optional<std::string>& keeperPath,
                                        const Group& group, std::string reasonID,
                                        std::string explanation) {
    // A group without a keeper by date falls back to the deterministic one. The chosen path is
    // committed as the explicit keeper, so later toggles refuse to select it.
    const std::optional<std::string> keeper =
        keeperPath ? keeperPath : deterministicKeeperPath(group);
    const auto paths = memberPaths(group, [&](const Member& member) {
        // Asks for plainly selectable copies, not just unblocked ones, so members that need a
        // review are left for the user to select by hand.
        return member.isSelectable() && member.path != keeper;
    });
    return commit(paths, keeper, group, std::move(reasonID), std::move(explanation));
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::keepCopies(DuplicateReviewLocationCategory category,
                                          const Group& group, std::string reasonID,
                                          std::string explanation, LocalizationLookup& lookup) {
    // Blocked copies count as well: one in the wanted location is enough to avoid the fallback,
    // since it will stay anyway.
    const std::set<std::string> preferred = memberPaths(
        group, [&](const Member& member) { return member.locationCategory == category; });
    if (preferred.empty()) {
        const auto current = currentKeeperPath(group);
        // Keeps what the user has now if some copy is still unselected. The suffixed id has its
        // own table entry, which says that no copy was found in the preferred location.
        return keepCopy(current ? current : deterministicKeeperPath(group), group,
                        reasonID + ".fallback",
                        fileSelectionExplanationText(reasonID + ".fallback", lookup));
    }
    // The set is not empty here, as `min` requires. Every preferred copy stays, but the state has
    // room for one explicit keeper, so the first in path order is named.
    const std::string keeper = std::ranges::min(preferred, localizedPathPrecedes);
    const auto paths = memberPaths(group, [&](const Member& member) {
        // With two copies in Pictures and one in Downloads, the Pictures preset can select only
        // the copy in Downloads.
        return member.isSelectable() && !preferred.contains(member.path);
    });
    return commit(paths, keeper, group, std::move(reasonID), std::move(explanation));
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::selectCopies(DuplicateReviewLocationCategory category,
                                            const Group& group, std::string reasonID,
                                            std::string explanation) {
    // No match gives an empty set, and committing that clears the earlier selection.
    const auto paths = memberPaths(group, [&](const Member& member) {
        return member.isSelectable() && member.locationCategory == category;
    });
    // No keeper is chosen here. If three selectable copies all lie in Downloads and none is marked
    // as keeper, `commit` takes the deterministic one back out and two stay selected.
    return commit(paths, explicitKeeperPath, group, std::move(reasonID), std::move(explanation));
}

DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::keepLocalReviewCloudCopies(const Group& group,
                                                          LocalizationLookup& lookup) {
    const Member* firstLocal = nullptr;
    for (const auto& member : group.members) {
        // Finds the first copy in review order among those without the cloud location flag.
        // Blocked copies may win, since a keeper does not have to be removable.
        if (!member.flags.isCloudLocation &&
            (!firstLocal || Member::precedesInReviewOrder(member, *firstLocal)))
            firstLocal = &member;
    }
    // When every copy is in the cloud, the deterministic keeper is marked and the filter below
    // matches nothing, so the preset selects no copy.
    const std::optional<std::string> keeper =
        firstLocal ? std::optional(firstLocal->path) : deterministicKeeperPath(group);
    const auto paths = memberPaths(group, [&](const Member& member) {
        return member.isSelectable() && !member.flags.isCloudLocation && member.path != keeper;
    });
    return commit(paths, keeper, group, "keepLocalReviewCloudCopies",
                  fileSelectionExplanationText("keepLocalReviewCloudCopies", lookup));
}

// Counts the members that would remain, blocked ones included. Counting over the group ignores
// selected paths that do not belong to it.
std::int64_t DuplicateReviewGroupSelection::keeperCount(const Group& group) const {
    return static_cast<std::int64_t>(
        std::ranges::count_if(group.members, [&](const Member& member) {
            return !selectedRemovalPaths.contains(member.path);
        }));
}

// An explicit keeper comes first, unless it has been selected or has left the group. Otherwise the
// unselected copy that is first in path order is taken, which can differ from the deterministic
// keeper because risk and location play no part. Gives nothing when every member is selected or
// the group is empty.
std::optional<std::string>
DuplicateReviewGroupSelection::currentKeeperPath(const Group& group) const {
    const auto membersByPath = group.membersByPath();
    if (explicitKeeperPath && membersByPath.contains(*explicitKeeperPath) &&
        !selectedRemovalPaths.contains(*explicitKeeperPath))
        return explicitKeeperPath;
    std::optional<std::string> first;
    for (const auto& member : group.members) {
        if (!selectedRemovalPaths.contains(member.path) &&
            (!first || localizedPathPrecedes(member.path, *first)))
            first = member.path;
    }
    return first;
}

std::vector<DuplicateSavingsCandidate>
DuplicateReviewGroupSelection::savingsCandidates(const Group& group) const {
    // Members are counted instead of taking the size of the set, which may still hold paths from
    // an earlier scan until `reconcile` has run.
    const auto selected = std::ranges::count_if(group.members, [&](const Member& member) {
        return selectedRemovalPaths.contains(member.path);
    });
    const bool keepsACopy = selected < std::ranges::ssize(group.members);
    std::vector<DuplicateSavingsCandidate> candidates;
    for (const auto& member : group.members) {
        if (!selectedRemovalPaths.contains(member.path))
            continue;
        // If every copy were selected, nothing would count as reclaimable, though the candidates
        // are still listed. Otherwise the risk alone decides; the engine's own reclaimable flag is
        // not consulted, unlike in the estimate for the whole group.
        const bool reclaimable = keepsACopy && (member.risk == DuplicateReviewRisk::review ||
                                                member.risk == DuplicateReviewRisk::caution);
        candidates.push_back(member.savingsCandidate(reclaimable));
    }
    return candidates;
}

// Describes the present state with the changed flag off. The selected count is the size of the
// stored set while the kept count runs over the group, so the two add up to the member count only
// when each stored path names a member.
DuplicateReviewSelectionActionResult
DuplicateReviewGroupSelection::unchanged(const Group& group, std::string reasonID,
                                         std::string explanation) const {
    const std::int64_t kept = keeperCount(group);
    return {group.id,
            false,
            std::move(reasonID),
            std::move(explanation),
            selectedCount(selectedRemovalPaths),
            kept,
            std::max<std::int64_t>(kept, 0)};
}

// The label's raw value follows the prefix, so `highRisk` gives "preset_skipped_highRisk", which
// can be parsed back into the label.
std::string presetSkippedReasonID(DuplicateReviewGroupRiskLabel label) {
    return std::string(presetSkippedReasonPrefix) + std::string(rawValue(label));
}

std::string presetSkippedExplanation(DuplicateReviewGroupRiskLabel label,
                                     LocalizationLookup& lookup) {
    // The label's localised title fills the placeholder, so a translation may put it anywhere in
    // the sentence.
    return formatString(
        lookup.localizedString("duplicate_review.preset.preview.group_skipped",
                               "%@ groups require manual review. Presets do not change their "
                               "removal selection."),
        lookup.interfaceLocale(), title(label, lookup));
}

// Tries three sources in turn: the fixed table, the ids for skipped presets, and the eligibility
// reasons. An id that none of them knows should be expected to have no text.
std::optional<std::string> duplicateReviewSelectionExplanation(std::string_view reasonID,
                                                               LocalizationLookup& lookup) {
    if (auto text =
            duplicateSelectionExplanationIn(duplicateSelectionExplanations, reasonID, lookup))
        return text;
    // For "preset_skipped_blocked" the rest, "blocked", is read back as a label. A rest that is no
    // raw value does not end the search; the id goes on to the eligibility lookup.
    if (reasonID.starts_with(presetSkippedReasonPrefix))
        if (const auto label = fromRawValue<DuplicateReviewGroupRiskLabel>(
                reasonID.substr(presetSkippedReasonPrefix.size())))
            return presetSkippedExplanation(*label, lookup);
    return duplicateReviewEligibilityExplanation(reasonID, lookup);
}

} // namespace kelvane
