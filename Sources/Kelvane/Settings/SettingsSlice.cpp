/*
 * Keeps app preferences in step with the settings store. loadStoredPreferences() reads them in,
 * and the DidSet hooks write choices back; the language hook also passes the resolved language on
 * to the localization. Analytics values are copied over when syncAnalyticsDiagnostics() runs, not
 * continuously.
 */
#include "Kelvane/Settings/SettingsSlice.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Settings/CrashReportingSwitch.h"
#include "Support/Settings.h"

namespace kelvane {
namespace {

template <RawEnum E>
E storedChoice(const Settings& settings, std::string_view key, E fallback) {
    // Text that names no enumerator counts like a missing key, so a stray value gives the
    // fallback.
    const auto text = settings.stringForKey(std::string(key));
    return text ? fromRawValue<E>(*text).value_or(fallback) : fallback;
}

} // namespace

// The status text reads the `localization` parameter, not the member, so it does not depend on the
// order in which members are initialised.
SettingsSlice::SettingsSlice(Settings& settings, LocalizationLookup& localization,
                             std::vector<std::string> systemPreferredLanguages, QObject* parent)
    : QObject(parent),
      permissionsStatusMessage_(QString::fromStdString(localization.localizedString(
          "permissions.status.not_checked", "Permissions diagnostics not checked yet."))),
      settings_(settings), localization_(localization),
      systemPreferredLanguages_(std::move(systemPreferredLanguages)) {}

std::string SettingsSlice::resolvedAppLanguageCode() const {
    if (appLanguagePreference_ != AppLanguagePreference::system)
        return std::string(rawValue(appLanguagePreference_));
    // The first supported identifier wins; "en" covers an empty list or one without a match.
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
    // Without a service the last values stay.
    if (!analytics_)
        return;
    assignAnalyticsTelemetryEnabled(analytics_->config().isEnabled);
    setAnalyticsDiagnosticsSnapshot(analytics_->diagnosticsSnapshot());
}

void SettingsSlice::loadStoredPreferences() {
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
    // Resolves from appLanguagePreference_, which must already hold the new value here; with
    // `system` the result depends on systemPreferredLanguages_.
    localization_.applyInterfaceLanguage(resolvedAppLanguageCode());
}

} // namespace kelvane
