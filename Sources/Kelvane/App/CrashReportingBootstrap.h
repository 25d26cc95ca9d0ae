#pragma once

#include "Kelvane/App/AppBundle.h"
#include "Support/Environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class CrashReportingClient;
struct CrashReportingOptions;
class Settings;

/// Decides whether crash reporting runs and with which settings.
namespace CrashReportingBootstrap {

inline constexpr double appHangTimeoutInterval = 10;

struct Configuration {
    bool diagnosticsEnabled = true;
    /// The service endpoint; none means reporting cannot run.
    std::optional<std::string> dsn;
    std::string environment;
    std::string releaseName;
    /// Seconds.
    double appHangTimeoutInterval = CrashReportingBootstrap::appHangTimeoutInterval;

    friend bool operator==(const Configuration&, const Configuration&) = default;
};

/// The endpoint from `KELVANE_SENTRY_DSN`, else the bundle's "SentryDSN", else the side file
/// "AppStore/Info.plist" in one of `folders` (the candidate folders when none are given).
std::optional<std::string> resolveDSN(const AppBundle& bundle, const EnvironmentLookup& environment,
                                      const std::optional<std::vector<std::string>>& folders = {});
/// `KELVANE_SENTRY_ENVIRONMENT` trimmed, else "production".
std::string resolveEnvironment(const EnvironmentLookup& environment);
/// "Kelvane@<short>+<build>", "Kelvane@<short>", "Kelvane@<build>" or "Kelvane@unknown".
std::string releaseName(const AppBundle& bundle);

/// The current directory, the folder of the executable as it was started (`firstArgument`, when
/// not empty), the bundle's resources folder and the bundle's folder, in this order.
std::vector<std::string> candidateFolders(const AppBundle& bundle,
                                          std::string_view currentDirectory,
                                          std::string_view firstArgument);
/// As above for this process.
std::vector<std::string> candidateFolders(const AppBundle& bundle);
/// The trimmed "SentryDSN" of the first "AppStore/Info.plist" inside one of `folders` that holds
/// one. Only the folders themselves are looked in, never their parents, so a file planted
/// higher up cannot redirect the reports. Unreadable or malformed files are passed over.
std::optional<std::string> dsnFromSideFile(const std::vector<std::string>& folders);

/// The configuration as every caller builds it: the stored switch, this bundle and environment.
Configuration resolveConfiguration(const Settings& settings, const AppBundle& bundle,
                                   const EnvironmentLookup& environment);

void configureOptions(CrashReportingOptions& options, const Configuration& configuration);

/// Closes a running client when the switch is off or there is no endpoint; otherwise starts the
/// client when it is not running. A running client is left as it is.
void applyConfiguration(const Configuration& configuration, CrashReportingClient& client);

} // namespace CrashReportingBootstrap

} // namespace kelvane
