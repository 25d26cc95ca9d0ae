/*
 * Holds the texts, tints, flags and list models that QML binds to for one screen, and takes its
 * button presses back as invokable calls. Setting a slice or the localizer goes through
 * sliceDidSet(), setting dark goes straight to rebuild(), and the recovery object is only handed
 * on to the next-steps panel. Most outputs are fields read back by plain getters, while a few,
 * such as the refreshing flag, are read live. Outputs that can change share the single signal
 * outputsChanged, so one emission makes QML read them all again. The panel and the two list models
 * are constant properties: their objects stay the same and only their contents change.
 */
#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DesignSystem/PermissionActionPlanPanelPresenter.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/Permissions/PermissionsWorkspaceListModels.h"
#include "Kelvane/Permissions/PermissionsWorkspaceTexts.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <set>

namespace kelvane {

/// The Permissions workspace: which monitored locations the system blocks, what that means and
/// how to grant and re-check access, all derived from the permission state of the slices on each
/// change. Its buttons act through the slices and the permission dispatcher. Main thread only.
class PermissionsWorkspacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    // Besides setting off sliceDidSet(), this slice is read live by isRefreshing(), and through it
    // by canRefresh() and isPrimaryActionEnabled().
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    // Has a hook of its own because no field of this class depends on it. It is also not part of
    // hasSlices(), so the screen can be built without it.
    KELVANE_PROPERTY(PermissionRecovery*, permissionRecovery, setPermissionRecovery,
                     permissionRecoveryDidSet) = nullptr;
    // The localizer shares the hook of the slices and counts as one of them in hasSlices(), since
    // the stored texts depend on the language.
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, sliceDidSet);
    // Tints are stored as finished colours and not looked up on each read, so a switch between
    // light and dark needs a rebuild to reach them.
    KELVANE_PROPERTY(bool, dark, setDark, inputDidSet) = false;

    // ---- Header
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString primaryActionLabel READ primaryActionLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString primaryActionSymbol READ primaryActionSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QString heroPrimaryActionLabel READ heroPrimaryActionLabel NOTIFY outputsChanged)
    Q_PROPERTY(bool isPrimaryActionEnabled READ isPrimaryActionEnabled NOTIFY outputsChanged)
    Q_PROPERTY(QString secondaryActionLabel READ secondaryActionLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString secondaryActionSymbol READ secondaryActionSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QString refreshLabel READ refreshLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString refreshHint READ refreshHint NOTIFY outputsChanged)
    Q_PROPERTY(bool showsHeaderRefresh READ showsHeaderRefresh NOTIFY outputsChanged)
    Q_PROPERTY(
        QString statusRefreshAccessibleName READ statusRefreshAccessibleName NOTIFY outputsChanged)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY outputsChanged)
    Q_PROPERTY(QString appManagementLabel READ appManagementLabel NOTIFY outputsChanged)

    // ---- Hero and metrics
    Q_PROPERTY(QString heroEyebrow READ heroEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString heroMessage READ heroMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor summaryTint READ summaryTint NOTIFY outputsChanged)
    Q_PROPERTY(QString attentionMetricTitle READ attentionMetricTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString attentionMetricValue READ attentionMetricValue NOTIFY outputsChanged)
    Q_PROPERTY(QString attentionMetricState READ attentionMetricState NOTIFY outputsChanged)
    Q_PROPERTY(QString lastCheckTitle READ lastCheckTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString lastCheckValue READ lastCheckValue NOTIFY outputsChanged)
    Q_PROPERTY(QColor lastCheckTint READ lastCheckTint NOTIFY outputsChanged)
    Q_PROPERTY(QString changedPathsTitle READ changedPathsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString changedPathsValue READ changedPathsValue NOTIFY outputsChanged)
    Q_PROPERTY(QColor changedPathsTint READ changedPathsTint NOTIFY outputsChanged)

    // ---- Severity card, status block, latest-scan note
    Q_PROPERTY(bool showsSeverityCard READ showsSeverityCard NOTIFY outputsChanged)
    Q_PROPERTY(QString severityTitle READ severityTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString severityMessage READ severityMessage NOTIFY outputsChanged)
    Q_PROPERTY(QStringList severityHighlights READ severityHighlights NOTIFY outputsChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY outputsChanged)
    Q_PROPERTY(QString refreshingText READ refreshingText NOTIFY outputsChanged)
    Q_PROPERTY(QString statusCardTitle READ statusCardTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY outputsChanged)
    /// A KLFeedbackTone case name: "info", "success" or "warning".
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY outputsChanged)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor statusTint READ statusTint NOTIFY outputsChanged)
    Q_PROPERTY(bool showsChangedPathsCard READ showsChangedPathsCard NOTIFY outputsChanged)
    Q_PROPERTY(QString changedPathsCardTitle READ changedPathsCardTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString changedPathsMessage READ changedPathsMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor tealTint READ tealTint NOTIFY outputsChanged)
    Q_PROPERTY(bool showsLatestScanNote READ showsLatestScanNote NOTIFY outputsChanged)
    Q_PROPERTY(QString latestScanNoteTitle READ latestScanNoteTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString latestScanNoteMessage READ latestScanNoteMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor latestScanNoteTint READ latestScanNoteTint NOTIFY outputsChanged)

    // ---- Recommended next steps and granted folders
    Q_PROPERTY(PermissionActionPlanPanelPresenter* nextSteps READ nextSteps CONSTANT)
    Q_PROPERTY(bool showsGrantedFolders READ showsGrantedFolders NOTIFY outputsChanged)
    Q_PROPERTY(QString grantedFoldersTitle READ grantedFoldersTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString grantedFoldersMessage READ grantedFoldersMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString grantedFoldersCountText READ grantedFoldersCountText NOTIFY outputsChanged)
    Q_PROPERTY(PermissionGrantedFolderListModel* grantedFolders READ grantedFolders CONSTANT)
    Q_PROPERTY(QString removeLabel READ removeLabel NOTIFY outputsChanged)

    // ---- Access diagnostics and the about card
    Q_PROPERTY(QString diagnosticsTitle READ diagnosticsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString diagnosticsMessage READ diagnosticsMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool hasDiagnostics READ hasDiagnostics NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString reasonCaption READ reasonCaption NOTIFY outputsChanged)
    Q_PROPERTY(QString impactCaption READ impactCaption NOTIFY outputsChanged)
    Q_PROPERTY(QString fixNextCaption READ fixNextCaption NOTIFY outputsChanged)
    Q_PROPERTY(PermissionDiagnosticGroupListModel* groups READ groups CONSTANT)
    Q_PROPERTY(QString aboutTitle READ aboutTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString aboutMessage READ aboutMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString privacySecurityLabel READ privacySecurityLabel NOTIFY outputsChanged)
    Q_PROPERTY(QColor blueTint READ blueTint NOTIFY outputsChanged)

    // ---- The "permissionsGrantAccess" tip
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isCoachMarkSuppressed READ isRefreshing NOTIFY outputsChanged)

