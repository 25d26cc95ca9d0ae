#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Home/HomeReturningListModels.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#ifndef Q_MOC_RUN
#include "DomainModels/ScanSession.h"
#include "Kelvane/Home/HomeAttentionTexts.h"
#include "Kelvane/Home/HomeTextInputsReader.h"
#include "Platform/SystemDiskSpaceStatus.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// What the Home texts read, from the slices and the Home screen's stored source, with the
/// detected developer profiles and the last permission check filled in.
HomeTextInputs readReturningDashboardInputs(const HomeTextSources& sources,
                                            const HomeDashboardPresenter* home);

/// The everyday Home screen: which sections show in which order, and the texts, figures and
/// buttons of each: the empty hero with its actions, the latest result, the attention card,
/// the next step with the Start Fresh Scan menu, the developer-cleanup card and the quick
/// actions. The actions go through the Home screen's presenter (`home`) or the slices.
class HomeReturningPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The Home screen's own state and actions.
    KELVANE_PROPERTY(HomeDashboardPresenter*, home, setHome, homeDidSet) = nullptr;
    /// The scan it shows and starts, the tour's state, the navigation and the system disk, the
    /// language and the permissions' last check, and the detected developer profiles.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;

    /// Case names, top to bottom: "header", "scanStatus", "liveTelemetry", "emptyHero",
    /// "scanSources", "systemDisk", "latestResult", "attention", "nextStep", "devCleanup",
    /// "quickActions". Announced only when the list changes.
    Q_PROPERTY(QStringList sections READ sections NOTIFY sectionsChanged)

    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY outputsChanged)

    Q_PROPERTY(QString emptyHeroEyebrow READ emptyHeroEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyHeroTitle READ emptyHeroTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyHeroMessage READ emptyHeroMessage NOTIFY outputsChanged)
    /// Actions: "startSelectedScan", "showGuidedStart", "openPermissions".
    Q_PROPERTY(HomeActionButtonListModel* emptyHeroButtons READ emptyHeroButtons CONSTANT)

    Q_PROPERTY(double systemDiskTotalBytes READ systemDiskTotalBytes NOTIFY outputsChanged)
    Q_PROPERTY(double systemDiskFreeBytes READ systemDiskFreeBytes NOTIFY outputsChanged)
    Q_PROPERTY(double systemDiskFreeRatio READ systemDiskFreeRatio NOTIFY outputsChanged)
    Q_PROPERTY(QString systemDiskTone READ systemDiskTone NOTIFY outputsChanged)

    Q_PROPERTY(QString latestResultTitle READ latestResultTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString latestResultMessage READ latestResultMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString latestResultStatus READ latestResultStatus NOTIFY outputsChanged)
    Q_PROPERTY(HomeResultMetricListModel* resultMetrics READ resultMetrics CONSTANT)
    Q_PROPERTY(QString rootLineText READ rootLineText NOTIFY outputsChanged)

    Q_PROPERTY(KLFeedbackTone attentionTone READ attentionTone NOTIFY outputsChanged)
    Q_PROPERTY(QString attentionTitle READ attentionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString attentionMessage READ attentionMessage NOTIFY outputsChanged)
    Q_PROPERTY(QStringList attentionHighlights READ attentionHighlights NOTIFY outputsChanged)
    Q_PROPERTY(bool showsOpenPermissions READ showsOpenPermissions NOTIFY outputsChanged)
    Q_PROPERTY(QString openPermissionsTitle READ openPermissionsTitle NOTIFY outputsChanged)

    Q_PROPERTY(QString nextStepEyebrow READ nextStepEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString nextStepTitle READ nextStepTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString nextStepMessage READ nextStepMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor nextStepTint READ nextStepTint NOTIFY outputsChanged)
    /// Two buttons, primary first; actions "openPermissions" or "openDiskMap".
    Q_PROPERTY(HomeActionButtonListModel* nextStepButtons READ nextStepButtons CONSTANT)
    Q_PROPERTY(QString freshScanTitle READ freshScanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString freshScanSymbol READ freshScanSymbol CONSTANT)
    Q_PROPERTY(bool isFreshScanMenuEnabled READ isFreshScanMenuEnabled NOTIFY outputsChanged)
    /// The menu's entries: home, developer, custom, system; the action is the source's case name.
    Q_PROPERTY(HomeActionButtonListModel* freshScanSources READ freshScanSources CONSTANT)

    Q_PROPERTY(QString devCleanupTitle READ devCleanupTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString devCleanupSummary READ devCleanupSummary NOTIFY outputsChanged)
    Q_PROPERTY(QString devCleanupOpenTitle READ devCleanupOpenTitle NOTIFY outputsChanged)

    Q_PROPERTY(QString quickActionsTitle READ quickActionsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString quickActionsMessage READ quickActionsMessage NOTIFY outputsChanged)
    Q_PROPERTY(HomeQuickActionListModel* quickActions READ quickActions CONSTANT)

