#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Home/HomeFirstRunListModels.h"
#include "Kelvane/Home/HomeMetricListModel.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/ScanSession.h"
#include "Kelvane/Home/HomeFirstRunTint.h"
#include "Kelvane/Home/HomeTextInputs.h"
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The one banner of the guided start's notice slot.
struct GuidedStartNotice {
    KLFeedbackTone tone = KLFeedbackTone::info;
    std::string title;
    std::string message;
    /// Only a banner left by an action can be dismissed; the scan's own notices stay.
    bool isDismissible = false;

    friend bool operator==(const GuidedStartNotice&, const GuidedStartNotice&) = default;
};

/// The action's banner first; else a scan that failed to start, with its text; else a cancelled
/// scan with its count of scanned items; else none.
std::optional<GuidedStartNotice>
guidedStartNotice(const std::optional<HomeLauncherActionFeedback>& actionFeedback,
                  const ScanState& scanState, LocalizationLookup& lookup);

/// From start to finish in seconds; a session that finished before it started, or whose times
/// are not numbers, took 0 seconds.
double sessionElapsedSeconds(const ScanSession& session);
/// "Kelvane scanned 48,213 items and found 12 GB. …"
std::string firstResultSubtitle(const ScanSession& session, LocalizationLookup& lookup);
/// Discovered, Scanned, Blocked and Duration, in that order.
std::vector<HomeMetric> firstResultMetrics(const ScanSession& session, LocalizationLookup& lookup,
                                           ColorScheme scheme);
QColor firstRunTintColor(HomeFirstRunTint tint, ColorScheme scheme);

/// The Home screens before and around the first scan: the loading screen, the guided start with
/// its side column (checklist and previews), the first scan's progress and the first result.
/// The Home screen's own state (selected source, welcome, reveal, banner) stays with `home`;
/// the actions here change it through `home` and call the slices.
class HomeFirstRunPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The scan it shows and starts, the tour's checklist and tips, the navigation, the language
    /// and the permissions' last check, and the detected developer profiles.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(HomeDashboardPresenter*, home, setHome, homeDidSet) = nullptr;
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// The width the Home column offers the screen.
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth) = 0;

    // ---- Arrangements
    /// The main card (702) beside the side column (340), 18 apart; else one above the other.
    Q_PROPERTY(bool isGuidedStartWide READ isGuidedStartWide NOTIFY outputsChanged)
    /// The scanning panel beside the previews panel (360); else one above the other.
    Q_PROPERTY(bool isFirstScanWide READ isFirstScanWide NOTIFY outputsChanged)
    Q_PROPERTY(qreal mainCardWidth READ mainCardWidth CONSTANT)
    Q_PROPERTY(qreal sideColumnWidth READ sideColumnWidth CONSTANT)
    Q_PROPERTY(qreal previewsWidth READ previewsWidth CONSTANT)

    // ---- Fonts
    /// The screens' titles: 40, bold, rounded.
    Q_PROPERTY(QFont screenTitleFont READ screenTitleFont CONSTANT)
    /// The guided start's headline: title 2, bold, rounded.
    Q_PROPERTY(QFont heroFont READ heroFont CONSTANT)
    /// The first scan's and first result's subtitles: title 3.
    Q_PROPERTY(QFont screenSubtitleFont READ screenSubtitleFont CONSTANT)

    // ---- Loading screen
    Q_PROPERTY(QString loadingTitle READ loadingTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString loadingSubtitle READ loadingSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString loadingMessage READ loadingMessage NOTIFY outputsChanged)

    // ---- Guided start
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString heroReassurance READ heroReassurance NOTIFY outputsChanged)
    Q_PROPERTY(QString skipTitle READ skipTitle NOTIFY outputsChanged)
    /// "home", "developer" or "custom": the source the first run works with.
    Q_PROPERTY(QString firstRunSourceRawValue READ firstRunSourceRawValue NOTIFY outputsChanged)
    Q_PROPERTY(QString homeSourceTitle READ homeSourceTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString homeSourceSubtitle READ homeSourceSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString homeSourcePathHint READ homeSourcePathHint NOTIFY outputsChanged)
    Q_PROPERTY(QColor homeSourceTint READ homeSourceTint CONSTANT)
    Q_PROPERTY(QString developerSourceTitle READ developerSourceTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString customSourceTitle READ customSourceTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCustomFolder READ showsCustomFolder NOTIFY outputsChanged)
    Q_PROPERTY(QColor customFolderFillColor READ customFolderFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QString chooseFolderTitle READ chooseFolderTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString primaryActionTitle READ primaryActionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString recommendationEyebrow READ recommendationEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString recommendationTitle READ recommendationTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString recommendationMessage READ recommendationMessage NOTIFY outputsChanged)
    /// Green for the home folder, the accent colour otherwise.
    Q_PROPERTY(QColor recommendationTint READ recommendationTint NOTIFY outputsChanged)
    Q_PROPERTY(QString footnote READ footnote NOTIFY outputsChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY outputsChanged)
    Q_PROPERTY(KLFeedbackTone noticeTone READ noticeTone NOTIFY outputsChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool isNoticeDismissible READ isNoticeDismissible NOTIFY outputsChanged)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString stepsTitle READ stepsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString stepsMessage READ stepsMessage NOTIFY outputsChanged)
    Q_PROPERTY(HomeFirstRunStepListModel* steps READ steps CONSTANT)

    // ---- Side column
    Q_PROPERTY(bool showsChecklist READ showsChecklist NOTIFY outputsChanged)
    Q_PROPERTY(QString checklistTitle READ checklistTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString checklistMessage READ checklistMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString hideTipsTitle READ hideTipsTitle NOTIFY outputsChanged)
    Q_PROPERTY(HomeFirstRunChecklistListModel* checklist READ checklist CONSTANT)
    Q_PROPERTY(QString previewsTitle READ previewsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString previewsSubtitle READ previewsSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString previewsFootnote READ previewsFootnote NOTIFY outputsChanged)
    Q_PROPERTY(HomeFirstRunCardListModel* previews READ previews CONSTANT)

    // ---- First scan
    Q_PROPERTY(QString scanningTitle READ scanningTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString scanningSubtitle READ scanningSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString waitingRuntimeText READ waitingRuntimeText NOTIFY outputsChanged)
    /// A scan runs and has published its live figures: the telemetry replaces the spinner.
    Q_PROPERTY(bool showsLiveTelemetry READ showsLiveTelemetry NOTIFY outputsChanged)

    // ---- First result (the latest session)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY outputsChanged)
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString resultSubtitle READ resultSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(HomeMetricListModel* resultMetrics READ resultMetrics CONSTANT)
    Q_PROPERTY(QString openDiskMapTitle READ openDiskMapTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString openLargestTitle READ openLargestTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString openDevCleanupTitle READ openDevCleanupTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString continueHomeTitle READ continueHomeTitle NOTIFY outputsChanged)
    /// Developer profiles were detected: the Developer Cleanup button and card show.
    Q_PROPERTY(bool showsDevCleanup READ showsDevCleanup NOTIFY outputsChanged)
    Q_PROPERTY(QString resultRootText READ resultRootText NOTIFY outputsChanged)
    Q_PROPERTY(HomeFirstRunCardListModel* resultCards READ resultCards CONSTANT)