public:
    // QML creates the object without arguments, so it starts with its slices null and its texts
    // blank. The getters can be read in that state, before any dependency is set.
    explicit PermissionsWorkspacePresenter(QObject* parent = nullptr);

    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QString primaryActionLabel() const { return primaryActionLabel_; }
    QString primaryActionSymbol() const { return primaryActionSymbol_; }
    QString heroPrimaryActionLabel() const { return heroPrimaryActionLabel_; }
    // A plan step keeps the button usable even during a refresh. Without a step the button is the
    // refresh itself, so it is disabled while one runs: no step and refreshing gives false, a step
    // and refreshing gives true.
    bool isPrimaryActionEnabled() const { return firstStep_.has_value() || canRefresh(); }
    QString secondaryActionLabel() const { return secondaryActionLabel_; }
    QString secondaryActionSymbol() const { return secondaryActionSymbol_; }
    QString refreshLabel() const { return refreshLabel_; }
    /// What the header's Refresh does, so a screen reader tells it from the status card's.
    QString refreshHint() const { return refreshHint_; }
    /// The header's own Refresh stands beside a plan step that refreshes nothing: without a step
    /// the primary action is the refresh itself, and a step's re-check is one, so a second
    /// button of that name would do the same.
    bool showsHeaderRefresh() const {
        // The test for a step comes first because the next operand dereferences firstStep_. A step
        // whose second mechanism is recheck gives false, a step with another one gives true, and
        // no step gives false.
        return firstStep_.has_value() &&
               firstStep_->secondaryMechanism != PermissionGrantMechanism::recheck;
    }
    /// The status card's Refresh as a screen reader names it, apart from the header's.
    QString statusRefreshAccessibleName() const { return statusRefreshAccessibleName_; }
    // True as well while no settings slice is set, because isRefreshing() is false then. It tells
    // that no refresh is running, not that one could be started.
    bool canRefresh() const { return !isRefreshing(); }
    QString appManagementLabel() const { return appManagementLabel_; }
    // The hero and attention texts stay together in summary_ and are converted to QString on each
    // read, unlike the other texts, which are stored converted.
    QString heroEyebrow() const { return qText(summary_.eyebrow); }
    QString heroTitle() const { return qText(summary_.title); }
    QString heroMessage() const { return qText(summary_.message); }
    QColor summaryTint() const { return summaryTint_; }
    QString attentionMetricTitle() const { return qText(summary_.attentionMetricTitle); }
    QString attentionMetricValue() const { return qText(summary_.attentionMetricValue); }
    QString attentionMetricState() const;
    QString lastCheckTitle() const { return lastCheckTitle_; }
    QString lastCheckValue() const { return lastCheckValue_; }
    // Has no field of its own: the tint of the last check is the plain blue, whatever the check
    // found.
    QColor lastCheckTint() const { return blueTint(); }
    QString changedPathsTitle() const { return changedPathsTitle_; }
    QString changedPathsValue() const { return changedPathsValue_; }
    QColor changedPathsTint() const { return changedPathsTint_; }
    bool showsSeverityCard() const { return severity_ == PermissionsSeverity::blocked; }
    QString severityTitle() const { return severityTitle_; }
    QString severityMessage() const { return severityMessage_; }
    QStringList severityHighlights() const { return severityHighlights_; }
    // Asks the slice on each call and keeps no copy, so QML notices a start or end only when
    // outputsChanged is emitted. The property isCoachMarkSuppressed reads this too, which holds
    // the tip back during a refresh.
    bool isRefreshing() const {
        return settings_ != nullptr && settings_->isPermissionsRefreshing();
    }
    QString refreshingText() const { return refreshingText_; }
    QString statusCardTitle() const { return statusCardTitle_; }
    QString statusText() const { return statusText_; }
    QString statusTone() const;
    QString statusSymbol() const;
    QColor statusTint() const { return statusTint_; }
    bool showsChangedPathsCard() const { return changedPathsMessage_.has_value(); }
    QString changedPathsCardTitle() const { return changedPathsCardTitle_; }
    // QML evaluates bindings of hidden items too, so this can be read while there is no message;
    // the fallback then gives an empty text where value() would throw.
    QString changedPathsMessage() const { return qText(changedPathsMessage_.value_or("")); }
    QColor tealTint() const;
    bool showsLatestScanNote() const { return latestScanNote_.has_value(); }
    // Can be read by a binding while latestScanNote_ is empty, as hiding the note in QML does not
    // stop its bindings. The same goes for the message and the tint.
    QString latestScanNoteTitle() const;
    QString latestScanNoteMessage() const;
    QColor latestScanNoteTint() const;
    PermissionActionPlanPanelPresenter* nextSteps() { return &nextSteps_; }
    // Looks into the model itself, but QML rereads it on outputsChanged and not on the model's own
    // signals. A change of the folders therefore has to be followed by outputsChanged, or the card
    // keeps its old visibility.
    bool showsGrantedFolders() const { return !grantedFolders_.folders().empty(); }
    QString grantedFoldersTitle() const { return grantedFoldersTitle_; }
    QString grantedFoldersMessage() const { return grantedFoldersMessage_; }
    QString grantedFoldersCountText() const { return grantedFoldersCountText_; }
    PermissionGrantedFolderListModel* grantedFolders() { return &grantedFolders_; }
    QString removeLabel() const { return removeLabel_; }
    QString diagnosticsTitle() const { return diagnosticsTitle_; }
    QString diagnosticsMessage() const { return diagnosticsMessage_; }
    // False until a rebuild moves severity_ away from notChecked, so a new presenter reports no
    // diagnostics.
    bool hasDiagnostics() const { return severity_ != PermissionsSeverity::notChecked; }
    QString emptyTitle() const { return emptyTitle_; }
    QString emptyMessage() const { return emptyMessage_; }
    QString reasonCaption() const { return reasonCaption_; }
    QString impactCaption() const { return impactCaption_; }
    QString fixNextCaption() const { return fixNextCaption_; }
    PermissionDiagnosticGroupListModel* groups() { return &groups_; }
    /// The rows of a group: "blockedRequired", "blockedSupplemental", "accessible", "missing".
    const PermissionDiagnosticRowListModel* rowsOf(PermissionDiagnosticGroup group) const {
        // The enum value is used as the index without a range check, so the group values have to
        // run from 0 to 3 to match the four models. A new group needs a larger rows_ and
        // rowActions_ as well. The pointer stays valid as long as the presenter lives.
        return &rows_[static_cast<std::size_t>(group)];
    }
    QString aboutTitle() const { return aboutTitle_; }
    QString aboutMessage() const { return aboutMessage_; }
    QString privacySecurityLabel() const { return privacySecurityLabel_; }
    QColor blueTint() const;
    // No field here keeps the tip or its texts, so this getter and those below work them out when
    // read. A change of tip reaches QML only through outputsChanged.
    bool hasCoachMark() const;
    QString coachMarkTitle() const;
    QString coachMarkBody() const;
    QString coachMarkProgressText() const;
    QString coachMarkSkipTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;

    /// The screen came into view: a first check when nothing was ever checked.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void refresh();
    /// The header's and the hero's prominent button: the plan's first step, else a refresh.
    Q_INVOKABLE void performPrimaryAction();
    /// The first step's second action; nothing without a second mechanism.
    Q_INVOKABLE void performSecondaryAction();
    Q_INVOKABLE void openAppManagement();
    Q_INVOKABLE void openPrivacySecurity();
    /// Removes the granted folder of that row, then checks again.
    Q_INVOKABLE void removeGrantedFolder(int row);
    /// A row button of a group (by its id) with `primary` or the secondary button.
    Q_INVOKABLE void performRowAction(const QString& groupID, int row, bool primary);
    /// Skip, Done or Close of the tip: the screen is seen and the tip gone for good.
    Q_INVOKABLE void dismissCoachMark();

    /// Carries out a plan step by its own mechanism, not through the dispatcher.
    void performPlanStep(const PermissionActionStep& step);
    // Takes the step as an argument and does not rely on firstStep_, so it can serve other steps
    // of the plan too. Like performPlanStep() it is not invokable, so C++ can call it but QML
    // cannot.
    void performPlanSecondaryStep(const PermissionActionStep& step);

