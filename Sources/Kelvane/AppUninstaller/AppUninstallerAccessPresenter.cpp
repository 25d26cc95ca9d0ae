/*
 * Keeps the access area's outputs in step with the uninstaller slice and carries out its buttons.
 * A change on the slice runs refresh, which copies the slice's state into one facts snapshot,
 * rebuilds the rows of both action lists from it and then emits a single signal that makes QML
 * reread the getters. Most getters compute their text on demand from that snapshot and the
 * localizer. A click goes the other way: the row's action is looked up in its list, and its kind
 * picks the slice call to make. The free functions for collecting facts and performing an action
 * take a slice directly, so they work without a presenter.
 */
#include "Kelvane/AppUninstaller/AppUninstallerAccessPresenter.h"

#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

using Kind = AppUninstallAccessActionKind;

// Converts line by line and keeps the order, which matters because the recovery lines carry their
// own numbers.
QStringList textList(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

} // namespace

// The two list models are members that also have this object as QObject parent. That works because
// members are destroyed before the QObject base, so they have left the child list by the time the
// base deletes its children.
AppUninstallerAccessPresenter::AppUninstallerAccessPresenter(QObject* parent)
    : QObject(parent), bannerActions_(this), troubleshootingActions_(this) {}

// Moves the subscriptions to the slice now held in uninstaller_. A null slice ends with no
// connections, yet refresh still runs so that QML hears of the change.
void AppUninstallerAccessPresenter::followSlice() {
    // Must come before the new connections: otherwise the previous slice would keep triggering
    // refresh, and setting the same slice twice would double each connection.
    connections_.disconnectAll();
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // The braced list compiles because these signals share one member pointer type; a signal
        // with other parameters needs its own connect. A fact collected in appUninstallAccessFacts
        // reaches the outputs when one of these signals fires, so a new fact that changes on its
        // own needs its signal added here. Each signal triggers its own refresh: a slice operation
        // that emits three of them rebuilds the rows three times.
        for (auto changed :
             {&S::appUninstallAccessStateChanged, &S::appUninstallPartialSuccessStateChanged,
              &S::appUninstallAccessLastCheckedAtChanged, &S::isAppUninstallAccessRefreshingChanged,
              &S::appUninstallLastPermissionDeniedPathsChanged,
              &S::appUninstallAccessDiagnosticsChanged, &S::appUninstallTargetModeChanged,
              &S::currentAppUninstallPlanChanged, &S::appUninstallRetryActionChanged,
              &S::appUninstallLastAttemptedApplyPathsChanged, &S::appUninstallErrorMessagesChanged})
            connections_.add(
                connect(uninstaller_, changed, this, &AppUninstallerAccessPresenter::refresh));
    }
    // Picks up the state the slice already has, since the connections report later changes alone.
    refresh();
}

// Rebuilds the cached facts, then the rows and the hint that derive from them, and announces the
// result last. Both the slice and the localizer are needed, so whichever is set first leads to a
// pass that builds nothing, and the second one fills the outputs.
void AppUninstallerAccessPresenter::refresh() {
    if (uninstaller_ != nullptr && localization_ != nullptr) {
        const AppUninstallerText text(localization_->lookup());
        // The slice reads the running process's folders for some facts: once per change.
        facts_ = appUninstallAccessFacts(*uninstaller_);
        // The two lists exclude each other: while access is ready the banner list is emptied and
        // the troubleshooting list filled, and in the other states it is the reverse.
        bannerActions_.setRows(isReady() ? std::vector<AppUninstallAccessAction>{}
                                         : accessBannerActions(facts_, text));
        troubleshootingActions_.setRows(isReady() ? accessTroubleshootingActions(facts_, text)
                                                  : std::vector<AppUninstallAccessAction>{});
        broaderAccessHint_ = kelvane::broaderAccessHint(facts_, text);
    }
    // Comes after the updates above because bindings reread the getters during the emission. It is
    // sent even when a dependency is missing, so that getters which test the pointers can turn
    // empty or false.
    Q_EMIT outputsChanged();
}

