/*
 * Turns the state of the uninstaller slice, onboarding and localization into the texts and flags
 * of the uninstaller screen, and passes the user's choices back to the slice. Getters compute
 * their answer on each read; a change in a source reaches the screen through refresh(), which
 * emits outputsChanged for all of them together. The main state kept here is the cached display
 * plan, which lets an earlier plan be considered while a new one is built, so it has to be synced
 * before outputs are read again. Many getters answer with an empty or neutral value while a source
 * is not set.
 */
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"

#include "Kelvane/AppUninstaller/AppUninstallConfirmationSheetTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

using Mode = AppUninstallTargetMode;

QString workspaceText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The step callback looks at uninstaller_ when a step is run, not when the presenter is built, so
// it follows a slice that is set or replaced later and reports false while there is none.
AppUninstallerWorkspacePresenter::AppUninstallerWorkspacePresenter(QObject* parent)
    : QObject(parent), uninstallerSteps_([this](const PermissionActionStep& step,
                                                PermissionWorkflowContext workflow) {
          return uninstaller_ != nullptr && uninstaller_->performPermissionStep(step, workflow);
      }),
      permissionPlan_(this) {
    permissionPlan_.setRecovery(&uninstallerSteps_);
    // Directly connected slots run in the order they were connected, so the permission plan is up
    // to date before headerRowChanged goes out. The header depends on outputs too, as its button
    // titles change with mode and permission step.
    connect(this, &AppUninstallerWorkspacePresenter::outputsChanged, this,
            &AppUninstallerWorkspacePresenter::refreshPermissionPlan);
    connect(this, &AppUninstallerWorkspacePresenter::outputsChanged, this,
            &AppUninstallerWorkspacePresenter::headerRowChanged);
}

void AppUninstallerWorkspacePresenter::refreshPermissionPlan() {
    std::optional<PermissionActionPlan> plan = displayedPermissionActionPlan();
    // Without localization there are no words for the panel, so the plan set last stays as it is
    // until a later refresh.
    if (localization_ == nullptr)
        return;
    // The workflow is copied out before the plan is moved in the next statement; reading it inside
    // that call would depend on the order in which arguments are evaluated. With no plan,
    // appInventory stands in. The title and message getters fetch their own plan and do not touch
    // the moved one.
    const PermissionWorkflowContext workflow =
        plan ? plan->workflow : PermissionWorkflowContext::appInventory;
    permissionPlan_.setPlan(std::move(plan), workflow, permissionPanelTitle(),
                            permissionPanelMessage(), localization_->lookup(), false);
}

