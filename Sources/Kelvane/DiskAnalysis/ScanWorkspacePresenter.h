#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/DesignSystem/PermissionActionPlanPanelPresenter.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/OverviewSourceCardListModel.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"
#include "Support/UUID.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The Overview tab's own side: which sections it shows in which order, the sources section
/// (cards, start action, the custom folder choice, the feedback banner, the permission step),
/// the rescan card and the Overview's two-step tip. The selected source is the setting shared
/// with the Home screen: QML binds `selectedScanSourceRawValue` to it and writes it back on
/// `selectedScanSourceWritten`.
class ScanWorkspacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The scan it starts, cancels and shows, the tour's Overview tip, and the permissions that
    /// need attention.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(PermissionRecovery*, permissionRecovery, setPermissionRecovery,
                     permissionRecoveryDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// The stored selection as it is; any text that names no source reads as home.
    KELVANE_PROPERTY(QString, selectedScanSourceRawValue, setSelectedScanSourceRawValue);
    /// The banner of the last start or choose action; none at first.
    KELVANE_STATE(std::optional<HomeLauncherActionFeedback>, actionFeedback, setActionFeedback);

    // ---- Layout
    /// The sections top to bottom: "sources", "rescan", "currentState", "keyMetrics",
    /// "findings", "warnings". Announced only when the order changes, so that the view keeps
    /// its sections while a scan reports progress.
    Q_PROPERTY(QStringList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY outputsChanged)

    // ---- Sources section
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString chooseSourceTitle READ chooseSourceTitle NOTIFY outputsChanged)
    /// All four cards in their order (the rescan menu lists them so), then the same cards as
    /// the section places them: home on its own row, the others in the grid.
    Q_PROPERTY(OverviewSourceCardListModel* sourceCards READ sourceCards CONSTANT)
    Q_PROPERTY(OverviewSourceCardListModel* homeSourceCards READ homeSourceCards CONSTANT)
    Q_PROPERTY(OverviewSourceCardListModel* gridSourceCards READ gridSourceCards CONSTANT)
    Q_PROPERTY(bool isCustomSourceSelected READ isCustomSourceSelected NOTIFY outputsChanged)
    Q_PROPERTY(QString startActionTitle READ startActionTitle NOTIFY outputsChanged)
    Q_PROPERTY(
        QString chooseCustomSecondaryTitle READ chooseCustomSecondaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString permissionsFootnote READ permissionsFootnote NOTIFY outputsChanged)
    /// The permission step of either block: shown while a permission plan waits.
    Q_PROPERTY(bool showsPermissionStep READ showsPermissionStep NOTIFY outputsChanged)
    Q_PROPERTY(QString sourcesPermissionTitle READ sourcesPermissionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString sourcesPermissionMessage READ sourcesPermissionMessage NOTIFY outputsChanged)
    /// The scan's plan in the shared panel, above the sources and in the rescan card.
    Q_PROPERTY(PermissionActionPlanPanelPresenter* sourcesPermissionPlan READ sourcesPermissionPlan
                   CONSTANT)
    Q_PROPERTY(
        PermissionActionPlanPanelPresenter* rescanPermissionPlan READ rescanPermissionPlan CONSTANT)

    // ---- Feedback banner (sources section and rescan card)
    Q_PROPERTY(bool hasFeedback READ hasFeedback NOTIFY outputsChanged)
    Q_PROPERTY(KLFeedbackTone feedbackTone READ feedbackTone NOTIFY outputsChanged)
    Q_PROPERTY(QString feedbackTitle READ feedbackTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY outputsChanged)

    // ---- Rescan card
    Q_PROPERTY(QString rescanTitle READ rescanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanMessage READ rescanMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanPillTitle READ rescanPillTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanPillSymbol READ rescanPillSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor rescanPillFillColor READ rescanPillFillColor NOTIFY outputsChanged)
    Q_PROPERTY(bool showsLatestRoot READ showsLatestRoot NOTIFY outputsChanged)
    Q_PROPERTY(QString latestRootText READ latestRootText NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanPermissionTitle READ rescanPermissionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanPermissionMessage READ rescanPermissionMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanActionTitle READ rescanActionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString rescanActionSymbol READ rescanActionSymbol CONSTANT)
    /// The menu opens only while no scan runs; Cancel shows only while one does.
    Q_PROPERTY(bool isRescanMenuEnabled READ isRescanMenuEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)

    // ---- The Overview's tip ("scanSource" or "scanStart")
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkID READ coachMarkID NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText NOTIFY outputsChanged)
    /// Next on the source tip; Done on the start tip.
    Q_PROPERTY(bool coachMarkHasNext READ coachMarkHasNext NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkNextTitle READ coachMarkNextTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkPlacement READ coachMarkPlacement CONSTANT)