// Takes one consistent copy of the slice's state, so the text functions can work from plain values
// and the titles, messages and buttons of one pass agree with each other.
AppUninstallAccessFacts appUninstallAccessFacts(const UninstallerSlice& slice) {
    AppUninstallAccessFacts facts;
    facts.state = slice.appUninstallAccessState();
    facts.partialSuccess = slice.appUninstallPartialSuccessState();
    facts.mode = slice.appUninstallTargetMode();
    facts.isRefreshing = slice.isAppUninstallAccessRefreshing();
    facts.hasPermissionDeniedPaths = !slice.appUninstallLastPermissionDeniedPaths().empty();
    facts.isDirectBuild = slice.distributionChannel() == AppleDistributionChannel::direct;
    facts.home = slice.home();
    facts.deniedApplicationBundlePath = slice.deniedApplicationBundlePath();
    // The folder label is derived from the denied path, so it is never set without one. Code that
    // quotes both still has to test both.
    if (facts.deniedApplicationBundlePath)
        facts.deniedApplicationsFolderLabel = UninstallerSlice::applicationsFolderLabel(
            *facts.deniedApplicationBundlePath, facts.home);
    facts.currentAppBundlePath = slice.currentAppBundlePath();
    facts.isCurrentAppInApplicationsFolder = slice.isCurrentAppInApplicationsFolder();
    facts.isAppOutsideApplicationsFolder = slice.isAppOutsideApplicationsFolder();
    facts.hostApplicationName = slice.hostApplicationName();
    facts.permissionTargetAppName = slice.permissionTargetAppName();
    facts.appManagementRuntimeHint = slice.appManagementRuntimeHint();
    facts.appManagementRecoverySteps = slice.appManagementRecoverySteps();
    facts.canRetryMoveToTrash = slice.canRetryAppUninstallMoveToTrash();
    facts.isPlanSizeBlocked = slice.isAppUninstallPlanSizeBlocked();
    facts.blockedAccessRootCount = slice.appUninstallBlockedAccessRootCount();
    facts.blockedCandidateCount = slice.appUninstallBlockedCandidateCount();
    // The plan is reduced here to the one step that blocks; the button texts and the recovery
    // lines are both built from it.
    facts.blockingStep = blockingPermissionStep(slice.appUninstallPermissionActionPlan());
    // Just the presence of messages is kept, which is enough to decide whether a diagnostics
    // button is offered.
    facts.hasErrorMessages = !slice.appUninstallErrorMessages().empty();
    facts.deniedAppBundlePathForFinder = slice.deniedAppBundlePathForFinder();
    facts.showsBroaderAccessHint = slice.shouldShowBroaderAccessHint();
    return facts;
}

// Runs a text function on the cached facts and a text helper made for this call, and gives an
// empty string while the slice or the localizer is missing. The callable must return something
// QString::fromStdString accepts. A function passed by name must not be overloaded, as the
// template could not deduce its type.
template <typename Compute>
QString AppUninstallerAccessPresenter::withText(Compute compute) const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    return QString::fromStdString(compute(facts_, AppUninstallerText(localization_->lookup())));
}

// Reads the slice rather than facts_, so it needs no earlier refresh. Without a slice it is false,
// which is why showsBanner tests the pointer separately.
bool AppUninstallerAccessPresenter::isReady() const {
    return uninstaller_ != nullptr &&
           uninstaller_->appUninstallAccessState() == AppUninstallAccessState::ready;
}

bool AppUninstallerAccessPresenter::showsBanner() const {
    return uninstaller_ != nullptr && !isReady();
}

bool AppUninstallerAccessPresenter::isWarning() const {
    return uninstaller_ != nullptr &&
           isAccessBannerWarning(uninstaller_->appUninstallAccessState());
}

QString AppUninstallerAccessPresenter::bannerTitle() const {
    return withText(accessBannerTitle);
}

QString AppUninstallerAccessPresenter::bannerMessage() const {
    return withText(accessBannerMessage);
}

bool AppUninstallerAccessPresenter::showsRuntimeHint() const {
    return uninstaller_ != nullptr && showsAppManagementRuntimeHint(facts_);
}

// Needs no pointer test because it reads the cached facts alone; showsRuntimeHint decides whether
// the text is shown.
QString AppUninstallerAccessPresenter::runtimeHint() const {
    return QString::fromStdString(facts_.appManagementRuntimeHint);
}

QStringList AppUninstallerAccessPresenter::recoverySteps() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    return textList(accessRecoverySteps(facts_, AppUninstallerText(localization_->lookup())));
}

QString AppUninstallerAccessPresenter::blockedSummary() const {
    // The summary is optional, and withText needs a plain string, so an absent one becomes the
    // empty string that QML treats as nothing to show.
    return withText([](const AppUninstallAccessFacts& facts, const AppUninstallerText& text) {
        return accessBlockedSummary(facts, text).value_or("");
    });
}