Q_SIGNALS:
    // Handlers on the same thread run inside the emission and read the getters at once. The fields
    // therefore have to be complete before it is emitted, or QML shows a mix of old and new
    // values.
    void outputsChanged();

private:
    // Takes a plain QObject pointer so that one hook fits the four slices and the localizer alike.
    void sliceDidSet(const QObject*);
    // A template, so it accepts the value of a property of whatever type. It rebuilds at once and
    // does not go through scheduleRebuild().
    void inputDidSet(const auto&) { rebuild(); }
    // Passes the object on without a rebuild, since only the next-steps panel uses it.
    void permissionRecoveryDidSet(const PermissionRecovery* recovery) {
        nextSteps_.setRecovery(recovery);
    }
    // QML sets the properties one after the other, so there is a time when some are set and others
    // still null. This turns true only once the last of the five is there.
    bool hasSlices() const {
        return devCleanup_ != nullptr && settings_ != nullptr && scan_ != nullptr &&
               onboarding_ != nullptr && localization_ != nullptr;
    }
    void followSlices();
    void scheduleRebuild();
    // inputDidSet() calls this without asking hasSlices(), so it can run while slices are still
    // null, for instance when QML sets dark first.
    void rebuild();
    // Shares one lookup with rebuildGrantedFolders(), passed by reference, so neither needs to
    // make its own.
    void rebuildRows(LocalizationLookup& lookup);
    void rebuildGrantedFolders(LocalizationLookup& lookup);
    QString text(std::string_view key, std::string_view english) const;
    QColor color(SystemColor color) const;
    /// The settings openers answer false on a desktop without such a pane: say what to do.
    void showNoSettingsPaneWhenUnopened(bool opened);
    // Overload for an action and path that are already known. The public one starts from a group
    // id and a row number, which mean something only for the rows shown at that moment.
    void performRowAction(PermissionRowAction action, const std::string& path);
    // Works with the path and not the row number, as unrevealablePaths_ is keyed by path and so
    // still fits after a rebuild has moved the rows.
    void revealRowPath(const std::string& path);

    // Decides two cards: blocked shows the severity card, and anything but notChecked shows the
    // diagnostics. The starting value hides both.
    PermissionsSeverity severity_ = PermissionsSeverity::notChecked;
    PermissionsSummaryTexts summary_;
    // Empty means that the plan has no step. The primary button then becomes a refresh and the
    // header's own Refresh disappears.
    std::optional<PermissionActionStep> firstStep_;
    // One list for each diagnostic group, in four slots like rows_. Both have to be filled in the
    // same order, or a button would act on another row than the one it stands in.
    std::vector<PermissionRowActions> rowActions_[4];
    /// The rows whose Show in Files found nothing on the disk, until the next check.
    std::set<std::string, std::less<>> unrevealablePaths_;
    // Whether a value is present decides if the card shows, not whether the text is empty: an
    // empty string would still show a card without a message. Reset it to hide the card.
    std::optional<std::string> changedPathsMessage_;
    std::optional<PermissionsLatestScanNote> latestScanNote_;
    // Stored in the language of the last rebuild, so a change of language shows only after the
    // next one. Returning them by value is cheap, because QString copies share their data.
    QString title_, subtitle_, primaryActionLabel_, primaryActionSymbol_, heroPrimaryActionLabel_,
        secondaryActionLabel_, secondaryActionSymbol_, refreshLabel_, refreshHint_,
        statusRefreshAccessibleName_, appManagementLabel_, lastCheckTitle_, lastCheckValue_,
        changedPathsTitle_, changedPathsValue_, severityTitle_, severityMessage_, refreshingText_,
        statusCardTitle_, statusText_, changedPathsCardTitle_, grantedFoldersTitle_,
        grantedFoldersMessage_, grantedFoldersCountText_, removeLabel_, diagnosticsTitle_,
        diagnosticsMessage_, emptyTitle_, emptyMessage_, reasonCaption_, impactCaption_,
        fixNextCaption_, aboutTitle_, aboutMessage_, privacySecurityLabel_;
    QStringList severityHighlights_;
    QColor summaryTint_, changedPathsTint_, statusTint_;
    // A direct member, so its address is fixed for the presenter's lifetime, which the CONSTANT
    // property relies on.
    PermissionActionPlanPanelPresenter nextSteps_;
    PermissionGrantedFolderListModel grantedFolders_{this};
    // Receives the presenter while rows_, declared below, is not yet constructed, so its
    // constructor must not call rowsOf().
    PermissionDiagnosticGroupListModel groups_{this};
    // Held in place, since QObject types cannot be copied or moved. Refill the models and do not
    // try to replace them.
    std::array<PermissionDiagnosticRowListModel, 4> rows_;
    // Declared after the models and texts, so it is destroyed before them.
    FollowedConnections connections_;
    // Starts false, so that the first scheduleRebuild() is not taken for a repeat of one still
    // waiting.
    bool rebuildScheduled_ = false;
};

} // namespace kelvane
