/*
 * Formats a file group's figures for its card. Size, copy and savings figures come from the group
 * preview, and selection figures from the presentation. The wide and compact rows share the same
 * physical and selected cells, so those figures agree in both layouts. All amounts are formatted
 * here, so the cells hold finished text.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewGroupMetrics.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// Gives each figure of this card the same primary label colour.
DuplicateReviewLabel metricCell(std::string id, std::string label, std::string value) {
    return duplicateReviewMetric(std::move(id), std::move(label), std::move(value),
                                 SystemColor::primaryLabel);
}

} // namespace

DuplicateReviewGroupMetrics
DuplicateReviewGroupMetrics::make(const DuplicateReviewGroupPreview& group,
                                  const DuplicateReviewGroupSelectionPresentation& presentation,
                                  LocalizationLookup& lookup) {
    const std::string copiesLabel =
        lookup.localizedString("duplicate_review.group.metric.copies", "Copies");
    const std::string copies = reviewCountText(group.memberCount, lookup);
    const std::string each = reviewBytesText(group.fileSizeBytes, lookup);
    // Built once and copied into both rows below; a change to this cell shows in both layouts.
    const DuplicateReviewLabel physical = metricCell(
        "physical",
        lookup.localizedString("duplicate_review.group.metric.physical", "Physical est."),
        reviewPhysicalBytesText(group.savingsEstimate.estimatedPhysicalSavingsBytes, lookup));
    const std::string selectedLabel =
        lookup.localizedString("duplicate_review.group.metric.selected", "Selected");
    // This "selected" cell shows bytes, while the strip's cell with the same id and label shows a
    // count. Ids are unique within a row, not across rows.
    const DuplicateReviewLabel selectedBytes = metricCell(
        "selected", selectedLabel, reviewBytesText(presentation.selectedRemovableBytes, lookup));

    DuplicateReviewGroupMetrics metrics;
    metrics.wide = {
        metricCell("copies", copiesLabel, copies),
        metricCell("each", lookup.localizedString("duplicate_review.group.metric.each", "Each"),
                   each),
        metricCell("logical",
                   lookup.localizedString("duplicate_review.group.metric.logical", "Logical"),
                   reviewBytesText(group.potentialLogicalSavingsBytes, lookup)),
        physical,
        selectedBytes,
    };
    // The size goes into a localized pattern, so a translation can place the word around it. With
    // each as "4 MB" the English pattern gives "4 MB each".
    const std::string eachValue =
        formatString(lookup.localizedString("duplicate_review.group.metric.each_value", "%@ each"),
                     lookup.interfaceLocale(), each);
    // Folds two wide cells into one: copies "3" and "4 MB each" become "3 · 4 MB each" under the
    // Copies label. The Logical figure has no place in this row.
    metrics.compact = {metricCell("copies", copiesLabel, copies + " · " + eachValue), physical,
                       selectedBytes};
    metrics.stripTitle =
        lookup.localizedString("duplicate_review.smart.selection.title", "Your selection");
    // Counts of copies rather than bytes, both taken from the selection presentation.
    metrics.strip = {
        metricCell("selected", selectedLabel, reviewCountText(presentation.selectedCount, lookup)),
        metricCell("keepers",
                   lookup.localizedString("duplicate_review.smart.selection.keepers", "Keepers"),
                   reviewCountText(presentation.keeperCount, lookup)),
    };
    return metrics;
}

} // namespace kelvane