// Can be run again whenever a source is replaced: old connections are dropped first, so that no
// signal arrives twice or from the former slice. The cache is cleared with them, as its plan
// belonged to that slice, and is filled again by syncCachedPlan(). The closing refresh() also runs
// without a slice, which lets the screen fall back to its empty values.
void AppUninstallerWorkspacePresenter::followSlice() {
    connections_.disconnectAll();
    cachedDisplayPlan_.reset();
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // In this order the cache follows the plan before the outputs are read again.
        for (auto changed :
             {&S::currentAppUninstallPlanChanged, &S::selectedInstalledAppIDChanged,
              &S::isAppUninstallPlanBuildingChanged, &S::appUninstallTargetModeChanged})
            connections_.add(connect(uninstaller_, changed, this,
                                     &AppUninstallerWorkspacePresenter::syncCachedPlan));
        // This handler and the dry-run one below react to the end of an operation and do not call
        // refresh() themselves; the signals in the next loop take care of the outputs.
        connections_.add(connect(uninstaller_, &S::appUninstallLastSuccessfulApplyAtChanged, this,
                                 &AppUninstallerWorkspacePresenter::lastSuccessfulApplyDidChange));
        connections_.add(connect(uninstaller_, &S::isAppUninstallDryRunRunningChanged, this,
                                 &AppUninstallerWorkspacePresenter::dryRunRunningDidChange));
        for (auto changed :
             {&S::isAppInventoryRefreshingChanged, &S::isRemovedAppInventoryRefreshingChanged,
              &S::removedAppInventoryScanCompletedCountChanged,
              &S::removedAppInventoryScanTotalCountChanged, &S::isAppInventoryLoadingSizesChanged,
              &S::installedAppsChanged, &S::appInventoryLastRefreshedAtChanged,
              &S::removedAppInventoryLastRefreshedAtChanged, &S::removedAppInventoryPlansChanged,
              &S::removedAppInventorySearchQueryChanged,
              &S::isRemovedAppManualSearchExpandedChanged, &S::appUninstallAccessStateChanged,
              &S::appUninstallAccessDiagnosticsChanged,
              &S::appUninstallLastPermissionDeniedPathsChanged,
              &S::appUninstallStatusMessageChanged, &S::appUninstallCompletionStateChanged,
              &S::isAppUninstallAccessRefreshingChanged, &S::isAppUninstallApplyRunningChanged,
              &S::appUninstallPartialSuccessStateChanged})
            connections_.add(
                connect(uninstaller_, changed, this, &AppUninstallerWorkspacePresenter::refresh));
        // The running copies live in a list model of their own, whose changes do not come through
        // the slice's signals above. They feed the administrator-delete message, which would
        // otherwise keep naming an old set of apps.
        connections_.followModel(uninstaller_->appUninstallRunningCopyList(), this,
                                 [this] { refresh(); });
    }
    // Followed apart from the uninstaller slice, since either source may be set without the other.
    // The snapshot decides whether the review-plan tip is on offer.
    if (onboarding_ != nullptr)
        connections_.add(connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged,
                                 this, &AppUninstallerWorkspacePresenter::refresh));
    refresh();
}

void AppUninstallerWorkspacePresenter::refresh() {
    // One signal covers all outputs followed here. It also drives the two connections made in the
    // constructor, so a handler that skips refresh() leaves the permission plan and header row as
    // they were.
    Q_EMIT outputsChanged();
}

// Collects the inputs shared by syncCachedPlan() and displayState(), so that both judge the same
// facts. It reads the slice directly and needs uninstaller_ to be set.
AppUninstallPlanDisplayInputs AppUninstallerWorkspacePresenter::displayInputs() const {
    return {uninstaller_->currentAppUninstallPlan(), cachedDisplayPlan_,
            uninstaller_->appUninstallTargetMode(), uninstaller_->isAppUninstallPlanBuilding(),
            uninstaller_->selectedInstalledAppID()};
}

void AppUninstallerWorkspacePresenter::syncCachedPlan() {
    // The cached plan is itself one of the inputs, so the new cache may depend on the old one. It
    // is stored before refresh(), because displayState() reads it again as soon as outputs are
    // recomputed.
    cachedDisplayPlan_ = syncedCachedDisplayPlan(displayInputs());
    refresh();
}

void AppUninstallerWorkspacePresenter::lastSuccessfulApplyDidChange() {
    // The full introduction stays hidden for good after the first removal.
    if (uninstaller_->appUninstallLastSuccessfulApplyAt())
        Q_EMIT introDismissedWritten(true);
}

void AppUninstallerWorkspacePresenter::dryRunRunningDidChange() {
    // Acts when a run has stopped and left a result. Two error messages open the issues section,
    // none closes it, whatever the user had chosen before. The start of a run, or an end without a
    // result, leaves the section alone.
    if (!uninstaller_->isAppUninstallDryRunRunning() && uninstaller_->appUninstallDryRunResult())
        setArePreviewIssuesExpanded(!uninstaller_->appUninstallErrorMessages().empty());
}

void AppUninstallerWorkspacePresenter::setArePreviewIssuesExpanded(bool expanded) {
    // An unchanged value sends no signal, which keeps a two-way binding from setting it again in a
    // circle. The flag has its own signal, so changing it does not recompute the other outputs.
    if (arePreviewIssuesExpanded_ == expanded)
        return;
    arePreviewIssuesExpanded_ = expanded;
    Q_EMIT arePreviewIssuesExpandedChanged();
}

QString AppUninstallerWorkspacePresenter::text(std::string_view key,
                                               std::string_view english) const {
    // Before localization is set the getters built on this show nothing, not even the English
    // default.
    if (localization_ == nullptr)
        return {};
    return workspaceText(localization_->lookup().localizedString(key, english));
}

