#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedReviewRowListModel.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"
#endif

namespace kelvane {

/// The guided Review & Apply sheet of one caution or dangerous developer profile: the preflight,
/// the item-by-item review, the dry run, the risk acknowledgement and the apply. It owns no data:
/// every output is derived from the slice at each change, and the four view-state flags are the
/// sheet's own. QML only lays it out. Main thread only.
class DevCleanupGuidedApplySheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- Given by whoever presents the sheet
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, appearanceDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, appearanceDidSet) = false;
    KELVANE_PROPERTY(bool, increasedContrast, setIncreasedContrast, appearanceDidSet) = false;
    /// The raw id of the profile under review.
    Q_PROPERTY(QString profileID READ profileID WRITE setProfileID NOTIFY outputsChanged)
    /// Runs the guided preflight as soon as the layout comes on screen.
    KELVANE_PROPERTY(bool, autoPrepareOnAppear, setAutoPrepareOnAppear) = false;

    // ---- View state, private to the sheet
    Q_PROPERTY(bool confirmationAcknowledged READ confirmationAcknowledged WRITE
                   setConfirmationAcknowledged NOTIFY outputsChanged)
    Q_PROPERTY(bool technicalDetailsExpanded READ technicalDetailsExpanded WRITE
                   setTechnicalDetailsExpanded NOTIFY outputsChanged)
    Q_PROPERTY(bool consequencesExpanded READ consequencesExpanded WRITE setConsequencesExpanded
                   NOTIFY outputsChanged)
    Q_PROPERTY(bool pathsExpanded READ pathsExpanded WRITE setPathsExpanded NOTIFY outputsChanged)

    // ---- Frame
    /// The profile has a detection; without one only the placeholder shows.
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY outputsChanged)
    Q_PROPERTY(QString unavailableTitle READ unavailableTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY outputsChanged)
    /// "docker", "itemList" (emulators, archives, simulators, device support), "folders" (the
    /// package caches) or "generic".
    Q_PROPERTY(QString layout READ layout NOTIFY outputsChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY outputsChanged)
    Q_PROPERTY(
        bool requiresRiskAcknowledgement READ requiresRiskAcknowledgement NOTIFY outputsChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY outputsChanged)
    Q_PROPERTY(QString dryRunValueText READ dryRunValueText NOTIFY outputsChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY outputsChanged)

    // ---- Header
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString profileTitle READ profileTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeTint READ badgeTint NOTIFY outputsChanged)

    // ---- Hero panel
    Q_PROPERTY(QString heroEyebrow READ heroEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString heroMessage READ heroMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor heroTint READ heroTint NOTIFY outputsChanged)
    /// DevCleanupGuidedMetricCard values; empty where the hero shows none.
    Q_PROPERTY(QVariantList heroCards READ heroCards NOTIFY outputsChanged)
    Q_PROPERTY(QString explanationTitle READ explanationTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString explanationSymbol READ explanationSymbol NOTIFY outputsChanged)
    /// The "What goes into cleanup" card; empty where the layout has none.
    Q_PROPERTY(QString explanationMessage READ explanationMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString runDryRunTitle READ runDryRunTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canRunDryRun READ canRunDryRun NOTIFY outputsChanged)
    Q_PROPERTY(QString rerunPreflightTitle READ rerunPreflightTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canRerunPreflight READ canRerunPreflight NOTIFY outputsChanged)
    /// The Docker next step's button; empty when there is none.
    Q_PROPERTY(QString nextStepTitle READ nextStepTitle NOTIFY outputsChanged)
    /// Docker's dry run was made for other settings; empty otherwise.
    Q_PROPERTY(QString staleDryRunMessage READ staleDryRunMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString dryRunCardTitle READ dryRunCardTitle NOTIFY outputsChanged)

    // ---- Review list (item lists and package-cache folders)
    Q_PROPERTY(QString listTitle READ listTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString listMessage READ listMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString listStatusText READ listStatusText NOTIFY outputsChanged)
    Q_PROPERTY(bool hasReviewItems READ hasReviewItems NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSelectionControls READ showsSelectionControls NOTIFY outputsChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY outputsChanged)
    Q_PROPERTY(QString clearTitle READ clearTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY outputsChanged)
    Q_PROPERTY(QString selectionSummaryText READ selectionSummaryText NOTIFY outputsChanged)
    /// Keep recent 14 days of the archives (offered while it would keep some but not all) and
    /// Keep latest per device of the support versions.
    Q_PROPERTY(bool showsKeepPreset READ showsKeepPreset NOTIFY outputsChanged)
    Q_PROPERTY(QString keepPresetTitle READ keepPresetTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canKeepPreset READ canKeepPreset NOTIFY outputsChanged)
    Q_PROPERTY(QString keepPresetHint READ keepPresetHint NOTIFY outputsChanged)
    /// The selection count sits on a row of its own under the buttons, which then go into a
    /// column when they do not fit one row.
    Q_PROPERTY(bool showsSummaryOnOwnRow READ showsSummaryOnOwnRow NOTIFY outputsChanged)
    Q_PROPERTY(QString listEmptyTitle READ listEmptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString listEmptyMessage READ listEmptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(DevCleanupGuidedReviewRowListModel* reviewRows READ reviewRows CONSTANT)
    /// "What matters before removal" of the emulators, archives, simulators and device support:
    /// its title, the recommendation as its message, and four DevCleanupGuidedExplanationCard
    /// values.
    Q_PROPERTY(QString whatMattersTitle READ whatMattersTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString whatMattersMessage READ whatMattersMessage NOTIFY outputsChanged)
    Q_PROPERTY(QVariantList whatMattersCards READ whatMattersCards NOTIFY outputsChanged)

    // ---- Docker mode and plan
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString modeSummary READ modeSummary NOTIFY outputsChanged)
    /// The badge of the chosen mode's card.
    Q_PROPERTY(QString selectedBadgeTitle READ selectedBadgeTitle NOTIFY outputsChanged)
    /// DevCleanupDockerPresetOption values: conservative, balanced, aggressive.
    Q_PROPERTY(QVariantList presetOptions READ presetOptions NOTIFY outputsChanged)
    Q_PROPERTY(QString stoppedPruneLabel READ stoppedPruneLabel NOTIFY outputsChanged)
    Q_PROPERTY(bool stoppedPruneValue READ stoppedPruneValue NOTIFY outputsChanged)
    Q_PROPERTY(bool canToggleStoppedPrune READ canToggleStoppedPrune NOTIFY outputsChanged)
    /// Shown under the stopped-container switch with the conservative mode; empty otherwise.
    Q_PROPERTY(QString conservativeHint READ conservativeHint NOTIFY outputsChanged)
    Q_PROPERTY(QString volumePruneLabel READ volumePruneLabel NOTIFY outputsChanged)
    Q_PROPERTY(bool volumePruneValue READ volumePruneValue NOTIFY outputsChanged)
    Q_PROPERTY(QString dangerTitle READ dangerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString dangerMessage READ dangerMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString planTitle READ planTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString planMessage READ planMessage NOTIFY outputsChanged)
    Q_PROPERTY(QVariantList planCards READ planCards NOTIFY outputsChanged)
    /// DevCleanupDockerUsageGroup values, by how the current mode covers them; empty before a
    /// preflight read any usage.
    Q_PROPERTY(QVariantList usageGroups READ usageGroups NOTIFY outputsChanged)

    // ---- Preflight summary, consequences, technical details and paths
    Q_PROPERTY(bool hasPreflight READ hasPreflight NOTIFY outputsChanged)
    Q_PROPERTY(QString preflightSummaryTitle READ preflightSummaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString requirementsTitle READ requirementsTitle NOTIFY outputsChanged)
    /// The view model's next-step hint; empty without one.
    Q_PROPERTY(QString requirementsHint READ requirementsHint NOTIFY outputsChanged)
    Q_PROPERTY(QStringList summaryLines READ summaryLines NOTIFY outputsChanged)
    Q_PROPERTY(QString warningsTitle READ warningsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY outputsChanged)
    Q_PROPERTY(QString blockersTitle READ blockersTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList blockers READ blockers NOTIFY outputsChanged)
    Q_PROPERTY(QString suggestedCommandsTitle READ suggestedCommandsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList suggestedCommands READ suggestedCommands NOTIFY outputsChanged)
    Q_PROPERTY(QString consequencesTitle READ consequencesTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList consequences READ consequences NOTIFY outputsChanged)
    Q_PROPERTY(QString technicalDetailsTitle READ technicalDetailsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString pathsTitle READ pathsTitle NOTIFY outputsChanged)
    /// The Docker note that its data roots are never moved to the Trash; empty otherwise.
    Q_PROPERTY(QString pathsNote READ pathsNote NOTIFY outputsChanged)
    /// The detected paths as shown; a name that is not UTF-8 shows replacement characters.
    Q_PROPERTY(QStringList paths READ paths NOTIFY outputsChanged)
    Q_PROPERTY(QString openTitle READ openTitle NOTIFY outputsChanged)

    // ---- Footer and actions
    Q_PROPERTY(QString footerHint READ footerHint NOTIFY outputsChanged)
    Q_PROPERTY(QString acknowledgementLabel READ acknowledgementLabel NOTIFY outputsChanged)
    Q_PROPERTY(bool canAcknowledge READ canAcknowledge NOTIFY outputsChanged)
    Q_PROPERTY(QString conservativeApplyNote READ conservativeApplyNote NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString applyTitle READ applyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QColor applyTint READ applyTint NOTIFY outputsChanged)

