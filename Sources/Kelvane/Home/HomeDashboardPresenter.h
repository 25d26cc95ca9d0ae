#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#ifndef Q_MOC_RUN
#include "DomainModels/ScanSession.h"
#include "Kelvane/Home/HomeDashboardMode.h"
#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"
#include "Support/Settings.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The Home screen's own side: its two stored settings (followed live in the settings store),
/// its transient state (the action banner, the first-session reveal), the surface it shows, the
/// start tip of the guided tour and the actions every Home surface shares (starting the selected
/// source's scan, choosing the custom folder, opening Disk Analysis).
class HomeDashboardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The surface shown; the same cases as the engine's `kelvane::HomeDashboardMode`.
    enum class HomeDashboardMode {
        loading,
        firstRun,
        firstScanRunning,
        firstResultReveal,
        returning
    };
    Q_ENUM(HomeDashboardMode)

private:
    // ---- What it depends on
    /// The scan it starts and shows, the tour's state, the navigation, and the settings its own
    /// two preferences are stored in.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);

    // ---- State
    Q_PROPERTY(HomeDashboardMode dashboardMode READ dashboardMode NOTIFY outputsChanged)
    /// "loading", "firstRun", "firstScanRunning", "firstResultReveal" or "returning".
    Q_PROPERTY(QString dashboardModeRawValue READ dashboardModeRawValue NOTIFY outputsChanged)
    /// The stored selection as it is; any text that names no source reads as home.
    Q_PROPERTY(QString selectedScanSourceRawValue READ selectedScanSourceRawValue WRITE
                   setSelectedScanSourceRawValue NOTIFY outputsChanged)
    Q_PROPERTY(QString selectedScanSourceTitle READ selectedScanSourceTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool hasDismissedFirstRunWelcome READ hasDismissedFirstRunWelcome WRITE
                   setHasDismissedFirstRunWelcome NOTIFY outputsChanged)
    Q_PROPERTY(bool isFirstSessionRevealPending READ isFirstSessionRevealPending WRITE
                   setFirstSessionRevealPending NOTIFY outputsChanged)
    Q_PROPERTY(
        bool hasSeededInitialSessionState READ hasSeededInitialSessionState NOTIFY outputsChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY outputsChanged)
    Q_PROPERTY(bool hasDisplayedScanSession READ hasDisplayedScanSession NOTIFY outputsChanged)
    Q_PROPERTY(bool isFirstRunTipActive READ isFirstRunTipActive NOTIFY outputsChanged)
    Q_PROPERTY(
        bool hasLiveScanProgressFraction READ hasLiveScanProgressFraction NOTIFY outputsChanged)
    /// 0 when there is none.
    Q_PROPERTY(
        double liveScanProgressFraction READ liveScanProgressFractionValue NOTIFY outputsChanged)

    // ---- Action feedback banner
    Q_PROPERTY(bool hasActionFeedback READ hasActionFeedback NOTIFY outputsChanged)
    Q_PROPERTY(QString actionFeedbackID READ actionFeedbackID NOTIFY outputsChanged)
    /// "info", "success", "warning" or "error".
    Q_PROPERTY(QString actionFeedbackTone READ actionFeedbackTone NOTIFY outputsChanged)
    Q_PROPERTY(
        KLFeedbackTone actionFeedbackToneValue READ actionFeedbackToneValue NOTIFY outputsChanged)
    Q_PROPERTY(QString actionFeedbackTitle READ actionFeedbackTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString actionFeedbackMessage READ actionFeedbackMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY outputsChanged)
    /// The page's own name, as the sidebar gives it.
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY outputsChanged)

    // ---- The start tip ("homeStartScan", step 1 of the tour)
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkID READ coachMarkID NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkAnchorID READ coachMarkAnchorID NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText NOTIFY outputsChanged)
    /// The tip has a successor: Skip, Next and Close.
    Q_PROPERTY(bool coachMarkHasNext READ coachMarkHasNext CONSTANT)
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkNextTitle READ coachMarkNextTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkPlacement READ coachMarkPlacement CONSTANT)
    Q_PROPERTY(double coachMarkMaximumWidth READ coachMarkMaximumWidth CONSTANT)
    Q_PROPERTY(double coachMarkMinimumWidth READ coachMarkMinimumWidth CONSTANT)
    Q_PROPERTY(double coachMarkEdgePadding READ coachMarkEdgePadding CONSTANT)
    Q_PROPERTY(double coachMarkAnchorGap READ coachMarkAnchorGap CONSTANT)
    Q_PROPERTY(double coachMarkSpotlightPadding READ coachMarkSpotlightPadding CONSTANT)
    Q_PROPERTY(double coachMarkZIndex READ coachMarkZIndex CONSTANT)

