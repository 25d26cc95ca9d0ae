#pragma once

#include "Support/Environment.h"
#include "Support/SettingsValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class Settings;

/// Where the analytics configuration comes from besides the stored switch.
struct AnalyticsConfigSources {
    /// The build's information dictionary; "AptabaseAppKey" and "AptabaseHost" are read from it.
    SettingsValue::Dictionary bundleInfo;
    EnvironmentLookup environment;
    /// The folders whose "AppStore/Info.plist" side file may carry the two keys, in order of
    /// preference. Only the folders themselves are looked in, never their parents, so a file
    /// planted higher up cannot redirect the events.
    std::vector<std::string> candidateFolders;
};

/// How analytics runs in this launch: off, only into the local log, or also delivered.
struct AnalyticsConfig {
    /// A boolean in Settings; absent or of another type means on.
    static constexpr std::string_view telemetryEnabledDefaultsKey =
        "kelvane.analytics.telemetry.enabled.v1";
    static constexpr std::string_view appKeyVariable = "KELVANE_APTABASE_APP_KEY";
    static constexpr std::string_view hostVariable = "KELVANE_APTABASE_HOST";
    static constexpr std::string_view appKeyInfoKey = "AptabaseAppKey";
    static constexpr std::string_view hostInfoKey = "AptabaseHost";
    static constexpr std::int64_t defaultMaxStoredEvents = 200;

    bool isEnabled = true;
    /// None: nothing is delivered.
    std::optional<std::string> aptabaseAppKey;
    /// None: the build's default host, if it has one.
    std::optional<std::string> aptabaseHost;
    bool captureFallbackEvents = true;
    std::int64_t maxStoredEvents = defaultMaxStoredEvents;

    /// Each of the key and the host comes from the first source that has it: the environment
    /// variable, else the information dictionary's string, else the side file. The source is
    /// chosen before trimming, so a variable that is set but blank gives none and hides the
    /// other sources.
    static AnalyticsConfig resolve(const Settings& defaults, const AnalyticsConfigSources& sources);

    friend bool operator==(const AnalyticsConfig&, const AnalyticsConfig&) = default;
};

/// The trimmed string under `key` in the first "AppStore/Info.plist" (XML or binary) of
/// `folders` that holds a non-blank one. Missing, unreadable or malformed files are passed over.
std::optional<std::string> analyticsSideFileValue(const std::vector<std::string>& folders,
                                                  std::string_view key);

} // namespace kelvane
