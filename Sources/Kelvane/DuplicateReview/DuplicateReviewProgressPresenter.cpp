/*
 * Computes the progress section for the mode in use and hands it to QML. Both scan states are
 * followed together with the mode, and refresh rebuilds the whole section whichever signal
 * arrived; the base class then emits outputsChanged, on which bindings read the getters again.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewProgressPresenter.h"

namespace kelvane {

DuplicateReviewProgressPresenter::DuplicateReviewProgressPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), metrics_(this), stages_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewProgressPresenter::followedSignals() const {
    // An initializer_list is a view of its array, so returning one built in place would leave the
    // caller iterating dead storage; the static object keeps the array alive.
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewModeChanged,
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
    };
    return signals;
}

QString DuplicateReviewProgressPresenter::content() const {
    switch (section_.content) {
    case DuplicateReviewProgressContent::snapshot:
        return QStringLiteral("snapshot");
    case DuplicateReviewProgressContent::failure:
        return QStringLiteral("failure");
    case DuplicateReviewProgressContent::ready:
        return QStringLiteral("ready");
    }
    return {};
}

void DuplicateReviewProgressPresenter::refresh() {
    const DuplicatesSlice& slice = *duplicates();
    section_ =
        slice.duplicateReviewMode() == DuplicateReviewMode::exactFiles
            ? DuplicateReviewProgressSection::forFiles(slice.duplicateReviewScanState(), lookup())
            : DuplicateReviewProgressSection::forFolders(slice.duplicateFolderReviewScanState(),
                                                         lookup());
    // The model pointers are constant for QML, so new rows reach it through the models, not
    // through outputsChanged.
    metrics_.setLabels(section_.metrics, colorScheme());
    stages_.setLabels(section_.stages, colorScheme());
}

} // namespace kelvane