AppUninstallPlanDisplayState AppUninstallerWorkspacePresenter::displayState() const {
    if (uninstaller_ == nullptr)
        return {};
    return appUninstallPlanDisplayState(displayInputs());
}

std::optional<PermissionActionPlan>
AppUninstallerWorkspacePresenter::displayedPermissionActionPlan() const {
    // While the previous plan is kept on screen during a rebuild, the slice's permission plan is
    // held back, so that no permission step appears beside a plan from another selection. The
    // panel, the first header button, the tip and the permission model all go through here; the
    // second button asks the slice directly.
    if (uninstaller_ == nullptr || displayState().retainsPreviousPlanDuringSelectionRebuild)
        return std::nullopt;
    return uninstaller_->appUninstallPermissionActionPlan();
}

void AppUninstallerWorkspacePresenter::appear() {
    syncCachedPlan();
    if (uninstaller_ != nullptr)
        uninstaller_->prepareAppUninstallerWorkspace();
}

// ---- Layout

AppUninstallerLayoutClass AppUninstallerWorkspacePresenter::layoutClass() const {
    return appUninstallerLayoutClass(areaWidth_, areaHeight_);
}

AppUninstallerLayoutMetrics AppUninstallerWorkspacePresenter::metrics() const {
    return appUninstallerLayoutMetrics(layoutClass());
}

double AppUninstallerWorkspacePresenter::stackedListHeight() const {
    return stackedInventoryListHeight(areaHeight_);
}

// ---- Header and mode switch

QString AppUninstallerWorkspacePresenter::title() const {
    return text("app_uninstaller.title", "Remove an App and Its Data");
}

QString AppUninstallerWorkspacePresenter::subtitle() const {
    return text("app_uninstaller.subtitle",
                "Remove an installed app, or search for leftover caches, settings, and user data "
                "after the app is already gone.");
}

bool AppUninstallerWorkspacePresenter::isHeaderInOneRow() const {
    // The outer margin is taken off twice, once for each side. With an area of 800 and a margin of
    // 20, 760 is left; a title of 400, buttons of 300 and spacing of 16 need 716, so one row is
    // enough. An exact fit still counts as one row.
    const double headerWidth = areaWidth_ - 2 * outerMargin();
    return headerWidth >=
           headerTitleNaturalWidth_ + headerButtonsNaturalWidth_ + headerColumnSpacing();
}

// Without a slice the screen counts as being in installed mode, which lets refreshStatusText() ask
// without a test of its own.
bool AppUninstallerWorkspacePresenter::isRemovedMode() const {
    return uninstaller_ != nullptr &&
           uninstaller_->appUninstallTargetMode() == Mode::removedAppLeftovers;
}

std::optional<PermissionActionStep> AppUninstallerWorkspacePresenter::installedStep() const {
    return installedAccessStep(displayedPermissionActionPlan());
}

// The branches match those of performFirstButton(): manual search in removed mode, then a
// permission step, then choosing a folder. A change to one has to be made in the other, or the
// button would do something other than its title says.
QString AppUninstallerWorkspacePresenter::firstButtonTitle() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    if (isRemovedMode())
        return uninstaller_->isRemovedAppManualSearchExpanded()
                   ? text("app_uninstaller.removed_app.manual.hide", "Hide Manual Search")
                   : text("app_uninstaller.removed_app.manual.show", "Manual Search");
    if (const std::optional<PermissionActionStep> step = installedStep())
        return workspaceText(kelvane::permissionStepButtonTitle(
            *step, true, uninstaller_->home(), AppUninstallerText(localization_->lookup())));
    return text("common.choose_folder", "Choose Folder");
}

QString AppUninstallerWorkspacePresenter::secondButtonTitle() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    if (!isRemovedMode())
        return text("app_uninstaller.action.refresh_list", "Refresh List");
    // Takes the slice's permission plan as it is, also while a previous plan is retained.
    // performSecondButton() uses the same plan and the same test, which keeps title and action
    // together.
    if (const std::optional<PermissionActionStep> step = removedScanStep(
            uninstaller_->appUninstallPermissionActionPlan(), Mode::removedAppLeftovers))
        return workspaceText(kelvane::permissionStepButtonTitle(
            *step, true, uninstaller_->home(), AppUninstallerText(localization_->lookup())));
    return text("app_uninstaller.removed_app.action.scan_inventory", "Scan Remaining Files");
}

