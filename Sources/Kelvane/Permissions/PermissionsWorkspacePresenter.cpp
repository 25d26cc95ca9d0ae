/*
 * Turns the permission diagnostics, settings, scan and onboarding state into the texts, colours
 * and list models of the Permissions workspace, and carries out its buttons. Slice signals
 * schedule a rebuild, which reads the slices, refills the cached outputs and models, and then
 * emits outputsChanged. Actions go the other way: they use what the last rebuild cached (the first
 * plan step and each row's pair of actions) and call a slice or the recovery helper, whose changes
 * come back as signals. Row positions sent by QML are valid only because the row models and the
 * action lists are filled in the same order.
 */
#include "Kelvane/Permissions/PermissionsWorkspacePresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <QMetaEnum>

namespace kelvane {

namespace {

// The order in which sections appear. It is separate from the enum's numeric values, which
// rebuildRows uses as array indexes.
constexpr std::array groupOrder{
    PermissionDiagnosticGroup::blockedRequired, PermissionDiagnosticGroup::blockedSupplemental,
    PermissionDiagnosticGroup::accessible, PermissionDiagnosticGroup::missing};

// The id is both the key of a group's record and the value performRowAction compares with, so each
// group needs its own distinct text.
QString groupID(PermissionDiagnosticGroup group) {
    switch (group) {
    case PermissionDiagnosticGroup::blockedRequired:
        return QStringLiteral("blockedRequired");
    case PermissionDiagnosticGroup::blockedSupplemental:
        return QStringLiteral("blockedSupplemental");
    case PermissionDiagnosticGroup::accessible:
        return QStringLiteral("accessible");
    case PermissionDiagnosticGroup::missing:
        // Leaving the switch lets `missing` share the final return. Without a default label,
        // compilers can still warn when a new enumerator is not handled.
        break;
    }
    return QStringLiteral("missing");
}

SystemColor groupColor(PermissionDiagnosticGroup group) {
    switch (group) {
    case PermissionDiagnosticGroup::blockedRequired:
        return SystemColor::orange;
    case PermissionDiagnosticGroup::blockedSupplemental:
        return SystemColor::blue;
    case PermissionDiagnosticGroup::accessible:
        return SystemColor::green;
    case PermissionDiagnosticGroup::missing:
        break;
    }
    return SystemColor::gray;
}

// Looks at the status alone: a blocked row is orange even when it sits in the supplemental group,
// whose own tint is blue.
std::pair<QString, SystemColor> statusLook(PermissionAccessStatus status) {
    switch (status) {
    case PermissionAccessStatus::accessible:
        return {QStringLiteral("checkmark.circle.fill"), SystemColor::green};
    case PermissionAccessStatus::blocked:
        return {QStringLiteral("xmark.circle.fill"), SystemColor::orange};
    case PermissionAccessStatus::missing:
        break;
    }
    return {QStringLiteral("questionmark.circle.fill"), SystemColor::gray};
}

QString mechanismSymbol(std::optional<PermissionGrantMechanism> mechanism) {
    // No mechanism is a normal case: rebuild passes none for the secondary button when the plan
    // has no first step.
    if (!mechanism)
        return QStringLiteral("ellipsis.circle");
    switch (*mechanism) {
    case PermissionGrantMechanism::chooseFolder:
        return QStringLiteral("folder.badge.plus");
    case PermissionGrantMechanism::appManagement:
        return QStringLiteral("app.badge.checkmark");
    case PermissionGrantMechanism::fullDiskAccess:
        return QStringLiteral("lock.shield");
    case PermissionGrantMechanism::recheck:
        return QStringLiteral("arrow.clockwise");
    case PermissionGrantMechanism::manualFallback:
        break;
    }
    return QStringLiteral("folder");
}

// Used for the summary's tint. The status card takes its tint from severityTone instead, so the
// two mappings can differ for the same severity.
SystemColor severityColor(PermissionsSeverity severity) {
    switch (severity) {
    case PermissionsSeverity::blocked:
        return SystemColor::orange;
    case PermissionsSeverity::supplementalOnly:
        return SystemColor::blue;
    case PermissionsSeverity::clear:
    case PermissionsSeverity::notChecked:
        break;
    }
    return SystemColor::green;
}

KLFeedbackTone severityTone(PermissionsSeverity severity) {
    switch (severity) {
    case PermissionsSeverity::blocked:
        return KLFeedbackTone::warning;
    case PermissionsSeverity::clear:
        return KLFeedbackTone::success;
    // Blocked supplemental locations and a check that has not run are information: neither a
    // warning nor a success.
    case PermissionsSeverity::supplementalOnly:
    case PermissionsSeverity::notChecked:
        break;
    }
    return KLFeedbackTone::info;
}

} // namespace

PermissionsWorkspacePresenter::PermissionsWorkspacePresenter(QObject* parent)
    : QObject(parent), nextSteps_(this) {
    // The row models are elements of a member container and so start without a parent. As members
    // they are destroyed before the QObject base deletes its children, and each one leaves the
    // parent's child list as it goes, so none is deleted twice.
    for (PermissionDiagnosticRowListModel& rows : rows_)
        rows.setParent(this);
}

// ---- Inputs

void PermissionsWorkspacePresenter::sliceDidSet(const QObject*) {
    // The connections are renewed first, then the outputs are rebuilt at once instead of through
    // scheduleRebuild, so a newly set slice shows without waiting for the event loop.
    followSlices();
    rebuild();
}

void PermissionsWorkspacePresenter::followSlices() {
    // All slices are reconnected below whichever one was replaced, so the old connections must go
    // first; otherwise each call would add a second set and signals from a former slice would
    // still arrive.
    connections_.disconnectAll();
    const auto changed = [this] { scheduleRebuild(); };
    if (devCleanup_ != nullptr)
        connections_.add(
            connect(devCleanup_, &DevCleanupSlice::permissionDiagnosticsChanged, this, changed));
    if (settings_ != nullptr) {
        for (const auto signal : {&SettingsSlice::permissionsStatusMessageChanged,
                                  &SettingsSlice::permissionsLastCheckedAtChanged})
            connections_.add(connect(settings_, signal, this, changed));
        // A finished check says where each location stands, which replaces the rows' notes.
        connections_.add(
            connect(settings_, &SettingsSlice::isPermissionsRefreshingChanged, this, [this] {
                // The signal fires when a check starts as well as when it ends. Clearing only at
                // the end keeps the notes visible while the check runs.
                if (!settings_->isPermissionsRefreshing())
                    unrevealablePaths_.clear();
                scheduleRebuild();
            }));
        // The two path lists are models, not plain properties, so their content changes are
        // followed through the model.
        connections_.followModel(settings_->permissionsChangedPaths(), this, changed);
        connections_.followModel(settings_->permissionSelectedPaths(), this, changed);
    }
    if (scan_ != nullptr) {
        connections_.add(connect(scan_, &ScanSlice::latestSessionChanged, this, changed));
        connections_.add(connect(scan_, &ScanSlice::grantedRootsChanged, this, changed));
    }
    if (onboarding_ != nullptr)
        connections_.add(
            connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged, this, changed));
}

