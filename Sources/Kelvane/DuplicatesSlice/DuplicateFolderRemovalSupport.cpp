/*
 * Decides which groups of a folder removal may go ahead, by proving that each still keeps a good
 * copy. The kept folders of each group are collected from the plan, then checked on disk against
 * the group's proof. Groups without a proven keeper are recorded as leaving, and the candidates
 * for the re-check are the plan's items minus those groups. The check must therefore run before
 * the candidates are built, and its records also feed the line shown to the user.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderRemovalSupport.h"

#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewDisplayPath.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using Reason = DuplicateFolderApplyRevalidationIssueReason;

DuplicateFolderKeeperLoss lossOf(Reason reason) {
    // Tested first because isFolderGoneOrChanged is also true for a missing folder, which would
    // otherwise be reported as changed.
    if (reason == Reason::missing)
        return DuplicateFolderKeeperLoss::gone;
    return isFolderGoneOrChanged(reason) ? DuplicateFolderKeeperLoss::changed
                                         : DuplicateFolderKeeperLoss::unreadable;
}

KeyedText leftLineText(DuplicateFolderKeeperLoss loss) {
    switch (loss) {
    case DuplicateFolderKeeperLoss::changed:
        return {"duplicate_folder_review.apply.group_left.kept_changed",
                "“%1$@” left the selection: its kept folder %2$@ changed since the scan. Nothing "
                "of this group moves."};
    case DuplicateFolderKeeperLoss::gone:
        return {"duplicate_folder_review.apply.group_left.kept_gone",
                "“%1$@” left the selection: its kept folder %2$@ is gone. Nothing of this group "
                "moves."};
    case DuplicateFolderKeeperLoss::unreadable:
        // Leaves the switch for the shared return below, so every path through the function yields
        // a text.
        break;
    }
    return {"duplicate_folder_review.apply.group_left.kept_unreadable",
            "“%1$@” left the selection: its kept folder %2$@ could not be checked. Nothing of "
            "this group moves."};
}

} // namespace

bool isFolderGoneOrChanged(DuplicateFolderApplyRevalidationIssueReason reason) {
    // Written as an exclusion: any reason besides these two counts as gone or changed, including
    // one added to the enum later.
    return reason != Reason::unreadable && reason != Reason::hashFailed;
}

std::vector<DuplicateFolderKeptGroup>
duplicateFolderKeptGroups(const std::vector<DuplicateFolderReviewGroupPreview>& groups,
                          const DuplicateFolderReviewApplyPlan& plan) {
    std::vector<DuplicateFolderKeptGroup> kept;
    // The group callback opens an entry with no paths and the member callback fills it, so a group
    // has to be announced before its members.
    forEachDuplicateKeptMember(
        groups, plan.selectedItems,
        [&](const DuplicateFolderReviewGroupPreview& group) {
            kept.push_back({group.id, group.displayName, group.proof, {}});
        },
        [&](const DuplicateFolderReviewGroupMemberPreview& member) {
            // back() needs the entry pushed by the group callback; on an empty vector it would be
            // undefined.
            kept.back().keptPaths.push_back(member.path);
        });
    return kept;
}

bool DuplicateFolderKeptCheck::leaves(const std::string& groupID) const {
    return std::ranges::any_of(leavingGroups, [&](const DuplicateFolderGroupLeaving& leaving) {
        return leaving.groupID == groupID;
    });
}

DuplicateFolderKeptCheck
checkDuplicateFolderKeepers(const std::vector<DuplicateFolderKeptGroup>& groups,
                            const DuplicateFolderApplyRevalidator& revalidator,
                            std::stop_token stop) {
    DuplicateFolderKeptCheck check;
    for (const DuplicateFolderKeptGroup& group : groups) {
        std::optional<DuplicateFolderGroupLeaving> leaving;
        bool proven = false;
        for (const std::string& path : group.keptPaths) {
            // One candidate per call, so the result and its first issue belong to this path alone.
            const DuplicateFolderApplyRevalidationResult result = revalidator.revalidate(
                {DuplicateFolderApplyRevalidationCandidate::make(path, group.proof)}, stop);
            if (result.isFullyValid()) {
                // One proven copy is enough to keep the group, so later paths are not read.
                proven = true;
                break;
            }
            // A check stopped before it ended proved nothing either.
            const Reason reason =
                result.issues.empty() ? Reason::unreadable : result.issues.front().reason;
            // Recorded even if a later path proves the group: with a first keeper missing and a
            // second valid, the first enters this set while the group stays in the removal.
            if (isFolderGoneOrChanged(reason))
                check.changedOrGonePaths.insert(standardizedFolderPath(path));
            // Only the first failure is kept, so the reported path and loss always belong
            // together.
            if (!leaving)
                leaving = DuplicateFolderGroupLeaving{group.groupID, group.groupName, path,
                                                      lossOf(reason)};
        }
        // The fallback covers a group with no kept paths at all: the loop never ran, so it leaves
        // as gone with an empty path.
        if (!proven)
            check.leavingGroups.push_back(leaving.value_or(DuplicateFolderGroupLeaving{
                group.groupID, group.groupName, {}, DuplicateFolderKeeperLoss::gone}));
    }
    return check;
}

std::string duplicateFolderGroupLeftLine(const DuplicateFolderGroupLeaving& leaving,
                                         std::string_view scannedRoot, std::string_view home,
                                         LocalizationLookup& lookup) {
    const std::string folder = duplicateReviewDisplayPath(leaving.keptPath, scannedRoot, home);
    return formatString(leftLineText(leaving.loss).in(lookup), lookup.interfaceLocale(),
                        leaving.groupName, folder);
}

std::vector<DuplicateFolderApplyRevalidationCandidate>
duplicateFolderRevalidationCandidates(const DuplicateFolderReviewApplyPlan& plan,
                                      const DuplicateFolderKeptCheck& kept) {
    std::vector<DuplicateFolderApplyRevalidationCandidate> candidates;
    candidates.reserve(plan.selectedItems.size());
    // Keeps the plan's order and drops every item of a leaving group, so nothing is taken from a
    // group whose keepers failed.
    for (const DuplicateFolderReviewApplyItem& item : plan.selectedItems)
        if (!kept.leaves(item.groupID))
            candidates.push_back(
                DuplicateFolderApplyRevalidationCandidate::make(item.path, item.expectedProof));
    return candidates;
}

} // namespace kelvane
