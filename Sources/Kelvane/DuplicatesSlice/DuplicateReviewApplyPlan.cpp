/*
 * Turns the removal choices of a review snapshot into a plan of files to move and selected paths
 * that stay put. `build` visits the groups in id order and passes each one with a selection to a
 * `PlanBuilder`, which sorts its paths into accepted items and blocked rows while counting
 * warnings by kind. The collected parts then become the estimate, the signature and the worded
 * warnings. Each blocked row has a kind of error severity, so a single one makes
 * `hasErrorWarnings` true. The later methods read the finished plan: they list its items, estimate
 * part of it, or add check results to its warning counts.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyPlan.h"

#include "ActionsEngine/CleanupResult.h"
#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupRiskLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSignature.h"

#include <algorithm>

namespace kelvane {

namespace {

using WarningKind = DuplicateReviewApplyWarningKind;
using Group = DuplicateReviewGroupPreview;
using Member = DuplicateReviewGroupMemberPreview;

// The other risks yield false, `uncertainSavings` among them. The result is handed to the member's
// savings candidate and does not decide whether a path is blocked.
bool isReclaimableRisk(DuplicateReviewRisk risk) {
    return risk == DuplicateReviewRisk::review || risk == DuplicateReviewRisk::caution;
}

std::vector<DuplicateReviewApplyWarning>
fileWarnings(const DuplicateReviewApplyWarningCounts& counts, LocalizationLookup& lookup) {
    return counts.warnings([&](WarningKind kind, std::int64_t count) {
        return DuplicateReviewApplyWarning::localizedMessage(kind, count, lookup);
    });
}

/// The state of one build: what is selected so far, what is blocked, and what was seen.
class PlanBuilder {
public:
    explicit PlanBuilder(LocalizationLookup& lookup) : lookup_(lookup) {}

    void addGroup(const Group& group, const DuplicateReviewGroupSelection& selection);

    std::vector<std::string> signatureParts;
    std::vector<DuplicateReviewApplyItem> items;
    std::vector<DuplicateSavingsCandidate> candidates;
    std::vector<DuplicateReviewApplyBlockedItem> blocked;
    DuplicateReviewApplyWarningCounts counts;
    std::int64_t selectedGroupCount = 0;

private:
    // Records a row for a path that stays put. `counted` is false when the caller has already
    // added the whole group's number to `counts`; counting each row as well would double it.
    void block(const Group& group, const std::string& path, WarningKind kind, std::string message,
               bool counted = true) {
        if (counted)
            counts.add(kind);
        blocked.push_back({group.id, path, kind, std::move(message)});
    }

    // Held by reference, so the lookup must outlive the builder.
    LocalizationLookup& lookup_;
    /// Across all groups: one path is moved at most once, whichever group selects it first.
    std::set<std::string> seenPaths_;
};

// Checks run in a fixed order and the first that fails gives the path its one blocked row:
// membership, repeated path, last copy, the member's own block, then hash proof. A path that
// passes them all becomes an item.
void PlanBuilder::addGroup(const Group& group, const DuplicateReviewGroupSelection& selection) {
    const auto membersByPath = group.membersByPath();
    std::vector<std::string> paths;
    paths.reserve(selection.selectedRemovalPaths.size());
    // Members are looked up by path and `seenPaths_` compares plain strings, so differing
    // spellings must be brought to one form first. Sorting makes the signature and the row order
    // independent of the order in which the selection yields its paths.
    for (const auto& path : selection.selectedRemovalPaths)
        paths.push_back(standardizedReviewPath(path));
    paths = sortedLocalized(std::move(paths));

    // Only paths that belong to the group count. With 3 members, selecting all 3 gives 3 >= 3 and
    // blocks the group, while selecting 2 of them plus an unknown path gives 2 and leaves one
    // copy.
    const auto selectedMembers = std::ranges::count_if(
        paths, [&](const std::string& path) { return membersByPath.contains(path); });
    const bool keepsNoCopy = selectedMembers >= std::ssize(group.members);
    if (keepsNoCopy)
        counts.add(WarningKind::keeperInvariantViolation, selectedMembers);

    const bool hasProof = hasFullProof(group);
    bool selectedAny = false;
    for (const auto& path : paths) {
        // Added before any check, so the signature covers the blocked paths too and changes when
        // one of them is deselected.
        signatureParts.push_back(group.id + ":" + path);
        const auto found = membersByPath.find(path);
        if (found == membersByPath.end()) {
            block(group, path, WarningKind::blocked,
                  lookup_.localizedString(
                      "duplicate_review.apply.blocked.member_missing",
                      "Selected row is no longer present in the visible duplicate group."));
            continue;
        }
        // Comes after the membership check, so a path unknown to one group does not claim it from
        // a later group that does hold it. `insert` reports false when the path was already there.
        if (!seenPaths_.insert(path).second) {
            block(
                group, path, WarningKind::blocked,
                lookup_.localizedString("duplicate_review.apply.blocked.duplicate_path",
                                        "Selected path appeared more than once and was blocked."));
            continue;
        }
        const Member& member = found->second;
        // The whole selection of the group is refused instead of sparing one copy, since nothing
        // here says which copy should stay. `counts` already holds the number from above, hence
        // the `false`.
        if (keepsNoCopy) {
            block(group, path, WarningKind::keeperInvariantViolation,
                  lookup_.localizedString("duplicate_review.apply.blocked.keeper",
                                          "Every duplicate group must keep at least one copy."),
                  false);
            continue;
        }
        // The message is the member's own explanation. The kind separates uncertain savings from
        // other blocks so that the two are totalled in different warnings.
        if (member.isBlocked()) {
            block(group, path,
                  member.risk == DuplicateReviewRisk::uncertainSavings
                      ? WarningKind::uncertainSavings
                      : WarningKind::blocked,
                  member.selectionEligibility.explanation);
            continue;
        }
        // Must precede the dereference of `group.fullHashProof` below, which needs a value.
        if (!hasProof) {
            block(group, path, WarningKind::blocked,
                  lookup_.localizedString("duplicate_review.apply.blocked.missing_proof",
                                          "Full hash proof is missing, so this copy cannot be "
                                          "moved from Duplicate Review."));
            continue;
        }
        // Counted but not blocked: a caution copy still becomes an item, and `highRisk` has only
        // warning severity.
        if (member.risk == DuplicateReviewRisk::caution)
            counts.add(WarningKind::highRisk);
        DuplicateSavingsCandidate candidate =
            member.savingsCandidate(isReclaimableRisk(member.risk));
        // Copied into the list for the total estimate first, then moved into the item, which keeps
        // its own for estimates over part of the plan. Swapping the two steps would copy a
        // moved-from candidate.
        candidates.push_back(candidate);
        items.push_back({group.id, member.displayName, path, member.sizeInBytes, member.modifiedAt,
                         member.identity, member.risk, *group.fullHashProof, std::move(candidate)});
        selectedAny = true;
    }
    // Counts the group once however many of its paths passed, and not at all if every one was
    // blocked.
    if (selectedAny)
        ++selectedGroupCount;
}

// Adds to the counts passed in, so issues pile up on what the plan already reported.
void countRevalidationIssues(DuplicateReviewApplyWarningCounts& counts,
                             const std::vector<DuplicateApplyRevalidationIssue>& issues) {
    using Reason = DuplicateApplyRevalidationIssueReason;
    for (const auto& issue : issues) {
        switch (issue.reason) {
        case Reason::missing:
            counts.add(WarningKind::missing);
            break;
        case Reason::hashMismatch:
            counts.add(WarningKind::hashMismatch);
            break;
        default:
            counts.add(WarningKind::stale);
            break;
        }
    }
}

} // namespace

DuplicateReviewApplyPlan
DuplicateReviewApplyPlan::build(const DuplicateReviewProgressSnapshot& snapshot,
                                const Selections& selectionsByGroupID, LocalizationLookup& lookup) {
    PlanBuilder builder(lookup);
    // The run id and update time lead the signed parts, so the signature depends on the snapshot
    // as well as on the chosen paths.
    builder.signatureParts = {duplicateReviewSignatureRunID(snapshot.runID),
                              duplicateReviewSignatureTime(snapshot.updatedAt)};

    std::vector<const Group*> groups;
    for (const auto& group : snapshot.groups)
        groups.push_back(&group);
    // The order of groups decides the signature and which group claims a path selected in two of
    // them, so it must not hang on the snapshot's own order. Sorting pointers leaves the const
    // snapshot untouched.
    std::ranges::stable_sort(
        groups, [](const Group* a, const Group* b) { return plainPathPrecedes(a->id, b->id); });
    for (const Group* group : groups) {
        const auto selection = selectionsByGroupID.find(group->id);
        // A group without selected paths is skipped entirely and adds nothing to the signature.
        if (selection == selectionsByGroupID.end() ||
            selection->second.selectedRemovalPaths.empty())
            continue;
        builder.addGroup(*group, selection->second);
    }

    // Taken before `items` is moved into the plan below, after which its size could no longer be
    // relied on.
    if (!builder.items.empty())
        builder.counts.add(WarningKind::selected, std::ssize(builder.items));
    DuplicateReviewApplyPlan plan;
    plan.savingsEstimate =
        DuplicateSavingsEstimator::estimate(builder.candidates, DuplicateScanLogger::disabled());
    plan.selectionSignature = duplicateReviewSignature(builder.signatureParts);
    plan.selectedItems = std::move(builder.items);
    plan.blockedItems = std::move(builder.blocked);
    plan.warnings = fileWarnings(builder.counts, lookup);
    // Reads the estimate set above, so it has to follow that assignment.
    plan.selectedLogicalBytes = plan.savingsEstimate.potentialLogicalSavingsBytes;
    plan.selectedGroupCount = builder.selectedGroupCount;
    return plan;
}

std::vector<std::string> DuplicateReviewApplyPlan::selectedPaths() const {
    std::vector<std::string> paths;
    paths.reserve(selectedItems.size());
    for (const auto& item : selectedItems)
        paths.push_back(item.path);
    return paths;
}

std::vector<DuplicateApplyRevalidationCandidate>
DuplicateReviewApplyPlan::revalidationCandidates() const {
    std::vector<DuplicateApplyRevalidationCandidate> candidates;
    candidates.reserve(selectedItems.size());
    for (const DuplicateReviewApplyItem& item : selectedItems)
        candidates.push_back(DuplicateApplyRevalidationCandidate::make(
            item.path, item.sizeInBytes, item.modifiedAt, item.expectedIdentity,
            item.expectedFullHash));
    return candidates;
}

DuplicateSavingsEstimate
DuplicateReviewApplyPlan::savingsEstimateForPaths(const std::set<std::string>& paths) const {
    if (paths.empty())
        return DuplicateSavingsEstimate::empty();
    // Items hold standardised paths, so the given ones are brought to the same form before
    // comparing. Paths that match no item are ignored.
    std::set<std::string> standardized;
    for (const auto& path : paths)
        standardized.insert(standardizedReviewPath(path));
    std::vector<DuplicateSavingsCandidate> candidates;
    for (const auto& item : selectedItems) {
        if (standardized.contains(item.path))
            candidates.push_back(item.savingsCandidate);
    }
    return DuplicateSavingsEstimator::estimate(candidates, DuplicateScanLogger::disabled());
}

std::vector<DuplicateReviewApplyWarning> DuplicateReviewApplyPlan::warningsAfterDryRun(
    const CleanupResult& dryRun,
    const std::vector<DuplicateApplyRevalidationIssue>& selectedCopyIssues,
    LocalizationLookup& lookup) const {
    // Starts from the plan's counts and words the whole list anew; the plan itself stays
    // unchanged. With 3 selected copies and 2 item errors the result lists `selected` 3 and
    // `dryRunError` 2, and that second kind has error severity. With no errors, adding 0 creates
    // no warning.
    DuplicateReviewApplyWarningCounts counts(warnings);
    counts.add(WarningKind::dryRunError, std::ssize(dryRun.itemErrors));
    countRevalidationIssues(counts, selectedCopyIssues);
    return fileWarnings(counts, lookup);
}

std::vector<DuplicateReviewApplyWarning> DuplicateReviewApplyPlan::warningsAfterRevalidationIssues(
    const std::vector<DuplicateApplyRevalidationIssue>& issues, LocalizationLookup& lookup) const {
    DuplicateReviewApplyWarningCounts counts(warnings);
    countRevalidationIssues(counts, issues);
    return fileWarnings(counts, lookup);
}

} // namespace kelvane