void PermissionsWorkspacePresenter::scheduleRebuild() {
    // Gathers a burst of signals into one rebuild. If a finished check changes the diagnostics,
    // the time and the message in one go, the first signal posts the rebuild and the other two
    // return here.
    if (rebuildScheduled_)
        return;
    rebuildScheduled_ = true;
    postToMain(this, [this] {
        // Cleared before the rebuild, so that a change signalled while it runs can schedule
        // another one instead of being dropped.
        rebuildScheduled_ = false;
        rebuild();
    });
}

// ---- Outputs

QString PermissionsWorkspacePresenter::text(std::string_view key, std::string_view english) const {
    // Texts are empty until a localization is set; `english` is the default wording that goes with
    // the key.
    return localization_ == nullptr ? QString()
                                    : qText(localization_->lookup().localizedString(key, english));
}

QColor PermissionsWorkspacePresenter::color(SystemColor value) const {
    return systemColor(value, dark_ ? ColorScheme::dark : ColorScheme::light);
}

QColor PermissionsWorkspacePresenter::blueTint() const {
    return color(SystemColor::blue);
}

QColor PermissionsWorkspacePresenter::tealTint() const {
    return color(SystemColor::teal);
}

QString PermissionsWorkspacePresenter::attentionMetricState() const {
    return summary_.attentionFocused ? QStringLiteral("focused") : QStringLiteral("normal");
}

