/*
 * Turns the state of an uninstall slice and the plan shown by the workspace into the titles, flags
 * and menu rows of an action area, and turns clicks back into slice calls. A change signal from
 * either input runs refresh(), which gathers the facts, derives the primary action, the secondary
 * action and the menu rows from them, then emits outputsChanged. The title and running getters
 * work from that stored result, while spinner, hint and status are read straight from the slice.
 * The perform methods check that their action is enabled and then call the slice, whose own
 * signals bring the next refresh.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanActionsPresenter.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallCandidateSections.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanHero.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanOverviewPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

namespace {

using Primary = AppUninstallPrimaryActionKind;
using Secondary = AppUninstallSecondaryActionKind;
using MenuKind = AppUninstallMoreMenuItemKind;

} // namespace

// Connects nothing itself; the outputs hold no plan until followInputs() or refresh() has run with
// all inputs set.
AppUninstallPlanActionsPresenter::AppUninstallPlanActionsPresenter(QObject* parent)
    : QObject(parent), moreItems_(this) {}

// Rebuilds every connection for the current inputs. Dropping the old ones first keeps a replaced
// slice or workspace from still triggering refresh(), and keeps a repeated call from connecting
// the same signal twice.
void AppUninstallPlanActionsPresenter::followInputs() {
    connections_.disconnectAll();
    const auto onChange = &AppUninstallPlanActionsPresenter::refresh;
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // The braced list compiles only while all these signals share one member-pointer type, so
        // a signal with different parameters needs its own connect call. A slice value newly read
        // in actionFacts() needs its change signal here, or the buttons can go stale.
        for (auto changed : {&S::appUninstallAccessStateChanged,
                             &S::isAppUninstallAccessRefreshingChanged,
                             &S::isAppUninstallDryRunRunningChanged,
                             &S::isAppUninstallApplyRunningChanged,
                             &S::isAppUninstallPlanBuildingChanged,
                             &S::isAppInventoryRefreshingChanged,
                             &S::isRemovedAppInventoryRefreshingChanged,
                             &S::appUninstallIncludeCautionPathsChanged,
                             &S::appUninstallCautionAcknowledgedChanged,
                             &S::appUninstallDryRunResultChanged,
                             &S::appUninstallLastDryRunCandidatePathsChanged,
                             &S::appUninstallTargetModeChanged,
                             &S::selectedInstalledAppIDChanged,
                             &S::currentAppUninstallPlanChanged,
                             &S::currentPlanAppRunningChanged,
                             &S::appUninstallExcludedPathsChanged,
                             &S::appUninstallLastAttemptedApplyPathsChanged,
                             &S::appUninstallRetryActionChanged,
                             &S::appUninstallLastPermissionDeniedPathsChanged,
                             &S::appUninstallAccessDiagnosticsChanged,
                             &S::appUninstallStatusMessageChanged,
                             &S::appInventoryEstimatedFootprintBytesByIDChanged,
                             &S::appUninstallPartialSuccessStateChanged})
            connections_.add(connect(uninstaller_, changed, this, onChange));
    }
    if (workspace_ != nullptr)
        connections_.add(
            connect(workspace_, &AppUninstallerWorkspacePresenter::outputsChanged, this, onChange));
    // Runs even when an input is null, so that clearing an input also clears the plan and the
    // menu.
    refresh();
}

bool AppUninstallPlanActionsPresenter::isReady() const {
    return uninstaller_ != nullptr && localization_ != nullptr && workspace_ != nullptr;
}

// plan_ decides whether the stored facts and actions count. Without a plan, facts_, primary_ and
// secondary_ keep their last values, so readers must check for a plan before using them.
void AppUninstallPlanActionsPresenter::refresh() {
    plan_.reset();
    if (isReady())
        plan_ = workspace_->displayState().visiblePlan;
    if (plan_) {
        const AppUninstallerText text(localization_->lookup());
        // The order matters: the primary action is derived from the facts, and the secondary from
        // both, so all three describe the same moment.
        facts_ = actionFacts(*uninstaller_, *plan_, text);
        primary_ = appUninstallPrimaryAction(facts_);
        secondary_ = appUninstallSecondaryAction(primary_, facts_);
        moreItems_.setRows(moreMenuItems(facts_, text));
    } else {
        moreItems_.setRows({});
    }
    // Emitted without comparing old and new values, and also when there is no plan, so that
    // listeners drop what they showed before.
    Q_EMIT outputsChanged();
}

// Takes one snapshot from its arguments alone, so the action rules can work on plain values
// without calling the slice.
AppUninstallActionFacts AppUninstallPlanActionsPresenter::actionFacts(
    const UninstallerSlice& slice, const AppUninstallPlan& plan, const AppUninstallerText& text) {
    AppUninstallActionFacts facts;
    facts.blockingStep = blockingPermissionStep(slice.appUninstallPermissionActionPlan());
    facts.accessState = slice.appUninstallAccessState();
    facts.mode = slice.appUninstallTargetMode();
    facts.canRetryMoveToTrash = slice.canRetryAppUninstallMoveToTrash();
    facts.isAccessRefreshing = slice.isAppUninstallAccessRefreshing();
    facts.isDryRunRunning = slice.isAppUninstallDryRunRunning();
    facts.isApplyRunning = slice.isAppUninstallApplyRunning();
    facts.isPlanBuilding = slice.isAppUninstallPlanBuilding();
    facts.isAppInventoryRefreshing = slice.isAppInventoryRefreshing();
    facts.isRemovedAppInventoryRefreshing = slice.isRemovedAppInventoryRefreshing();
    facts.includeCautionPaths = slice.appUninstallIncludeCautionPaths();
    facts.cautionAcknowledged = slice.appUninstallCautionAcknowledged();
    facts.hasSelectedInstalledApp = slice.selectedInstalledAppID().has_value();
    facts.hasPreviewResult = slice.appUninstallDryRunResult().has_value();
    // Compares paths, not counts. If the preview covered A and B and the selection is now A and C,
    // this is false although both hold two paths. Whether a preview result exists is a separate
    // fact, hasPreviewResult.
    facts.previewMatchesSelection =
        slice.appUninstallLastDryRunCandidatePaths() == slice.appUninstallPlanPathSet();
    facts.selectedCandidateCount = static_cast<int>(slice.selectedAppUninstallCandidates().size());
    // Without a preflight the count stays unset, which keeps "not known" apart from a count of 0.
    if (const std::optional<AppUninstallPreflight> preflight = slice.appUninstallPreflight())
        facts.preflightSelectedCount = preflight->selectedCount;
    facts.hasSelectedCautionCandidates = slice.hasSelectedCautionCandidates();
    facts.isPlanAppRunning = slice.isCurrentPlanAppRunning();
    facts.canPermanentlyDelete = slice.canPermanentlyDeleteAppUninstall();

    // These three describe the whole shown plan, whatever part of it is selected.
    facts.hasRemovableCandidates = !removableCandidates(plan).empty();
    facts.hasReviewCandidates = !reviewCandidates(plan).empty();
    facts.hasUnavailableCandidates = !unavailableCandidates(plan).empty();
    facts.reviewBytes = reviewBytes(plan);
    // Computed once and used for the byte figure, the dominance flag and the message below, so the
    // sentence and the button work from the same number.
    const AppUninstallOverviewSnapshot overview =
        AppUninstallPlanOverviewPresenter::snapshotOf(slice, plan);
    facts.selectedBytes = overview.safeStepBytes();
    facts.cautionCandidateCount = plan.cautionCandidateCount();
    facts.isReviewFirstDominant = isReviewFirstDominant(overview);
    facts.reviewMoreMessage = reviewMoreMessage(plan, overview.safeStepBytes(), text);
    facts.home = slice.home();
    return facts;
}

// Needs only localization, not a plan, so fixed titles are available before any plan is shown.
QString AppUninstallPlanActionsPresenter::text(std::string_view key,
                                               std::string_view english) const {
    return localization_ == nullptr
               ? QString()
               : QString::fromStdString(localization_->lookup().localizedString(key, english));
}

// Guards the texts that depend on the facts: without a plan or localization it returns an empty
// string and never calls compute, so the lambdas passed in may read facts_ and primary_ freely.
template <typename Compute>
QString AppUninstallPlanActionsPresenter::withText(Compute compute) const {
    if (!plan_ || localization_ == nullptr)
        return {};
    return QString::fromStdString(compute(AppUninstallerText(localization_->lookup())));
}

QString AppUninstallPlanActionsPresenter::sectionTitle() const {
    return text("app_uninstaller.section.actions.compact_title", "Next Step");
}

QString AppUninstallPlanActionsPresenter::footerMessage() const {
    return withText(
        [this](const AppUninstallerText& text) { return actionFooterMessage(facts_, text); });
}

QString AppUninstallPlanActionsPresenter::previewBadgeTitle() const {
    return withText([this](const AppUninstallerText& text) {
        return previewStatusBadgeTitle(isPreviewReady(), text);
    });
}

// The running text wins over the normal title while it is present. Both are computed on each call,
// because value_or evaluates its argument first.
QString AppUninstallPlanActionsPresenter::primaryTitle() const {
    return withText([this](const AppUninstallerText& text) {
        return primaryActionRunningTitle(primary_, facts_, text)
            .value_or(primaryActionTitle(primary_, facts_, text));
    });
}

// Running is inferred from the running title being non-empty, so the flag and the text cannot
// disagree. With no plan, withText() gives an empty string and the answer is false.
bool AppUninstallPlanActionsPresenter::isPrimaryRunning() const {
    return !withText([this](const AppUninstallerText& text) {
                return primaryActionRunningTitle(primary_, facts_, text).value_or("");
            }).isEmpty();
}

QString AppUninstallPlanActionsPresenter::secondaryTitle() const {
    if (!secondary_)
        return {};
    return withText([this](const AppUninstallerText& text) {
        return secondaryActionRunningTitle(*secondary_, facts_, text)
            .value_or(secondaryActionTitle(*secondary_, facts_, text));
    });
}

// The presence check must come first, because the second operand dereferences secondary_.
bool AppUninstallPlanActionsPresenter::isSecondaryEnabled() const {
    return hasSecondary() && isSecondaryActionEnabled(*secondary_, facts_);
}

bool AppUninstallPlanActionsPresenter::isSecondaryRunning() const {
    if (!secondary_)
        return false;
    return !withText([this](const AppUninstallerText& text) {
                return secondaryActionRunningTitle(*secondary_, facts_, text).value_or("");
            }).isEmpty();
}

// Offered only when the primary action is a permission step whose mechanism is manualFallback; any
// other mechanism hides the button.
bool AppUninstallPlanActionsPresenter::showsAppManagementButton() const {
    return hasPlan() && primary_.kind == Primary::permissionStep && primary_.step &&
           primary_.step->mechanism == PermissionGrantMechanism::manualFallback;
}

QString AppUninstallPlanActionsPresenter::appManagementTitle() const {
    return text("common.open_app_management", "How to Grant Access");
}

QString AppUninstallPlanActionsPresenter::moreTitle() const {
    return text("common.more", "More");
}

// Covers the preview and apply runs only. Plan building and access or inventory refreshes do not
// turn it on, and it does not depend on a plan being shown.
bool AppUninstallPlanActionsPresenter::showsSpinner() const {
    return uninstaller_ != nullptr && (uninstaller_->isAppUninstallDryRunRunning() ||
                                       uninstaller_->isAppUninstallApplyRunning());
}

QString AppUninstallPlanActionsPresenter::hint() const {
    if (uninstaller_ == nullptr)
        return {};
    return QString::fromStdString(uninstaller_->appUninstallActionHint().value_or(""));
}

QString AppUninstallPlanActionsPresenter::statusMessage() const {
    return uninstaller_ == nullptr ? QString() : uninstaller_->appUninstallStatusMessage();
}

// Expects a non-null slice; callers check that their action is enabled first. The workflow context
// comes from the slice's present plan and mode, not from facts_.
void AppUninstallPlanActionsPresenter::performStep(const PermissionActionStep& step) {
    uninstaller_->performPermissionStep(
        step, permissionWorkflowContext(uninstaller_->appUninstallPermissionActionPlan(),
                                        uninstaller_->appUninstallTargetMode()));
}

// Removes nothing itself; it only asks the slice to open the confirmation. Permission to apply is
// checked on the slice at the moment of the click, apart from the enabled state computed by the
// last refresh.
void AppUninstallPlanActionsPresenter::requestConfirmation(CleanupActionKind action) {
    // A refusal leaves the sheet closed and its reason in the status line.
    if (uninstaller_->canApplyAppUninstall(action))
        uninstaller_->requestAppUninstallConfirmation(action == CleanupActionKind::deletePermanently
                                                          ? QStringLiteral("deletePermanently")
                                                          : QStringLiteral("moveToTrash"));
}

// The target mode picks the scan: leftovers of removed apps in that mode, the installed app
// inventory in any other.
void AppUninstallPlanActionsPresenter::rescanFullList() {
    if (uninstaller_->appUninstallTargetMode() == AppUninstallTargetMode::removedAppLeftovers)
        uninstaller_->scanRemovedAppLeftovers();
    else
        uninstaller_->refreshInstalledAppInventory();
}

void AppUninstallPlanActionsPresenter::performPrimary() {
    if (!isPrimaryEnabled())
        return;
    switch (primary_.kind) {
    case Primary::permissionStep:
        performStep(*primary_.step);
        return;
    case Primary::recheckAccess:
        uninstaller_->refreshAppUninstaller();
        return;
    // A retry takes the same path as a first removal, so the user has to confirm again.
    case Primary::retryRemoval:
    case Primary::moveToTrash:
        requestConfirmation(CleanupActionKind::moveToTrash);
        return;
    // Both kinds only switch the caution paths on. The slice's change signal then leads to a
    // refresh, which can offer a different primary action.
    case Primary::reviewForFullRemoval:
    case Primary::showAdditionalFiles:
        uninstaller_->setAppUninstallIncludeCautionPaths(true);
        return;
    case Primary::previewRemoval:
        uninstaller_->startAppUninstallDryRun();
        return;
    }
}

void AppUninstallPlanActionsPresenter::performSecondary() {
    if (!isSecondaryEnabled())
        return;
    switch (secondary_->kind) {
    // The stored step is the primary one, and its secondary variant is looked up here. If there is
    // none, the click does nothing.
    case Secondary::permissionSecondary:
        if (const std::optional<PermissionActionStep> step =
                secondaryPermissionStep(*secondary_->step))
            performStep(*step);
        return;
    case Secondary::moveToTrash:
        requestConfirmation(CleanupActionKind::moveToTrash);
        return;
    case Secondary::previewRemoval:
        uninstaller_->startAppUninstallDryRun();
        return;
    // Rebuilds only the plan, whereas refreshInventory below rescans the list of apps.
    case Secondary::refreshApp:
        uninstaller_->rescanAppUninstallPlan();
        return;
    case Secondary::refreshInventory:
        rescanFullList();
        return;
    case Secondary::openAppManagement:
        performAppManagement();
        return;
    case Secondary::showAdditionalFiles:
        uninstaller_->setAppUninstallIncludeCautionPaths(true);
        return;
    }
}

// Has its own null check because it does not pass through an enabled check when called directly.
void AppUninstallPlanActionsPresenter::performAppManagement() {
    if (uninstaller_ != nullptr)
        uninstaller_->openAppManagementFromAppUninstaller();
}

// A row without an item, a disabled item or a missing slice is ignored.
void AppUninstallPlanActionsPresenter::performMoreItem(int row) {
    const AppUninstallMoreMenuItem* item = moreItems_.at(row);
    if (item == nullptr || !item->isEnabled || uninstaller_ == nullptr)
        return;
    // No case touches item after its slice call, since a resulting signal can run refresh(), which
    // replaces the menu rows.
    switch (item->kind) {
    case MenuKind::rescanFullList:
        rescanFullList();
        return;
    case MenuKind::toggleAdditionalFiles:
        // Flips the slice's present value, so the same item switches the additional files on and
        // off, unlike the button actions, which only switch them on.
        uninstaller_->setAppUninstallIncludeCautionPaths(
            !uninstaller_->appUninstallIncludeCautionPaths());
        return;
    // Permanent deletion goes through the same check and confirmation request as Move to Trash,
    // with a different action kind.
    case MenuKind::deletePermanently:
        requestConfirmation(CleanupActionKind::deletePermanently);
        return;
    }
}

} // namespace kelvane
