#pragma once

#include "DevProfiles/PermissionsDiagnosticsProviding.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The three file-system questions a probe asks, each following symbolic links. Injected so that
/// blocked locations can be shown without dropping privileges.
struct PermissionProbeFileSystem {
    /// None when nothing exists at the path; else whether it is known to be a directory (a path
    /// whose status the user may not read exists, but is not known to be one).
    std::function<std::optional<bool>(const std::string& path)> existsAsDirectory;
    /// Opening it read-only as a directory succeeds.
    std::function<bool(const std::string& path)> opensAsDirectory;
    std::function<bool(const std::string& path)> isReadable;

    static PermissionProbeFileSystem real();
};

/// Probes locations one after another with blocking file-system calls, caching nothing, so
/// every call sees the current access rules.
class DefaultPermissionsDiagnosticsProvider final : public PermissionsDiagnosticsProviding {
public:
    /// `defaultHomePath` gives the home used when a call names none; the real user's home when
    /// it is empty.
    explicit DefaultPermissionsDiagnosticsProvider(
        std::function<std::string()> defaultHomePath = {},
        PermissionProbeFileSystem fileSystem = PermissionProbeFileSystem::real());

    /// Home, the core user folders, developer and mail data, external volumes and the root.
    static const std::vector<PermissionProbeDescriptor>& defaultProbes();

    std::vector<PermissionDiagnostic>
    diagnostics(const std::optional<std::string>& homeDirectory,
                const std::vector<std::string>& selectedPaths) const override;

    std::vector<PermissionDiagnostic>
    diagnosticsForProbes(const std::optional<std::string>& homeDirectory,
                         const std::vector<PermissionProbeDescriptor>& probes,
                         const std::vector<std::string>& selectedPaths) const override;

    /// The summary a diagnostic of `status` (and, when blocked, `hint`) carries unless its probe
    /// wrote its own.
    static std::string standardSummary(PermissionAccessStatus status,
                                       PermissionRecoveryHint hint = PermissionRecoveryHint::none);
    /// The title of the `number`th folder the user selected, counted from 1.
    static std::string selectedLocationTitle(std::size_t number);
    /// The title names a location the user selected (every title in that form does, whoever
    /// wrote it).
    static bool isSelectedLocationTitle(std::string_view title);
    /// The number of a title `selectedLocationTitle` wrote; none for any other title.
    static std::optional<std::size_t> selectedLocationNumber(std::string_view title);

    /// The summary of a folder a scan could not read, while it stays blocked.
    static std::string unreadableFolderSummary();
    /// One probe per folder a scan could not read, in the given order: titled with the folder's
    /// name, recovered by choosing a folder, with `unreadableFolderSummary` while blocked.
    static std::vector<PermissionProbeDescriptor>
    unreadableFolderProbes(const std::vector<std::string>& folders);

    /// Trimmed, blank ones dropped, "~" filled in, standardised, the first of equal ones kept.
    static std::vector<std::string> normalizedSelectedPaths(const std::vector<std::string>& paths,
                                                            const std::string& homePath);

private:
    std::vector<PermissionDiagnostic>
    runProbes(const std::optional<std::string>& homeDirectory,
              const std::vector<PermissionProbeDescriptor>& probes,
              const std::vector<std::string>& selectedPaths) const;

    std::function<std::string()> defaultHomePath_;
    PermissionProbeFileSystem fileSystem_;
};

} // namespace kelvane
