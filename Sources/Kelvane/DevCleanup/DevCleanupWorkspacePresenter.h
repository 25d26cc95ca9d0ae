#pragma once

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/DesignSystem/PermissionActionPlanPanelPresenter.h"
#include "Kelvane/DevCleanup/DevProfileCardListModel.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <set>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DevCleanup/DevCleanupVisibleProfiles.h"
#endif

namespace kelvane {

/// The Dev Cleanup screen: the header, the summary with the safe batch apply, the ecosystem
/// filter, the refresh banner, the metrics line, the empty states, the risk sections with their
/// cards, the explanation popover, and every card action. It keeps the screen's view state (the
/// filter, the expanded cards, the open popover, the running batch); QML only lays it out.
/// Main thread only.
class DevCleanupWorkspacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(PermissionRecovery*, permissionRecovery, setPermissionRecovery,
                     permissionRecoveryDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, appearanceDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, appearanceDidSet) = false;
    KELVANE_PROPERTY(bool, increasedContrast, setIncreasedContrast, appearanceDidSet) = false;

    // ---- View state, kept by the screen's host between its builds
    /// The raw text of the ecosystem filter; an unknown text reads as "all".
    Q_PROPERTY(
        QString ecosystemFilter READ ecosystemFilter WRITE setEcosystemFilter NOTIFY outputsChanged)
    /// The raw ids of the expanded cards, comma-separated.
    Q_PROPERTY(QString expandedProfileIDs READ expandedProfileIDs WRITE setExpandedProfileIDs NOTIFY
                   outputsChanged)
    /// The raw id of the profile whose explanation is open; empty when none is.
    Q_PROPERTY(
        QString explanationPopoverProfileID READ explanationPopoverProfileID NOTIFY outputsChanged)
    Q_PROPERTY(
        bool isBatchApplyingSafeProfiles READ isBatchApplyingSafeProfiles NOTIFY outputsChanged)
    /// The raw id of the profile whose guided apply is open; empty when none is.
    Q_PROPERTY(QString guidedConfirmationProfileID READ guidedConfirmationProfileID WRITE
                   setGuidedConfirmationProfileID NOTIFY outputsChanged)
    /// The guided apply last asked for has no stored preflight, so its sheet runs one at once.
    Q_PROPERTY(bool guidedAutoPrepareOnAppear READ guidedAutoPrepareOnAppear NOTIFY outputsChanged)

