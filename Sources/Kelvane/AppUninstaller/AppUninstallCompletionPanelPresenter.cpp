/*
 * Feeds the completion panel from the uninstaller and cleanup slices and passes its button presses
 * back to them. A change in a followed slice runs refresh, which rebuilds the cached titles and
 * emits outputsChanged, the one signal behind all the output properties. The other outputs are
 * worked out from the slices at each read, so they match the state at that moment. Slices and
 * localizer may be null at any time, and every path checks for that or relies on a check made
 * before it.
 */
#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelPresenter.h"

#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>

namespace kelvane {

namespace {

QString completionText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

AppUninstallCompletionPanelPresenter::AppUninstallCompletionPanelPresenter(QObject* parent)
    : QObject(parent) {}

// Runs when either slice is set and connects both anew. Dropping the old connections first keeps a
// replaced slice from driving the panel and the unchanged one from being connected twice.
void AppUninstallCompletionPanelPresenter::followSlices() {
    connections_.disconnectAll();
    if (uninstaller_ != nullptr) {
        connections_.add(connect(uninstaller_,
                                 &UninstallerSlice::appUninstallCompletionStateChanged, this,
                                 &AppUninstallCompletionPanelPresenter::refresh));
        // The override changes no text, but it goes through refresh as well because reduceMotion
        // and the start values are announced by outputsChanged.
        connections_.add(connect(uninstaller_,
                                 &UninstallerSlice::reduceMotionOverrideForSnapshotChanged, this,
                                 &AppUninstallCompletionPanelPresenter::refresh));
    }
    // The toast decides whether Undo is shown, and the countdown is part of its title, so both
    // must trigger a refresh.
    if (cleanup_ != nullptr)
        for (auto changed :
             {&CleanupSlice::undoMoveToastChanged, &CleanupSlice::undoCountdownSecondsChanged})
            connections_.add(
                connect(cleanup_, changed, this, &AppUninstallCompletionPanelPresenter::refresh));
    refresh();
}

// Clearing first means that a vanished completion or localizer leaves empty texts rather than
// those of the last removal. The signal goes out in either case, since outputs outside the cache
// may have changed too.
void AppUninstallCompletionPanelPresenter::refresh() {
    texts_ = {};
    if (hasCompletion() && localization_ != nullptr) {
        // Without a cleanup slice the countdown is 0, which gives the plain "Undo" title.
        const int countdown =
            cleanup_ != nullptr ? static_cast<int>(cleanup_->undoCountdownSeconds()) : 0;
        const AppUninstallCompletionTexts t =
            completionTexts(*uninstaller_->appUninstallCompletionState(), countdown,
                            AppUninstallerText(localization_->lookup()));
        // Filled by position in the order the Texts members are declared. They are all QStrings,
        // so a new one inserted at the wrong place would compile and mix up the titles.
        texts_ = {completionText(t.title),         completionText(t.subtitle),
                  completionText(t.explanation),   completionText(t.leftovers),
                  completionText(t.removeAnother), completionText(t.undo),
                  completionText(t.emptyTrash),    completionText(t.openTrash),
                  completionText(t.viewLeftovers)};
    }
    Q_EMIT outputsChanged();
}

bool AppUninstallCompletionPanelPresenter::hasCompletion() const {
    return uninstaller_ != nullptr && uninstaller_->appUninstallCompletionState().has_value();
}

// No cleanup slice and no toast both give nullopt, which can never match a completion's undo
// toast, so Undo stays hidden.
std::optional<UUID> AppUninstallCompletionPanelPresenter::offeredToastID() const {
    if (cleanup_ == nullptr || !cleanup_->undoMoveToast())
        return std::nullopt;
    return cleanup_->undoMoveToast()->id;
}

// Builds the button list afresh at each call instead of caching it. undo() relies on this to judge
// the offer as it stands when the button is pressed.
bool AppUninstallCompletionPanelPresenter::hasButton(int button) const {
    if (!hasCompletion())
        return false;
    const std::vector<AppUninstallCompletionButton> buttons =
        completionButtons(*uninstaller_->appUninstallCompletionState(),
                          uninstaller_->distributionChannel(), offeredToastID());
    return std::ranges::find(buttons, static_cast<AppUninstallCompletionButton>(button)) !=
           buttons.end();
}

bool AppUninstallCompletionPanelPresenter::showsUndo() const {
    return hasButton(static_cast<int>(AppUninstallCompletionButton::undo));
}

bool AppUninstallCompletionPanelPresenter::showsEmptyTrash() const {
    return hasButton(static_cast<int>(AppUninstallCompletionButton::emptyTrash));
}

// Never true together with showsEmptyTrash: completionButtons adds one of the two by distribution
// channel, and neither unless the app went to the Trash.
bool AppUninstallCompletionPanelPresenter::showsOpenTrash() const {
    return hasButton(static_cast<int>(AppUninstallCompletionButton::openTrash));
}

QString AppUninstallCompletionPanelPresenter::bundlePath() const {
    return hasCompletion() ? completionText(uninstaller_->appUninstallCompletionState()->bundlePath)
                           : QString();
}

// Gives 0 without a completion, the same as for a removal that freed nothing; hasCompletion tells
// the two apart.
qint64 AppUninstallCompletionPanelPresenter::freedBytes() const {
    return hasCompletion() ? uninstaller_->appUninstallCompletionState()->freedBytes : 0;
}

// Gives an empty string without a localizer. The alert texts come through here at each read and so
// do not depend on a completion.
QString AppUninstallCompletionPanelPresenter::text(std::string_view key,
                                                   std::string_view english) const {
    if (localization_ == nullptr)
        return {};
    return completionText(AppUninstallerText(localization_->lookup()).keyed(key, english));
}

QString AppUninstallCompletionPanelPresenter::emptyTrashAlertTitle() const {
    return text("app_uninstaller.completion.empty_trash.confirm.title", "Empty Trash?");
}

QString AppUninstallCompletionPanelPresenter::emptyTrashAlertMessage() const {
    return text("app_uninstaller.completion.empty_trash.confirm.message",
                "This permanently deletes ALL files in the Trash. Continue?");
}

QString AppUninstallCompletionPanelPresenter::emptyTrashAlertCancel() const {
    return text("app_uninstaller.completion.empty_trash.confirm.cancel", "Cancel");
}

QString AppUninstallCompletionPanelPresenter::emptyTrashAlertConfirm() const {
    return text("app_uninstaller.completion.empty_trash.confirm.confirm", "Empty");
}

// An override of false also counts: it keeps the motion even when the desktop asks for less. Only
// an unset one falls back to the desktop.
bool AppUninstallCompletionPanelPresenter::reduceMotion() const {
    const std::optional<bool> override =
        uninstaller_ != nullptr ? uninstaller_->reduceMotionOverrideForSnapshot() : std::nullopt;
    return effectiveReduceMotion(override, systemReduceMotion_);
}

// Takes its value from the same completionStart call as startFillFraction, so the figure and the
// bar begin in step: with 5000 bytes freed and reduced motion they start at 5000 and 1.
qint64 AppUninstallCompletionPanelPresenter::startFreedBytes() const {
    return completionStart(freedBytes(), reduceMotion()).displayedFreed;
}

double AppUninstallCompletionPanelPresenter::startFillFraction() const {
    return completionStart(freedBytes(), reduceMotion()).fillFraction;
}

QString AppUninstallCompletionPanelPresenter::bytesText(qint64 bytes) const {
    if (localization_ == nullptr)
        return {};
    return completionText(AppUninstallerText(localization_->lookup()).bytes(bytes));
}

void AppUninstallCompletionPanelPresenter::removeAnother() {
    if (uninstaller_ != nullptr)
        uninstaller_->startAnotherAppUninstall(false);
}

void AppUninstallCompletionPanelPresenter::undo() {
    // The offer may have expired or been replaced since the button was drawn.
    if (!showsUndo())
        return;
    // showsUndo was true, which requires a completion and thus a non-null uninstaller, so no
    // further check is needed. The move is undone before the flow starts over.
    uninstaller_->undoLastMoveToTrash();
    uninstaller_->startAnotherAppUninstall(true);
}

void AppUninstallCompletionPanelPresenter::viewLeftovers() {
    if (uninstaller_ != nullptr)
        uninstaller_->reviewAppUninstallLeftovers();
}

// Both Trash buttons end in this one call and nothing is asked here, so the Empty Trash alert has
// to be answered before it is invoked.
void AppUninstallCompletionPanelPresenter::emptyOrOpenTrash() {
    if (uninstaller_ != nullptr)
        uninstaller_->emptyTrash();
}

} // namespace kelvane