public:
    explicit HomeReturningPresenter(QObject* parent = nullptr);

    const QStringList& sections() const { return sections_; }

    QString headerTitle() const;
    QString headerSubtitle() const;
    QString emptyHeroEyebrow() const;
    QString emptyHeroTitle() const;
    QString emptyHeroMessage() const;
    HomeActionButtonListModel* emptyHeroButtons() { return &emptyHeroButtons_; }

    double systemDiskTotalBytes() const;
    double systemDiskFreeBytes() const;
    double systemDiskFreeRatio() const;
    QString systemDiskTone() const;

    QString latestResultTitle() const;
    QString latestResultMessage() const;
    QString latestResultStatus() const;
    HomeResultMetricListModel* resultMetrics() { return &resultMetrics_; }
    QString rootLineText() const;

    KLFeedbackTone attentionTone() const;
    QString attentionTitle() const;
    QString attentionMessage() const;
    QStringList attentionHighlights() const;
    bool showsOpenPermissions() const;
    QString openPermissionsTitle() const;

    QString nextStepEyebrow() const;
    QString nextStepTitle() const;
    QString nextStepMessage() const;
    QColor nextStepTint() const;
    HomeActionButtonListModel* nextStepButtons() { return &nextStepButtons_; }
    QString freshScanTitle() const;
    static QString freshScanSymbol() { return QStringLiteral("plus.circle"); }
    bool isFreshScanMenuEnabled() const;
    HomeActionButtonListModel* freshScanSources() { return &freshScanSources_; }

    QString devCleanupTitle() const;
    QString devCleanupSummary() const;
    QString devCleanupOpenTitle() const;

    QString quickActionsTitle() const;
    QString quickActionsMessage() const;
    HomeQuickActionListModel* quickActions() { return &quickActions_; }

    /// Runs a button of the empty hero, the attention card or the next-step card by its action
    /// name; an unknown name does nothing.
    Q_INVOKABLE void perform(const QString& action);
    /// Selects `sourceRawValue` (stored for Home and the Overview), clears the feedback and
    /// starts the selected source's scan.
    Q_INVOKABLE void startFreshScan(const QString& sourceRawValue);
    /// A quick-action tile or the developer-cleanup card: shows that destination.
    Q_INVOKABLE void openDestination(const QString& destinationRawValue);

Q_SIGNALS:
    void outputsChanged();
    void sectionsChanged();

private:
    void homeDidSet(HomeDashboardPresenter* home);
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool hasSlices() const {
        return scan_ != nullptr && onboarding_ != nullptr && frame_ != nullptr &&
               settings_ != nullptr && devCleanup_ != nullptr && localization_ != nullptr;
    }
    HomeTextSources textSources() const { return {*scan_, *onboarding_, *settings_, *devCleanup_}; }
    void refresh();
    void refreshLists();
    QStringList sectionsForState() const;

    LocalizationLookup* lookup() const;
    QString text(std::string_view key, std::string_view english) const;
    const ScanSession* displayedSession() const;
    /// Takes what the attention and next-step texts read from the slices now.
    void readTextInputs();
    bool hasDetectedProfiles() const;
    bool isScanning() const;
    std::optional<SystemDiskSpaceStatus> systemDiskStatus() const;

    HomeActionButtonListModel emptyHeroButtons_;
    HomeActionButtonListModel nextStepButtons_;
    HomeActionButtonListModel freshScanSources_;
    HomeResultMetricListModel resultMetrics_;
    HomeQuickActionListModel quickActions_;
    FollowedConnections homeConnections_;
    FollowedConnections sliceConnections_;
    QStringList sections_;
    HomeTextInputs inputs_;
};

} // namespace kelvane