    // ---- Header
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString lastRefreshText READ lastRefreshText NOTIFY outputsChanged)
    Q_PROPERTY(QString refreshTitle READ refreshTitle NOTIFY outputsChanged)

    // ---- Access step: the Dev Cleanup permission plan, while it has one
    Q_PROPERTY(PermissionActionPlanPanelPresenter* accessStep READ accessStep CONSTANT)

    // ---- Summary card
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString summaryMessage READ summaryMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor summaryTint READ summaryTint NOTIFY outputsChanged)
    /// "disabled" without a visible profile, else "focused".
    Q_PROPERTY(QString summaryState READ summaryState NOTIFY outputsChanged)
    /// Safe, caution and dangerous: "<label> <count>", their symbols and tints.
    Q_PROPERTY(QStringList riskChipTexts READ riskChipTexts NOTIFY outputsChanged)
    Q_PROPERTY(QStringList riskChipSymbols READ riskChipSymbols CONSTANT)
    Q_PROPERTY(QVariantList riskChipTints READ riskChipTints NOTIFY outputsChanged)
    Q_PROPERTY(bool showsApplySafeButton READ showsApplySafeButton NOTIFY outputsChanged)
    Q_PROPERTY(QString applySafeButtonTitle READ applySafeButtonTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canApplySafeBatch READ canApplySafeBatch NOTIFY outputsChanged)
    Q_PROPERTY(QString idleActionText READ idleActionText NOTIFY outputsChanged)
    Q_PROPERTY(QString idleActionSymbol READ idleActionSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor idleActionTint READ idleActionTint NOTIFY outputsChanged)
    Q_PROPERTY(bool isSafeBatchBusy READ isSafeBatchBusy NOTIFY outputsChanged)

    // ---- Risk-review tip over the summary card
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(bool suppressesCoachMark READ suppressesCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText CONSTANT)
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY outputsChanged)
    /// Below the summary card it points at.
    Q_PROPERTY(QString coachMarkPlacement READ coachMarkPlacement CONSTANT)

    // ---- Undo of the last move to the Trash
    Q_PROPERTY(bool showsUndoBanner READ showsUndoBanner NOTIFY outputsChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString undoSummaryText READ undoSummaryText NOTIFY outputsChanged)
    Q_PROPERTY(QString undoButtonTitle READ undoButtonTitle NOTIFY outputsChanged)

    // ---- Profiles an apply found gone from disk, whose cards left with them
    Q_PROPERTY(bool showsGoneNotice READ showsGoneNotice NOTIFY outputsChanged)
    Q_PROPERTY(QString goneNoticeTitle READ goneNoticeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString goneNoticeText READ goneNoticeText NOTIFY outputsChanged)

    // ---- Filter
    Q_PROPERTY(QString filterTitle READ filterTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString filterMessage READ filterMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString filterPickerLabel READ filterPickerLabel NOTIFY outputsChanged)
    Q_PROPERTY(QStringList filterOptionTitles READ filterOptionTitles NOTIFY outputsChanged)
    Q_PROPERTY(QStringList filterOptionSymbols READ filterOptionSymbols CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY outputsChanged)

    // ---- Refresh banner
    Q_PROPERTY(bool showsRefreshBanner READ showsRefreshBanner NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerSymbol READ bannerSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerSubtitle READ bannerSubtitle NOTIFY outputsChanged)
    /// "3 / 7"; empty without a total.
    Q_PROPERTY(QString bannerCountText READ bannerCountText NOTIFY outputsChanged)
    /// Only with a real total; the bar is indeterminate otherwise.
    Q_PROPERTY(
        bool isBannerProgressDeterminate READ isBannerProgressDeterminate NOTIFY outputsChanged)
    Q_PROPERTY(qreal bannerProgress READ bannerProgress NOTIFY outputsChanged)
    /// Available now, measured, elapsed.
    Q_PROPERTY(QVariantList bannerTiles READ bannerTiles NOTIFY outputsChanged)
    Q_PROPERTY(QString latestReadyText READ latestReadyText NOTIFY outputsChanged)
    Q_PROPERTY(QString previousResultsHint READ previousResultsHint NOTIFY outputsChanged)

    // ---- List
    Q_PROPERTY(QString metricsLine READ metricsLine NOTIFY outputsChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY outputsChanged)
    Q_PROPERTY(DevProfileCardListModel* rows READ rows CONSTANT)

    // ---- Explanation popover of `explanationPopoverProfileID`
    Q_PROPERTY(QString popoverTitle READ popoverTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString popoverSummary READ popoverSummary NOTIFY outputsChanged)
    Q_PROPERTY(QString popoverBadgeTitle READ popoverBadgeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QColor popoverTint READ popoverTint NOTIFY outputsChanged)
    /// The five headings and their bodies, in order.
    Q_PROPERTY(QStringList popoverHeadings READ popoverHeadings NOTIFY outputsChanged)
    Q_PROPERTY(QStringList popoverBodies READ popoverBodies NOTIFY outputsChanged)
    Q_PROPERTY(QString popoverNoteTitle READ popoverNoteTitle NOTIFY outputsChanged)
    /// The guidance as the catalogue stores it; empty without one.
    Q_PROPERTY(QString popoverNote READ popoverNote NOTIFY outputsChanged)