// Blocked during either inventory refresh and while a plan is being built, in both modes, so that
// the button does not start a scan on top of running work.
bool AppUninstallerWorkspacePresenter::secondButtonEnabled() const {
    return uninstaller_ != nullptr && !uninstaller_->isAppInventoryRefreshing() &&
           !uninstaller_->isRemovedAppInventoryRefreshing() &&
           !uninstaller_->isAppUninstallPlanBuilding();
}

void AppUninstallerWorkspacePresenter::performFirstButton() {
    if (uninstaller_ == nullptr)
        return;
    if (isRemovedMode()) {
        uninstaller_->setIsRemovedAppManualSearchExpanded(
            !uninstaller_->isRemovedAppManualSearchExpanded());
        return;
    }
    // Kept in a local so that the step and its workflow come from one reading. The workflow is
    // read without testing the plan, which relies on installedAccessStep() giving no step when
    // there is no plan.
    const std::optional<PermissionActionPlan> displayed = displayedPermissionActionPlan();
    if (const std::optional<PermissionActionStep> step = installedAccessStep(displayed)) {
        uninstaller_->performPermissionStep(*step, displayed->workflow);
        return;
    }
    uninstaller_->addAppInventorySearchFolder();
}

void AppUninstallerWorkspacePresenter::performSecondButton() {
    // Repeats the enabled test, since the state may have changed after the button was drawn. It is
    // also false without a slice, and the lines below rely on that when they use uninstaller_.
    if (!secondButtonEnabled())
        return;
    if (!isRemovedMode()) {
        uninstaller_->refreshInstalledAppInventory();
        return;
    }
    // One reading of the plan serves both the step and its workflow; two readings could pair a
    // step with the workflow of another plan.
    const std::optional<PermissionActionPlan> plan =
        uninstaller_->appUninstallPermissionActionPlan();
    if (const std::optional<PermissionActionStep> step =
            removedScanStep(plan, Mode::removedAppLeftovers)) {
        uninstaller_->performPermissionStep(
            *step, permissionWorkflowContext(plan, Mode::removedAppLeftovers));
        return;
    }
    uninstaller_->scanRemovedAppLeftovers();
}

QString AppUninstallerWorkspacePresenter::modeTitle() const {
    return text("app_uninstaller.mode.title", "Mode");
}

QString AppUninstallerWorkspacePresenter::installedModeTitle() const {
    return text("app_uninstaller.mode.installed", "Installed App");
}

QString AppUninstallerWorkspacePresenter::removedModeTitle() const {
    return text("app_uninstaller.mode.removed", "Removed App Leftovers");
}

// 1 selects removed-app leftovers and any other number the installed mode. No refresh is needed
// here, because the slice's mode signal leads to syncCachedPlan().
void AppUninstallerWorkspacePresenter::selectMode(int mode) {
    if (uninstaller_ != nullptr)
        uninstaller_->setAppUninstallTargetMode(mode == 1 ? Mode::removedAppLeftovers
                                                          : Mode::installedApp);
}

// ---- Introduction slot

bool AppUninstallerWorkspacePresenter::hasInventoryContent() const {
    if (uninstaller_ == nullptr)
        return false;
    const UninstallerSlice& s = *uninstaller_;
    // The kelvane:: prefix is needed: inside the class, the member of the same name hides the free
    // function. Removed plans are counted after the search filter, so a query that matches nothing
    // reports no plans, while the refresh date and running scan are passed separately.
    return kelvane::hasInventoryContent({
        .mode = s.appUninstallTargetMode(),
        .hasFilteredRemovedPlans = !s.filteredRemovedAppInventoryPlans().empty(),
        .hasRemovedRefreshDate = s.removedAppInventoryLastRefreshedAt().has_value(),
        .isRemovedRefreshing = s.isRemovedAppInventoryRefreshing(),
        .hasInstalledApps = !s.installedApps().empty(),
        .hasSelectedInstalledApp = s.selectedInstalledAppID().has_value(),
        .hasInstalledRefreshDate = s.appInventoryLastRefreshedAt().has_value(),
        .isInstalledRefreshing = s.isAppInventoryRefreshing(),
        .isLoadingSizes = s.isAppInventoryLoadingSizes(),
    });
}

