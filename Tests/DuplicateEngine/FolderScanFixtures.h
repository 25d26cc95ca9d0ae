/*
 * Builds the scan configuration that folder scan tests start from, with the shipped noise rules
 * put into it in every case. A test overrides just the package policy, excluded prefixes, issue
 * cap or cloud resolver it cares about.
 */
#pragma once

#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "FileScanFixtures.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

/// The noise rules the app ships with.
inline DuplicateFolderMetadataExclusionPolicy folderNoisePolicy() {
    return {std::string(DuplicateFolderMetadataExclusionPolicy::currentVersion),
            {".DS_Store", ".fseventsd", ".Spotlight-V100", ".Trashes", ".TemporaryItems", "Icon\r"},
            {"._"}};
}

inline DuplicateFolderScanConfiguration folderConfiguration(
    const DuplicateScanLogger& logger,
    DuplicateFolderPackagePolicy packagePolicy = DuplicateFolderPackagePolicy::boundary,
    const std::vector<std::string>& excludedPathPrefixes = {},
    std::optional<std::int64_t> maximumIssueEventsPerReason = std::nullopt,
    std::shared_ptr<const DuplicateCloudProviderStateResolving> resolver = nullptr) {
    // A test with no cloud state to script leaves the resolver null and gets a fake one, so the
    // configuration made below is never handed a null resolver.
    if (!resolver)
        resolver = std::make_shared<FakeCloudResolver>();
    return DuplicateFolderScanConfiguration(
        4, 8, 2, DuplicateCloudScanHandling::localMaterializedOnly, std::move(resolver),
        excludedPathPrefixes, maximumIssueEventsPerReason, packagePolicy, folderNoisePolicy(),
        logger, std::nullopt);
}

} // namespace kelvane::testing
