/*
 * Turns the cleanup slice's undo state into the texts, colours and visibility QML binds to, and
 * passes the buttons back to the slice. Nothing is cached: the slice's change signals are
 * forwarded as outputsChanged, after which each bound output is computed again from the slice.
 */
#include "Kelvane/Cleanup/UndoOfferPresenter.h"

#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

namespace kelvane {

void UndoOfferPresenter::inputDidSet(const QObject*) {
    // This also runs when only dark or the localizer changes; without dropping the old connections
    // first, each such change would add four more to the same slice and repeat outputsChanged.
    connections_.disconnectAll();
    if (cleanup_ != nullptr)
        for (auto changed :
             {&CleanupSlice::undoMoveToastChanged, &CleanupSlice::undoCountdownSecondsChanged,
              &CleanupSlice::isCleanupRunningChanged,
              &CleanupSlice::showUndoFallbackOpenTrashChanged})
            connections_.add(connect(cleanup_, changed, this, &UndoOfferPresenter::outputsChanged));
    Q_EMIT outputsChanged();
}

QString UndoOfferPresenter::text(const char* key, const char* english) const {
    // Without a localizer the text is empty rather than the English wording.
    return localization_ != nullptr
               ? QString::fromStdString(localization_->lookup().localizedString(key, english))
               : QString();
}

bool UndoOfferPresenter::isShown() const {
    const std::optional<SidebarDestination> shownOn =
        fromRawValue<SidebarDestination>(origin_.toStdString());
    // An origin that names no workspace leaves shownOn empty and hides the offer. A true result
    // implies a slice is set, so callers that checked isShown use cleanup_ without a null check.
    return !isOfferedElsewhere_ && cleanup_ != nullptr && shownOn &&
           cleanup_->hasUndoMoveToastFrom(*shownOn);
}

QString UndoOfferPresenter::title() const {
    return text("largest.undo.moved_to_trash", "Moved to Trash");
}

QString UndoOfferPresenter::summary() const {
    if (localization_ == nullptr || !isShown())
        return {};
    return QString::fromStdString(undoOfferSummaryText(*cleanup_, localization_->lookup()));
}

QString UndoOfferPresenter::undoTitle() const {
    return text("largest.undo.button", "Undo");
}

QString UndoOfferPresenter::dismissTitle() const {
    return text("largest.dismiss", "Dismiss");
}

QString UndoOfferPresenter::fallbackText() const {
    return text("largest.undo.fallback.message", "Undo could not fully restore items.");
}

QString UndoOfferPresenter::openTrashTitle() const {
    return text("largest.open_trash", "Open Trash");
}

QColor UndoOfferPresenter::fallbackFillColor() const {
    return withOpacity(systemColor(SystemColor::orange, colorSchemeFor(dark_)), 0.12);
}

QColor UndoOfferPresenter::fillColor() const {
    return withOpacity(systemColor(SystemColor::green, colorSchemeFor(dark_)), 0.12);
}

QColor UndoOfferPresenter::borderColor() const {
    return withOpacity(systemColor(SystemColor::green, colorSchemeFor(dark_)), 0.28);
}

void UndoOfferPresenter::undo() {
    if (canUndo())
        cleanup_->undoLastMoveToTrash();
}

void UndoOfferPresenter::dismiss() {
    // Unlike undo, this works while a cleanup runs, since it only withdraws the offer.
    if (isShown())
        cleanup_->clearUndoMoveToast();
}

void UndoOfferPresenter::openTrash() {
    // Does not ask for isShown, because the fallback that offers Open Trash shows only when no
    // offer does.
    if (cleanup_ != nullptr)
        cleanup_->revealTrashInFinder();
}

} // namespace kelvane