QString AppUninstallerAccessPresenter::lastCheckedText() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    // Read straight from the slice, as the check time is not part of the facts.
    const std::optional<Date> checkedAt = uninstaller_->appUninstallAccessLastCheckedAt();
    if (!checkedAt)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    // The same interface locale formats the date and the sentence around it, so the two do not mix
    // conventions.
    return QString::fromStdString(formatString(
        lookup.localizedString("app_uninstaller.access.last_checked", "Last access check: %@"),
        lookup.interfaceLocale(),
        abbreviatedDateShortTimeText(*checkedAt, lookup.interfaceLocale())));
}

QString AppUninstallerAccessPresenter::troubleshootingTitle() const {
    return withText([](const AppUninstallAccessFacts&, const AppUninstallerText& text) {
        return text.keyed("app_uninstaller.access.troubleshooting.title",
                          "If files are still unavailable");
    });
}

QString AppUninstallerAccessPresenter::troubleshootingSubtitle() const {
    return withText([](const AppUninstallAccessFacts&, const AppUninstallerText& text) {
        return text.keyed("app_uninstaller.access.troubleshooting.subtitle",
                          "Open this only if protected files stay blocked.");
    });
}

QString AppUninstallerAccessPresenter::troubleshootingMessage() const {
    return withText(accessTroubleshootingMessage);
}

QString AppUninstallerAccessPresenter::broaderAccessHintTitle() const {
    return broaderAccessHint_ ? QString::fromStdString(broaderAccessHint_->title) : QString();
}

QString AppUninstallerAccessPresenter::broaderAccessHintExplanation() const {
    return broaderAccessHint_ ? QString::fromStdString(broaderAccessHint_->explanation) : QString();
}

QString AppUninstallerAccessPresenter::broaderAccessHintButtonTitle() const {
    return broaderAccessHint_ ? QString::fromStdString(broaderAccessHint_->buttonTitle) : QString();
}

// Requires the hint as well as the slice, so a call while the card is hidden opens nothing.
void AppUninstallerAccessPresenter::openDirectEditionPage() {
    if (uninstaller_ != nullptr && broaderAccessHint_)
        uninstaller_->openDirectEditionPage();
}

void AppUninstallerAccessPresenter::performBannerAction(int row) {
    perform(bannerActions_.at(row));
}

void AppUninstallerAccessPresenter::performTroubleshootingAction(int row) {
    perform(troubleshootingActions_.at(row));
}

// Shared end of both button lists. A null action, or a click after the slice was taken away, does
// nothing.
void AppUninstallerAccessPresenter::perform(const AppUninstallAccessAction* action) {
    if (action != nullptr && uninstaller_ != nullptr)
        performAppUninstallAccessAction(*uninstaller_, *action, facts_);
}

namespace {

// Asks the slice for the plan again instead of using the cached step, so the step performed and
// the context passed with it come from the same current plan. With no blocking step left, the
// click has no effect.
void performBlockingStep(UninstallerSlice& slice, bool secondary) {
    const std::optional<PermissionActionPlan> plan = slice.appUninstallPermissionActionPlan();
    std::optional<PermissionActionStep> step = blockingPermissionStep(plan);
    if (step && secondary)
        step = secondaryPermissionStep(*step);
    // Tested after the switch to the secondary step, so both variants share one guard.
    if (step)
        slice.performPermissionStep(
            *step, permissionWorkflowContext(plan, slice.appUninstallTargetMode()));
}

} // namespace

void performAppUninstallAccessAction(UninstallerSlice& slice,
                                     const AppUninstallAccessAction& action,
                                     const AppUninstallAccessFacts& facts) {
    // The flag dates from when the action was built. Checking it here as well covers callers that
    // do not disable their button.
    if (!action.isEnabled)
        return;
    // Each branch returns right after its slice call. Keep it so: the call can change the slice
    // and set off a refresh that replaces the rows and facts the references may point into.
    switch (action.kind) {
    case Kind::performStep:
        performBlockingStep(slice, false);
        return;
    case Kind::performSecondaryStep:
        performBlockingStep(slice, true);
        return;
    case Kind::recheck:
        slice.refreshAppUninstaller();
        return;
    case Kind::deleteAsAdministrator:
        slice.requestAppUninstallAdministratorDelete();
        return;
    case Kind::openAppManagement:
        slice.openAppManagementFromAppUninstaller();
        return;
    case Kind::revealRuntime:
        slice.revealRunningApplication();
        return;
    case Kind::revealHost:
        slice.revealHostApplication();
        return;
    case Kind::copyDiagnostics:
        slice.copyAppUninstallDiagnosticsReport();
        return;
    case Kind::revealDeniedBundle:
        // The path as it was when the button was built.
        if (facts.deniedAppBundlePathForFinder)
            slice.revealInFileManager(*facts.deniedAppBundlePathForFinder);
        return;
    }
}

} // namespace kelvane
