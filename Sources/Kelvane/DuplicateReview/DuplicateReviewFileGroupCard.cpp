/*
 * Builds the card of one file duplicate group as plain display data: header chips, a workflow
 * line, member rows and a note on the rows left out. make takes the group, its selection and the
 * presentation of that selection, and hands parts of them to the small builders above it, which
 * choose text, symbol and colour. Rows are made up to a visible limit, and the note counts the
 * rest. Localized texts come from the lookup passed in, and nothing here changes the selection.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupRiskLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using QueueState = duplicateindex::DuplicateReviewQueueState;
using RiskLabel = DuplicateReviewGroupRiskLabel;

// The id is "risk" at every level, which suits a member row with one such chip; make replaces it
// where several stand together.
DuplicateReviewLabel riskChip(DuplicateReviewRisk risk, std::string title) {
    switch (risk) {
    case DuplicateReviewRisk::review:
        return duplicateReviewChip("risk", std::move(title), "checkmark.circle", SystemColor::teal);
    case DuplicateReviewRisk::caution:
        return duplicateReviewChip("risk", std::move(title), "exclamationmark.triangle",
                                   SystemColor::orange);
    case DuplicateReviewRisk::uncertainSavings:
        return duplicateReviewChip("risk", std::move(title), "questionmark.circle",
                                   SystemColor::purple);
    case DuplicateReviewRisk::blocked:
        return duplicateReviewChip("risk", std::move(title), "nosign", SystemColor::red);
    }
    return {};
}

DuplicateReviewLabel queueChip(QueueState state, LocalizationLookup& lookup) {
    switch (state) {
    case QueueState::unreviewed:
        return duplicateReviewChip(
            "queue",
            lookup.localizedString("duplicate_review.queue.state.unreviewed", "Unreviewed"),
            "circle", SystemColor::teal);
    case QueueState::reviewed:
        return duplicateReviewChip(
            "queue", lookup.localizedString("duplicate_review.queue.state.reviewed", "Reviewed"),
            "checkmark.circle", SystemColor::green);
    case QueueState::ignored:
        return duplicateReviewChip(
            "queue", lookup.localizedString("duplicate_review.queue.state.ignored", "Ignored"),
            "eye.slash", SystemColor::secondaryLabel);
    case QueueState::blocked:
        return duplicateReviewChip(
            "queue", lookup.localizedString("duplicate_review.queue.state.blocked", "Blocked"),
            "nosign", SystemColor::red);
    }
    return {};
}

// A single sign is enough, so a path in a cloud location counts even when its provider and
// locality are unknown.
bool hasCloudTrait(const DuplicateReviewMemberFlags& flags) {
    return flags.providerKind.has_value() || flags.cloudLocality.has_value() ||
           flags.isCloudLocation;
}

DuplicateReviewLabel workflowLine(QueueState state,
                                  const DuplicateReviewGroupSelectionPresentation& presentation,
                                  LocalizationLookup& lookup) {
    // Tested before the count, so a blocked group shows the blocked text even when copies in it
    // are selected.
    if (state == QueueState::blocked)
        return duplicateReviewChip(
            "workflow",
            lookup.localizedString("duplicate_review.group.workflow.blocked",
                                   "Blocked group. Review rows manually; blocked copies "
                                   "cannot move to Trash."),
            "nosign", SystemColor::red);
    if (presentation.selectedCount < 1)
        return duplicateReviewChip(
            "workflow",
            lookup.localizedString("duplicate_review.group.workflow.empty",
                                   "Choose copies to move to Trash. At least one copy "
                                   "always stays."),
            "hand.point.up.left", SystemColor::accent);
    // Both numbers go into one pattern because each has its own plural: 2 selected and 1 kept
    // gives "2 selected for Trash. 1 copy stays."
    return duplicateReviewChip(
        "workflow",
        pluralText(lookup, "duplicate_review.group.workflow.selected",
                   "{selected, plural, other {#}} selected for Trash. {kept, plural, =1 "
                   "{# copy stays.} other {# copies stay.}}",
                   {{"selected", presentation.selectedCount}, {"kept", presentation.keeperCount}}),
        "checkmark.circle.fill", SystemColor::green);
}

// Joins two views of the selection: the mark and the primary keeper come from presentation, the
// checkbox and the explicit keeper from selection. A row can thus be marked without being checked,
// or the reverse, when the two sets differ.
DuplicateReviewFileMemberRow
memberRow(const DuplicateReviewGroupMemberPreview& member,
          const DuplicateReviewGroupSelection& selection,
          const DuplicateReviewGroupSelectionPresentation& presentation, bool isLast,
          LocalizationLookup& lookup) {
    DuplicateReviewFileMemberRow row;
    row.path = member.path;
    row.displayName = member.displayName;
    row.fullPath = member.fullPath;
    row.sizeText = reviewBytesText(member.sizeInBytes, lookup);
    if (member.modifiedAt)
        row.dateText = numericDateShortTimeText(*member.modifiedAt, lookup.interfaceLocale());
    row.isMarked = presentation.visibleSelectedPaths.contains(member.path);
    const bool isExplicitKeeper = selection.explicitKeeperPath == member.path;
    const bool isPrimaryKeeper = presentation.primaryKeeperPath == member.path;
    row.isChecked = selection.selectedRemovalPaths.contains(member.path);
    // A blocked copy and the explicitly kept copy cannot be toggled; a primary keeper that is not
    // also the explicit one still can, unless it is blocked.
    row.isCheckEnabled = !member.isBlocked() && !isExplicitKeeper;
    row.checkToolTip = member.selectionEligibility.explanationText(lookup);
    // Keep is off while the copy is marked for Trash, so the mark has to go first.
    row.isKeepEnabled = !row.isMarked;
    row.badge =
        duplicateReviewDecisionBadge(row.isMarked, isPrimaryKeeper, !member.isBlocked(), lookup);
    row.chips = duplicateReviewMemberFlagChips(member, lookup);
    if (member.isBlocked())
        row.blockedExplanation = row.checkToolTip;
    row.showsDivider = !isLast;
    return row;
}

} // namespace

// The id "smart" differs from the "queue" id of the chip beside it in the header, so the two stay
// distinct.
DuplicateReviewLabel duplicateReviewGroupRiskBadge(RiskLabel label, LocalizationLookup& lookup) {
    const std::string text = title(label, lookup);
    switch (label) {
    case RiskLabel::safeish:
        return duplicateReviewChip("smart", text, "checkmark.circle", SystemColor::green);
    case RiskLabel::review:
        return duplicateReviewChip("smart", text, "doc.text.magnifyingglass", SystemColor::teal);
    case RiskLabel::highRisk:
        return duplicateReviewChip("smart", text, "exclamationmark.triangle", SystemColor::orange);
    case RiskLabel::blocked:
        return duplicateReviewChip("smart", text, "nosign", SystemColor::red);
    case RiskLabel::uncertainSavings:
        return duplicateReviewChip("smart", text, "questionmark.circle", SystemColor::purple);
    }
    return {};
}

// The order of the tests is the precedence: a copy due for removal shows To Trash even if it is
// also the keeper, and Blocked is what remains when none of the flags is set.
DuplicateReviewLabel duplicateReviewDecisionBadge(bool remove, bool keep, bool available,
                                                  LocalizationLookup& lookup) {
    if (remove)
        return duplicateReviewChip(
            "decision",
            lookup.localizedString("duplicate_review.member.decision.remove", "To Trash"), "trash",
            SystemColor::orange);
    if (keep)
        return duplicateReviewChip(
            "decision", lookup.localizedString("duplicate_review.member.decision.keep", "Keep"),
            "pin.fill", SystemColor::accent);
    if (available)
        return duplicateReviewChip(
            "decision",
            lookup.localizedString("duplicate_review.member.decision.available", "Available"),
            "circle", SystemColor::secondaryLabel);
    return duplicateReviewChip(
        "decision", lookup.localizedString("duplicate_review.member.decision.blocked", "Blocked"),
        "nosign", SystemColor::red);
}

// The source and risk chips are there for every member; at most one trait chip and one overflow
// chip follow, so the list holds two to four.
std::vector<DuplicateReviewLabel>
duplicateReviewMemberFlagChips(const DuplicateReviewGroupMemberPreview& member,
                               LocalizationLookup& lookup) {
    const DuplicateReviewMemberFlags& flags = member.flags;
    std::vector<DuplicateReviewLabel> chips{duplicateReviewChip("source", member.sourceHint(lookup),
                                                                "internaldrive",
                                                                SystemColor::secondaryLabel),
                                            riskChip(member.risk, title(member.risk, lookup))};
    // Both flags say that the file has another path to the same data, so they form one trait and
    // count once.
    const bool isHardLink = flags.hasHardLinks || flags.hasSameFileIdentityAliases;
    // The first matching trait gets the chip, in the order cloud, package, hard link, symlink;
    // further ones show up in the overflow count.
    if (hasCloudTrait(flags))
        chips.push_back(
            duplicateReviewChip("trait",
                                member.providerDisplayName.value_or(
                                    lookup.localizedString("duplicate_review.flag.cloud", "Cloud")),
                                "icloud", SystemColor::cyan));
    else if (flags.isPackagePath)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_review.flag.package", "Package"),
            "shippingbox", SystemColor::orange));
    else if (isHardLink)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_review.flag.hardlink", "Hard link"), "link",
            SystemColor::purple));
    else if (flags.isSymlink)
        chips.push_back(duplicateReviewChip(
            "trait", lookup.localizedString("duplicate_review.flag.symlink", "Symlink"),
            "link.badge.plus", SystemColor::red));
    // The member's own cloud locality counts beside the flags' cloud context.
    const int traitCount = int{flags.isPackagePath} + int{hasCloudTrait(flags)} +
                           int{member.cloudLocality.has_value()} + int{isHardLink} +
                           int{flags.isSymlink};
    // One trait is taken as shown, so the chip gives the count less one: a package that is also a
    // symlink counts 2 and shows "+1". A cloud flag together with the member's own locality also
    // counts 2.
    if (traitCount >= 2)
        chips.push_back(duplicateReviewChip("overflow", "+" + std::to_string(traitCount - 1),
                                            "ellipsis", SystemColor::secondaryLabel));
    return chips;
}

// The noun must already be in the right form for hiddenCount, because the patterns insert it as it
// stands.
std::optional<DuplicateReviewLabel> duplicateReviewHiddenMembersNote(std::int64_t hiddenCount,
                                                                     std::int64_t hiddenSelected,
                                                                     const std::string& noun,
                                                                     LocalizationLookup& lookup) {
    if (hiddenCount < 1)
        return std::nullopt;
    const InterfaceLocale locale = lookup.interfaceLocale();
    // With no hidden copy selected the note stays in the secondary colour; otherwise it turns
    // orange, since copies without a row are selected too. 7 hidden copies with 2 selected read "7
    // more copies hidden in this preview. 2 hidden selected by the current preset."
    if (hiddenSelected < 1)
        return duplicateReviewChip(
            "hidden",
            formatString(lookup.localizedString("duplicate_review.member.hidden",
                                                "%1$@ more %2$@ hidden in this preview to "
                                                "keep review responsive."),
                         locale, reviewCountText(hiddenCount, lookup), noun),
            "ellipsis.circle", SystemColor::secondaryLabel);
    return duplicateReviewChip(
        "hidden",
        formatString(lookup.localizedString("duplicate_review.member.hidden_with_selection",
                                            "%1$@ more %2$@ hidden in this preview. %3$@ "
                                            "hidden selected by the current preset."),
                     locale, reviewCountText(hiddenCount, lookup), noun,
                     reviewCountText(hiddenSelected, lookup)),
        "exclamationmark.triangle.fill", SystemColor::orange);
}

// The selection, presentation, queue state and risk label must all belong to this group, since
// they are combined here without a check.
DuplicateReviewFileGroupCard DuplicateReviewFileGroupCard::make(
    const DuplicateReviewGroupPreview& group, const DuplicateReviewGroupSelection& selection,
    const DuplicateReviewGroupSelectionPresentation& presentation, QueueState queueState,
    RiskLabel riskLabel, LocalizationLookup& lookup) {
    DuplicateReviewFileGroupCard card;
    card.workflow = workflowLine(queueState, presentation, lookup);
    card.isAutoSelectEnabled = queueState != QueueState::blocked;
    card.headerChips = {queueChip(queueState, lookup),
                        duplicateReviewGroupRiskBadge(riskLabel, lookup)};
    if (group.cloudMemberCount() >= 1)
        card.headerChips.push_back(duplicateReviewChip(
            "cloud",
            lookup.localizedString("duplicate_review.group.cloud_sync", "Cloud Sync Duplicates"),
            "icloud", SystemColor::cyan));
    // The location goes into the id, so the chips of different locations stay distinct.
    for (const std::string& location : group.locationsSummary(lookup))
        card.headerChips.push_back(duplicateReviewChip("location." + location, location, "folder",
                                                       SystemColor::secondaryLabel));
    for (const DuplicateReviewRiskSummary& risk : group.riskSummary) {
        DuplicateReviewLabel entry = riskChip(risk.risk, title(risk.risk, lookup) + " " +
                                                             reviewCountText(risk.count, lookup));
        // riskChip gives these entries the same id; the suffix from the summary tells them apart
        // within the one header list.
        entry.id = "risks." + std::string(risk.id());
        card.headerChips.push_back(std::move(entry));
    }
    // A stored explanation is replaced by the text for its reason id when there is one, and is
    // shown as stored otherwise. Without a stored explanation the empty-selection text appears,
    // even if a reason id is set.
    card.selectionExplanation =
        selection.lastSelectionExplanation
            ? duplicateReviewSelectionExplanation(selection.lastReasonID.value_or(""), lookup)
                  .value_or(*selection.lastSelectionExplanation)
            : lookup.localizedString(
                  "duplicate_review.smart.selection.empty",
                  "Nothing is selected for Trash yet. Use the checkboxes or Auto-select.");
    // The minimum keeps the loop within a group that has fewer members than the limit.
    const std::size_t shown =
        std::min(group.members.size(), static_cast<std::size_t>(duplicateReviewVisibleMemberLimit));
    // isLast marks the last row shown, not the last member of the group: with 5 rows shown, index
    // 4 gets no divider.
    for (std::size_t index = 0; index < shown; ++index)
        card.members.push_back(
            memberRow(group.members[index], selection, presentation, index + 1 >= shown, lookup));
    // Both sizes are converted before the subtraction to stay in signed arithmetic. shown never
    // exceeds the size, so the result is 0 or more: 12 members with 5 shown leave 7.
    const auto hidden =
        static_cast<std::int64_t>(group.members.size()) - static_cast<std::int64_t>(shown);
    card.hiddenNote = duplicateReviewHiddenMembersNote(
        hidden, presentation.hiddenSelectedCount,
        pluralText(lookup, "duplicate_review.member.hidden.item",
                   "{count, plural, =1 {copy} other {copies}}", hidden),
        lookup);
    return card;
}

} // namespace kelvane