public:
    explicit ScanWorkspacePresenter(QObject* parent = nullptr);

    const QStringList& sections() const { return sections_; }
    bool isScanning() const;
    bool hasDisplayedScanSession() const;

    QString title() const;
    QString subtitle() const;
    QString chooseSourceTitle() const;
    OverviewSourceCardListModel* sourceCards() { return &sourceCards_; }
    OverviewSourceCardListModel* homeSourceCards() { return &homeSourceCards_; }
    OverviewSourceCardListModel* gridSourceCards() { return &gridSourceCards_; }
    HomeLauncherScanSource selectedScanSource() const;
    bool isCustomSourceSelected() const;
    QString startActionTitle() const;
    QString chooseCustomSecondaryTitle() const;
    QString permissionsFootnote() const;
    bool showsPermissionStep() const;
    QString sourcesPermissionTitle() const;
    QString sourcesPermissionMessage() const;
    PermissionActionPlanPanelPresenter* sourcesPermissionPlan() { return &sourcesPermissionPlan_; }
    PermissionActionPlanPanelPresenter* rescanPermissionPlan() { return &rescanPermissionPlan_; }

    bool hasFeedback() const { return actionFeedback_.has_value(); }
    KLFeedbackTone feedbackTone() const;
    QString feedbackTitle() const;
    QString feedbackMessage() const;
    QString dismissTitle() const;

    QString rescanTitle() const;
    QString rescanMessage() const;
    QString rescanPillTitle() const;
    QString rescanPillSymbol() const;
    QColor rescanPillFillColor() const;
    bool showsLatestRoot() const;
    QString latestRootText() const;
    QString rescanPermissionTitle() const;
    QString rescanPermissionMessage() const;
    QString rescanActionTitle() const;
    static QString rescanActionSymbol() { return QStringLiteral("arrow.clockwise.circle"); }
    bool isRescanMenuEnabled() const { return !isScanning(); }
    bool showsCancel() const { return isScanning(); }
    QString cancelTitle() const;

    /// The tip shown now, if any.
    std::optional<GuidedOnboardingCoachMarkID> shownCoachMark() const;
    bool hasCoachMark() const { return shownCoachMark().has_value(); }
    QString coachMarkID() const;
    QString coachMarkTitle() const;
    QString coachMarkBody() const;
    QString coachMarkProgressText() const;
    bool coachMarkHasNext() const;
    QString coachMarkSkipTitle() const;
    QString coachMarkNextTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;
    /// Both tips' side, a Placement case name: above their anchor, in room the sources section
    /// keeps there, under the headings, so that neither card covers a heading, a card or the
    /// start button.
    static QString coachMarkPlacement() { return QStringLiteral("top"); }

    // ---- Actions
    /// The tab came on screen: the disk map is prepared.
    Q_INVOKABLE void appeared();
    /// Selects the card of `sourceRawValue` and clears the feedback; starts nothing.
    Q_INVOKABLE void selectSource(const QString& sourceRawValue);
    /// Starts the selected source's scan, or says why it cannot; ignored while a scan runs.
    Q_INVOKABLE void performStartAction();
    /// "Choose Folder": asks for the custom folder without starting a scan.
    Q_INVOKABLE void chooseCustomFolderFromOverview();
    /// A rescan menu entry: selects the source, clears the feedback, then starts.
    Q_INVOKABLE void startFromRescanMenu(const QString& sourceRawValue);
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void dismissFeedback() { setActionFeedback(std::nullopt); }
    /// A feedback produced elsewhere (the custom path card), with a fresh id.
    Q_INVOKABLE void showFeedback(KLFeedbackTone tone, const QString& title,
                                  const QString& message);
    /// Makes QML read every output again, such as the custom folder's state on the disk.
    Q_INVOKABLE void refresh();

    Q_INVOKABLE void coachMarkSkip() { finishCoachMark(); }
    Q_INVOKABLE void coachMarkNext();
    Q_INVOKABLE void coachMarkDone() { finishCoachMark(); }
    Q_INVOKABLE void coachMarkClose() { finishCoachMark(); }

Q_SIGNALS:
    void outputsChanged();
    void sectionsChanged();
    /// The selection changed here; the view writes it to the stored setting.
    void selectedScanSourceWritten(const QString& sourceRawValue);

private:
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool hasSlices() const {
        return scan_ != nullptr && onboarding_ != nullptr && settings_ != nullptr;
    }
    void latestSessionChanged();
    /// A banner that calls the custom folder unavailable goes once that no longer holds.
    void customScanPathChanged();
    /// The banner that announced a scan ("Scanning …") goes once that scan has ended.
    void scanStateChanged();
    void refreshSourceCards();
    void refreshSections();
    void refreshPermissionPlans();
    void permissionRecoveryDidSet(const PermissionRecovery* recovery) {
        sourcesPermissionPlan_.setRecovery(recovery);
        rescanPermissionPlan_.setRecovery(recovery);
    }
    QStringList sectionsForState() const;
    void writeSelectedSource(HomeLauncherScanSource source);
    void finishCoachMark();

    LocalizationLookup* lookup() const;
    QString text(std::string_view key, std::string_view english) const;
    std::string plainText(std::string_view key, std::string_view english) const;
    QString formatted(std::string_view key, std::string_view english,
                      const std::string& value) const;
    std::optional<std::string> customPath() const;

    OverviewSourceCardListModel sourceCards_;
    OverviewSourceCardListModel homeSourceCards_;
    OverviewSourceCardListModel gridSourceCards_;
    std::vector<QMetaObject::Connection> connections_;
    std::optional<UUID> followedLatestSessionID_;
    /// The banner left by a start that got a scan running: it holds only while one runs.
    std::optional<UUID> scanStartFeedbackID_;
    QStringList sections_;
    PermissionActionPlanPanelPresenter sourcesPermissionPlan_;
    PermissionActionPlanPanelPresenter rescanPermissionPlan_;
};

} // namespace kelvane
