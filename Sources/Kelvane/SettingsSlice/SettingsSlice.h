#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/AppAppearancePreference.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Kelvane/SettingsSlice/AppLanguagePreference.h"
#include "Support/Date.h"

// Qt 6.4's moc cannot parse the concepts of the analytics headers; it needs none of its types.
#ifndef Q_MOC_RUN
#include "Analytics/AnalyticsRecords.h"
#include "DomainModels/PermissionActionPlan.h"
#include "Support/BackgroundSaveFailures.h"
#include "Support/Settings.h"
#endif

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class AnalyticsService;
class CrashReportingClient;
class LocalizationLookup;
class SaveFilePicker;
class Settings;
class TaskPool;

/// Appearance, interface language, diagnostics switches and the permissions check.
class SettingsSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(AppAppearancePreference, appAppearancePreference, setAppAppearancePreference,
                     appAppearancePreferenceDidSet) = AppAppearancePreference::system;
    KELVANE_PROPERTY(AppLanguagePreference, appLanguagePreference, setAppLanguagePreference,
                     appLanguagePreferenceDidSet) = AppLanguagePreference::system;
    /// The crash-reporting switch as stored; `setCrashReportingEnabled` is the switch itself.
    KELVANE_PROPERTY(bool, crashReportingEnabled, assignCrashReportingEnabled) = true;
    KELVANE_PROPERTY(bool, crashReportingActive, setCrashReportingActive) = false;
    /// The analytics switch as the service last reported it.
    KELVANE_PROPERTY(bool, analyticsTelemetryEnabled, assignAnalyticsTelemetryEnabled) = true;
    KELVANE_STATE(AnalyticsDiagnosticsSnapshot, analyticsDiagnosticsSnapshot,
                  setAnalyticsDiagnosticsSnapshot);
    KELVANE_WORDED_PROPERTY(QString, analyticsStatusMessage, setAnalyticsStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, analyticsStatusTone,
                     setAnalyticsStatusTone) = KLFeedbackTone::info;
    KELVANE_WORDED_PROPERTY(QString, crashReportingDiagnosticsStatusMessage,
                            setCrashReportingDiagnosticsStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, crashReportingDiagnosticsStatusTone,
                     setCrashReportingDiagnosticsStatusTone) = KLFeedbackTone::info;
    KELVANE_WORDED_PROPERTY(QString, crashReportingFeedbackStatusMessage,
                            setCrashReportingFeedbackStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, crashReportingFeedbackStatusTone,
                     setCrashReportingFeedbackStatusTone) = KLFeedbackTone::info;
    KELVANE_WORDED_PROPERTY(QString, crashReportingTestStatusMessage,
                            setCrashReportingTestStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, crashReportingTestStatusTone,
                     setCrashReportingTestStatusTone) = KLFeedbackTone::info;

    Q_PROPERTY(TextListModel* permissionSelectedPaths READ permissionSelectedPaths CONSTANT)
    KELVANE_WORDED_PROPERTY(QString, permissionsStatusMessage, setPermissionsStatusMessage);
    Q_PROPERTY(TextListModel* permissionsChangedPaths READ permissionsChangedPaths CONSTANT)
    KELVANE_STATE(std::optional<Date>, permissionsLastCheckedAt, setPermissionsLastCheckedAt);
    KELVANE_PROPERTY(bool, isPermissionsRefreshing, setIsPermissionsRefreshing) = false;
    /// The scan workflow's plan over the permission diagnostics that are blocked and required;
    /// none while none is. The views show their permission step exactly when there is one.
    KELVANE_STATE(std::optional<PermissionActionPlan>, scanPermissionActionPlan,
                  setScanPermissionActionPlan);
    /// Why the latest change of a setting, on any screen, could not be written to the settings
    /// file; empty while every change is stored. The change holds until the application quits.
    KELVANE_WORDED_PROPERTY(QString, settingsSaveFailureMessage, setSettingsSaveFailureMessage);
    /// The heading of that message while there is one.
    KELVANE_WORDED_PROPERTY(QString, settingsSaveFailureTitle, setSettingsSaveFailureTitle);
    /// One line per store whose latest write in the background failed; empty while none did.
    KELVANE_WORDED_PROPERTY(QString, backgroundSaveFailuresMessage,
                            setBackgroundSaveFailuresMessage);

