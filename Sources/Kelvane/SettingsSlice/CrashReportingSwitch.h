#pragma once

#include <string_view>

namespace kelvane {

class Settings;

/// The crash-reporting switch the user keeps in Settings: the settings slice shows it, and the
/// crash-reporting start-up decides by it whether reports are sent.
namespace CrashReportingSwitch {

inline constexpr std::string_view diagnosticsEnabledDefaultsKey =
    "kelvane.sentry.diagnostics.enabled.v1";

/// The stored switch: absent means on, a boolean is used as it is, any other value means on.
bool diagnosticsEnabled(const Settings& settings);

} // namespace CrashReportingSwitch

} // namespace kelvane
