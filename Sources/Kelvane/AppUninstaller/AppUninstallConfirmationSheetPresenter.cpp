/*
 * Feeds the removal confirmation sheet from the uninstaller slice and passes the user's
 * confirmation back to it. A change in the slice, its running-copy list, the localization or the
 * action leads to a refresh, which reads all inputs afresh, rebuilds the texts and signals the
 * outputs once. Opening or closing the sheet only switches the slice's reading of running copies;
 * the list's own changes then bring the refresh. Slice and localization may each be null and may
 * be set in either order.
 */
#include "Kelvane/AppUninstaller/AppUninstallConfirmationSheetPresenter.h"

#include "Kelvane/AppUninstaller/AppIconImageProvider.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/RawEnum.h"

namespace kelvane {

AppUninstallConfirmationSheetPresenter::AppUninstallConfirmationSheetPresenter(QObject* parent)
    : QObject(parent) {}

AppUninstallConfirmationSheetPresenter::~AppUninstallConfirmationSheetPresenter() {
    // A sheet torn down while open stops the reading it started, unless the slice went first.
    if (isOpen_ && followedSlice_)
        followedSlice_->showAppUninstallRunningCopies(
            AppUninstallRunningCopiesScope::planApplication, false);
}

// Runs after the property holds the new slice, which may be null. The old connections go first, so
// that a slice no longer shown can't trigger a refresh.
void AppUninstallConfirmationSheetPresenter::sliceDidSet(const UninstallerSlice*) {
    connections_.disconnectAll();
    // Kept in a QPointer, which turns null when the slice is destroyed; the destructor relies on
    // that to know whether it may still call it.
    followedSlice_ = uninstaller_;
    if (uninstaller_ != nullptr) {
        // The braced list needs one common type, so each signal added here must have the same
        // signature as the others.
        for (auto changed : {&UninstallerSlice::currentAppUninstallPlanChanged,
                             &UninstallerSlice::selectedInstalledAppIDChanged,
                             &UninstallerSlice::installedAppsChanged,
                             &UninstallerSlice::appUninstallExcludedPathsChanged,
                             &UninstallerSlice::appUninstallIncludeCautionPathsChanged,
                             &UninstallerSlice::appUninstallCautionAcknowledgedChanged,
                             &UninstallerSlice::appUninstallLastDryRunCandidatePathsChanged})
            connections_.add(connect(uninstaller_, changed, this,
                                     &AppUninstallConfirmationSheetPresenter::refresh));
        connections_.followModel(uninstaller_->appUninstallRunningCopyList(), this,
                                 [this] { refresh(); });
    }
    // The list pointer belongs to the slice and has its own notify signal, as outputsChanged
    // doesn't cover it.
    Q_EMIT runningCopiesChanged();
    followRunningCopies();
    refresh();
}

void AppUninstallConfirmationSheetPresenter::followRunningCopies() {
    if (uninstaller_ != nullptr)
        uninstaller_->showAppUninstallRunningCopies(AppUninstallRunningCopiesScope::planApplication,
                                                    isOpen_);
}

// An empty or unknown action string falls back to moving to the Trash, so only the exact raw value
// of another kind can choose that kind.
CleanupActionKind AppUninstallConfirmationSheetPresenter::actionKind() const {
    return fromRawValue<CleanupActionKind>(action_.toStdString())
        .value_or(CleanupActionKind::moveToTrash);
}

AppUninstallConfirmationSheetInputs AppUninstallConfirmationSheetPresenter::inputs() const {
    AppUninstallConfirmationSheetInputs inputs;
    inputs.action = actionKind();
    // Without both dependencies only the action is filled in; the preflight below needs the
    // localization lookup as well as the slice.
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return inputs;
    const UninstallerSlice& slice = *uninstaller_;
    const std::vector<RunningApplication>& copies = slice.appUninstallRunningCopyList()->copies();
    inputs.runningCopyCount = static_cast<std::int64_t>(copies.size());
    if (const std::optional<InstalledAppDescriptor> selected = slice.selectedInstalledApp())
        inputs.selectedAppName = selected->displayName;
    const std::vector<UninstallCandidate> selection = slice.selectedAppUninstallCandidates();
    inputs.selectionCount = static_cast<std::int64_t>(selection.size());
    inputs.selectionBytes = slice.selectedAppUninstallBytes();
    // Without a plan there is no preflight, and the texts fall back to the selected application's
    // name and the plain selection figures.
    if (const std::optional<AppUninstallPlan>& plan = slice.currentAppUninstallPlan()) {
        inputs.planApp = plan->app;
        inputs.hasStoreReceipt = UninstallerSlice::isMacAppStoreApp(plan->app.bundlePath);
        // Built here rather than read from the slice, whose reading looks at the process table
        // on the main thread: the copies read off it say whether the application runs.
        inputs.preflight = makeAppUninstallPreflight(
            {*plan, selection, slice.appUninstallCautionAcknowledged(),
             slice.appUninstallLastDryRunCandidatePaths(), !copies.empty(), slice.home()},
            localization_->lookup());
    }
    return inputs;
}

// Starts from empty texts, so nothing in the old language or from the old plan remains when the
// localization is gone. The skipped rows are replaced before the signal, so that a reader reacting
// to it finds texts and rows from the same pass.
void AppUninstallConfirmationSheetPresenter::refresh() {
    texts_ = {};
    if (localization_ != nullptr)
        texts_ = appUninstallConfirmationSheetTexts(inputs(),
                                                    AppUninstallerText(localization_->lookup()));
    skippedRows_.setRows(texts_.skippedRows);
    Q_EMIT outputsChanged();
}

QString AppUninstallConfirmationSheetPresenter::iconSource() const {
    if (uninstaller_ == nullptr || !uninstaller_->currentAppUninstallPlan())
        return {};
    return AppIconImageProvider::sourceFor(uninstaller_->currentAppUninstallPlan()->app.bundlePath);
}

// Swaps the localized string's placeholder for Qt's numbered one, wherever the translation puts
// it, so that the process id can be filled in for each row.
QString AppUninstallConfirmationSheetPresenter::processIDTemplate() const {
    if (localization_ == nullptr)
        return {};
    return text(localization_->lookup().localizedString("app_uninstaller.confirm.running.process",
                                                        "Process %@"))
        .replace(QStringLiteral("%@"), QStringLiteral("%1"));
}

AppUninstallRunningCopyListModel* AppUninstallConfirmationSheetPresenter::runningCopies() const {
    return uninstaller_ != nullptr ? uninstaller_->appUninstallRunningCopyList() : nullptr;
}

// Uses the same action fallback as the texts, so what starts is what the sheet announced. The
// copies are read from the list at this moment; without a slice nothing happens.
void AppUninstallConfirmationSheetPresenter::confirm() {
    if (uninstaller_ != nullptr)
        uninstaller_->startAppUninstallApply(actionKind(),
                                             uninstaller_->appUninstallRunningCopyList()->copies());
}

} // namespace kelvane
