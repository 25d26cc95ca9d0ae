/*
 * Gathers the crash-reporting settings from the environment, the bundle and side property lists,
 * then starts or closes the client to match them. `resolveConfiguration` collects the values
 * without touching the client, and `applyConfiguration` acts on the result, passing
 * `configureOptions` to the client as it starts. In each lookup a blank value counts as absent, so
 * the search moves on to the next source. No state is kept between calls; the only running state
 * is the client's own.
 */
#include "Kelvane/App/CrashReportingBootstrap.h"

#include "Kelvane/SettingsSlice/CrashReportingSwitch.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Paths.h"
#include "Support/SettingsPropertyList.h"
#include "Support/Unicode.h"

#include <fstream>
#include <iterator>

namespace kelvane::CrashReportingBootstrap {
namespace {

constexpr std::string_view dsnKey = "SentryDSN";

std::optional<std::string> trimmedVariable(const EnvironmentLookup& environment,
                                           std::string_view name) {
    const auto value = environment(name);
    if (!value)
        return std::nullopt;
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(*value);
    if (trimmed.empty())
        return std::nullopt;
    // Copied because `trimmed` is a view into `value`, which ends with this function.
    return std::string(trimmed);
}

std::optional<std::string> dsnInPropertyList(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>()};
    const auto dictionary = SettingsPropertyList::fromXml(text);
    if (!dictionary)
        return std::nullopt;
    // Wrapping the dictionary in a bundle gives the side file's value the same trimming as the
    // bundle's own key.
    AppBundle sideFile;
    sideFile.infoDictionary = *dictionary;
    return sideFile.trimmedString(std::string(dsnKey));
}

std::string firstProcessArgument() {
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    std::string first;
    // The arguments in this file are separated by NUL bytes, so reading stops at the end of the
    // first. If the file cannot be opened the result stays empty, and `candidateFolders` then
    // leaves out the executable's folder.
    std::getline(commandLine, first, '\0');
    return first;
}

} // namespace

std::optional<std::string> resolveDSN(const AppBundle& bundle, const EnvironmentLookup& environment,
                                      const std::optional<std::vector<std::string>>& folders) {
    if (auto fromEnvironment = trimmedVariable(environment, "KELVANE_SENTRY_DSN"))
        return fromEnvironment;
    if (auto fromBundle = bundle.trimmedString(std::string(dsnKey)))
        return fromBundle;
    // An empty list differs from no list: the empty one searches nowhere, while none falls back to
    // the candidate folders. Side files are read only once the environment and the bundle have
    // both given nothing.
    return dsnFromSideFile(folders ? *folders : candidateFolders(bundle));
}

std::string resolveEnvironment(const EnvironmentLookup& environment) {
    return trimmedVariable(environment, "KELVANE_SENTRY_ENVIRONMENT").value_or("production");
}

std::string releaseName(const AppBundle& bundle) {
    const auto shortVersion = bundle.trimmedString("CFBundleShortVersionString");
    const auto build = bundle.trimmedString("CFBundleVersion");
    if (shortVersion && build)
        return "Kelvane@" + *shortVersion + "+" + *build;
    return "Kelvane@" + shortVersion.value_or(build.value_or("unknown"));
}

std::vector<std::string> candidateFolders(const AppBundle& bundle,
                                          std::string_view currentDirectory,
                                          std::string_view firstArgument) {
    std::vector<std::string> folders{standardizedFilePath(currentDirectory, "/")};
    if (!firstArgument.empty()) {
        // A relative argument is resolved against the current directory: "bin/app" started in
        // "/opt/x" adds "/opt/x/bin".
        const std::string executable = standardizedFilePath(firstArgument, currentDirectory);
        folders.emplace_back(parentPath(executable));
    }
    if (bundle.resourcesFolder)
        folders.push_back(*bundle.resourcesFolder);
    if (!bundle.bundleFolder.empty())
        folders.push_back(bundle.bundleFolder);
    return folders;
}

std::vector<std::string> candidateFolders(const AppBundle& bundle) {
    // The empty path standardises to the current directory ("/" when it cannot be read).
    return candidateFolders(bundle, standardizedFilePath(""), firstProcessArgument());
}

std::optional<std::string> dsnFromSideFile(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        // Keeps the root folder "/" from producing "//AppStore/Info.plist".
        const std::string separator = folder.ends_with('/') ? "" : "/";
        if (auto dsn = dsnInPropertyList(folder + separator + "AppStore/Info.plist"))
            return dsn;
    }
    return std::nullopt;
}

Configuration resolveConfiguration(const Settings& settings, const AppBundle& bundle,
                                   const EnvironmentLookup& environment) {
    // The values follow the declaration order of the fields; environment and release name are both
    // strings, so swapping them would still compile. The endpoint is looked up even when the
    // switch is off.
    return Configuration{CrashReportingSwitch::diagnosticsEnabled(settings),
                         resolveDSN(bundle, environment), resolveEnvironment(environment),
                         releaseName(bundle), appHangTimeoutInterval};
}

void configureOptions(CrashReportingOptions& options, const Configuration& configuration) {
    options.dsn = configuration.dsn.value_or("");
    options.sendDefaultPii = false;
    options.tracesSampleRate = 0;
    options.environment = configuration.environment;
    options.releaseName = configuration.releaseName;
    options.appHangTimeoutInterval = configuration.appHangTimeoutInterval;
}

void applyConfiguration(const Configuration& configuration, CrashReportingClient& client) {
    if (!configuration.diagnosticsEnabled || !configuration.dsn) {
        if (client.isEnabled())
            client.close();
        return;
    }
    // A running client keeps the options it started with, so a changed endpoint or environment is
    // taken up only after a close and a new start. The callback holds `configuration` by reference
    // and must not be run after this function returns.
    if (!client.isEnabled())
        client.start([&configuration](CrashReportingOptions& options) {
            configureOptions(options, configuration);
        });
}

} // namespace kelvane::CrashReportingBootstrap
