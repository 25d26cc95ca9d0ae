#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "Platform/HomeDirectory.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The exclusion policy of a file duplicate scan, and the three per-path questions the engine
/// asks while it walks. The constructor normalises its lists; later changes are taken as they are.
struct DuplicateScanPolicy {
    /// Standardised absolute paths, in the given order, duplicates kept.
    std::vector<std::string> excludedPathPrefixes;
    /// Lower-cased.
    std::set<std::string> excludedPackageExtensions;
    /// Trimmed of "." and white space, lower-cased, empty entries dropped; absent when none
    /// remain (no file-type filter).
    std::optional<std::set<std::string>> includedFileExtensions;
    bool excludeFinderPackages = true;
    bool excludeAppContainers = true;
    bool skipSymlinks = true;
    DuplicateCloudScanHandling cloudHandling = DuplicateCloudScanHandling::localMaterializedOnly;

    DuplicateScanPolicy(const std::vector<std::string>& excludedPathPrefixes,
                        const std::set<std::string>& excludedPackageExtensions,
                        const std::optional<std::set<std::string>>& includedFileExtensions,
                        bool excludeFinderPackages, bool excludeAppContainers, bool skipSymlinks,
                        DuplicateCloudScanHandling cloudHandling);

    /// The standard policy for the user whose home is `home`: its application containers and
    /// the "app", "photoslibrary" and "musiclibrary" extensions excluded, packages, containers
    /// and links skipped, no file-type filter, cloud-only files left out.
    static DuplicateScanPolicy standard(const HomeDirectory& home);

    /// "<home>/Library/Containers" and "<home>/Library/Group Containers".
    static std::vector<std::string> appContainerRoots(const HomeDirectory& home);

    /// `appContainer` for a path that is an excluded prefix or lies below one (whole components).
    std::optional<DuplicatePathIssueReason> appContainerIssueReason(std::string_view path) const;

    /// `appLibrary` or `packageDirectory` for a directory that must not be entered. `isPackage`
    /// is the platform's is-package answer for the directory.
    std::optional<DuplicatePathIssueReason> packageIssueReason(std::string_view directoryPath,
                                                               bool isPackage) const;
    /// As above, with the platform's package-name list as the is-package answer.
    std::optional<DuplicatePathIssueReason>
    packageIssueReason(std::string_view directoryPath) const;

    /// `excludedFileType` for a file whose extension is outside the include list.
    std::optional<DuplicatePathIssueReason> fileTypeIssueReason(std::string_view filePath) const;
};

} // namespace kelvane
