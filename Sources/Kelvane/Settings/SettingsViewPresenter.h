#pragma once

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// What the Settings screen shows: every text, choice index and enabling rule of its sections,
/// the disk-map value texts and writes, and the feedback sheet's counter and submit rule. The
/// view lays these out and calls the slices' operations.
class SettingsViewPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// The three disk-map values as the view holds them from the settings store.
    KELVANE_PROPERTY(double, minimumVisibleSharePercent, setMinimumVisibleSharePercent) = 0.2;
    KELVANE_PROPERTY(double, treemapGapScale, setTreemapGapScale) = 10;
    KELVANE_PROPERTY(QString, topLevelCutStyle, setTopLevelCutStyle) = QStringLiteral("thin");
    /// The feedback sheet's message as typed.
    KELVANE_PROPERTY(QString, feedbackMessage, setFeedbackMessage);
    KELVANE_PROPERTY(int, feedbackMessageLimit, setFeedbackMessageLimit) = 2000;

    /// The fixed texts, by name (see labels() for the names).
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY outputsChanged)
    /// The metric cards' tints by card: theme, language, lastScan, scansStarted, scansCompleted,
    /// cleanupRuns, freedSpace.
    Q_PROPERTY(QVariantMap tints READ tints NOTIFY outputsChanged)
    Q_PROPERTY(QStringList appearanceTitles READ appearanceTitles NOTIFY outputsChanged)
    Q_PROPERTY(int appearanceIndex READ appearanceIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString appearanceTitle READ appearanceTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString appearanceSubtitle READ appearanceSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList languageTitles READ languageTitles NOTIFY outputsChanged)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString languageTitle READ languageTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString languageSubtitle READ languageSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString effectiveLocale READ effectiveLocale NOTIFY outputsChanged)
    Q_PROPERTY(bool tipsEnabled READ tipsEnabled NOTIFY outputsChanged)
    Q_PROPERTY(QString lastScanText READ lastScanText NOTIFY outputsChanged)
    Q_PROPERTY(QString lastCleanupText READ lastCleanupText NOTIFY outputsChanged)
    Q_PROPERTY(QString scansStartedText READ scansStartedText NOTIFY outputsChanged)
    Q_PROPERTY(QString scansCompletedText READ scansCompletedText NOTIFY outputsChanged)
    Q_PROPERTY(QString cleanupRunsText READ cleanupRunsText NOTIFY outputsChanged)
    Q_PROPERTY(QString freedSpaceText READ freedSpaceText NOTIFY outputsChanged)
    Q_PROPERTY(bool canResetLocalMetrics READ canResetLocalMetrics NOTIFY outputsChanged)
    Q_PROPERTY(QString operationLogEntriesText READ operationLogEntriesText NOTIFY outputsChanged)
    Q_PROPERTY(bool canClearOperationLog READ canClearOperationLog NOTIFY outputsChanged)
    Q_PROPERTY(QString analyticsBackendText READ analyticsBackendText NOTIFY outputsChanged)
    Q_PROPERTY(QString remoteDeliveryText READ remoteDeliveryText NOTIFY outputsChanged)
    Q_PROPERTY(QString storedEventsText READ storedEventsText NOTIFY outputsChanged)
    Q_PROPERTY(QString lastEventText READ lastEventText NOTIFY outputsChanged)
    Q_PROPERTY(QString lastEventTimeText READ lastEventTimeText NOTIFY outputsChanged)
    Q_PROPERTY(bool canClearAnalyticsEvents READ canClearAnalyticsEvents NOTIFY outputsChanged)
    Q_PROPERTY(
        QString crashReportingDeliveryText READ crashReportingDeliveryText NOTIFY outputsChanged)
    /// Send Feedback and Send Test Error.
    Q_PROPERTY(bool canSendCrashReports READ canSendCrashReports NOTIFY outputsChanged)
    Q_PROPERTY(QString budgetText READ budgetText NOTIFY outputsChanged)
    Q_PROPERTY(bool canStepBudgetDown READ canStepBudgetDown NOTIFY outputsChanged)
    Q_PROPERTY(bool canStepBudgetUp READ canStepBudgetUp NOTIFY outputsChanged)
    Q_PROPERTY(QString minimumShareText READ minimumShareText NOTIFY outputsChanged)
    Q_PROPERTY(QString treemapGapText READ treemapGapText NOTIFY outputsChanged)
    Q_PROPERTY(int cutStyleIndex READ cutStyleIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY outputsChanged)
    Q_PROPERTY(QString feedbackCounterText READ feedbackCounterText NOTIFY outputsChanged)
    Q_PROPERTY(bool feedbackCounterAtLimit READ feedbackCounterAtLimit NOTIFY outputsChanged)
    Q_PROPERTY(bool feedbackPlaceholderShown READ feedbackPlaceholderShown NOTIFY outputsChanged)
    Q_PROPERTY(bool feedbackSubmitEnabled READ feedbackSubmitEnabled NOTIFY outputsChanged)