QString AppUninstallerWorkspacePresenter::introSlot() const {
    // The slot depends on the layout, a visible plan, the dismissed flag and the inventory, so
    // dismissing the introduction is one input among four. The none case leaves the switch and
    // shares the final return, which gives every path a value.
    switch (appUninstallIntroSlot(layoutClass(), displayState().visiblePlan.has_value(),
                                  isIntroDismissed_, hasInventoryContent())) {
    case AppUninstallIntroSlot::fullIntroduction:
        return QStringLiteral("full");
    case AppUninstallIntroSlot::refresherCard:
        return QStringLiteral("refresher");
    case AppUninstallIntroSlot::none:
        break;
    }
    return QStringLiteral("none");
}

QStringList AppUninstallerWorkspacePresenter::introTexts() const {
    // Readers have to go by position: 0 is the title, 1 the summary, 2 to 7 three pairs of step
    // title and message, and 8 the note. Without localization the list still has nine entries,
    // each empty, so an index stays valid.
    return {
        text("app_uninstaller.intro.title", "How this works"),
        text("app_uninstaller.intro.summary",
             "Use this once to understand the flow, then keep the screen focused on the selected "
             "app and its files."),
        text("app_uninstaller.intro.step.choose.title", "Choose a mode"),
        text("app_uninstaller.intro.step.choose.message",
             "Pick an installed app, or switch to Remaining Files to review auto-detected "
             "leftovers from apps you already removed."),
        text("app_uninstaller.intro.step.review.title", "Review the files"),
        text("app_uninstaller.intro.step.review.message",
             "See what can be removed now, what needs review, and what the system protects."),
        text("app_uninstaller.intro.step.remove.title", "Remove safely"),
        text("app_uninstaller.intro.step.remove.message",
             "Preview the removal first, then move files to Trash or delete them permanently."),
        text("app_uninstaller.intro.note",
             "Protected system files may need extra access and are never removed automatically."),
    };
}

void AppUninstallerWorkspacePresenter::hideTips() {
    Q_EMIT introDismissedWritten(true);
}

void AppUninstallerWorkspacePresenter::showGuide() {
    // Undoes hideTips() through the same signal. Whether the full introduction then appears is
    // still up to introSlot().
    Q_EMIT introDismissedWritten(false);
}

// ---- Permission next step

bool AppUninstallerWorkspacePresenter::showsPermissionPanel() const {
    return uninstaller_ != nullptr &&
           kelvane::showsPermissionPanel(displayedPermissionActionPlan(),
                                         uninstaller_->appUninstallAccessState());
}

QString AppUninstallerWorkspacePresenter::permissionPanelTitle() const {
    if (localization_ == nullptr)
        return {};
    return workspaceText(
        kelvane::permissionPanelTitle(AppUninstallerText(localization_->lookup())));
}

QString AppUninstallerWorkspacePresenter::permissionPanelMessage() const {
    // A plan here implies a slice, since displayedPermissionActionPlan() gives none without one;
    // that is why uninstaller_ is used below without a test.
    const std::optional<PermissionActionPlan> plan = displayedPermissionActionPlan();
    if (!plan || localization_ == nullptr)
        return {};
    return workspaceText(kelvane::permissionPanelMessage(
        *plan, uninstaller_->appUninstallTargetMode(), uninstaller_->home(),
        AppUninstallerText(localization_->lookup())));
}

// ---- Status