public:
    explicit HomeFirstRunPresenter(QObject* parent = nullptr);

    static constexpr qreal guidedStartMainCardWidth = 702;
    static constexpr qreal guidedStartSideColumnWidth = 340;
    static constexpr qreal previewsPanelWidth = 360;
    /// The narrowest scanning panel still placed beside the previews.
    static constexpr qreal scanningPanelMinimumWidth = 420;
    static constexpr qreal columnSpacing = 18;

    static qreal mainCardWidth() { return guidedStartMainCardWidth; }
    static qreal sideColumnWidth() { return guidedStartSideColumnWidth; }
    static qreal previewsWidth() { return previewsPanelWidth; }
    bool isGuidedStartWide() const {
        return availableWidth() >=
               guidedStartMainCardWidth + columnSpacing + guidedStartSideColumnWidth;
    }
    bool isFirstScanWide() const {
        return availableWidth() >= scanningPanelMinimumWidth + columnSpacing + previewsPanelWidth;
    }

    static QFont screenTitleFont() { return makeRoundedSystemFont(40, QFont::Bold); }
    static QFont heroFont() { return makeRoundedSystemFont(17, QFont::Bold); }
    static QFont screenSubtitleFont() { return textStyleFont(TextStyle::title3); }

    QString loadingTitle() const;
    QString loadingSubtitle() const;
    QString loadingMessage() const;

    QString heroTitle() const;
    QString heroReassurance() const;
    QString skipTitle() const;
    QString firstRunSourceRawValue() const;
    QString homeSourceTitle() const;
    QString homeSourceSubtitle() const;
    QString homeSourcePathHint() const;
    QColor homeSourceTint() const;
    QString developerSourceTitle() const;
    QString customSourceTitle() const;
    bool showsCustomFolder() const;
    QColor customFolderFillColor() const { return withOpacity(Qt::white, dark() ? 0.10 : 0.35); }
    QString chooseFolderTitle() const;
    QString primaryActionTitle() const;
    QString recommendationEyebrow() const;
    QString recommendationTitle() const;
    QString recommendationMessage() const;
    QColor recommendationTint() const;
    QString footnote() const;
    std::optional<GuidedStartNotice> notice() const;
    bool hasNotice() const { return notice().has_value(); }
    KLFeedbackTone noticeTone() const;
    QString noticeTitle() const;
    QString noticeMessage() const;
    bool isNoticeDismissible() const;
    QString dismissTitle() const;
    QString stepsTitle() const;
    QString stepsMessage() const;
    HomeFirstRunStepListModel* steps() { return &steps_; }

    bool showsChecklist() const;
    QString checklistTitle() const;
    QString checklistMessage() const;
    QString hideTipsTitle() const;
    HomeFirstRunChecklistListModel* checklist() { return &checklist_; }
    QString previewsTitle() const;
    QString previewsSubtitle() const;
    QString previewsFootnote() const;
    HomeFirstRunCardListModel* previews() { return &previews_; }

    QString scanningTitle() const;
    QString scanningSubtitle() const;
    QString waitingRuntimeText() const;
    bool showsLiveTelemetry() const;

    bool hasResult() const { return latestSession() != nullptr; }
    QString resultTitle() const;
    QString resultSubtitle() const;
    HomeMetricListModel* resultMetrics() { return &resultMetrics_; }
    QString openDiskMapTitle() const;
    QString openLargestTitle() const;
    QString openDevCleanupTitle() const;
    QString continueHomeTitle() const;
    bool showsDevCleanup() const;
    QString resultRootText() const;
    HomeFirstRunCardListModel* resultCards() { return &resultCards_; }

    // ---- Actions
    /// Selects the source and clears the banner; starts nothing.
    Q_INVOKABLE void selectSource(const QString& sourceRawValue);
    /// "Skip Guided Start": the welcome counts as dismissed and the banner goes.
    Q_INVOKABLE void skipGuidedStart();
    /// Stores the first-run source (a stored "system" becomes "home"), then starts its scan; the
    /// banner goes once the scan runs.
    Q_INVOKABLE void startRecommendedScan();
    /// "Choose Folder": asks for the custom folder; a cancelled picker leaves a warning banner.
    Q_INVOKABLE void chooseCustomFolderFromGuidedStart();
    Q_INVOKABLE void dismissFeedback();
    /// A checklist button: "permissions", "selectHomeScanSource", "diskMap", "largest",
    /// "reports" or "devCleanup". The item it serves is ticked before the destination changes.
    Q_INVOKABLE void performChecklistAction(const QString& targetRawValue);
    /// "Hide tips": turns the onboarding tips off, which removes the checklist and the start tip.
    Q_INVOKABLE void hideOnboardingTips();
    /// Ends the first-result reveal, ticks the review item and opens Disk Analysis on the tab
    /// ("scan", "diskMap" or "largest").
    Q_INVOKABLE void openFirstResultDiskAnalysis(const QString& tabRawValue);
    /// Ends the reveal, ticks the cleanup-plan item and opens Developer Cleanup.
    Q_INVOKABLE void openFirstResultDevCleanup();
    /// A card of the first result ("diskMap", "largest" or "devCleanup").
    Q_INVOKABLE void activateResultCard(const QString& cardID);
    /// "Continue on Home": ends the reveal and stays.
    Q_INVOKABLE void dismissFirstResult();
    /// Makes QML read every output again, such as the custom folder's state on the disk.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool hasSlices() const {
        return scan_ != nullptr && onboarding_ != nullptr && frame_ != nullptr &&
               settings_ != nullptr && devCleanup_ != nullptr;
    }
    void homeDidSet(HomeDashboardPresenter* home);
    void endFirstResultReveal();
    void completeChecklistItem(GuidedOnboardingChecklistItemID item);
    void selectDestination(SidebarDestination destination);
    void refreshLists();
    /// Read off the slices at each refresh: the getters run for every binding, and a live
    /// scan refreshes many times a second.
    const HomeTextInputs& inputs() const { return inputs_; }
    HomeTextInputs readInputs() const;
    const ScanSession* latestSession() const;
    LocalizationLookup* lookup() const;
    QString text(const char* key, const char* english) const;
    ColorScheme colorScheme() const { return colorSchemeFor(dark()); }

    HomeFirstRunStepListModel steps_;
    HomeFirstRunChecklistListModel checklist_;
    HomeFirstRunCardListModel previews_;
    HomeMetricListModel resultMetrics_;
    HomeFirstRunCardListModel resultCards_;
    FollowedConnections sliceConnections_;
    HomeTextInputs inputs_;
    FollowedConnections homeConnections_;
};

} // namespace kelvane
