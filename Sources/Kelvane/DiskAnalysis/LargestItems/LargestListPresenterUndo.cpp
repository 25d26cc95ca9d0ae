// The Large Files undo slot: the undo banner and its fallback line.

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"

namespace kelvane {

// ---- Undo offer

void LargestListPresenter::undo() {
    if (hasSlices())
        cleanup_->undoLastMoveToTrash();
}

void LargestListPresenter::openTrash() {
    if (hasSlices())
        cleanup_->revealTrashInFinder();
}

void LargestListPresenter::dismissUndo() {
    if (hasSlices())
        cleanup_->clearUndoMoveToast();
}

// Accepts only an undo offer that came from the storageCleanup destination, so an offer raised
// elsewhere does not put a banner here.
bool LargestListPresenter::showsUndoBanner() const {
    return hasSlices() && cleanup_->hasUndoMoveToastFrom(SidebarDestination::storageCleanup);
}

// Banner and fallback exclude each other, with the banner first. The fallback line appears only
// when no banner shows and the cleanup slice asks for the Open Trash route.
bool LargestListPresenter::showsUndoFallback() const {
    return !showsUndoBanner() && hasSlices() && cleanup_->showUndoFallbackOpenTrash();
}

QString LargestListPresenter::undoTitle() const {
    return text("largest.undo.moved_to_trash", "Moved to Trash");
}

// Tied to showsUndoBanner(), so the summary is empty whenever the banner is hidden. That test also
// covers the slices, which makes it valid to dereference cleanup_ below.
QString LargestListPresenter::undoSummaryText() const {
    if (localization_ == nullptr || !showsUndoBanner())
        return {};
    return qText(undoOfferSummaryText(*cleanup_, localization_->lookup()));
}

QString LargestListPresenter::undoButtonTitle() const {
    return text("largest.undo.button", "Undo");
}

// Undo is unavailable while a cleanup runs, though the banner itself may stay visible.
bool LargestListPresenter::canUndo() const {
    return hasSlices() && !cleanup_->isCleanupRunning();
}

QString LargestListPresenter::openTrashTitle() const {
    return text("largest.open_trash", "Open Trash");
}

QString LargestListPresenter::dismissTitle() const {
    return text("largest.dismiss", "Dismiss");
}

QString LargestListPresenter::undoFallbackText() const {
    return text("largest.undo.fallback.message", "Undo could not fully restore items.");
}

// Fill and border share the system green and differ only in opacity, 0.12 against 0.28, so the
// edge stands out from the surface. The fallback line uses orange at the same fill opacity.
QColor LargestListPresenter::undoFillColor() const {
    return withOpacity(largestSystemColor(SystemColor::green, dark_), 0.12);
}

QColor LargestListPresenter::undoBorderColor() const {
    return withOpacity(largestSystemColor(SystemColor::green, dark_), 0.28);
}

QColor LargestListPresenter::undoFallbackFillColor() const {
    return withOpacity(orangeTint(), 0.12);
}

} // namespace kelvane