QString AppUninstallerWorkspacePresenter::lastRefreshText() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    const InterfaceLocale locale = localization_->lookup().interfaceLocale();
    // Chooses between a dated line, whose "%@" takes the date, and a fixed text for a list that
    // has no date yet.
    const auto line = [&](const std::optional<Date>& at, std::string_view valueKey,
                          std::string_view valueEnglish, std::string_view emptyKey,
                          std::string_view emptyEnglish) {
        if (!at)
            return text(emptyKey, emptyEnglish);
        return workspaceText(
            formatString(localization_->lookup().localizedString(valueKey, valueEnglish), locale,
                         abbreviatedDateShortTimeText(*at, locale)));
    };
    // Before any scan the list holds only the apps removed here, which is no scan's result.
    if (isRemovedMode() && !uninstaller_->removedAppInventoryLastRefreshedAt() &&
        !uninstaller_->removedAppInventoryPlans().empty())
        return text("app_uninstaller.removed_app.last_refresh.removed_here_only",
                    "Only apps removed here are listed. Use Scan Remaining Files to look for "
                    "others.");
    // Has to come after the removed-here case above. With no scan date and one listed plan that
    // case answers; with no date and no plans this branch says nothing has been scanned; with a
    // date it shows when.
    if (isRemovedMode())
        return line(uninstaller_->removedAppInventoryLastRefreshedAt(),
                    "app_uninstaller.removed_app.last_refresh.value", "Remaining files updated %@",
                    "app_uninstaller.removed_app.last_refresh.empty",
                    "Remaining files have not been scanned yet.");
    return line(uninstaller_->appInventoryLastRefreshedAt(), "app_uninstaller.last_refresh.value",
                "App list updated %@", "app_uninstaller.last_refresh.empty",
                "The app list has not been refreshed yet.");
}

bool AppUninstallerWorkspacePresenter::showsRefreshProgress() const {
    return uninstaller_ != nullptr && (uninstaller_->isAppInventoryRefreshing() ||
                                       uninstaller_->isRemovedAppInventoryRefreshing());
}

QString AppUninstallerWorkspacePresenter::refreshStatusText() const {
    if (isRemovedMode())
        return text("app_uninstaller.inventory_scanning_removed",
                    "Scanning for leftover files from removed apps...");
    return text("app_uninstaller.inventory_scanning", "Refreshing your app list...");
}

double AppUninstallerWorkspacePresenter::refreshProgress() const {
    // -1 means that no fraction is known. An installed-list refresh gives it, and so does a
    // removed-app scan that has no progress value yet.
    if (uninstaller_ == nullptr || !uninstaller_->isRemovedAppInventoryRefreshing())
        return -1;
    return uninstaller_->removedAppInventoryScanProgress().value_or(-1);
}

QString AppUninstallerWorkspacePresenter::statusMessage() const {
    return uninstaller_ != nullptr ? uninstaller_->appUninstallStatusMessage() : QString();
}

// ---- Plan column

AppUninstallPlanColumnContent AppUninstallerWorkspacePresenter::planColumnContent() const {
    if (uninstaller_ == nullptr)
        return AppUninstallPlanColumnContent::empty;
    // Passes on three facts that may hold together, such as a finished removal with a plan still
    // visible; appUninstallPlanColumnContent() picks the one to show.
    return appUninstallPlanColumnContent(uninstaller_->appUninstallCompletionState().has_value(),
                                         displayState().visiblePlan.has_value(),
                                         uninstaller_->isAppUninstallPlanBuilding());
}

QString AppUninstallerWorkspacePresenter::planColumnContentName() const {
    switch (planColumnContent()) {
    case AppUninstallPlanColumnContent::completion:
        return QStringLiteral("completion");
    case AppUninstallPlanColumnContent::plan:
        return QStringLiteral("plan");
    case AppUninstallPlanColumnContent::building:
        return QStringLiteral("building");
    case AppUninstallPlanColumnContent::empty:
        break;
    }
    return QStringLiteral("empty");
}

bool AppUninstallerWorkspacePresenter::retainsPreviousPlan() const {
    return displayState().retainsPreviousPlanDuringSelectionRebuild;
}

QString AppUninstallerWorkspacePresenter::visiblePlanTitle() const {
    // Taken by value, because displayState() returns a temporary that is gone after this
    // statement.
    const std::optional<AppUninstallPlan> plan = displayState().visiblePlan;
    return plan ? workspaceText(plan->app.displayName) : QString();
}