QString PermissionsWorkspacePresenter::statusTone() const {
    // Hands QML the enumerator's own name, so a blocked severity becomes "warning" and a clear one
    // "success". Renaming an enumerator therefore changes the value QML receives.
    return QString::fromLatin1(QMetaEnum::fromType<KLFeedbackTone>().valueToKey(
        static_cast<int>(severityTone(severity_))));
}

QString PermissionsWorkspacePresenter::statusSymbol() const {
    return feedbackToneSymbolName(severityTone(severity_));
}

QString PermissionsWorkspacePresenter::latestScanNoteTitle() const {
    return latestScanNote_ ? qText(latestScanNote_->title) : QString();
}

QString PermissionsWorkspacePresenter::latestScanNoteMessage() const {
    return latestScanNote_ ? qText(latestScanNote_->message) : QString();
}

QColor PermissionsWorkspacePresenter::latestScanNoteTint() const {
    // Green needs a note that is marked as cleared; an open note and no note at all both give
    // blue.
    return color(latestScanNote_ && latestScanNote_->isCleared ? SystemColor::green
                                                               : SystemColor::blue);
}

void PermissionsWorkspacePresenter::rebuild() {
    // Nothing is changed or emitted until the inputs are there. The code below relies on this
    // check, as it uses the localization, devCleanup_, settings_ and scan_ without testing them
    // again.
    if (!hasSlices())
        return;
    LocalizationLookup& lookup = localization_->lookup();
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::vector<PermissionDiagnostic>& diagnostics = devCleanup_->permissionDiagnostics();
    // Set before the other outputs because the tints here, the diagnostics section message further
    // down and the statusTone and statusSymbol getters are all derived from it.
    severity_ = permissionsSeverity(diagnostics);
    summary_ = permissionsSummaryTexts(lookup, diagnostics);
    summaryTint_ = color(severityColor(severity_));
    statusTint_ =
        feedbackToneTint(severityTone(severity_), dark_ ? ColorScheme::dark : ColorScheme::light);

    const std::optional<PermissionActionPlan> plan = devCleanup_->permissionsActionPlan();
    // Keeps a copy of the first step only. No plan and a plan without steps both end as no step,
    // which switches the main button to refreshing.
    firstStep_ = plan && !plan->steps.empty() ? std::optional(plan->steps.front()) : std::nullopt;
    refreshLabel_ = text("common.refresh", "Refresh");
    refreshHint_ = text("permissions.refresh.hint", "Checks access to every location again.");
    statusRefreshAccessibleName_ =
        text("permissions.status_card.refresh", "Refresh Diagnostic State");
    title_ = text("workspace.permissions", "Permissions");
    subtitle_ = qText(summary_.subtitle);
    // Label and symbol follow the same test on firstStep_ as performPrimaryAction, so the button
    // names what it will do: the step's own label with a step, a refresh without one.
    primaryActionLabel_ = firstStep_ ? qText(firstStep_->ctaLabel) : refreshLabel_;
    primaryActionSymbol_ =
        firstStep_ ? mechanismSymbol(firstStep_->mechanism) : QStringLiteral("arrow.clockwise");
    heroPrimaryActionLabel_ =
        firstStep_ ? primaryActionLabel_ : text("common.refresh", "Refresh Diagnostics");
    // An empty label stands for no secondary action, either because there is no step or because
    // the step offers none.
    secondaryActionLabel_ = firstStep_ ? qText(firstStep_->secondaryCTALabel.value_or("")) : "";
    secondaryActionSymbol_ =
        mechanismSymbol(firstStep_ ? firstStep_->secondaryMechanism : std::nullopt);
    appManagementLabel_ = text("common.app_management", "Access Help");

    lastCheckTitle_ = text("permissions.metric.last_check", "Last Check");
    const std::optional<Date>& checkedAt = settings_->permissionsLastCheckedAt();
    // The same optional time goes to the latest scan note further down; while no check has been
    // recorded the metric shows the "n/a" text.
    lastCheckValue_ = checkedAt ? qText(abbreviatedDateShortTimeText(*checkedAt, locale))
                                : text("common.not_available_short", "n/a");
    std::vector<std::string> changedPaths;
    for (const QString& path : settings_->permissionsChangedPaths()->texts())
        changedPaths.push_back(path.toStdString());
    changedPathsTitle_ = text("permissions.changed_paths.title", "Changed Paths");
    // An empty list is worded as "No changes" instead of a zero; otherwise the value is the number
    // of paths, written for the interface locale.
    changedPathsValue_ =
        changedPaths.empty()
            ? text("permissions.changed_paths.none", "No changes")
            : qText(groupedIntegerText(static_cast<std::int64_t>(changedPaths.size()), locale));
    changedPathsTint_ = changedPaths.empty() ? color(SystemColor::secondaryLabel) : tealTint();
    changedPathsCardTitle_ =
        text("permissions.changed_paths.title", "Access changed since previous check");
    changedPathsMessage_ = permissionsChangedPathsMessage(lookup, changedPaths);

    severityTitle_ =
        text("permissions.severity.title.blocked", "Blocked now · What this affects · Fix next");
    severityMessage_ = text("permissions.severity.message.blocked",
                            "Blocked locations reduce scan accuracy and keep cleanup decisions "
                            "conservative. Grant access to the blocked paths first, then refresh "
                            "diagnostics to confirm the screen is healthy again.");
    // Counts required locations only. With two required and three supplemental ones blocked, the
    // highlight reads "2 blocked now".
    const auto blockedRequired = static_cast<std::int64_t>(
        std::ranges::count_if(diagnostics, &PermissionDiagnostic::isBlockedRequired));
    severityHighlights_ = {
        qText(formatString(lookup.localizedString("permissions.severity.highlight.blocked_count",
                                                  "%@ blocked now"),
                           locale, groupedIntegerText(blockedRequired, locale))),
        text("permissions.severity.highlight.scan_accuracy", "Scan accuracy"),
        text("permissions.severity.highlight.cleanup_safety", "Cleanup safety"),
        text("permissions.severity.highlight.fix_next", "Fix next: Choose Folder")};

    refreshingText_ =
        text("permissions.refreshing_status", "Refreshing permissions diagnostics...");
    statusCardTitle_ = text("permissions.status_card.title", "Current diagnostic state");
    const QString& stored = settings_->permissionsStatusMessage();
    // A running check hides the stored message without erasing it, so the message is shown again
    // afterwards if the check did not replace it. The "not checked" text is used only when nothing
    // is stored.
    statusText_ = isRefreshing()      ? refreshingText_
                  : !stored.isEmpty() ? stored
                                      : text("permissions.status.not_checked",
                                             "Permissions diagnostics not checked yet.");
    latestScanNote_ =
        permissionsLatestScanNote(lookup, scan_->latestSession(), checkedAt, diagnostics);

    // Called without a plan too, so that steps from an earlier plan do not stay in the list.
    nextSteps_.setPlan(
        plan, PermissionWorkflowContext::permissionsReview,
        text("permissions.next_steps.title", "Recommended Next Steps"),
        text("permissions.next_steps.message",
             "Resolve the next blocker below before trusting scan totals, cleanup checks, and "
             "before/after reports."),
        lookup, dark_);

    grantedFoldersTitle_ =
        text("permissions.user_selected_folders.title", "Folders granted with Choose Folder");
    grantedFoldersMessage_ = text("permissions.user_selected_folders.message",
                                  "These bookmarks are reused across scan, app cleanup, leftovers "
                                  "cleanup and diagnostics.");
    removeLabel_ = text("common.remove", "Remove");
    rebuildGrantedFolders(lookup);

    diagnosticsTitle_ = text("permissions.diagnostics.title", "Access Diagnostics");
    diagnosticsMessage_ = qText(permissionsDiagnosticsSectionMessage(lookup, severity_));
    emptyTitle_ = text("permissions.empty.no_diagnostics.title", "No diagnostics data");
    emptyMessage_ = text("permissions.empty.no_diagnostics.message",
                         "Click Refresh to run local access checks.");
    reasonCaption_ = text("permissions.detail.reason", "Reason");
    impactCaption_ = text("permissions.detail.impact", "Impact");
    fixNextCaption_ = text("permissions.detail.fix_next", "Fix Next");
    rebuildRows(lookup);

    aboutTitle_ = text("permissions.about.title", "Why this screen matters");
    aboutMessage_ = text("permissions.about.message",
                         "Kelvane checks access locally on your computer. Protected app data may "
                         "require Choose Folder or a change to a folder's owner or permissions, "
                         "but no file metadata is uploaded anywhere.");
    privacySecurityLabel_ = text("common.privacy_security", "Privacy & Security");
    // Emitted last, after the fields and models are filled, so a binding that reads several
    // outputs gets values from the same rebuild.
    Q_EMIT outputsChanged();
}