public:
    static constexpr std::string_view appAppearancePreferenceDefaultsKey =
        "kelvane.ui.appearance.preference.v1";
    static constexpr std::string_view appLanguagePreferenceDefaultsKey =
        "kelvane.ui.language.preference.v1";

    /// `systemPreferredLanguages`: the desktop's language identifiers, most preferred first
    /// ("fr_CA", "en"); the system language choice takes the first supported one. `settings`
    /// and `localization` must outlive the slice.
    SettingsSlice(Settings& settings, LocalizationLookup& localization,
                  std::vector<std::string> systemPreferredLanguages, QObject* parent = nullptr);

    /// The interface language code of the chosen language: its own code, or for the system
    /// choice the first supported preferred language, else "en".
    std::string resolvedAppLanguageCode() const;

    /// Reads the two preferences and the crash-reporting switch from Settings and assigns them,
    /// which writes both preferences back (an absent or unknown one as "system") and applies the
    /// interface language.
    void loadStoredPreferences();

    /// The service whose state the slice shows; none shows the initial state.
    void setAnalyticsService(std::shared_ptr<AnalyticsService> analytics);
    /// Copies the service's switch and a fresh diagnostics snapshot; called after every tracked
    /// event.
    void syncAnalyticsDiagnostics();

    /// What the analytics and crash-reporting actions of Settings reach outside the slice.
    struct DiagnosticsServices {
        /// Writes the diagnostics export off the main thread.
        std::shared_ptr<TaskPool> taskPool;
        std::shared_ptr<SaveFilePicker> saveFilePicker;
        /// None: the desktop clipboard.
        std::function<void(const std::string&)> copyToClipboard;
        /// None: crash reporting never runs.
        CrashReportingClient* crashReporting = nullptr;
        /// Resolves the crash-reporting configuration from the stored switch, starts or closes
        /// the client by it and assigns `crashReportingEnabled` and `crashReportingActive`.
        std::function<void()> applyCrashReportingSwitch;
    };
    void setDiagnosticsServices(DiagnosticsServices services);

    /// Stores the analytics switch, has the service reload it and says what it now does.
    Q_INVOKABLE void setAnalyticsTelemetryEnabled(bool enabled);
    Q_INVOKABLE void copyAnalyticsDiagnosticsJSON();
    /// Asks where to save the diagnostics JSON and writes it there atomically, off the main
    /// thread; the outcome is the analytics status. A cancelled dialog changes nothing.
    Q_INVOKABLE void exportAnalyticsDiagnostics();
    Q_INVOKABLE void clearAnalyticsFallbackEvents();
    /// The crash-reporting switch: stores it, starts or closes the client and says whether
    /// reports can be delivered; empties the feedback and test messages.
    Q_INVOKABLE void setCrashReportingEnabled(bool enabled);
    /// Sends a test error when reporting is on and the client runs; says which of these holds.
    Q_INVOKABLE void sendCrashReportTestError();
    /// Sends the trimmed message with the optional name and e-mail as user feedback, tied to an
    /// event "User feedback: " and its first 120 characters.
    Q_INVOKABLE void submitCrashReportFeedback(const QString& message, const QString& email,
                                               const QString& name);

    static constexpr std::string_view crashReportTestErrorDomain =
        "com.kelvane.kelvane.sentry.test";
    static constexpr std::size_t feedbackEventMessageCharacterLimit = 120;

    TextListModel* permissionSelectedPaths() { return &permissionSelectedPaths_; }
    const TextListModel* permissionSelectedPaths() const { return &permissionSelectedPaths_; }
    TextListModel* permissionsChangedPaths() { return &permissionsChangedPaths_; }
    const TextListModel* permissionsChangedPaths() const { return &permissionsChangedPaths_; }

    /// Shows the stores whose latest background write failed; the hub calls it on every change
    /// of that list.
    void showBackgroundSaveFailures(const std::vector<BackgroundSaveFailures::Entry>& failures);

    // ---- What the presenters take from the slice's surroundings
    /// The store of the user's preferences, which the views' own settings live in too.
    Settings& settingsStore() const { return settings_; }

private:
    void appAppearancePreferenceDidSet(AppAppearancePreference value);
    void appLanguagePreferenceDidSet(AppLanguagePreference value);
    QString text(std::string_view key, std::string_view english) const;
    QString formattedText(std::string_view key, std::string_view english,
                          const std::string& argument) const;
    /// Reports where the export went, or its `failure`, worded when shown.
    void finishAnalyticsExport(const std::string& path, const std::exception_ptr& failure);
    void showAnalyticsExportFailure(TextRecipe<QString> reason);
    /// The warning why nothing can be sent now, as the recipe of its line; none when the client
    /// runs.
    std::optional<TextRecipe<QString>> crashReportingUnavailableWarning() const;
    /// Reads whether the settings file took the latest change.
    void showSettingsSaveOutcome();

    Settings& settings_;
    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    std::vector<std::string> systemPreferredLanguages_;
    std::shared_ptr<AnalyticsService> analytics_;
    DiagnosticsServices diagnostics_;
    TextListModel permissionSelectedPaths_{this};
    TextListModel permissionsChangedPaths_{this};
    Settings::Observation saveObservation_;
};

} // namespace kelvane