public:
    explicit DevCleanupGuidedApplySheetPresenter(QObject* parent = nullptr);

    QString profileID() const;
    void setProfileID(const QString& rawID);

    bool confirmationAcknowledged() const { return confirmationAcknowledged_; }
    void setConfirmationAcknowledged(bool acknowledged);
    bool technicalDetailsExpanded() const { return technicalDetailsExpanded_; }
    void setTechnicalDetailsExpanded(bool expanded);
    bool consequencesExpanded() const { return consequencesExpanded_; }
    void setConsequencesExpanded(bool expanded);
    bool pathsExpanded() const { return pathsExpanded_; }
    void setPathsExpanded(bool expanded);

    /// The profile's first detection, in the slice's order; null when it has none.
    const DevProfileDetection* detection() const;
    bool isAvailable() const { return detection() != nullptr; }
    QString unavailableTitle() const;
    QString unavailableMessage() const;
    QString layout() const;
    bool isBusy() const;
    bool requiresRiskAcknowledgement() const;
    bool canApply() const;
    QString dryRunValueText() const;
    /// The selected review items of the profile.
    int selectedItemCount() const;

    QString sheetTitle() const;
    QString profileTitle() const;
    QString badgeText() const;
    QColor badgeTint() const;

    QString heroEyebrow() const;
    QString heroTitle() const;
    QString heroMessage() const;
    QColor heroTint() const;
    QVariantList heroCards() const;
    QString explanationTitle() const;
    QString explanationSymbol() const;
    QString explanationMessage() const;
    QString runDryRunTitle() const;
    bool canRunDryRun() const;
    QString rerunPreflightTitle() const;
    bool canRerunPreflight() const;
    QString nextStepTitle() const;
    QString staleDryRunMessage() const;
    QString dryRunCardTitle() const;

    QString listTitle() const;
    QString listMessage() const;
    QString listStatusText() const;
    bool hasReviewItems() const;
    bool showsSelectionControls() const;
    QString selectAllTitle() const;
    bool canSelectAll() const;
    QString clearTitle() const;
    bool canClear() const;
    QString selectionSummaryText() const;
    bool showsKeepPreset() const;
    QString keepPresetTitle() const;
    bool canKeepPreset() const;
    QString keepPresetHint() const;
    bool showsSummaryOnOwnRow() const { return profile_ == DevProfileID::xcodeDeviceSupport; }
    QString listEmptyTitle() const;
    QString listEmptyMessage() const;
    DevCleanupGuidedReviewRowListModel* reviewRows() { return &reviewRows_; }
    QString whatMattersTitle() const;
    QString whatMattersMessage() const;
    QVariantList whatMattersCards() const;

    QString modeTitle() const;
    QString modeSummary() const;
    QString selectedBadgeTitle() const;
    QVariantList presetOptions() const;
    QString stoppedPruneLabel() const;
    bool stoppedPruneValue() const;
    bool canToggleStoppedPrune() const;
    QString conservativeHint() const;
    QString volumePruneLabel() const;
    bool volumePruneValue() const;
    QString dangerTitle() const;
    QString dangerMessage() const;
    QString planTitle() const;
    QString planMessage() const;
    QVariantList planCards() const;
    QVariantList usageGroups() const;

    bool hasPreflight() const { return preflight() != nullptr; }
    QString preflightSummaryTitle() const;
    QString requirementsTitle() const;
    QString requirementsHint() const;
    QStringList summaryLines() const;
    QString warningsTitle() const;
    QStringList warnings() const;
    QString blockersTitle() const;
    QStringList blockers() const;
    QString suggestedCommandsTitle() const;
    QStringList suggestedCommands() const;
    QString consequencesTitle() const;
    QStringList consequences() const;
    QString technicalDetailsTitle() const;
    QString pathsTitle() const;
    QString pathsNote() const;
    QStringList paths() const;
    QString openTitle() const;

    QString footerHint() const;
    QString acknowledgementLabel() const;
    bool canAcknowledge() const;
    QString conservativeApplyNote() const;
    QString cancelTitle() const;
    QString applyTitle() const;
    QColor applyTint() const;

    /// The sheet came on screen: the layout's appear reaction runs now, or once the profile is
    /// detected.
    Q_INVOKABLE void appeared();
    /// The sheet closed: the slice no longer lists its review rows.
    Q_INVOKABLE void disappeared();
    Q_INVOKABLE void runDryRun();
    Q_INVOKABLE void rerunPreflight();
    /// The Docker next step: stop the running containers, re-run the preflight or dry-run.
    Q_INVOKABLE void performNextStep();
    /// Starts the apply (risky profiles allowed) and closes the sheet at once.
    Q_INVOKABLE void apply();
    Q_INVOKABLE void cancel();
    /// Ticks or unticks the review item of the row.
    Q_INVOKABLE void toggleReviewRow(int row);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    /// Unticks the archives of the last 14 days, or the newest support version of each device.
    Q_INVOKABLE void keepPreset();
    /// Shows the review item of the row in the file manager, by its path's bytes.
    Q_INVOKABLE void openReviewRow(int row);
    /// Shows the detected path at `index` in the file manager, by its bytes.
    Q_INVOKABLE void openPath(int index);
    /// `index` counts conservative, balanced, aggressive.
    Q_INVOKABLE void selectDockerPreset(int index);
    Q_INVOKABLE void setStoppedContainerPrune(bool on);
    Q_INVOKABLE void setVolumePrune(bool on);