// Sorts the diagnostics into one bucket per group, fills the four row models from the buckets and
// lists the groups that have rows. The fixed bucket count requires PermissionDiagnosticGroup
// values from 0 to 3; a fifth group needs a larger array here as well as an entry in groupOrder.
void PermissionsWorkspacePresenter::rebuildRows(LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::vector<std::string>& selected = scan_->grantedRoots().permissionSelectedPaths();
    std::array<std::vector<PermissionDiagnosticRow>, 4> rows;
    const QString unrevealableNotice = qText(lookup.localizedString(
        "permissions.reveal.missing",
        "Nothing to show in the file manager: this location is not on the disk now. Reconnect the "
        "device or folder, then refresh."));
    // The action lists are appended to below, so the last rebuild's entries must go first or row
    // positions would point at old actions.
    for (auto& actions : rowActions_)
        actions.clear();
    for (const PermissionDiagnostic& diagnostic : devCleanup_->permissionDiagnostics()) {
        // The path must match exactly. The result decides both which actions the row offers and
        // how its next step is worded.
        const bool userSelected = std::ranges::find(selected, diagnostic.path) != selected.end();
        const auto group = static_cast<std::size_t>(permissionDiagnosticGroup(diagnostic));
        const PermissionRowActions actions = permissionRowActions(diagnostic, userSelected);
        const auto [symbol, tint] = statusLook(diagnostic.status);
        // The values are matched to the fields of PermissionDiagnosticRow by position. Most
        // neighbours are QStrings, so two swapped entries would still compile and show under the
        // wrong caption.
        rows[group].push_back(
            {diagnostic.path, qText(diagnostic.path),
             qText(permissionLocationTitle(lookup, diagnostic)),
             qText(permissionSummaryText(lookup, diagnostic)),
             qText(permissionStatusLabel(lookup, diagnostic.status)), symbol, color(tint),
             qText(permissionReasonText(lookup, diagnostic)),
             qText(permissionImpactText(lookup, diagnostic)),
             qText(permissionNextStepText(lookup, diagnostic, userSelected)),
             qText(permissionRowActionLabel(lookup, actions.primary)),
             qText(permissionRowActionLabel(lookup, actions.secondary)),
             unrevealablePaths_.contains(diagnostic.path) ? unrevealableNotice : QString()});
        // Appended together with the row, so entry n of the group's action list belongs to row n
        // of its model; performRowAction depends on this.
        rowActions_[group].push_back(actions);
    }
    std::vector<PermissionDiagnosticGroupRow> groups;
    for (const PermissionDiagnosticGroup group : groupOrder) {
        const auto index = static_cast<std::size_t>(group);
        // A group without rows gets no section. With three blocked required and five accessible
        // locations, two groups are listed, with the counts 3 and 5.
        if (rows[index].empty())
            continue;
        const PermissionDiagnosticGroupTexts texts = permissionDiagnosticGroupTexts(lookup, group);
        // Points at the presenter's lasting model for this group, not at the local bucket, so the
        // pointer stays the same from one rebuild to the next.
        groups.push_back(
            {groupID(group), qText(texts.title), qText(texts.message),
             qText(groupedIntegerText(static_cast<std::int64_t>(rows[index].size()), locale)),
             color(groupColor(group)), &rows_[index]});
    }
    // Must come after the loop above, which still needs the bucket sizes that moving gives away.
    // Empty buckets are set too, which clears groups that lost their last row. The group list
    // follows, so a section that appears already has its rows.
    for (std::size_t index = 0; index < rows.size(); ++index)
        rows_[index].setRows(std::move(rows[index]));
    groups_.setGroups(std::move(groups));
}

