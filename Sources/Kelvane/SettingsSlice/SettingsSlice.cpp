/*
 * Keeps the appearance, language and save-failure state of Settings in line with the settings
 * store. loadStoredPreferences pulls the stored values into the properties, and a changed
 * preference flows back through its DidSet hook, which stores the raw value; the language hook
 * also switches the interface language. Save outcomes arrive through an observer and move to the
 * main thread before a property is touched. Messages are set as recipes that produce their text
 * when run, so they capture by value what they need beyond the slice.
 */
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/SettingsSlice/CrashReportingSwitch.h"
#include "Support/Settings.h"

namespace kelvane {
namespace {

template <RawEnum E>
E storedChoice(const Settings& settings, std::string_view key, E fallback) {
    // Both an absent key and a text that is no raw value of E, such as "it" for the language, end
    // in the fallback.
    const auto text = settings.stringForKey(std::string(key));
    return text ? fromRawValue<E>(*text).value_or(fallback) : fallback;
}

} // namespace

SettingsSlice::SettingsSlice(Settings& settings, LocalizationLookup& localization,
                             std::vector<std::string> systemPreferredLanguages, QObject* parent)
    : QObject(parent), settings_(settings), localization_(localization),
      systemPreferredLanguages_(std::move(systemPreferredLanguages)) {
    setPermissionsStatusMessage([this] {
        return text("permissions.status.not_checked", "Permissions diagnostics not checked yet.");
    });
    // Observers run after the store has tried to write the change, on the thread that made it.
    saveObservation_ =
        settings_.observeAllKeys([this](const std::string&, const std::optional<SettingsValue>&) {
            // The change may come from any thread, while the properties set by
            // showSettingsSaveOutcome belong to the main thread.
            postToMain(this, [this] { showSettingsSaveOutcome(); });
        });
}

void SettingsSlice::showSettingsSaveOutcome() {
    // Read when the main thread gets here, so after several quick changes the texts show the
    // latest outcome, not that of the change that posted the call. Without a failure both texts
    // become empty.
    const SaveOutcome failure = settings_.latestSaveFailure();
    setSettingsSaveFailureTitle([=, this] {
        return failure ? text("settings.save_failed.title", "Settings Not Saved") : QString();
    });
    setSettingsSaveFailureMessage([=, this] {
        // The sentence goes on after the reason with its own full stop, so one at the end of the
        // error text would be doubled: "disk full." has to go in as "disk full".
        return failure ? formattedText(
                             "settings.save_failed",
                             "Your settings could not be saved: %@. Changes apply until "
                             "Kelvane quits.",
                             withoutClosingFullStop(errorDescriptionText(*failure, localization_)))
                       : QString();
    });
}

namespace {

// The store names the diagnostics write, in the words of the line that lists them.
std::pair<std::string_view, std::string_view> backgroundStoreText(std::string_view store) {
    if (store == backgroundStore::diskMapCache)
        return {"settings.diagnostics.save_failed.disk_map_cache",
                "The disk-map cache could not be saved: %@"};
    if (store == backgroundStore::mcpAuditLog)
        return {"settings.diagnostics.save_failed.mcp_audit_log",
                "The MCP audit log could not be saved: %@"};
    if (store == backgroundStore::uninstallerFootprintHints)
        return {"settings.diagnostics.save_failed.uninstaller_footprint_hints",
                "The App Uninstaller's size hints could not be saved: %@"};
    if (store == backgroundStore::uninstallerPathSizes)
        return {"settings.diagnostics.save_failed.uninstaller_path_sizes",
                "The App Uninstaller's folder sizes could not be saved: %@"};
    // A store without a branch above still gets a line, only without its name.
    return {"settings.diagnostics.save_failed.other", "A file of Kelvane could not be saved: %@"};
}

} // namespace

void SettingsSlice::showBackgroundSaveFailures(
    const std::vector<BackgroundSaveFailures::Entry>& failures) {
    // The recipe runs later, when the caller's vector may be gone, so it holds a copy. An empty
    // list joins to an empty text, which clears the message.
    setBackgroundSaveFailuresMessage([this, failures] {
        QStringList lines;
        for (const BackgroundSaveFailures::Entry& failure : failures) {
            const auto [key, english] = backgroundStoreText(failure.store);
            lines.append(formattedText(key, english,
                                       errorDescriptionText(failure.failure(), localization_)));
        }
        return lines.join(QLatin1Char('\n'));
    });
}

std::string SettingsSlice::resolvedAppLanguageCode() const {
    if (appLanguagePreference_ != AppLanguagePreference::system)
        return std::string(rawValue(appLanguagePreference_));
    // The user's order decides: an identifier without a supported code is skipped, and the first
    // one that has a code ends the search.
    for (const std::string& identifier : systemPreferredLanguages_) {
        if (auto code = supportedInterfaceLanguageCode(identifier))
            return *code;
    }
    return "en";
}

void SettingsSlice::setAnalyticsService(std::shared_ptr<AnalyticsService> analytics) {
    analytics_ = std::move(analytics);
}

void SettingsSlice::syncAnalyticsDiagnostics() {
    if (!analytics_)
        return;
    // Uses the plain assignment, since setAnalyticsTelemetryEnabled would store the switch again
    // and replace the status message.
    assignAnalyticsTelemetryEnabled(analytics_->config().isEnabled);
    setAnalyticsDiagnosticsSnapshot(analytics_->diagnosticsSnapshot());
}

void SettingsSlice::loadStoredPreferences() {
    // Only shows the stored switch; setCrashReportingEnabled would also store it, turning an
    // absent value into a stored one.
    assignCrashReportingEnabled(CrashReportingSwitch::diagnosticsEnabled(settings_));
    setAppAppearancePreference(storedChoice(settings_, appAppearancePreferenceDefaultsKey,
                                            AppAppearancePreference::system));
    setAppLanguagePreference(
        storedChoice(settings_, appLanguagePreferenceDefaultsKey, AppLanguagePreference::system));
}

void SettingsSlice::appAppearancePreferenceDidSet(AppAppearancePreference value) {
    settings_.setString(std::string(appAppearancePreferenceDefaultsKey),
                        std::string(rawValue(value)));
}

void SettingsSlice::appLanguagePreferenceDidSet(AppLanguagePreference value) {
    settings_.setString(std::string(appLanguagePreferenceDefaultsKey),
                        std::string(rawValue(value)));
    // resolvedAppLanguageCode reads the member and not `value`, so this hook relies on the
    // property holding the new choice already.
    localization_.applyInterfaceLanguage(resolvedAppLanguageCode());
}

} // namespace kelvane
