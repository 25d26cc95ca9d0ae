/*
 * Builds the plain values behind the file selection section, without touching the slice or QML.
 * DuplicateReviewFileSelectionSection::make derives one selection flag from the summary and uses
 * it for the workflow steps, the blocked figure and the buttons, so these cannot disagree about
 * whether something is selected. duplicateReviewApplyStatusRows stands apart from make and turns
 * apply warnings and error texts into rows of the same label type. Wording goes through the
 * lookup, except for the warning and error messages, which are shown as they arrive.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileSelectionSection.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

namespace kelvane {

namespace {

DuplicateReviewLabel step(std::string id, std::string title, std::string message,
                          std::string symbol, SystemColor tint) {
    // Positional initialisation: the message takes the third member and the fourth stays empty, so
    // reordering DuplicateReviewLabel's members would silently move texts here.
    return {std::move(id), std::move(title), std::move(message), {}, std::move(symbol), tint, 0};
}

} // namespace

// Returns three steps in fixed order: select, preview, trash. With 3 copies selected and no
// current preview, the first reads "3 copies selected." with a green check, the second has a
// filled 2 in the accent colour, and the third an outlined 3 in the secondary colour. Once isReady
// holds, the preview step turns green and the 3 becomes filled and accented.
std::vector<DuplicateReviewLabel> duplicateReviewWorkflowSteps(bool hasSelection,
                                                               std::int64_t selectedCount,
                                                               bool isReady,
                                                               LocalizationLookup& lookup) {
    // Shown whenever the preview is not current, with or without a selection; only the symbol and
    // tint tell those two cases apart.
    const std::string previewMessage = lookup.localizedString(
        "duplicate_review.workflow.preview.empty", "Run Preview before the final button unlocks.");
    std::vector<DuplicateReviewLabel> steps;
    const std::string selectTitle =
        lookup.localizedString("duplicate_review.workflow.select.title", "Select copies");
    steps.push_back(
        hasSelection
            ? step("select", selectTitle,
                   pluralText(lookup, "duplicate_review.workflow.select.done",
                              "{count, plural, =1 {# copy selected.} other {# copies selected.}}",
                              selectedCount),
                   "checkmark.circle.fill", SystemColor::green)
            : step("select", selectTitle,
                   lookup.localizedString("duplicate_review.workflow.select.empty",
                                          "Tick copies to remove or use Auto-select in a group."),
                   "1.circle.fill", SystemColor::accent));
    const std::string previewTitle =
        lookup.localizedString("duplicate_review.workflow.preview.title", "Preview");
    // Readiness is tested before the selection, so a ready state shows the green check whatever
    // hasSelection says.
    if (isReady)
        steps.push_back(step(
            "preview", previewTitle,
            lookup.localizedString("duplicate_review.workflow.preview.done", "Preview is current."),
            "checkmark.circle.fill", SystemColor::green));
    else
        steps.push_back(step("preview", previewTitle, previewMessage,
                             hasSelection ? "2.circle.fill" : "2.circle",
                             hasSelection ? SystemColor::accent : SystemColor::secondaryLabel));
    // The wording of this step is constant; only the symbol and tint follow isReady.
    steps.push_back(step(
        "trash", lookup.localizedString("duplicate_review.workflow.trash.title", "Move to Trash"),
        lookup.localizedString("duplicate_review.workflow.trash.message",
                               "Only selected copies move; keepers stay."),
        isReady ? "3.circle.fill" : "3.circle",
        isReady ? SystemColor::accent : SystemColor::secondaryLabel));
    return steps;
}

std::vector<DuplicateReviewLabel>
duplicateReviewApplyStatusRows(const std::vector<DuplicateReviewApplyWarning>& warnings,
                               const std::vector<std::string>& errorMessages) {
    std::vector<DuplicateReviewLabel> rows;
    for (const DuplicateReviewApplyWarning& warning : warnings) {
        DuplicateReviewLabel row;
        // The "warning." prefix keeps these ids apart from the "error." ids below, as both kinds
        // share one list.
        row.id = "warning." + std::string(warning.id());
        row.title = warning.message;
        // There is no default case: a severity added to the enum would leave symbol and tint at
        // the label's own defaults until it gets a case here.
        switch (warning.severity) {
        case DuplicateReviewApplyWarningSeverity::info:
            row.symbol = "checkmark.circle";
            row.tint = SystemColor::secondaryLabel;
            break;
        case DuplicateReviewApplyWarningSeverity::warning:
            row.symbol = "exclamationmark.triangle";
            row.tint = SystemColor::orange;
            break;
        case DuplicateReviewApplyWarningSeverity::error:
            row.symbol = "xmark.octagon.fill";
            row.tint = SystemColor::red;
            break;
        }
        rows.push_back(std::move(row));
    }
    // The id comes from the position and not from the text, so two equal messages become "error.0"
    // and "error.1" and stay separate rows. The same message may therefore get another id when the
    // list changes.
    for (std::size_t index = 0; index < errorMessages.size(); ++index)
        rows.push_back({"error." + std::to_string(index),
                        errorMessages[index],
                        {},
                        {},
                        "exclamationmark.triangle.fill",
                        SystemColor::red,
                        0});
    return rows;
}

DuplicateReviewFileSelectionSection
DuplicateReviewFileSelectionSection::make(const DuplicateReviewSelectionSummary& summary,
                                          const DuplicateReviewApplyFlow& flow,
                                          LocalizationLookup& lookup) {
    DuplicateReviewFileSelectionSection section;
    // Derived from the file count alone; the group count plays no part in it.
    const bool hasSelection = summary.selectedFileCount > 0;
    // The steps see only the readiness flag, while setButtons() below receives the whole flow. A
    // running scan or apply therefore changes no step by itself.
    section.steps = duplicateReviewWorkflowSteps(hasSelection, summary.selectedFileCount,
                                                 flow.isMoveToTrashReady, lookup);
    section.addSelectedGroupsMetric(summary.selectedGroupCount, lookup);
    section.addMetric("files", "duplicate_review.selection.metric.files", "Copies selected",
                      reviewCountText(summary.selectedFileCount, lookup), SystemColor::teal,
                      lookup);
    section.addSelectedLogicalMetric(summary.logicalRemovableBytes, lookup);
    section.addMetric(
        "physical", "duplicate_review.selection.metric.physical_bytes", "Estimated physical",
        reviewPhysicalBytesText(summary.savingsEstimate.estimatedPhysicalSavingsBytes, lookup),
        SystemColor::purple, lookup);
    // Until something is selected no copy is blocked from a removal.
    const std::int64_t blocked =
        hasSelection ? summary.blockedMemberCount + summary.uncertainSavingsMemberCount : 0;
    // With 4 copies selected, 2 blocked members and 1 with uncertain savings, this shows 3; with
    // the same members and nothing selected it shows 0.
    section.addMetric("blocked", "duplicate_review.selection.metric.blocked", "Blocked/review",
                      reviewCountText(blocked, lookup), SystemColor::orange, lookup);
    section.setButtons(hasSelection, flow);
    return section;
}

} // namespace kelvane