void PermissionsWorkspacePresenter::rebuildGrantedFolders(LocalizationLookup& lookup) {
    std::vector<PermissionGrantedFolderRow> rows;
    // The sorted order is also the order of row numbers that removeGrantedFolder receives.
    for (const GrantedRootAccess& folder :
         grantedFoldersInPathOrder(scan_->grantedRoots().grantedRootAccesses()))
        rows.push_back({folder.rootPath, qText(folder.rootPath),
                        qText(grantedFolderSourcesText(lookup, folder.sources))});
    // Taken before the rows are moved into the model on the next statement.
    grantedFoldersCountText_ =
        qText(groupedIntegerText(static_cast<std::int64_t>(rows.size()), lookup.interfaceLocale()));
    grantedFolders_.setFolders(std::move(rows));
}

// ---- The tip

bool PermissionsWorkspacePresenter::hasCoachMark() const {
    // The tip stays hidden during a check and returns afterwards if it has not been dismissed.
    if (!hasSlices() || isRefreshing())
        return false;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    if (!onboarding.isTipsEnabled ||
        onboarding.seenScreenIDs.contains(GuidedOnboardingScreenID::permissions))
        return false;
    // Another screen's active mark keeps this tip back; no active mark does not. With tips on and
    // this screen unseen, the tip shows for none or for permissionsGrantAccess.
    return !onboarding.activeCoachMarkID ||
           *onboarding.activeCoachMarkID == GuidedOnboardingCoachMarkID::permissionsGrantAccess;
}

