#include "Kelvane/DuplicateReview/DuplicateReviewUndoOfferPresenter.h"

#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DuplicateReview/DuplicateReviewScreenRules.h"

namespace kelvane {

void DuplicateReviewUndoOfferPresenter::inputDidSet(const QObject*) {
    connections_.disconnectAll();
    if (cleanup_ != nullptr)
        for (auto changed :
             {&CleanupSlice::undoMoveToastChanged, &CleanupSlice::undoCountdownSecondsChanged,
              &CleanupSlice::isCleanupRunningChanged,
              &CleanupSlice::showUndoFallbackOpenTrashChanged})
            connections_.add(connect(cleanup_, changed, this,
                                     &DuplicateReviewUndoOfferPresenter::outputsChanged));
    // The names read the roots of the scans, which a new scan replaces.
    if (duplicates_ != nullptr)
        for (auto changed : {&DuplicatesSlice::duplicateReviewScanStateChanged,
                             &DuplicatesSlice::duplicateFolderReviewScanStateChanged})
            connections_.add(connect(duplicates_, changed, this,
                                     &DuplicateReviewUndoOfferPresenter::outputsChanged));
    Q_EMIT outputsChanged();
}

QString DuplicateReviewUndoOfferPresenter::text(const char* key, const char* english) const {
    return localization_ != nullptr
               ? QString::fromStdString(localization_->lookup().localizedString(key, english))
               : QString();
}

QString DuplicateReviewUndoOfferPresenter::title() const {
    return text("largest.undo.moved_to_trash", "Moved to Trash");
}

QString DuplicateReviewUndoOfferPresenter::summary() const {
    if (localization_ == nullptr || !isShown())
        return {};
    return QString::fromStdString(undoOfferSummaryText(*cleanup_, localization_->lookup()));
}

QString DuplicateReviewUndoOfferPresenter::names() const {
    if (localization_ == nullptr || duplicates_ == nullptr || !isShown())
        return {};
    std::vector<std::string> paths;
    for (const TrashUndoRecord& record : cleanup_->undoMoveToast()->records)
        paths.push_back(duplicates_->duplicateReviewMemberDisplayPath(record.originalPath));
    return QString::fromStdString(movedToTrashNamesLine(paths, localization_->lookup()));
}

QString DuplicateReviewUndoOfferPresenter::undoTitle() const {
    return text("largest.undo.button", "Undo");
}

QString DuplicateReviewUndoOfferPresenter::dismissTitle() const {
    return text("largest.dismiss", "Dismiss");
}

QString DuplicateReviewUndoOfferPresenter::fallbackText() const {
    return text("largest.undo.fallback.message", "Undo could not fully restore items.");
}

QString DuplicateReviewUndoOfferPresenter::openTrashTitle() const {
    return text("largest.open_trash", "Open Trash");
}

QColor DuplicateReviewUndoOfferPresenter::fallbackFillColor() const {
    return withOpacity(systemColor(SystemColor::orange, colorSchemeFor(dark_)), 0.12);
}

QColor DuplicateReviewUndoOfferPresenter::fillColor() const {
    return withOpacity(systemColor(SystemColor::green, colorSchemeFor(dark_)), 0.12);
}

QColor DuplicateReviewUndoOfferPresenter::borderColor() const {
    return withOpacity(systemColor(SystemColor::green, colorSchemeFor(dark_)), 0.28);
}

void DuplicateReviewUndoOfferPresenter::undo() {
    if (canUndo())
        cleanup_->undoLastMoveToTrash();
}

void DuplicateReviewUndoOfferPresenter::dismiss() {
    if (isShown())
        cleanup_->clearUndoMoveToast();
}

void DuplicateReviewUndoOfferPresenter::openTrash() {
    if (cleanup_ != nullptr)
        cleanup_->revealTrashInFinder();
}

} // namespace kelvane