QString AppUninstallerWorkspacePresenter::visiblePlanSummary() const {
    const std::optional<AppUninstallPlan> plan = displayState().visiblePlan;
    if (!plan || localization_ == nullptr)
        return {};
    const AppUninstallerText words(localization_->lookup());
    // Three candidates taking 12 KB read "3 files detected • 12 KB". Only the first half is a
    // translated pattern; the bullet is added here.
    return workspaceText(
        words.plural("app_uninstaller.removed_app.card.files_count",
                     "{count, plural, =1 {# file detected} other {# files detected}}",
                     static_cast<std::int64_t>(plan->candidates.size())) +
        " • " + words.bytes(plan->totalEstimatedBytes()));
}

// ---- Review-plan tip

bool AppUninstallerWorkspacePresenter::suppressesCoachMark() const {
    // With no slice there is no plan to point at, so the tip counts as suppressed and
    // hasCoachMark() is false.
    if (uninstaller_ == nullptr)
        return true;
    const UninstallerSlice& s = *uninstaller_;
    return isReviewPlanTipSuppressed({
        .hasPendingApplyAction = hasPendingApplyAction_,
        .isPlanBuilding = s.isAppUninstallPlanBuilding(),
        .isAccessRefreshing = s.isAppUninstallAccessRefreshing(),
        .isDryRunRunning = s.isAppUninstallDryRunRunning(),
        .isApplyRunning = s.isAppUninstallApplyRunning(),
        .hasDisplayedPermissionPlan = displayedPermissionActionPlan().has_value(),
        .isAccessReady = s.appUninstallAccessState() == AppUninstallAccessState::ready,
        .hasDeniedApplicationBundle = s.deniedApplicationBundlePath().has_value(),
        .hasPartialSuccess = s.appUninstallPartialSuccessState().has_value(),
        .showsCompletion = s.appUninstallCompletionState().has_value(),
    });
}

bool AppUninstallerWorkspacePresenter::hasCoachMark() const {
    // The cheap tests come first and also guard the onboarding_ call at the end. Localization is
    // required because the tip would otherwise appear without words.
    return onboarding_ != nullptr && localization_ != nullptr && !suppressesCoachMark() &&
           onboarding_->guidedOnboardingSnapshot().offersScreenTip(
               GuidedOnboardingScreenID::appUninstaller,
               GuidedOnboardingCoachMarkID::appUninstallerReviewPlan);
}

QString AppUninstallerWorkspacePresenter::coachMarkTitle() const {
    return text("app_uninstaller.onboarding.review_plan.title", "Review the uninstall plan");
}

QString AppUninstallerWorkspacePresenter::coachMarkBody() const {
    return text("app_uninstaller.onboarding.review_plan.body",
                "Preview Removal checks the selected plan before any final apply. Leftovers can "
                "be limited by the system's permissions; if access still blocks removal, use the "
                "manual fallback shown here.");
}

QString AppUninstallerWorkspacePresenter::coachMarkProgressText() {
    // The screen has a single tip, hence step 1 of 1. If no progress text is given for that, the
    // label is empty.
    return workspaceText(kelvane::coachMarkProgressText(1, 1).value_or(std::string()));
}

std::optional<OnboardingCoachMarkActionSet>
AppUninstallerWorkspacePresenter::coachMarkActions() const {
    if (localization_ == nullptr)
        return std::nullopt;
    return makeCoachMarkActionSet(false, localization_->lookup());
}

QString AppUninstallerWorkspacePresenter::coachMarkSkipTitle() const {
    // Each title getter builds the action set anew. Skip and done may be absent from the set and
    // then give an empty title; close is a plain member, so the set's presence is enough for it.
    const auto actions = coachMarkActions();
    return actions && actions->skip ? workspaceText(actions->skip->title) : QString();
}

QString AppUninstallerWorkspacePresenter::coachMarkDoneTitle() const {
    const auto actions = coachMarkActions();
    return actions && actions->done ? workspaceText(actions->done->title) : QString();
}