QString PermissionsWorkspacePresenter::coachMarkTitle() const {
    return text("permissions.onboarding.diagnostics.title", "Re-check after granting access");
}

QString PermissionsWorkspacePresenter::coachMarkBody() const {
    return text("permissions.onboarding.diagnostics.body",
                "Use diagnostics to see what the system currently allows. After you choose a "
                "folder or change a folder's owner or permissions, refresh here; Kelvane cannot "
                "bypass the system's access rules.");
}

QString PermissionsWorkspacePresenter::coachMarkProgressText() const {
    // The namespace is spelled out because this member has the same name as the free function and
    // would hide it. The tip is a single step, hence 1 of 1.
    return qText(kelvane::coachMarkProgressText(1, 1).value_or(std::string()));
}

QString PermissionsWorkspacePresenter::coachMarkSkipTitle() const {
    // Builds the whole action set to take one title from it. The skip action is read without a
    // test, so the set made with `false` has to contain one.
    return localization_ == nullptr
               ? QString()
               : qText(makeCoachMarkActionSet(false, localization_->lookup()).skip->title);
}

QString PermissionsWorkspacePresenter::coachMarkDoneTitle() const {
    return localization_ == nullptr
               ? QString()
               : qText(makeCoachMarkActionSet(false, localization_->lookup()).done->title);
}

