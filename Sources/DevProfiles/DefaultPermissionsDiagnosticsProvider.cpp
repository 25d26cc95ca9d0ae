/*
 * Works out, for a list of locations, whether each one is missing, accessible or blocked, and
 * pairs that with a summary and a recovery hint. Both public diagnostics calls go to runProbes,
 * which settles on one home path, appends the user's selected folders to the probes and hands them
 * in order to diagnose. The questions diagnose asks about a path go through the injected
 * PermissionProbeFileSystem, so the same decisions run on real or made-up answers. The default
 * probe table is built once and then shared, while the access checks are repeated on every call.
 */
#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"

#include "Platform/ExternalVolumes.h"
#include "Platform/HomeDirectory.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>

namespace kelvane {

namespace {

std::string blockedSummary(PermissionRecoveryHint hint) {
    switch (hint) {
    case PermissionRecoveryHint::none:
        return "The system blocks access to this location.";
    case PermissionRecoveryHint::chooseFolder:
        return "The system blocks access. Use Choose Folder to grant access to this location.";
    case PermissionRecoveryHint::appManagement:
        return "The system blocks access. Change the folder's owner or permissions, then re-check "
               "access.";
    case PermissionRecoveryHint::privacySecurity:
        return "The system blocks access. Open Privacy & Security, review the related permission, "
               "then re-check access.";
    }
    // Reached when the value matches none of the cases above, which a cast integer can do; the
    // caller then gets an empty summary.
    return {};
}

// Only a leading "~" stands for the home: a "~" inside a name ("notes~") is part of that name.
std::string expandedHome(const std::string& pathTemplate, const std::string& homePath) {
    if (pathTemplate == "~")
        return homePath;
    // Dropping just the "~" keeps the slash: with home "/home/user", "~/Desktop" becomes
    // "/home/user/Desktop".
    if (pathTemplate.starts_with("~/"))
        return homePath + pathTemplate.substr(1);
    // Absolute paths pass through unchanged, and so does "~name/x": other users' homes are not
    // looked up.
    return pathTemplate;
}

// Existence is settled before readability, because a failed open alone cannot tell a missing
// folder from a blocked one.
PermissionDiagnostic diagnose(const PermissionProbeDescriptor& probe, const std::string& homePath,
                              const PermissionProbeFileSystem& fileSystem) {
    const std::string path = expandedHome(probe.pathTemplate, homePath);
    // Three answers are possible: none is missing, true is a folder, false is a file or something
    // whose kind is unknown. The test below asks whether there is a value, not whether it is true,
    // so a false still goes on to the readability check.
    const std::optional<bool> isDirectory = fileSystem.existsAsDirectory(path);
    using Provider = DefaultPermissionsDiagnosticsProvider;
    if (!isDirectory)
        return {probe.title, path, PermissionAccessStatus::missing,
                Provider::standardSummary(PermissionAccessStatus::missing),
                PermissionRecoveryHint::none};
    // One success is enough. A folder is really opened first and falls back to the plain check if
    // that fails; for anything else the open is skipped, since it would fail on an ordinary file.
    const bool readable =
        (*isDirectory && fileSystem.opensAsDirectory(path)) || fileSystem.isReadable(path);
    if (readable)
        return {probe.title, path, PermissionAccessStatus::accessible,
                Provider::standardSummary(PermissionAccessStatus::accessible),
                PermissionRecoveryHint::none};
    // A summary written by the probe itself wins over the standard one, but the probe's hint is
    // passed on either way.
    return {probe.title, path, PermissionAccessStatus::blocked,
            probe.blockedSummary.value_or(
                Provider::standardSummary(PermissionAccessStatus::blocked, probe.blockedHint)),
            probe.blockedHint};
}

} // namespace

std::string DefaultPermissionsDiagnosticsProvider::standardSummary(PermissionAccessStatus status,
                                                                   PermissionRecoveryHint hint) {
    switch (status) {
    case PermissionAccessStatus::missing:
        return "This location does not exist on this computer.";
    case PermissionAccessStatus::accessible:
        return "Kelvane can read this location.";
    // Leaves the switch for the shared return below, the one place where the hint affects the
    // text.
    case PermissionAccessStatus::blocked:
        break;
    }
    return blockedSummary(hint);
}

namespace {
// The trailing space is part of the format. The writer and both readers of these titles use this
// constant, so they change together.
constexpr std::string_view selectedLocationPrefix = "User Selected ";
}

std::string DefaultPermissionsDiagnosticsProvider::selectedLocationTitle(std::size_t number) {
    return std::string(selectedLocationPrefix) + std::to_string(number);
}

bool DefaultPermissionsDiagnosticsProvider::isSelectedLocationTitle(std::string_view title) {
    return title.starts_with(selectedLocationPrefix);
}

std::optional<std::size_t>
DefaultPermissionsDiagnosticsProvider::selectedLocationNumber(std::string_view title) {
    if (!isSelectedLocationTitle(title))
        return std::nullopt;
    const std::string_view digits = title.substr(selectedLocationPrefix.size());
    // Stays 0 if parsing finds no digits. "User Selected 12" gives 12.
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest of the title must be a number: "12a" stops early, an empty rest or "-1" finds
    // no digits, and a value too large for size_t reports an error. Zero is refused because titles
    // count from 1.
    if (error != std::errc() || end != digits.data() + digits.size() || number == 0)
        return std::nullopt;
    return number;
}

PermissionProbeFileSystem PermissionProbeFileSystem::real() {
    return {
        [](const std::string& path) -> std::optional<bool> {
            struct stat status {};
            if (::stat(path.c_str(), &status) == 0)
                return S_ISDIR(status.st_mode);
            // Inside a folder the user may not search, what is there cannot be told: it is
            // blocked, not gone.
            if (errno == ENOENT || errno == ENOTDIR)
                return std::nullopt;
            // Other failures, such as a denied search of a parent folder, count as existing but
            // not known to be a folder. If the readability check then fails too, diagnose reports
            // the path as blocked.
            return false;
        },
        [](const std::string& path) {
            // Opening tests actual access, not just the mode bits. O_DIRECTORY makes the call fail
            // on anything but a folder, and O_CLOEXEC keeps the descriptor out of programs started
            // meanwhile by another thread.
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
    // Initialised on first use, once even with several threads. The external volumes folder is
    // therefore fixed for the life of the process, while "~" stays in the templates because the
    // home can differ from call to call.
    static const std::vector<PermissionProbeDescriptor> probes = [] {
        // External volumes appear under the user's own mount folder here, not under /Volumes.
        const std::string externalVolumes =
            userVolumesFolder(currentUserName(), [](const std::string& path) {
                // Taking an error code makes a failed lookup return false instead of throwing.
                std::error_code error;
                return std::filesystem::is_directory(path, error);
            });
        // The rows hold views, one of them into externalVolumes, so the loop below copies them
        // into strings before that local is destroyed.
        const std::pair<std::string_view, std::string_view> rows[] = {
            {"Home Folder", "~"},
            {"Desktop", "~/Desktop"},
            {"Documents", "~/Documents"},
            {"Downloads", "~/Downloads"},
            {"Developer Folder", "~/Library/Developer"},
            {"Xcode DerivedData", "~/Library/Developer/Xcode/DerivedData"},
            {"Mail Data", "~/Library/Mail"},
            {"Safari Data", "~/Library/Safari"},
            {"External Volumes", externalVolumes},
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

std::string DefaultPermissionsDiagnosticsProvider::unreadableFolderSummary() {
    return "Your user account cannot read this folder. Change the folder's owner or permissions, "
           "or choose another folder, then refresh.";
}

std::vector<PermissionProbeDescriptor>
DefaultPermissionsDiagnosticsProvider::unreadableFolderProbes(
    const std::vector<std::string>& folders) {
    // Repeated folders are kept here, so the result has as many probes as the input has folders.
    std::vector<PermissionProbeDescriptor> probes;
    probes.reserve(folders.size());
    for (const std::string& folder : folders)
        probes.push_back({std::string(lastPathComponent(folder)), folder,
                          PermissionRecoveryHint::chooseFolder, unreadableFolderSummary()});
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
        // Trimming comes first so that " ~/Docs" is still seen to start with "~".
        const std::string trimmed(unicode::trimmedWhitespaceAndNewlines(selected));
        if (trimmed.empty())
            continue;
        std::string candidate = standardizedFilePath(expandedHome(trimmed, homePath));
        // Comparing after expansion and standardising lets different spellings meet: with home
        // "/home/user", "~/Docs" and "/home/user/Docs" leave one entry. The linear search keeps
        // the order of selection.
        if (std::find(normalized.begin(), normalized.end(), candidate) == normalized.end())
            normalized.push_back(std::move(candidate));
    }
    return normalized;
}

std::vector<PermissionDiagnostic> DefaultPermissionsDiagnosticsProvider::runProbes(
    const std::optional<std::string>& homeDirectory,
    const std::vector<PermissionProbeDescriptor>& probes,
    const std::vector<std::string>& selectedPaths) const {
    // A home named by the caller wins, then the injected function, then the current user's home.
    // The later sources are not consulted when an earlier one applies.
    const std::string homePath = homeDirectory      ? standardizedFilePath(*homeDirectory)
                                 : defaultHomePath_ ? defaultHomePath_()
                                                    : HomeDirectory::current().path();
    // A copy, because the selected folders are appended and the argument may be the shared default
    // table.
    std::vector<PermissionProbeDescriptor> allProbes = probes;
    const std::vector<std::string> selected = normalizedSelectedPaths(selectedPaths, homePath);
    // Numbers are given after blanks and repeats are gone, so they have no gaps: selecting "/a",
    // "" and "/b" yields titles 1 and 2.
    for (std::size_t index = 0; index < selected.size(); ++index)
        allProbes.push_back({selectedLocationTitle(index + 1), selected[index],
                             PermissionRecoveryHint::chooseFolder, std::nullopt});

    std::vector<PermissionDiagnostic> results;
    results.reserve(allProbes.size());
    // Results keep probe order, with selected folders last: the ten default probes and two
    // selected folders give twelve results, the selected ones at indexes 10 and 11.
    for (const PermissionProbeDescriptor& probe : allProbes)
        results.push_back(diagnose(probe, homePath, fileSystem_));
    return results;
}

} // namespace kelvane
