/*
 * Copies a selection section and the apply results into the fields and two label models that the
 * QML properties read. showSelection replaces them together and emits no signal itself.
 * previewRemoval then acts on the enabled flag stored there.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSectionPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFileSelectionSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSection.h"

namespace kelvane {

DuplicateReviewSelectionSectionPresenter::DuplicateReviewSelectionSectionPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), metrics_(this), statusRows_(this) {}

void DuplicateReviewSelectionSectionPresenter::showSelection(
    const DuplicateReviewSelectionSection& section,
    const std::optional<std::string>& selectionStatus, QString applyStatus,
    const std::vector<DuplicateReviewApplyWarning>& warnings,
    const std::vector<std::string>& errorMessages) {
    metrics_.setLabels(section.metrics, colorScheme());
    previewEnabled_ = section.isPreviewEnabled;
    moveEnabled_ = section.isMoveEnabled;
    spinner_ = section.showsSpinner;
    selectionStatus_ = qmlText(selectionStatus.value_or(""));
    applyStatus_ = std::move(applyStatus);
    // Warnings and errors become rows of one model, and showsStatusPanel reports true once it has
    // a row, even with no apply status text.
    statusRows_.setLabels(duplicateReviewApplyStatusRows(warnings, errorMessages), colorScheme());
}

// A press while the button is disabled, or before the inputs are set, does nothing.
void DuplicateReviewSelectionSectionPresenter::previewRemoval() {
    if (hasInputs() && previewEnabled_)
        startRemovalPreview(*duplicates());
}

} // namespace kelvane
