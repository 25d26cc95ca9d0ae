/*
 * Turns the folders selected in review into a removal plan, sorting each selected path into
 * accepted or blocked with a reason. Building first gathers the selected and visible paths of all
 * groups, since nesting can cross groups, and then handles the groups one by one in id order. One
 * context carries the seen paths, warning counts, signature parts and growing plan from group to
 * group. Signature and warnings are made last, once all groups have contributed. Later dry-run and
 * re-check results are added to copies of the warning counts, so the plan itself stays unchanged.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewApplyPlan.h"

#include "DuplicateEngine/DuplicateFolderSuppression.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSignature.h"

#include <algorithm>

namespace kelvane {

namespace {

using WarningKind = DuplicateReviewApplyWarningKind;
using EligibilityKind = DuplicateFolderReviewMemberSelectionEligibility::Kind;

DuplicateReviewApplyWarningText folderWarningText(WarningKind kind) {
    switch (kind) {
    case WarningKind::selected:
        return {"duplicate_folder_review.apply.warning.selected",
                "{count, plural, =1 {# selected folder is ready for Preview Removal.} other {# "
                "selected folders are ready for Preview Removal.}}"};
    case WarningKind::blocked:
        return {"duplicate_folder_review.apply.warning.blocked",
                "{count, plural, =1 {# selected folder is blocked.} other {# selected folders are "
                "blocked.}} Keep at least one copy and resolve overlap conflicts."};
    case WarningKind::highRisk:
        return {"duplicate_folder_review.apply.warning.high_risk",
                "{count, plural, =1 {# high-risk folder needs final manual review before Move to "
                "Trash.} other {# high-risk folders need final manual review before Move to "
                "Trash.}}"};
    case WarningKind::uncertainSavings:
        return {"duplicate_folder_review.apply.warning.uncertain_savings",
                "{count, plural, =1 {# folder item has uncertain savings.} other {# folder items "
                "have uncertain savings.}}"};
    case WarningKind::stale:
        return {"duplicate_folder_review.apply.warning.stale",
                "{count, plural, =1 {# selected folder changed since scan or preview.} other {# "
                "selected folders changed since scan or preview.}}"};
    case WarningKind::missing:
        return {"duplicate_folder_review.apply.warning.missing",
                "{count, plural, =1 {# selected folder is missing at apply time.} other {# "
                "selected folders are missing at apply time.}}"};
    case WarningKind::hashMismatch:
        return {"duplicate_folder_review.apply.warning.hash_mismatch",
                "{count, plural, =1 {# selected folder no longer matches the exact tree "
                "fingerprint.} other {# selected folders no longer match the exact tree "
                "fingerprint.}}"};
    case WarningKind::keeperInvariantViolation:
        return {"duplicate_folder_review.apply.warning.keeper",
                "{count, plural, =1 {# selected folder would remove every copy from a group.} "
                "other {# selected folders would remove every copy from a group.}}"};
    case WarningKind::dryRunError:
        // Shares the return after the switch, so every kind has a text.
        break;
    }
    return {"duplicate_folder_review.apply.warning.dry_run_error",
            "Preview Removal reported {count, plural, =1 {# folder error} other {# folder "
            "errors}}."};
}

bool plainLess(const std::string& lhs, const std::string& rhs) {
    // Strictly less, as std::sort requires; equal paths must compare false both ways.
    return compareDuplicatePaths(lhs, rhs) < 0;
}

std::vector<std::string> sortedPlain(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end(), plainLess);
    return paths;
}

std::vector<DuplicateReviewApplyWarning>
folderWarnings(const DuplicateReviewApplyWarningCounts& counts, LocalizationLookup& lookup) {
    return counts.warnings([&lookup](WarningKind kind, std::int64_t count) {
        return localizedFolderWarningMessage(kind, count, lookup);
    });
}

void countFolderRevalidationIssues(
    DuplicateReviewApplyWarningCounts& counts,
    const std::vector<DuplicateFolderApplyRevalidationIssue>& issues) {
    using IssueReason = DuplicateFolderApplyRevalidationIssueReason;
    for (const DuplicateFolderApplyRevalidationIssue& issue : issues) {
        switch (issue.reason) {
        case IssueReason::missing:
            counts.add(WarningKind::missing);
            break;
        case IssueReason::fingerprintMismatch:
            counts.add(WarningKind::hashMismatch);
            break;
        // Takes every other reason, unreadable and hashFailed included: issues of missing,
        // unreadable and hashFailed add one to missing and two to stale.
        default:
            counts.add(WarningKind::stale);
            break;
        }
    }
}

/// The blocked rules with a fixed message; an ineligible member shows its own explanation.
enum class BlockedRule { memberMissing, duplicatePath, keeper, ancestorConflict, containsKeeper };

std::string blockedMessage(LocalizationLookup& lookup, BlockedRule rule) {
    switch (rule) {
    case BlockedRule::memberMissing:
        return lookup.localizedString(
            "duplicate_folder_review.apply.blocked.member_missing",
            "Selected folder is no longer present in the visible duplicate group.");
    case BlockedRule::duplicatePath:
        return lookup.localizedString("duplicate_folder_review.apply.blocked.duplicate_path",
                                      "Selected folder appeared more than once and was blocked.");
    case BlockedRule::keeper:
        return lookup.localizedString(
            "duplicate_folder_review.apply.blocked.keeper",
            "Every folder duplicate group must keep at least one folder copy.");
    case BlockedRule::ancestorConflict:
        return lookup.localizedString("duplicate_folder_review.apply.blocked.ancestor_conflict",
                                      "Selected folders include an ancestor/descendant conflict.");
    case BlockedRule::containsKeeper:
        break;
    }
    return lookup.localizedString("duplicate_folder_review.apply.blocked.contains_keeper",
                                  "Selected folder contains another visible duplicate member that "
                                  "is not selected for removal.");
}

/// What the builder knows across groups.
struct BuildContext {
    std::set<std::string> allSelectedPaths;
    std::vector<std::string> visibleMemberPaths;
    std::set<std::string> conflictPaths;
    std::set<std::string> seenPaths;
    DuplicateReviewApplyWarningCounts counts;
    std::vector<std::string> signatureParts;
    DuplicateFolderReviewApplyPlan plan;
};

std::set<std::string> allSelectedPaths(const DuplicateFolderReviewSelections& selections) {
    std::set<std::string> paths;
    // Reads the selections of all groups, because a folder in one group can lie inside a folder of
    // another. Paths are standardised so that they compare equal to the visible ones.
    for (const auto& [groupID, selection] : selections)
        for (const std::string& path : selection.selectedRemovalPaths)
            paths.insert(standardizedFolderPath(path));
    return paths;
}

std::vector<std::string> visibleMemberPaths(const DuplicateFolderReviewProgressSnapshot& snapshot) {
    std::vector<std::string> paths;
    // Stays a list rather than a set, so a folder that two groups show appears twice.
    for (const DuplicateFolderReviewGroupPreview& group : snapshot.groups)
        for (const DuplicateFolderReviewGroupMemberPreview& member : group.members)
            paths.push_back(standardizedFolderPath(member.path));
    return sortedPlain(std::move(paths));
}

// Sorts one group's selected paths into accepted and blocked. Rules are tried in a fixed order and
// the first that applies ends the path's turn, so a path gives exactly one item with one reason.
void handleGroup(BuildContext& context, const DuplicateFolderReviewGroupPreview& group,
                 const DuplicateFolderReviewGroupSelection& selection, LocalizationLookup& lookup) {
    const DuplicateFolderReviewMembersByPath members = group.membersByPath();
    std::vector<std::string> paths;
    for (const std::string& path : selection.selectedRemovalPaths)
        paths.push_back(standardizedFolderPath(path));
    paths = sortedPlain(std::move(paths));

    std::vector<std::string> presentPaths;
    // Only paths that are still members count towards the keeper rule. With three members and a
    // selection of two of them plus one unknown path, 2 >= 3 is false, so the group still keeps a
    // copy.
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(presentPaths),
                 [&members](const std::string& path) { return members.contains(path); });
    const bool hasNestedPaths = DuplicateFolderSuppression::containsNestedPaths(presentPaths);
    const bool keepsNoCopy = presentPaths.size() >= group.members.size();
    // Counted once here with the number of present paths; the loop then blocks those paths without
    // counting this kind again. Two members, both selected, add 2.
    if (keepsNoCopy)
        context.counts.add(WarningKind::keeperInvariantViolation,
                           static_cast<std::int64_t>(presentPaths.size()));

    std::set<std::string> selectedHere;
    for (const std::string& path : paths) {
        // Added before any rule can skip the path, so blocked paths also shape the signature:
        // group g1 with /a/b gives "g1:/a/b".
        context.signatureParts.push_back(group.id + ":" + path);
        const auto block = [&](WarningKind kind, std::string message) {
            // Other kinds are not counted here, since the keeper violation already was, before the
            // loop.
            if (kind == WarningKind::blocked)
                context.counts.add(WarningKind::blocked);
            context.plan.blockedItems.push_back({group.id, path, kind, std::move(message)});
        };
        const auto member = members.find(path);
        if (member == members.end()) {
            block(WarningKind::blocked, blockedMessage(lookup, BlockedRule::memberMissing));
            continue;
        }
        // The set spans all groups, so the first group in id order claims a path and a later group
        // gets it blocked. A path claimed and then blocked by a rule below still counts as seen.
        if (!context.seenPaths.insert(path).second) {
            block(WarningKind::blocked, blockedMessage(lookup, BlockedRule::duplicatePath));
            continue;
        }
        if (keepsNoCopy) {
            block(WarningKind::keeperInvariantViolation,
                  blockedMessage(lookup, BlockedRule::keeper));
            continue;
        }
        // conflictPaths catches nesting across groups, for example /a/x in one and /a/x/y in
        // another, where both are blocked. Nesting within this group blocks every path that
        // reaches this point, not just the nested pair.
        if (context.conflictPaths.contains(path) || hasNestedPaths) {
            block(WarningKind::blocked, blockedMessage(lookup, BlockedRule::ancestorConflict));
            continue;
        }
        // Moving a folder takes its whole tree, so a selected /a/x would also take an unselected
        // member /a/x/sub. That member may be the copy another group relies on.
        if (containsUnselectedVisibleMember(path, context.visibleMemberPaths,
                                            context.allSelectedPaths)) {
            block(WarningKind::blocked, blockedMessage(lookup, BlockedRule::containsKeeper));
            continue;
        }
        const DuplicateFolderReviewGroupMemberPreview& row = member->second;
        // The member's own explanation is used as the message, as it is specific to the row.
        if (row.selectionEligibility.kind == EligibilityKind::blocked) {
            block(WarningKind::blocked, row.selectionEligibility.explanation);
            continue;
        }
        // High risk only warns; the folder is still accepted below.
        if (row.risk == DuplicateFolderRisk::highRisk)
            context.counts.add(WarningKind::highRisk);
        context.plan.selectedItems.push_back(
            {group.id, row.displayName, path, row.logicalSizeInBytes, row.risk, group.proof});
        selectedHere.insert(path);
    }
    // Holds accepted paths only, so a group whose paths were all blocked adds neither to the group
    // count nor to the bytes. The group computes the bytes from the whole set instead of summing
    // the rows.
    if (!selectedHere.empty()) {
        ++context.plan.selectedGroupCount;
        context.plan.selectedLogicalBytes += group.selectedLogicalBytes(selectedHere);
    }
}

} // namespace

// Gathers paths across groups first, then lets each group with a selection fill the shared
// context, and finally derives the signature and warnings from it.
DuplicateFolderReviewApplyPlan
DuplicateFolderReviewApplyPlan::build(const DuplicateFolderReviewProgressSnapshot& snapshot,
                                      const DuplicateFolderReviewSelections& selections,
                                      LocalizationLookup& lookup) {
    BuildContext context;
    // These parts come first, and handleGroup appends the paths in sorted group and path order, so
    // the order in which folders were selected does not change the signature.
    context.signatureParts = {"exact_folder", duplicateReviewSignatureRunID(snapshot.runID),
                              duplicateReviewSignatureTime(snapshot.updatedAt)};
    context.allSelectedPaths = allSelectedPaths(selections);
    context.visibleMemberPaths = visibleMemberPaths(snapshot);

    // Limited to visible members, so a selected path that no group shows any more cannot put
    // others in conflict.
    std::vector<std::string> selectedVisible;
    std::copy_if(context.visibleMemberPaths.begin(), context.visibleMemberPaths.end(),
                 std::back_inserter(selectedVisible), [&context](const std::string& path) {
                     return context.allSelectedPaths.contains(path);
                 });
    context.conflictPaths = ancestorConflictPaths(selectedVisible);

    std::vector<const DuplicateFolderReviewGroupPreview*> groups;
    // Pointers into the snapshot let the groups be sorted without copying them; they hold as long
    // as the snapshot does, which is the whole of this call.
    for (const DuplicateFolderReviewGroupPreview& group : snapshot.groups)
        groups.push_back(&group);
    std::stable_sort(groups.begin(), groups.end(), [](const auto* lhs, const auto* rhs) {
        return compareDuplicatePaths(lhs->id, rhs->id) < 0;
    });
    for (const DuplicateFolderReviewGroupPreview* group : groups) {
        const auto selection = selections.find(group->id);
        // A group with nothing selected is passed over and leaves no trace in the signature.
        if (selection == selections.end() || selection->second.selectedRemovalPaths.empty())
            continue;
        handleGroup(context, *group, selection->second, lookup);
    }

    DuplicateFolderReviewApplyPlan plan = std::move(context.plan);
    // Known only after all groups, since it counts accepted folders; the test keeps a zero count
    // from being added.
    if (!plan.selectedItems.empty())
        context.counts.add(WarningKind::selected,
                           static_cast<std::int64_t>(plan.selectedItems.size()));
    plan.selectionSignature = duplicateFolderReviewSignature(context.signatureParts);
    plan.warnings = folderWarnings(context.counts, lookup);
    return plan;
}

std::vector<std::string> DuplicateFolderReviewApplyPlan::selectedPaths() const {
    std::vector<std::string> paths;
    // Follows the plan's order, by group id and then by path; blocked items are left out.
    for (const DuplicateFolderReviewApplyItem& item : selectedItems)
        paths.push_back(item.path);
    return paths;
}

bool DuplicateFolderReviewApplyPlan::hasErrorWarnings() const {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return kelvane::hasErrorWarnings(warnings);
}

std::vector<DuplicateReviewApplyWarning> DuplicateFolderReviewApplyPlan::warningsAfterDryRun(
    const CleanupResult& dryRun,
    const std::vector<DuplicateFolderApplyRevalidationIssue>& selectedFolderIssues,
    LocalizationLookup& lookup) const {
    // Starts from the plan's own warnings so that new issues add to the earlier counts: one
    // high-risk folder stays listed when a dry run with three item errors adds 3 to dryRunError.
    DuplicateReviewApplyWarningCounts counts(warnings);
    if (!dryRun.itemErrors.empty())
        counts.add(WarningKind::dryRunError, static_cast<std::int64_t>(dryRun.itemErrors.size()));
    countFolderRevalidationIssues(counts, selectedFolderIssues);
    return folderWarnings(counts, lookup);
}

std::vector<DuplicateReviewApplyWarning>
DuplicateFolderReviewApplyPlan::warningsAfterRevalidationIssues(
    const std::vector<DuplicateFolderApplyRevalidationIssue>& issues,
    LocalizationLookup& lookup) const {
    DuplicateReviewApplyWarningCounts counts(warnings);
    countFolderRevalidationIssues(counts, issues);
    return folderWarnings(counts, lookup);
}

std::string localizedFolderWarningMessage(DuplicateReviewApplyWarningKind kind, std::int64_t count,
                                          LocalizationLookup& lookup) {
    return folderWarningText(kind).localized(count, lookup);
}

std::string localizedFolderWarningMessageAfterCleanPreview(DuplicateReviewApplyWarningKind kind,
                                                           std::int64_t count,
                                                           LocalizationLookup& lookup) {
    // Only the selected kind changes its wording, from ready for preview to ready for the move.
    if (kind != WarningKind::selected)
        return localizedFolderWarningMessage(kind, count, lookup);
    return DuplicateReviewApplyWarningText{
        "duplicate_folder_review.apply.warning.selected_previewed",
        "{count, plural, =1 {# selected folder is ready for Move to Trash.} other {# selected "
        "folders are ready for Move to Trash.}}"}
        .localized(count, lookup);
}

std::string duplicateFolderReviewSignature(const std::vector<std::string>& parts) {
    return duplicateReviewSignature(parts);
}

std::set<std::string> ancestorConflictPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> sorted;
    for (const std::string& path : paths)
        sorted.push_back(standardizedFolderPath(path));
    sorted = sortedPlain(std::move(sorted));
    std::set<std::string> conflicts;
    // Compares every pair, not just neighbours: with /a, /a/b and /a/c, the folders /a and /a/c
    // are nested but not adjacent. All three end up in the set.
    for (std::size_t first = 0; first < sorted.size(); ++first)
        for (std::size_t second = first + 1; second < sorted.size(); ++second)
            if (DuplicateFolderSuppression::isDescendantPath(sorted[first], sorted[second]) ||
                DuplicateFolderSuppression::isDescendantPath(sorted[second], sorted[first])) {
                conflicts.insert(sorted[first]);
                conflicts.insert(sorted[second]);
            }
    return conflicts;
}

bool containsUnselectedVisibleMember(std::string_view path,
                                     const std::vector<std::string>& visibleMemberPaths,
                                     const std::set<std::string>& selectedPaths) {
    return std::any_of(visibleMemberPaths.begin(), visibleMemberPaths.end(),
                       [&](const std::string& member) {
                           // A member equal to the path is no hit, as only folders strictly inside
                           // count. With no visible members the answer is false.
                           return !selectedPaths.contains(member) &&
                                  DuplicateFolderSuppression::isDescendantPath(path, member);
                       });
}

} // namespace kelvane
