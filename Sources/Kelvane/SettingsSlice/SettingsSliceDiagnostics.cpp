// The analytics and crash-reporting actions of the Settings screen.

#include "Analytics/AnalyticsConfig.h"
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/DesktopClipboard.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/SettingsSlice/CrashReportingSwitch.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Platform/CrashReportingClient.h"
#include "Platform/SaveFilePicker.h"
#include "Support/AtomicFile.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/GraphemePrefix.h"
#include "Support/KelvaneError.h"
#include "Support/Settings.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

namespace kelvane {
namespace {

constexpr int crashReportTestErrorCode = 9001;

// Gives the text without surrounding white space, or none if nothing is left: " hi " becomes "hi",
// a lone line break becomes none.
std::optional<std::string> trimmedNonEmpty(const QString& text) {
    const std::string bytes = text.toStdString();
    // This is a view into `bytes`, so the result has to be copied into its own string before the
    // function returns.
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(bytes);
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
}

} // namespace

// Until this is called the members are empty: an export does nothing, copying uses the desktop
// clipboard, and a test error or feedback ends in a warning.
void SettingsSlice::setDiagnosticsServices(DiagnosticsServices services) {
    diagnostics_ = std::move(services);
}

// Looks the key up on each call, so a recipe that calls it gets the wording of the language in use
// when it runs, not when it was set.
QString SettingsSlice::text(std::string_view key, std::string_view english) const {
    return QString::fromStdString(localization_.localizedString(key, english));
}

QString SettingsSlice::formattedText(std::string_view key, std::string_view english,
                                     const std::string& argument) const {
    return QString::fromStdString(formatString(localization_.localizedString(key, english),
                                               localization_.interfaceLocale(), argument));
}

void SettingsSlice::setAnalyticsTelemetryEnabled(bool enabled) {
    // Without a service this assignment is what moves the shown switch; with one, the sync below
    // overwrites it with the service's own state.
    assignAnalyticsTelemetryEnabled(enabled);
    // Stored before the reload, because the service takes its new configuration from the stored
    // switch.
    settings_.setBool(std::string(AnalyticsConfig::telemetryEnabledDefaultsKey), enabled);
    if (analytics_)
        analytics_->reloadConfiguration();
    syncAnalyticsDiagnostics();
    setAnalyticsStatusTone(KLFeedbackTone::info);
    setAnalyticsStatusMessage([=, this] {
        return enabled
                   ? text("settings.analytics.status.enabled",
                          "Product analytics is enabled. Privacy-safe event summaries can be sent "
                          "to "
                          "Aptabase.")
                   : text("settings.analytics.status.disabled",
                          "Product analytics is disabled. New analytics events stay out of remote "
                          "delivery and local fallback.");
    });
}

void SettingsSlice::copyAnalyticsDiagnosticsJSON() {
    if (!analytics_)
        return;
    const std::string json = analytics_->exportDiagnosticsJSON();
    if (diagnostics_.copyToClipboard)
        diagnostics_.copyToClipboard(json);
    else
        copyToDesktopClipboard(json);
    setAnalyticsStatusTone(KLFeedbackTone::success);
    setAnalyticsStatusMessage([=, this] {
        return text("settings.analytics.status.copied",
                    "Analytics diagnostics JSON copied to clipboard.");
    });
}

void SettingsSlice::exportAnalyticsDiagnostics() {
    // Lacking any of the three, the export ends before a dialog opens and the status stays as it
    // was.
    if (!analytics_ || !diagnostics_.saveFilePicker || !diagnostics_.taskPool)
        return;
    const std::optional<std::string> uri = diagnostics_.saveFilePicker->chooseSaveFile(
        {localization_.localizedString("settings.analytics.export_panel.title",
                                       "Export Analytics Diagnostics"),
         localization_.localizedString(
             "settings.analytics.export_panel.message",
             "Choose where to save the analytics diagnostics JSON export."),
         "kelvane-analytics-diagnostics.json", "JSON", "*.json", "application/json"});
    if (!uri)
        return;
    // The picker answers with a URI, but the file is written by path. A URI that yields no local
    // path ends as an error status and nothing is written.
    const std::optional<std::string> path = localPathOfFileUri(*uri);
    if (!path) {
        showAnalyticsExportFailure([this, uri = *uri] {
            return formattedText("reports.export_error.not_local_file",
                                 "The chosen destination is not a file on this computer: %@", uri);
        });
        return;
    }
    // The JSON is built here, while the task is being created, so the worker handles only its own
    // copies of path and text and never calls the service. Events tracked after this point are not
    // in the file.
    diagnostics_.taskPool->submit(
        [this, path = *path, json = analytics_->exportDiagnosticsJSON()](std::stop_token) {
            // Stays null on success. An error is caught on the worker and carried as a pointer, so
            // that it reaches the main thread instead of leaving the task.
            std::exception_ptr failure;
            try {
                writeFileAtomically(path, json);
            } catch (...) {
                failure = std::current_exception();
            }
            // The worker sets no property itself; finishAnalyticsExport does so on the main
            // thread.
            postToMain(this, [this, path, failure] { finishAnalyticsExport(path, failure); });
        });
}

void SettingsSlice::finishAnalyticsExport(const std::string& path,
                                          const std::exception_ptr& failure) {
    if (failure) {
        // The captured pointer keeps the exception alive for as long as the recipe exists, so its
        // description can be worded again.
        showAnalyticsExportFailure([this, failure] {
            return QString::fromStdString(errorDescriptionText(failure, localization_));
        });
        return;
    }
    setAnalyticsStatusTone(KLFeedbackTone::success);
    setAnalyticsStatusMessage([=, this] {
        return formattedText("settings.analytics.status.exported",
                             "Analytics diagnostics exported to %@.", path);
    });
}

// Takes the reason as a recipe and not as finished text: it runs inside the outer recipe, so
// sentence and reason come out in the same language.
void SettingsSlice::showAnalyticsExportFailure(TextRecipe<QString> reason) {
    setAnalyticsStatusTone(KLFeedbackTone::error);
    setAnalyticsStatusMessage([this, reason = std::move(reason)] {
        return formattedText("settings.analytics.status.export_failed",
                             "Analytics diagnostics export failed: %@", reason().toStdString());
    });
}

void SettingsSlice::clearAnalyticsFallbackEvents() {
    if (analytics_)
        analytics_->clearStoredEvents();
    // Runs after the clearing, so that the snapshot shows the events as they are afterwards.
    syncAnalyticsDiagnostics();
    setAnalyticsStatusTone(KLFeedbackTone::info);
    setAnalyticsStatusMessage([=, this] {
        return text("settings.analytics.status.cleared",
                    "Local analytics fallback events were cleared.");
    });
}

void SettingsSlice::setCrashReportingEnabled(bool enabled) {
    // Feedback and test results describe the state before the switch, so they are emptied first.
    setCrashReportingFeedbackStatusMessage({});
    setCrashReportingTestStatusMessage({});
    // Must come before the switch is applied, since both paths below read the stored value back.
    settings_.setBool(std::string(CrashReportingSwitch::diagnosticsEnabledDefaultsKey), enabled);
    // The callback has to assign both crash-reporting properties before it returns, as the status
    // below is chosen from them. Without a callback only the enabled property is updated; the
    // active one keeps its value, so switching on with it still false ends in the warning.
    if (diagnostics_.applyCrashReportingSwitch)
        diagnostics_.applyCrashReportingSwitch();
    else
        assignCrashReportingEnabled(CrashReportingSwitch::diagnosticsEnabled(settings_));
    if (!crashReportingEnabled_) {
        setCrashReportingDiagnosticsStatusTone(KLFeedbackTone::info);
        setCrashReportingDiagnosticsStatusMessage([=, this] {
            return text(
                "settings.sentry.status.disabled",
                "Sentry diagnostics and feedback delivery are disabled. New information is no "
                "longer sent to Sentry.");
        });
    } else if (crashReportingActive_) {
        setCrashReportingDiagnosticsStatusTone(KLFeedbackTone::info);
        setCrashReportingDiagnosticsStatusMessage([=, this] {
            return text("settings.sentry.status.enabled",
                        "Sentry diagnostics and feedback delivery are enabled.");
        });
    } else {
        setCrashReportingDiagnosticsStatusTone(KLFeedbackTone::warning);
        setCrashReportingDiagnosticsStatusMessage([=, this] {
            return text(
                "settings.sentry.status.unavailable",
                "Sentry delivery is unavailable in this launch. Check Sentry configuration and "
                "relaunch the app.");
        });
    }
}

// The callers dereference the client once this returns none, so the null check here is what they
// depend on. The switch is tested first: when it is off and there is no client either, the warning
// names the switch.
std::optional<TextRecipe<QString>> SettingsSlice::crashReportingUnavailableWarning() const {
    if (!crashReportingEnabled_)
        return TextRecipe<QString>([this] {
            return text("settings.sentry.status.disabled_runtime",
                        "Sentry delivery is disabled in Settings.");
        });
    if (diagnostics_.crashReporting == nullptr || !diagnostics_.crashReporting->isEnabled())
        return TextRecipe<QString>([this] {
            return text("settings.sentry.status.unavailable",
                        "Sentry delivery is unavailable in this launch. Check Sentry "
                        "configuration and relaunch the app.");
        });
    return std::nullopt;
}

void SettingsSlice::sendCrashReportTestError() {
    if (const auto warning = crashReportingUnavailableWarning()) {
        setCrashReportingTestStatusTone(KLFeedbackTone::warning);
        setCrashReportingTestStatusMessage(*warning);
        return;
    }
    const CrashReportError error{
        std::string(crashReportTestErrorDomain),
        crashReportTestErrorCode,
        "Manual test error from Settings",
        {{"trigger", "settings"}, {"sentAt", Date::now().iso8601String()}}};
    // The callback adds nothing to the event. The returned id is copied into the recipe below,
    // which outlives this call.
    const std::string eventID = diagnostics_.crashReporting->captureError(error, [](auto&) {});
    setCrashReportingTestStatusTone(KLFeedbackTone::success);
    setCrashReportingTestStatusMessage([=, this] {
        return formattedText("settings.sentry.status.test_event_queued",
                             "Test event queued (event id: %@).", eventID);
    });
}

void SettingsSlice::submitCrashReportFeedback(const QString& message, const QString& email,
                                              const QString& name) {
    const std::optional<std::string> trimmedMessage = trimmedNonEmpty(message);
    // An empty message is reported before the state of the client is looked at, so a message of
    // spaces gives "Feedback message is empty." even while reporting is off.
    std::optional<TextRecipe<QString>> warning =
        trimmedMessage ? crashReportingUnavailableWarning() : TextRecipe<QString>([this] {
            return text("settings.feedback.status.message_empty", "Feedback message is empty.");
        });
    if (warning) {
        setCrashReportingFeedbackStatusTone(KLFeedbackTone::warning);
        setCrashReportingFeedbackStatusMessage(*warning);
        return;
    }
    // Not null here: without a client, crashReportingUnavailableWarning would have given a warning
    // and the method would have returned.
    CrashReportingClient& client = *diagnostics_.crashReporting;
    // The event comes first because the feedback needs its id. The cut counts whole graphemes, so
    // a combined character is not split: a message of 300 gives an event text with the first 120
    // after the prefix, while the feedback below carries all 300.
    const std::string eventID = client.captureMessage(
        "User feedback: " +
        unicode::graphemePrefix(*trimmedMessage, feedbackEventMessageCharacterLimit));
    // A blank name or e-mail is passed as none and not as an empty text.
    client.captureUserFeedback(
        {eventID, *trimmedMessage, trimmedNonEmpty(name), trimmedNonEmpty(email)});
    setCrashReportingFeedbackStatusTone(KLFeedbackTone::success);
    setCrashReportingFeedbackStatusMessage([=, this] {
        return formattedText("settings.feedback.status.submitted",
                             "Feedback submitted (event id: %@).", eventID);
    });
}

} // namespace kelvane
