#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"

#include "Platform/HomeDirectory.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace kelvane {

namespace {

constexpr std::string_view missingSummary = "This location does not exist on this computer.";
constexpr std::string_view accessibleSummary = "Kelvane can read this location.";

std::string blockedSummary(PermissionRecoveryHint hint) {
    switch (hint) {
    case PermissionRecoveryHint::none:
        return "The system blocks access to this location.";
    case PermissionRecoveryHint::chooseFolder:
        return "The system blocks access. Use Choose Folder to grant access to this location.";
    case PermissionRecoveryHint::appManagement:
        return "The system blocks access. Open App Management, add Kelvane.app if the list is "
               "empty, "
               "then re-check access.";
    case PermissionRecoveryHint::privacySecurity:
        return "The system blocks access. Open Privacy & Security, review the related permission, "
               "then re-check access.";
    }
    return {};
}

// Only a leading "~" stands for the home: a "~" inside a name ("notes~") is part of that name.
std::string expandedHome(const std::string& pathTemplate, const std::string& homePath) {
    if (pathTemplate == "~")
        return homePath;
    if (pathTemplate.starts_with("~/"))
        return homePath + pathTemplate.substr(1);
    return pathTemplate;
}

PermissionDiagnostic diagnose(const PermissionProbeDescriptor& probe, const std::string& homePath,
                              const PermissionProbeFileSystem& fileSystem) {
    const std::string path = expandedHome(probe.pathTemplate, homePath);
    const std::optional<bool> isDirectory = fileSystem.existsAsDirectory(path);
    if (!isDirectory)
        return {probe.title, path, PermissionAccessStatus::missing, std::string(missingSummary),
                PermissionRecoveryHint::none};
    const bool readable =
        (*isDirectory && fileSystem.opensAsDirectory(path)) || fileSystem.isReadable(path);
    if (readable)
        return {probe.title, path, PermissionAccessStatus::accessible,
                std::string(accessibleSummary), PermissionRecoveryHint::none};
    return {probe.title, path, PermissionAccessStatus::blocked,
            probe.blockedSummary.value_or(blockedSummary(probe.blockedHint)), probe.blockedHint};
}

} // namespace

PermissionProbeFileSystem PermissionProbeFileSystem::real() {
    return {
        [](const std::string& path) -> std::optional<bool> {
            struct stat status {};
            if (::stat(path.c_str(), &status) != 0)
                return std::nullopt;
            return S_ISDIR(status.st_mode);
        },
        [](const std::string& path) {
            const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (descriptor < 0)
                return false;
            ::close(descriptor);
            return true;
        },
        [](const std::string& path) { return ::access(path.c_str(), R_OK) == 0; },
    };
}

DefaultPermissionsDiagnosticsProvider::DefaultPermissionsDiagnosticsProvider(
    std::function<std::string()> defaultHomePath, PermissionProbeFileSystem fileSystem)
    : defaultHomePath_(std::move(defaultHomePath)), fileSystem_(std::move(fileSystem)) {}

const std::vector<PermissionProbeDescriptor>&
DefaultPermissionsDiagnosticsProvider::defaultProbes() {
    static const std::vector<PermissionProbeDescriptor> probes = [] {
        const std::pair<std::string_view, std::string_view> rows[] = {
            {"Home Folder", "~"},
            {"Desktop", "~/Desktop"},
            {"Documents", "~/Documents"},
            {"Downloads", "~/Downloads"},
            {"Developer Folder", "~/Library/Developer"},
            {"Xcode DerivedData", "~/Library/Developer/Xcode/DerivedData"},
            {"Mail Data", "~/Library/Mail"},
            {"Safari Data", "~/Library/Safari"},
            {"External Volumes", "/Volumes"},
            {"System Root", "/"},
        };
        std::vector<PermissionProbeDescriptor> table;
        for (const auto& [title, pathTemplate] : rows)
            table.push_back({std::string(title), std::string(pathTemplate),
                             PermissionRecoveryHint::chooseFolder, std::nullopt});
        return table;
    }();
    return probes;
}

std::vector<PermissionDiagnostic> DefaultPermissionsDiagnosticsProvider::diagnostics(
    const std::optional<std::string>& homeDirectory,
    const std::vector<std::string>& selectedPaths) const {
    return runProbes(homeDirectory, defaultProbes(), selectedPaths);
}

std::vector<PermissionDiagnostic> DefaultPermissionsDiagnosticsProvider::diagnosticsForProbes(
    const std::optional<std::string>& homeDirectory,
    const std::vector<PermissionProbeDescriptor>& probes,
    const std::vector<std::string>& selectedPaths) const {
    return runProbes(homeDirectory, probes, selectedPaths);
}

std::vector<std::string> DefaultPermissionsDiagnosticsProvider::normalizedSelectedPaths(
    const std::vector<std::string>& paths, const std::string& homePath) {
    std::vector<std::string> normalized;
    for (const std::string& selected : paths) {
        const std::string trimmed(unicode::trimmedWhitespaceAndNewlines(selected));
        if (trimmed.empty())
            continue;
        std::string candidate = standardizedFilePath(expandedHome(trimmed, homePath));
        if (std::find(normalized.begin(), normalized.end(), candidate) == normalized.end())
            normalized.push_back(std::move(candidate));
    }
    return normalized;
}

std::vector<PermissionDiagnostic> DefaultPermissionsDiagnosticsProvider::runProbes(
    const std::optional<std::string>& homeDirectory,
    const std::vector<PermissionProbeDescriptor>& probes,
    const std::vector<std::string>& selectedPaths) const {
    const std::string homePath = homeDirectory      ? standardizedFilePath(*homeDirectory)
                                 : defaultHomePath_ ? defaultHomePath_()
                                                    : HomeDirectory::current().path();
    std::vector<PermissionProbeDescriptor> allProbes = probes;
    const std::vector<std::string> selected = normalizedSelectedPaths(selectedPaths, homePath);
    for (std::size_t index = 0; index < selected.size(); ++index)
        allProbes.push_back({"User Selected " + std::to_string(index + 1), selected[index],
                             PermissionRecoveryHint::chooseFolder, std::nullopt});

    std::vector<PermissionDiagnostic> results;
    results.reserve(allProbes.size());
    for (const PermissionProbeDescriptor& probe : allProbes)
        results.push_back(diagnose(probe, homePath, fileSystem_));
    return results;
}

} // namespace kelvane