public:
    explicit SettingsViewPresenter(QObject* parent = nullptr);

    static QString appearanceTitle(AppAppearancePreference preference, LocalizationLookup& lookup);
    static QString appearanceSubtitle(AppAppearancePreference preference,
                                      LocalizationLookup& lookup);
    /// The language's own name; only the system choice is looked up.
    static QString languageTitle(AppLanguagePreference preference, LocalizationLookup& lookup);
    /// ">=0.2%": the share in tenths of a percent, its point the same in every language.
    static QString minimumShareText(double sharePercent, LocalizationLookup& lookup);
    /// "1.2x", clamped to 0.4 … 10, with the interface locale's decimal separator.
    static QString treemapGapText(double gapScale, LocalizationLookup& lookup);
    /// The slider's value clamped to 0.4 … 10, then to the nearest tenth (halves away from 0).
    Q_INVOKABLE double treemapGapWriteValue(double value) const;
    /// "Largest node budget: 4,000": the number grouped as the system's own locale writes it.
    static QString budgetText(qint64 budget, LocalizationLookup& lookup,
                              const std::string& languageCode, const std::string& systemLocale);
    static QString analyticsBackendText(const std::string& backendName, LocalizationLookup& lookup);
    /// The human name of a recorded event, read from its stored raw name.
    static QString analyticsEventText(std::string_view eventName, LocalizationLookup& lookup);
    static QString remoteDeliveryText(bool telemetryEnabled, bool remoteEnabled,
                                      LocalizationLookup& lookup);
    static QString crashReportingDeliveryText(bool enabled, bool active,
                                              LocalizationLookup& lookup);
    /// Any text other than "medium" and "deep" reads as thin (0).
    static int cutStyleIndex(const QString& rawValue);
    /// Whether any of the six counters is above zero; the two dates do not count.
    static bool hasLocalMetrics(const LocalUsageMetrics& metrics);

    QVariantMap labels() const;
    QVariantMap tints() const;
    QStringList appearanceTitles() const;
    int appearanceIndex() const;
    QString appearanceTitle() const;
    QString appearanceSubtitle() const;
    QStringList languageTitles() const;
    int languageIndex() const;
    QString languageTitle() const;
    QString languageSubtitle() const;
    QString effectiveLocale() const;
    bool tipsEnabled() const;
    QString lastScanText() const;
    QString lastCleanupText() const;
    QString scansStartedText() const;
    QString scansCompletedText() const;
    QString cleanupRunsText() const;
    QString freedSpaceText() const;
    bool canResetLocalMetrics() const;
    QString operationLogEntriesText() const;
    bool canClearOperationLog() const;
    QString analyticsBackendText() const;
    QString remoteDeliveryText() const;
    QString storedEventsText() const;
    QString lastEventText() const;
    QString lastEventTimeText() const;
    bool canClearAnalyticsEvents() const;
    QString crashReportingDeliveryText() const;
    bool canSendCrashReports() const;
    QString budgetText() const;
    bool canStepBudgetDown() const;
    bool canStepBudgetUp() const;
    QString minimumShareText() const;
    QString treemapGapText() const;
    int cutStyleIndex() const;
    QString footerText() const;
    QString feedbackCounterText() const;
    bool feedbackCounterAtLimit() const;
    bool feedbackPlaceholderShown() const;
    bool feedbackSubmitEnabled() const;

    /// The segment's case, assigned to the settings slice.
    Q_INVOKABLE void chooseAppearance(int index);
    /// The menu entry's case, assigned to the settings slice.
    Q_INVOKABLE void chooseLanguage(int index);
    /// Moves the turbo budget by `steps` of 500 within 500 … 20000.
    Q_INVOKABLE void stepBudget(int steps);
    static constexpr qint64 budgetMinimum = 500;
    static constexpr qint64 budgetMaximum = 20000;
    static constexpr qint64 budgetStep = 500;
    /// The stored raw value of the segment's cut style.
    Q_INVOKABLE QString cutStyleRawValue(int index) const;
    /// `message` cut to its first `feedbackMessageLimit` characters when it is longer.
    Q_INVOKABLE QString limitedFeedbackMessage(const QString& message) const;
    /// Brings the three stored disk-map values into range, as the Disk Map does.
    Q_INVOKABLE void normalizeDiskMapSettings();

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool ready() const { return localization() != nullptr; }
    LocalizationLookup& lookup() const { return localization()->lookup(); }
    QString text(std::string_view key, std::string_view english) const;
    QString dateText(const std::optional<Date>& date) const;
    QString countText(std::int64_t count) const;
    LocalUsageMetrics metrics() const;
    AnalyticsDiagnosticsSnapshot analyticsSnapshot() const;

    FollowedConnections sliceConnections_;
};

} // namespace kelvane