public:
    explicit DevCleanupWorkspacePresenter(QObject* parent = nullptr);

    QString ecosystemFilter() const;
    void setEcosystemFilter(const QString& rawValue);
    QString expandedProfileIDs() const;
    void setExpandedProfileIDs(const QString& rawValues);
    QString explanationPopoverProfileID() const;
    bool isBatchApplyingSafeProfiles() const { return isBatchApplyingSafeProfiles_; }
    QString guidedConfirmationProfileID() const { return guidedConfirmationProfileID_; }
    void setGuidedConfirmationProfileID(const QString& rawID);
    bool guidedAutoPrepareOnAppear() const { return guidedAutoPrepareOnAppear_; }

    QString title() const;
    QString subtitle() const;
    QString lastRefreshText() const;
    QString refreshTitle() const;

    PermissionActionPlanPanelPresenter* accessStep() { return &accessStep_; }

    QString summaryTitle() const;
    QString summaryMessage() const;
    QColor summaryTint() const;
    QString summaryState() const;
    QStringList riskChipTexts() const;
    QStringList riskChipSymbols() const;
    QVariantList riskChipTints() const;
    bool showsApplySafeButton() const { return !visible_.safeReadyDetections.empty(); }
    QString applySafeButtonTitle() const;
    bool canApplySafeBatch() const { return showsApplySafeButton() && !isSafeBatchBusy(); }
    QString idleActionText() const;
    QString idleActionSymbol() const;
    QColor idleActionTint() const;
    bool isSafeBatchBusy() const { return visible_.isSafeBatchBusy; }

    /// While a guided apply is open, the safe batch runs or a visible profile is busy.
    bool suppressesCoachMark() const;
    /// Until the screen is recorded as seen, with tips on, no other tip active and not
    /// suppressed.
    bool hasCoachMark() const;
    QString coachMarkTitle() const;
    QString coachMarkBody() const;
    QString coachMarkProgressText() const;
    QString coachMarkSkipTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;
    static QString coachMarkPlacement() { return QStringLiteral("bottom"); }

    bool showsUndoBanner() const;
    QString undoTitle() const;
    QString undoSummaryText() const;
    QString undoButtonTitle() const;

    bool showsGoneNotice() const;
    QString goneNoticeTitle() const;
    QString goneNoticeText() const;

    QString filterTitle() const;
    QString filterMessage() const;
    QString filterPickerLabel() const;
    QStringList filterOptionTitles() const;
    QStringList filterOptionSymbols() const;
    int filterIndex() const;

    bool showsRefreshBanner() const { return visibleRefreshProgress().has_value(); }
    QString bannerSymbol() const;
    QString bannerTitle() const;
    QString bannerSubtitle() const;
    QString bannerCountText() const;
    bool isBannerProgressDeterminate() const;
    qreal bannerProgress() const;
    QVariantList bannerTiles() const;
    QString latestReadyText() const;
    QString previousResultsHint() const;

    QString metricsLine() const;
    bool showsEmptyState() const { return visible_.riskSections.empty(); }
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptySymbol() const;
    DevProfileCardListModel* rows() { return &rows_; }

    QString popoverTitle() const;
    QString popoverSummary() const;
    QString popoverBadgeTitle() const;
    QColor popoverTint() const;
    QStringList popoverHeadings() const;
    QStringList popoverBodies() const;
    QString popoverNoteTitle() const;
    QString popoverNote() const;

    /// What the screen derived on its last change.
    const DevCleanupVisibleProfiles& visibleProfiles() const { return visible_; }

    /// Each time the screen is shown: the slice's own opening checks (which start nothing
    /// once the hub has run them).
    Q_INVOKABLE void appeared();
    /// Re-checks folder access, then refreshes the profiles as the user asked.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void selectFilter(int index);
    Q_INVOKABLE void performPrimaryAction(const QString& profileID);
    /// `action` is a menu entry's raw action.
    Q_INVOKABLE void performMenuAction(const QString& profileID, const QString& action);
    Q_INVOKABLE void toggleExpanded(const QString& profileID);
    Q_INVOKABLE void openExplanation(const QString& profileID);
    Q_INVOKABLE void closeExplanation();
    /// Applies the visible safe profiles that are ready, one after the other.
    Q_INVOKABLE void applySafeBatch();
    Q_INVOKABLE void stopRunningDockerContainers();
    /// Shows the card's detected path at `index` in the file manager.
    Q_INVOKABLE void revealPath(const QString& profileID, int index);
    Q_INVOKABLE void undoLastMove();
    /// Skip, Done or Close on the tip: the screen is seen and no tip stays active.
    Q_INVOKABLE void dismissCoachMark();

    /// Applies `ids` one at a time, each only when it can still be applied safely; the flag
    /// goes back to false after the last, whatever the slice did with each.
    void runSafeBatch(std::vector<DevProfileID> ids);
    /// Runs `done` once the profile's apply has ended, or at once when none starts.
    void applyDevProfileAsync(DevProfileID id, bool allowRisky, std::function<void()> done);

Q_SIGNALS:
    void outputsChanged();
    /// A caution or dangerous card asked for its guided review.
    void guidedApplyRequested(const QString& profileID);

private:
    void sliceDidSet(const QObject*);
    void permissionRecoveryDidSet(const PermissionRecovery* recovery) {
        accessStep_.setRecovery(recovery);
    }
    void appearanceDidSet(bool) { appearanceChanged(); }
    void appearanceDidSet(Localizer*) { appearanceChanged(); }
    void appearanceChanged();
    void followSlices();
    void slicesChanged();
    // The slice writes several members for one change, and updates its detection index only
    // after announcing the detections: the screen follows once they all have landed.
    void scheduleSlicesChanged();
    void undoRunningChanged();
    bool hasInputs() const { return devCleanup_ != nullptr && localization_ != nullptr; }
    LocalizationLookup& lookup() const { return localization_->lookup(); }
    ColorScheme scheme() const { return dark_ ? ColorScheme::dark : ColorScheme::light; }
    ColorSchemeContrast contrast() const { return colorSchemeContrastFor(increasedContrast_); }
    std::string text(std::string_view key, std::string_view english) const;
    std::optional<DevCleanupRefreshProgress> visibleRefreshProgress() const;
    std::optional<DevProfileID> profileOf(const QString& rawID) const;
    const DevProfileDetection* detectionOf(DevProfileID id) const;
    void runNextInBatch(std::shared_ptr<std::vector<DevProfileID>> ids, std::size_t next);
    void setBatching(bool batching);
    void openGuidedApply(DevProfileID id);
    void refreshAccessStep();

    FollowedConnections connections_;
    DevProfileCardListModel rows_{this};
    PermissionActionPlanPanelPresenter accessStep_;
    DevCleanupVisibleProfiles visible_;
    DevCleanupEcosystemFilter filter_ = DevCleanupEcosystemFilter::all;
    std::set<DevProfileID> expanded_;
    std::optional<DevProfileID> explanationProfile_;
    bool isBatchApplyingSafeProfiles_ = false;
    QString guidedConfirmationProfileID_;
    bool guidedAutoPrepareOnAppear_ = false;
    // An undo from this screen runs; once it ends the cards are measured again, silently.
    bool refreshesAfterUndo_ = false;
    bool isSlicesChangePending_ = false;
    int appearance_ = 0;
};

} // namespace kelvane
