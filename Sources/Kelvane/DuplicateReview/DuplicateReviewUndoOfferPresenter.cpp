/*
 * Names the moved copies of the live undo offer by their display paths and announces a change when
 * the slice is replaced or either scan state changes.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewUndoOfferPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

namespace kelvane {

void DuplicateReviewUndoOfferPresenter::duplicatesDidSet(const QObject*) {
    // Drops the connections to the previous slice first, so its scans no longer trigger updates
    // here.
    duplicatesConnections_.disconnectAll();
    // The names read the roots of the scans, which a new scan replaces.
    if (duplicates_ != nullptr)
        for (auto changed : {&DuplicatesSlice::duplicateReviewScanStateChanged,
                             &DuplicatesSlice::duplicateFolderReviewScanStateChanged})
            duplicatesConnections_.add(
                connect(duplicates_, changed, this, &UndoOfferPresenter::outputsChanged));
    Q_EMIT outputsChanged();
}

QString DuplicateReviewUndoOfferPresenter::names() const {
    // The isShown test precedes the dereference of the undo toast below; without a live offer the
    // line is empty.
    if (localization() == nullptr || duplicates_ == nullptr || !isShown())
        return {};
    std::vector<std::string> paths;
    for (const TrashUndoRecord& record : cleanup()->undoMoveToast()->records)
        paths.push_back(duplicates_->duplicateReviewMemberDisplayPath(record.originalPath));
    return QString::fromStdString(movedToTrashNamesLine(paths, localization()->lookup()));
}

} // namespace kelvane