QString AppUninstallerWorkspacePresenter::coachMarkCloseTitle() const {
    const auto actions = coachMarkActions();
    return actions ? workspaceText(actions->close.title) : QString();
}

void AppUninstallerWorkspacePresenter::dismissCoachMark() {
    if (onboarding_ == nullptr)
        return;
    // The screen is marked as seen before the active tip is cleared. Nothing is refreshed here: a
    // changed snapshot comes back through the signal connected in followSlice().
    onboarding_->markScreenSeen(GuidedOnboardingScreenID::appUninstaller);
    onboarding_->setActiveCoachMark(std::nullopt);
}

// ---- Administrator-delete confirmation

QString AppUninstallerWorkspacePresenter::administratorDeleteTitle() const {
    return text("app_uninstaller.action.delete_as_admin.confirm_title",
                "Delete with Administrator Privileges");
}

QString AppUninstallerWorkspacePresenter::administratorDeleteMessage() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    // Only what the removal deletes is listed; a denied container path is never touched.
    std::string paths;
    // The line break goes in front of each path but the first, so the list neither begins nor ends
    // with an empty line.
    for (const std::string& path : uninstaller_->elevatedRemovalCandidates())
        paths.append(paths.empty() ? "" : "\n").append(path);
    std::string message = formatString(
        localization_->lookup().localizedString(
            "app_uninstaller.action.delete_as_admin.confirm_message",
            "This action requires your administrator password.\n\nThe following files will be "
            "deleted PERMANENTLY (NOT moved to Trash, no undo possible):\n\n%@"),
        localization_->lookup().interfaceLocale(), paths);
    // The running copies are appended after formatting, so a "%@" in an app's name or path is not
    // taken for a placeholder. The helper uses the slice and localization without testing them and
    // relies on the checks above.
    return workspaceText(message + administratorDeleteRunningCopiesText());
}

std::string AppUninstallerWorkspacePresenter::administratorDeleteRunningCopiesText() const {
    const std::vector<RunningApplication>& copies =
        uninstaller_->appUninstallRunningCopyList()->copies();
    // With nothing running the whole section is left out, including its blank line.
    if (copies.empty())
        return {};
    // This local hides the member text() for the rest of the function; runningCopyLine() needs the
    // object, not a single text.
    const AppUninstallerText text(localization_->lookup());
    // The pattern has no "#", so the count picks the wording without being printed. Two copies
    // give the "These apps are running" sentence and then two lines, one for each copy.
    std::string lines = "\n\n" + text.plural("app_uninstaller.action.delete_as_admin.running",
                                             "{count, plural, =1 {This app is running. It will "
                                             "be quit first; unsaved work in it may be lost:} "
                                             "other {These apps are running. Each will be quit "
                                             "first; unsaved work in them may be lost:}}",
                                             static_cast<std::int64_t>(copies.size()));
    for (const RunningApplication& copy : copies)
        lines += "\n" + runningCopyLine(runningCopyName(copy), copy.pid, copy.bundlePath, text);
    return lines;
}

QString AppUninstallerWorkspacePresenter::administratorDeleteConfirm() const {
    return text("app_uninstaller.action.delete_as_admin.confirm_button", "Delete");
}

QString AppUninstallerWorkspacePresenter::cancelTitle() const {
    return text("common.cancel", "Cancel");
}

void AppUninstallerWorkspacePresenter::confirmAdministratorDelete() {
    // Hands over the copies listed at the moment of confirming, from the same list the message
    // names. The message follows that list through refresh(), which keeps what the user read and
    // what is passed here in step.
    if (uninstaller_ != nullptr)
        uninstaller_->deleteAppUninstallWithAdministratorPrivileges(
            uninstaller_->appUninstallRunningCopyList()->copies());
}

void AppUninstallerWorkspacePresenter::administratorDeleteShownDidSet(bool shown) {
    // Both opening and closing are reported, under the scope of the administrator removal. The
    // refresh afterwards makes the message be read again with the running copies known by then.
    if (uninstaller_ != nullptr)
        uninstaller_->showAppUninstallRunningCopies(
            AppUninstallRunningCopiesScope::administratorRemoval, shown);
    refresh();
}

} // namespace kelvane