Q_SIGNALS:
    void outputsChanged();
    /// Cancel or Apply Cleanup: the presenting screen closes the sheet.
    void dismissRequested();

private:
    void sliceDidSet(const QObject*);
    void appearanceDidSet(bool) { outputsDidChange(); }
    void appearanceDidSet(Localizer*) { outputsDidChange(); }
    void followSlice();
    void scheduleSliceChanged();
    void sliceChanged();
    void outputsDidChange();
    void layoutAppeared();
    void dockerPresetDidChange();
    bool isDocker() const { return profile_ == DevProfileID::dockerData; }
    bool isItemListProfile() const;
    bool isFolderProfile() const;
    bool requiresSelectionForDryRun() const;
    const DevProfileGuidedPreflight* preflight() const;
    /// One list of the stored preflight; empty without one.
    QStringList preflightTexts(PreflightLines DevProfileGuidedPreflight::*lines) const;
    std::vector<DevProfileGuidedReviewItem> reviewItems() const;
    const DevCleanupGuidedReviewRow* reviewRowAt(int row) const;
    // A heading of the review list and the items under it.
    struct ReviewGroup {
        std::string id;
        std::string title;
        std::string summary;
        std::vector<DevProfileGuidedReviewItem> items;
    };
    /// The archives by day, the simulators by runtime, the support versions by device; none for
    /// the other lists.
    std::vector<ReviewGroup>
    reviewGroups(const std::vector<DevProfileGuidedReviewItem>& items) const;
    std::vector<DevCleanupGuidedReviewRow> makeReviewRows() const;
    std::string itemSummaryLine(const DevProfileGuidedReviewItem& item) const;
    std::string itemDetailLine(const DevProfileGuidedReviewItem& item) const;
    std::vector<DevProfileGuidedReviewItem> presetItems() const;
    QString latestSupportHint(const std::vector<DevProfileGuidedReviewItem>& latest) const;
    DevCleanupGuidedReviewRow makeItemRow(const DevProfileGuidedReviewItem& item,
                                          int itemRow) const;
    std::optional<DockerPreflightInsights> dockerInsights() const;
    std::int64_t dockerEstimatedBytes() const;
    QColor reviewTint() const;
    QColor presetTint(DockerCleanupPreset preset) const;
    QColor color(SystemColor color) const;
    QVariant metricCard(std::string_view key, std::string_view title, QString value, QColor tint,
                        bool loading = false) const;
    QVariant dryRunCard(QColor pendingTint) const;
    QString count(std::int64_t value) const;
    QString bytes(std::int64_t value) const;
    std::string text(std::string_view key, std::string_view english) const;
    QString qtext(std::string_view key, std::string_view english) const;
    bool hasInputs() const { return devCleanup_ != nullptr && localization_ != nullptr; }
    ColorScheme scheme() const { return dark_ ? ColorScheme::dark : ColorScheme::light; }

    FollowedConnections connections_;
    DevCleanupGuidedReviewRowListModel reviewRows_{this};
    std::optional<DevProfileID> profile_;
    bool confirmationAcknowledged_ = false;
    bool technicalDetailsExpanded_ = false;
    bool consequencesExpanded_ = false;
    bool pathsExpanded_ = false;
    bool isShown_ = false;
    // The layout was on screen at the last change, so a detection that comes back later counts
    // as the layout coming on screen again.
    bool wasAvailable_ = false;
    bool isSliceChangePending_ = false;
};

} // namespace kelvane