QString PermissionsWorkspacePresenter::coachMarkCloseTitle() const {
    return localization_ == nullptr
               ? QString()
               : qText(makeCoachMarkActionSet(false, localization_->lookup()).close.title);
}

void PermissionsWorkspacePresenter::dismissCoachMark() {
    if (onboarding_ == nullptr)
        return;
    // Marking the screen as seen is what hides the tip. Clearing the active mark alone would not,
    // because hasCoachMark also accepts no active mark.
    onboarding_->markScreenSeen(GuidedOnboardingScreenID::permissions);
    onboarding_->setActiveCoachMark(std::nullopt);
}

// ---- Actions

void PermissionsWorkspacePresenter::appeared() {
    // Starts a check by itself only when there is nothing to show and none is running; coming back
    // to a filled screen does not repeat it.
    if (devCleanup_ != nullptr && devCleanup_->permissionDiagnostics().empty() && !isRefreshing())
        refresh();
}

void PermissionsWorkspacePresenter::refresh() {
    if (devCleanup_ != nullptr)
        devCleanup_->refreshPermissionDiagnostics();
}

void PermissionsWorkspacePresenter::performPrimaryAction() {
    // Uses the step cached by the last rebuild, the one the button's label was made from, and not
    // a newly computed plan.
    if (firstStep_)
        performPlanStep(*firstStep_);
    else if (canRefresh())
        refresh();
}

void PermissionsWorkspacePresenter::performSecondaryAction() {
    if (firstStep_)
        performPlanSecondaryStep(*firstStep_);
}

void PermissionsWorkspacePresenter::performPlanStep(const PermissionActionStep& step) {
    switch (step.mechanism) {
    case PermissionGrantMechanism::chooseFolder:
        // The recommended folder is passed on as an optional, so a step without one still reaches
        // the folder choice.
        if (devCleanup_ != nullptr)
            devCleanup_->chooseFolderForAccessDiagnostics(step.recommendedRootPath);
        return;
    case PermissionGrantMechanism::appManagement:
        openAppManagement();
        return;
    case PermissionGrantMechanism::fullDiskAccess:
        openPrivacySecurity();
        return;
    case PermissionGrantMechanism::recheck:
        refresh();
        return;
    case PermissionGrantMechanism::manualFallback:
        // Showing a folder needs both a path and the recovery helper; lacking either, the step
        // does nothing. Unlike revealRowPath, the outcome is not noted on a row.
        if (step.recommendedRootPath && permissionRecovery_ != nullptr)
            permissionRecovery_->revealInFiles(*step.recommendedRootPath);
        return;
    }
}

void PermissionsWorkspacePresenter::performPlanSecondaryStep(const PermissionActionStep& step) {
    // The secondary action is first turned into a step of its own, whose mechanism replaces the
    // original step's; there is none when the step has no second way.
    const std::optional<PermissionActionStep> secondary = secondaryRecoveryStep(step);
    if (!secondary || permissionRecovery_ == nullptr)
        return;
    const bool done =
        permissionRecovery_->perform(*secondary, PermissionWorkflowContext::permissionsReview);
    // Only these two mechanisms try to open a settings pane. For others a false result must not
    // bring up the message about a missing pane.
    const bool opensSettings = secondary->mechanism == PermissionGrantMechanism::appManagement ||
                               secondary->mechanism == PermissionGrantMechanism::fullDiskAccess;
    if (opensSettings)
        showNoSettingsPaneWhenUnopened(done);
}

void PermissionsWorkspacePresenter::openAppManagement() {
    if (permissionRecovery_ != nullptr)
        showNoSettingsPaneWhenUnopened(permissionRecovery_->openAppManagement());
}