public:
    explicit HomeDashboardPresenter(QObject* parent = nullptr);
    ~HomeDashboardPresenter() override;

    static constexpr std::string_view selectedSourceKey =
        "kelvane.home.launcher.selected.source.v1";
    static constexpr std::string_view firstRunDismissedKey = "kelvane.home.first_run.dismissed.v1";
    static constexpr std::string_view diskAnalysisTabKey =
        "kelvane.storageCleanup.activeWorkspaceTab.v1";

    HomeDashboardMode dashboardMode() const;
    kelvane::HomeDashboardMode engineDashboardMode() const;
    QString dashboardModeRawValue() const;
    const QString& selectedScanSourceRawValue() const { return selectedScanSourceRawValue_; }
    void setSelectedScanSourceRawValue(const QString& rawValue);
    HomeLauncherScanSource selectedScanSource() const;
    QString selectedScanSourceTitle() const;
    bool hasDismissedFirstRunWelcome() const { return hasDismissedFirstRunWelcome_; }
    bool isFirstSessionRevealPending() const { return isFirstSessionRevealPending_; }
    bool hasSeededInitialSessionState() const { return reveal_.hasSeededInitialSessionState(); }
    std::optional<UUID> previousLatestSessionID() const {
        return reveal_.previousLatestSessionID();
    }
    bool isScanning() const;
    bool hasDisplayedScanSession() const;
    bool isFirstRunTipActive() const;
    std::optional<double> liveScanProgressFraction() const;
    bool hasLiveScanProgressFraction() const { return liveScanProgressFraction().has_value(); }
    double liveScanProgressFractionValue() const { return liveScanProgressFraction().value_or(0); }

    const std::optional<HomeLauncherActionFeedback>& actionFeedback() const {
        return actionFeedback_;
    }
    void setActionFeedback(std::optional<HomeLauncherActionFeedback> feedback);
    bool hasActionFeedback() const { return actionFeedback_.has_value(); }
    QString actionFeedbackID() const;
    QString actionFeedbackTone() const;
    KLFeedbackTone actionFeedbackToneValue() const;
    QString actionFeedbackTitle() const;
    QString actionFeedbackMessage() const;
    QString dismissTitle() const;
    QString pageTitle() const;

    bool hasCoachMark() const;
    QString coachMarkID() const;
    QString coachMarkAnchorID() const;
    QString coachMarkTitle() const;
    QString coachMarkBody() const;
    QString coachMarkProgressText() const;
    static bool coachMarkHasNext() { return true; }
    QString coachMarkSkipTitle() const;
    QString coachMarkNextTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;
    static QString coachMarkPlacement() { return QStringLiteral("bottom"); }
    static double coachMarkMaximumWidth() { return 340; }
    static double coachMarkMinimumWidth() { return 250; }
    static double coachMarkEdgePadding() { return 18; }
    static double coachMarkAnchorGap() { return 12; }
    static double coachMarkSpotlightPadding() { return 7; }
    static double coachMarkZIndex() { return 42; }

    static bool isHomeFolderSession(const ScanSession& session, const std::string& realHomePath);

    // ---- Actions
    /// Selects the source (stored at once) and clears the banner; starts nothing.
    Q_INVOKABLE void selectScanSource(const QString& sourceRawValue);
    /// Starts the selected source's scan and leaves its banner; ignored while a scan runs.
    Q_INVOKABLE void startSelectedScan();
    /// Asks for the custom folder without starting a scan.
    Q_INVOKABLE void chooseCustomFolderFromScanSources();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void dismissActionFeedback() { setActionFeedback(std::nullopt); }
    /// A banner produced elsewhere (the custom path card), with a fresh id.
    Q_INVOKABLE void showActionFeedback(KLFeedbackTone tone, const QString& title,
                                        const QString& message);
    /// Marks the Home screen seen, makes `nextCoachMarkRaw` the active tip ("" for none) and
    /// clears the banner.
    Q_INVOKABLE void advanceHomeCoachMark(const QString& nextCoachMarkRaw);
    Q_INVOKABLE void continueHomeStartScanCoachMark();
    Q_INVOKABLE void coachMarkSkip() { advanceHomeCoachMark({}); }
    Q_INVOKABLE void coachMarkNext() { continueHomeStartScanCoachMark(); }
    Q_INVOKABLE void coachMarkDone() { advanceHomeCoachMark({}); }
    Q_INVOKABLE void coachMarkClose() { advanceHomeCoachMark({}); }
    /// Stores the tab ("scan", "diskMap" or "largest"), selects Disk Analysis and prepares the
    /// disk map, in that order.
    Q_INVOKABLE void openDiskAnalysis(const QString& tabRaw);
    /// Selects a sidebar destination (a `SidebarDestination` value).
    Q_INVOKABLE void openHomeDestination(int sidebarDestination);
    /// The welcome's flag as a Home action sets it: the action feedback goes with it.
    Q_INVOKABLE void setFirstRunWelcomeDismissed(bool dismissed);
    /// The flag alone, as the stored setting and the reveal set it.
    void setHasDismissedFirstRunWelcome(bool dismissed);
    Q_INVOKABLE void setFirstSessionRevealPending(bool pending);
    /// The screen appeared: seeds once the latest session has been restored.
    Q_INVOKABLE void seedInitialSessionStateIfNeeded();
    /// The kept screen is shown again: it starts from the state a new presenter has, with no
    /// reveal pending or seeded and no action feedback.
    Q_INVOKABLE void startOver();
    /// Makes QML read every output again, such as the custom folder's state on the disk.
    Q_INVOKABLE void refresh() { Q_EMIT outputsChanged(); }

