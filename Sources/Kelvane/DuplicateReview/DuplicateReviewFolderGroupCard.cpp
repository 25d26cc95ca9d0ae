/*
 * Builds the card of one exact-folder group from its preview and its stored selection.
 * DuplicateReviewFolderGroupCard::make first fills the metrics, proof, chips and recommendation,
 * then standardises every member's path once and works from that list. The list decides which
 * folder is the keeper, which visible rows are marked and how many hidden members are selected. It
 * runs parallel to group.members, so the same index must mean the same member in both. Nothing
 * here changes the selection.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCard.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

#include <algorithm>
#include <set>

namespace kelvane {

namespace {

using EligibilityKind = DuplicateFolderReviewMemberSelectionEligibility::Kind;

// Gives the chip the id "risk", which is enough for a member row with its single risk chip. Group
// cards can carry several and replace the id afterwards.
DuplicateReviewLabel riskChip(DuplicateFolderRisk risk, std::string title) {
    switch (risk) {
    case DuplicateFolderRisk::safeish:
        return duplicateReviewChip("risk", std::move(title), "checkmark.circle",
                                   SystemColor::green);
    case DuplicateFolderRisk::review:
        return duplicateReviewChip("risk", std::move(title), "doc.text.magnifyingglass",
                                   SystemColor::teal);
    case DuplicateFolderRisk::highRisk:
        return duplicateReviewChip("risk", std::move(title), "exclamationmark.triangle",
                                   SystemColor::orange);
    // Leaves the switch for the red chip below, which also catches a value outside the listed
    // ones, so an unknown risk looks blocked and not harmless.
    case DuplicateFolderRisk::blocked:
        break;
    }
    return duplicateReviewChip("risk", std::move(title), "nosign", SystemColor::red);
}

/// The group's members keyed as the selection keys them.
std::vector<std::string> standardizedMemberPaths(const DuplicateFolderReviewGroupPreview& group) {
    // One entry per member in the same order, with no filtering or deduplication: make() pairs
    // storedPaths[index] with group.members[index].
    std::vector<std::string> paths;
    paths.reserve(group.members.size());
    for (const DuplicateFolderReviewGroupMemberPreview& member : group.members)
        paths.push_back(standardizedFolderPath(member.path));
    return paths;
}

/// The folder that stays, in the stored form: the explicit keeper while it is an unmarked
/// member, else the first unmarked member in the group's (path) order.
std::optional<std::string> keeperPath(const std::vector<std::string>& memberPaths,
                                      const DuplicateFolderReviewGroupSelection& selection) {
    // With members /a, /b, /c and /a marked, an explicit keeper /c is returned as it is. An
    // explicit keeper /a is passed over because it is marked, and the first unmarked member, /b,
    // is returned. If all three are marked, the result is empty and no row gets a keeper mark.
    const std::set<std::string>& marked = selection.selectedRemovalPaths;
    const std::optional<std::string>& explicitKeeper = selection.explicitKeeperPath;
    // The membership test rejects a stored keeper that is not in this group's current member list;
    // without it the card could name a keeper that matches no row and hide the candidate that
    // should carry the mark.
    if (explicitKeeper && !marked.contains(*explicitKeeper) &&
        std::find(memberPaths.begin(), memberPaths.end(), *explicitKeeper) != memberPaths.end())
        return explicitKeeper;
    for (const std::string& path : memberPaths)
        if (!marked.contains(path))
            return path;
    return std::nullopt;
}

DuplicateReviewLabel keeperMark(bool isExplicit, LocalizationLookup& lookup) {
    if (isExplicit)
        return duplicateReviewChip(
            "keeper", lookup.localizedString("duplicate_review.member.explicit_keeper", "Keeper"),
            "pin.fill", SystemColor::accent);
    return duplicateReviewChip(
        "keeper",
        lookup.localizedString("duplicate_review.member.keeper_candidate", "Keeper candidate"),
        "checkmark.circle", SystemColor::secondaryLabel);
}

// Takes the path in two forms: storedPath must be the standardised form of member.path. It is used
// for each comparison with the selection, while the row keeps member.path for its actions.
// Comparing member.path instead could miss a mark whenever the two forms differ.
DuplicateReviewFolderMemberRow memberRow(const DuplicateFolderReviewGroupMemberPreview& member,
                                         const std::string& storedPath,
                                         const DuplicateFolderReviewGroupSelection& selection,
                                         const std::optional<std::string>& keeper, bool isLast,
                                         LocalizationLookup& lookup) {
    DuplicateReviewFolderMemberRow row;
    row.path = member.path;
    row.displayName = member.displayName;
    row.fullPath = member.fullPath;
    row.sizeText = reviewBytesText(member.logicalSizeInBytes, lookup);
    row.fileCountText = duplicateReviewFolderFileCountText(member.fileCount, lookup);
    row.isMarked = selection.selectedRemovalPaths.contains(storedPath);
    // An empty optional never equals a string, so without an explicit keeper this is false for
    // each row.
    const bool isExplicitKeeper = selection.explicitKeeperPath == storedPath;
    // An explicit keeper cannot be ticked, but a mere keeper candidate can. Ticking the candidate
    // moves that role to the next unmarked member on the following build.
    row.isCheckEnabled =
        member.selectionEligibility.kind != EligibilityKind::blocked && !isExplicitKeeper;
    row.checkToolTip = member.selectionEligibility.explanation;
    row.stateIcon = row.isMarked
                        ? duplicateReviewChip("state", {}, "minus.circle.fill", SystemColor::orange)
                        : duplicateReviewChip("state", {}, "folder", SystemColor::secondaryLabel);
    // keeperPath() never returns a marked path, so a marked row gets no keeper mark, even if it is
    // still stored as the explicit keeper.
    if (keeper == storedPath)
        row.keeperMark = keeperMark(isExplicitKeeper, lookup);
    row.chips = duplicateReviewFolderMemberChips(member, lookup);
    // A marked folder has to be unmarked before it can be chosen as keeper.
    row.isKeepEnabled = !row.isMarked;
    row.showsDivider = !isLast;
    return row;
}

} // namespace

std::string duplicateReviewFolderFileCountText(std::int64_t count, LocalizationLookup& lookup) {
    // A count of 1 gives "1 file"; other counts, zero included, take the plural form in the
    // default text.
    return pluralText(lookup, "duplicate_folder_review.file_count",
                      "{count, plural, =1 {# file} other {# files}}", count);
}

std::vector<DuplicateReviewLabel>
duplicateReviewFolderGroupChips(const DuplicateFolderReviewGroupPreview& group,
                                LocalizationLookup& lookup) {
    std::vector<DuplicateReviewLabel> chips;
    // One chip for each entry of the summary, in its order, with the count appended to the risk's
    // title.
    for (const DuplicateFolderReviewRiskSummary& risk : group.riskSummary) {
        DuplicateReviewLabel entry = riskChip(risk.risk, reviewTitle(risk.risk, lookup) + " " +
                                                             reviewCountText(risk.count, lookup));
        // Replaces the shared "risk" id, which would otherwise repeat when a group has chips for
        // several risks.
        entry.id = "risks." + std::string(risk.id());
        chips.push_back(std::move(entry));
    }
    if (group.overlapKind == DuplicateFolderOverlapKind::partialOverlap)
        chips.push_back(duplicateReviewChip(
            "partial_overlap",
            lookup.localizedString("duplicate_folder_review.flag.partial_overlap",
                                   "Partial overlap"),
            "arrow.triangle.branch", SystemColor::red));
    // Counts the suppressed entries themselves: two entries give "2 nested suppressed", and an
    // empty list gives no chip.
    if (!group.suppressedDetails.empty())
        chips.push_back(duplicateReviewChip(
            "nested_suppressed",
            pluralText(lookup, "duplicate_folder_review.flag.nested_suppressed",
                       "{count, plural, other {# nested suppressed}}",
                       static_cast<std::int64_t>(group.suppressedDetails.size())),
            "arrow.down.right.and.arrow.up.left", SystemColor::orange));
    return chips;
}

std::vector<DuplicateReviewLabel>
duplicateReviewFolderMemberChips(const DuplicateFolderReviewGroupMemberPreview& member,
                                 LocalizationLookup& lookup) {
    const DuplicateFolderReviewMemberFlags& flags = member.flags;
    // The risk chip comes first and is present even when no flag is set. At most one trait chip
    // follows, since the chain below stops at the first flag that holds.
    std::vector<DuplicateReviewLabel> chips{
        riskChip(member.risk, reviewTitle(member.risk, lookup))};
    // First: removing a hard-linked folder frees nothing while its other name stays.
    if (flags.hasHardLinks)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_review.flag.hardlink", "Hard link"), "link",
            SystemColor::purple));
    else if (flags.isExternalVolume)
        chips.push_back(duplicateReviewChip(
            "trait",
            lookup.localizedString("duplicate_review.location.external", "External volume"),
            "externaldrive", SystemColor::secondaryLabel));
    else if (flags.isProjectFolder)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_folder_review.flag.project", "Project"),
            "hammer", SystemColor::orange));
    else if (flags.isPackagePath)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_review.flag.package", "Package"),
            "shippingbox", SystemColor::orange));
    else if (flags.isCloudLocation)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_review.flag.cloud", "Cloud"), "icloud",
            SystemColor::cyan));
    // Counts the same five flags that the chain above tests. A trait added to one place but not
    // the other would make the "+n" chip wrong.
    const int traitCount = int{flags.isExternalVolume} + int{flags.isProjectFolder} +
                           int{flags.isPackagePath} + int{flags.isCloudLocation} +
                           int{flags.hasHardLinks};
    // One trait already has its own chip, hence the subtraction. A hard-linked project folder on
    // an external volume counts 3 and shows "Hard link" and "+2"; a folder with a single trait
    // gets no overflow chip.
    if (traitCount >= 2)
        chips.push_back(duplicateReviewChip("overflow", "+" + std::to_string(traitCount - 1),
                                            "ellipsis", SystemColor::secondaryLabel));
    return chips;
}

DuplicateReviewFolderGroupCard
DuplicateReviewFolderGroupCard::make(const DuplicateFolderReviewGroupPreview& group,
                                     const DuplicateFolderReviewGroupSelection& selection,
                                     LocalizationLookup& lookup) {
    DuplicateReviewFolderGroupCard card;
    card.name = group.displayName;
    const std::string copies =
        lookup.localizedString("duplicate_review.group.metric.copies", "Copies");
    const std::string logical =
        lookup.localizedString("duplicate_review.group.metric.logical", "Logical");
    const std::string treeFiles = duplicateReviewFolderFileCountText(group.proof.fileCount, lookup);
    const std::string memberCount = reviewCountText(group.memberCount, lookup);
    const std::string reclaimable = reviewBytesText(group.logicalReclaimableBytes, lookup);
    // The Selected figure is computed from the stored set of standardised paths, so it covers
    // marked members beyond the visible rows as far as the group counts them, not just the rows
    // built below.
    card.wideMetrics = {
        duplicateReviewMetric("copies", copies, memberCount),
        duplicateReviewMetric(
            "tree", lookup.localizedString("duplicate_folder_review.group.metric.tree", "Tree"),
            treeFiles),
        duplicateReviewMetric("logical", logical, reclaimable),
        duplicateReviewMetric(
            "selected",
            lookup.localizedString("duplicate_review.group.metric.selected", "Selected"),
            reviewBytesText(group.selectedLogicalBytes(selection.selectedRemovalPaths), lookup)),
    };
    // Folds the tree's file count into the Copies value, so 3 members with 120 files each tree
    // read "3 · 120 files". The Selected figure has no place in this variant.
    card.narrowMetrics = {
        duplicateReviewMetric("copies", copies, memberCount + " \u00B7 " + treeFiles),
        duplicateReviewMetric("logical", logical, reclaimable)};
    card.proofLabel = group.proofLabel;
    card.proofCaveat = lookup.localizedString(
        "duplicate_folder_review.group.caveat",
        "Folder proof includes relative paths, entry kinds, file sizes, full file hashes, package "
        "policy and metadata exclusion version.");
    card.chips = duplicateReviewFolderGroupChips(group, lookup);
    card.recommendationTitle =
        lookup.localizedString("duplicate_review.recommendation.title", "Recommendation");
    // When the selection has an explanation, the localised text for its reason id is preferred,
    // and the stored explanation is used if the lookup yields nothing. Without an explanation the
    // group's own recommendation is shown, even if a reason id is set.
    card.recommendationText =
        selection.lastSelectionExplanation
            ? duplicateFolderReviewSelectionExplanation(selection.lastReasonID.value_or(""), lookup)
                  .value_or(*selection.lastSelectionExplanation)
            : group.recommendationText;

    const std::vector<std::string> storedPaths = standardizedMemberPaths(group);
    // Chosen among all members, not just the visible ones. If the keeper lies beyond the limit, no
    // visible row carries a keeper mark.
    const std::optional<std::string> keeper = keeperPath(storedPaths, selection);
    // The cast gives both arguments the same type, which std::min needs to deduce its template
    // parameter.
    const std::size_t shown =
        std::min(group.members.size(), static_cast<std::size_t>(duplicateReviewVisibleMemberLimit));
    // The last visible row is the one without a divider, even when hidden members follow it: with
    // 5 rows shown, index 4 gives 5 >= 5.
    for (std::size_t index = 0; index < shown; ++index)
        card.members.push_back(memberRow(group.members[index], storedPaths[index], selection,
                                         keeper, index + 1 >= shown, lookup));
    // Counts marked folders the user cannot see as rows, so the note can mention them. The start
    // never passes the end, because shown is capped at the member count and storedPaths has one
    // entry per member.
    const auto hiddenSelected = std::count_if(
        storedPaths.begin() + static_cast<std::ptrdiff_t>(shown), storedPaths.end(),
        [&](const std::string& path) { return selection.selectedRemovalPaths.contains(path); });
    // Cannot wrap around below zero, since shown is at most the member count. With 7 members and 5
    // shown, it is 2.
    const auto hidden = static_cast<std::int64_t>(group.members.size() - shown);
    // The noun is made plural here with the hidden count and passed in, which lets the note speak
    // of folders.
    card.hiddenNote = duplicateReviewHiddenMembersNote(
        hidden, hiddenSelected,
        pluralText(lookup, "duplicate_folder_review.member.hidden.item",
                   "{count, plural, =1 {folder} other {folders}}", hidden),
        lookup);
    return card;
}

} // namespace kelvane