void PermissionsWorkspacePresenter::openPrivacySecurity() {
    if (permissionRecovery_ != nullptr)
        showNoSettingsPaneWhenUnopened(permissionRecovery_->openPrivacySecurity());
}

// Tells the user why nothing opened. The message is stored in the settings slice, whose change
// signal schedules the rebuild that puts it into the status text; a successful opening leaves the
// current message alone.
void PermissionsWorkspacePresenter::showNoSettingsPaneWhenUnopened(bool opened) {
    if (opened || settings_ == nullptr)
        return;
    if (localization_ == nullptr)
        return;
    // Passed as a function that looks the text up when called, instead of a finished text. It
    // holds the lookup by reference, so the lookup must live as long as the function is kept.
    settings_->setPermissionsStatusMessage([&lookup = localization_->lookup()] {
        return lookup.localizedString(
            "permissions.linux.no_settings_pane",
            "Linux has no privacy settings pane. Kelvane can read what your user account may "
            "read: change the folder's owner or permissions, or choose another folder, then "
            "refresh.");
    });
}

void PermissionsWorkspacePresenter::removeGrantedFolder(int row) {
    const std::vector<PermissionGrantedFolderRow>& folders = grantedFolders_.folders();
    // The row number comes from QML and may be out of range for the list as it now stands, so it
    // is checked before use.
    if (scan_ == nullptr || row < 0 || row >= static_cast<int>(folders.size()))
        return;
    // Copied, because `folders` refers to the model's own rows and removing the grant can lead to
    // those being replaced.
    const std::string rootPath = folders[static_cast<std::size_t>(row)].rootPath;
    scan_->grantedRoots().removeGrantedRoot(rootPath);
    // Losing a grant can change what is readable, so the diagnostics are checked again.
    refresh();
}

// Finds the group by its id, then uses its enum value to index both the row models and the action
// lists. An unknown id or a row outside the list does nothing.
void PermissionsWorkspacePresenter::performRowAction(const QString& group, int row, bool primary) {
    for (const PermissionDiagnosticGroup candidate : groupOrder) {
        if (groupID(candidate) != group)
            continue;
        const auto index = static_cast<std::size_t>(candidate);
        const std::vector<PermissionDiagnosticRow>& rows = rows_[index].rows();
        if (row < 0 || row >= static_cast<int>(rows.size()))
            return;
        const PermissionRowActions& actions = rowActions_[index][static_cast<std::size_t>(row)];
        performRowAction(primary ? actions.primary : actions.secondary,
                         rows[static_cast<std::size_t>(row)].path);
        return;
    }
}

// A location can be gone when the check calls it missing, or go after the check: the row then
// says why the file manager shows nothing.
void PermissionsWorkspacePresenter::revealRowPath(const std::string& path) {
    if (permissionRecovery_ == nullptr)
        return;
    const bool shown = permissionRecovery_->revealInFiles(path);
    // Both calls report whether the set really changed. A first failed attempt inserts the path
    // and rebuilds to show the notice; a second failure inserts nothing and rebuilds nothing; a
    // later success erases the path and removes the notice.
    const bool changed =
        shown ? unrevealablePaths_.erase(path) > 0 : unrevealablePaths_.insert(path).second;
    if (changed)
        scheduleRebuild();
}

void PermissionsWorkspacePresenter::performRowAction(PermissionRowAction action,
                                                     const std::string& path) {
    switch (action) {
    // Stands for a button the row does not offer.
    case PermissionRowAction::none:
        return;
    case PermissionRowAction::showInFiles:
        revealRowPath(path);
        return;
    case PermissionRowAction::remove:
        // The check runs again even when there is no scan slice to remove the folder from.
        if (scan_ != nullptr)
            scan_->grantedRoots().removeGrantedRoot(path);
        refresh();
        return;
    case PermissionRowAction::refresh:
        refresh();
        return;
    case PermissionRowAction::openAppManagement:
        openAppManagement();
        return;
    case PermissionRowAction::privacySecurity:
        openPrivacySecurity();
        return;
    }
}

} // namespace kelvane