Q_SIGNALS:
    void outputsChanged();
    void actionFeedbackChanged();
    /// The selection changed here (already stored).
    void selectedScanSourceWritten(const QString& sourceRawValue);
    /// The welcome flag changed here (already stored).
    void firstRunWelcomeDismissedWritten(bool dismissed);

private:
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool hasSlices() const {
        return scan_ != nullptr && onboarding_ != nullptr && frame_ != nullptr &&
               settings_ != nullptr;
    }
    void followSettings();
    void readSettings();
    void latestSessionChanged();
    /// A banner that calls the custom folder unavailable goes once that no longer holds.
    void customScanPathChanged();
    void applyRevealEffects(const HomeSessionRevealEffects& effects);
    std::optional<GuidedOnboardingCoachMarkID> shownCoachMark() const;
    Settings* settingsStore() const;
    std::string realHomePath() const;
    /// A running or just completed scan has brought a new latest session that the presenter has
    /// not yet judged for a reveal: the slice publishes the session before its completed state,
    /// and the presenter judges it once the slice is done.
    bool isScanSessionUnjudged() const;
    LocalizationLookup* lookup() const;
    QString text(std::string_view key, std::string_view english) const;
    std::string plainText(std::string_view key, std::string_view english) const;
    std::string formatted(std::string_view key, std::string_view english,
                          const std::string& value) const;
    std::optional<std::string> customPath() const;

    QString selectedScanSourceRawValue_ = QStringLiteral("home");
    bool hasDismissedFirstRunWelcome_ = false;
    bool isFirstSessionRevealPending_ = false;
    std::optional<HomeLauncherActionFeedback> actionFeedback_;
    HomeFirstSessionReveal reveal_;
    std::optional<UUID> followedLatestSessionID_;
    bool followedHasRestored_ = false;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<Settings::Observation> settingsObservations_;
};

} // namespace kelvane
