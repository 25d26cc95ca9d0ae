/*
 * Builds ready-made snapshots of an uninstall overview for tests: candidates of each kind, a plan
 * that holds them, preview results and a permission step. The candidate helpers go through one
 * function, and their results are passed as a list to overviewOf, which derives the selected count
 * and bytes from them. Tests can then alter the snapshot through an OverviewChange and read texts
 * in English or Russian from OverviewTexts.
 */
#pragma once

#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvane::testing {

inline constexpr std::int64_t mebibyte = 1'048'576;

// `name` is relative to the user's Library folder and may contain slashes, as in "Caches/tool".
inline UninstallCandidate
overviewCandidate(std::string name, RiskLevel risk, std::int64_t bytes,
                  PermissionAccessStatus access = PermissionAccessStatus::accessible) {
    UninstallCandidate c;
    c.path = "/home/ada/Library/" + name;
    c.category = UninstallCandidateCategory::caches;
    c.risk = risk;
    c.estimatedBytes = bytes;
    c.accessStatus = access;
    return c;
}

// The path is fixed, so two of these in one plan differ in size but not in path; use
// overviewCandidate where paths must be distinct.
inline UninstallCandidate safeFile(std::int64_t bytes) {
    return overviewCandidate("Caches/tool", RiskLevel::safe, bytes);
}

inline UninstallCandidate reviewFile(std::int64_t bytes) {
    return overviewCandidate("Preferences/tool.plist", RiskLevel::caution, bytes);
}

// Safe by risk but not accessible, so overviewOf leaves it out of the selection.
inline UninstallCandidate blockedFile(std::int64_t bytes) {
    return overviewCandidate("Containers/tool", RiskLevel::safe, bytes,
                             PermissionAccessStatus::blocked);
}

/// A leftover that went from the disk after the plan was built.
inline UninstallCandidate goneFile() {
    return overviewCandidate("Caches/tool.gone", RiskLevel::safe, 0,
                             PermissionAccessStatus::missing);
}

/// Tool's installed plan with `candidates`, the selection being the safe ones.
inline AppUninstallOverviewSnapshot overviewOf(std::vector<UninstallCandidate> candidates) {
    AppUninstallOverviewSnapshot snapshot;
    snapshot.plan.app.displayName = "Tool";
    snapshot.plan.app.bundleID = "com.example.tool";
    snapshot.plan.app.bundlePath = "/Applications/Tool.app";
    snapshot.plan.candidates = std::move(candidates);
    snapshot.home = "/home/ada";
    snapshot.accessState = AppUninstallAccessState::ready;
    // Reads the list from the snapshot because the parameter has been moved from. With
    // safeFile(100), reviewFile(50) and blockedFile(30) the selection is 1 item of 100 bytes.
    for (const UninstallCandidate& c : snapshot.plan.candidates)
        if (c.risk == RiskLevel::safe && c.accessStatus == PermissionAccessStatus::accessible) {
            ++snapshot.selectedCount;
            // A negative estimate adds nothing to the total, yet its item is still counted.
            snapshot.selectedBytes += std::max<std::int64_t>(c.estimatedBytes, 0);
        }
    return snapshot;
}

// By default one item was attempted and succeeded; pass fewer successes than attempts for a
// partial result.
inline CleanupResult previewOf(std::int64_t estimatedBytes, std::int64_t successful = 1,
                               std::int64_t attempted = 1) {
    CleanupResult result;
    result.estimatedFreedBytes = estimatedBytes;
    result.successfulItemsCount = successful;
    result.attemptedItemsCount = attempted;
    return result;
}

// Filled by position, so the order must follow the step's fields. The two std::nullopt leave the
// step without a second choice, and the final true makes it blocking.
inline PermissionActionStep folderStep(std::string folder) {
    return {PermissionGrantMechanism::chooseFolder,
            "Choose",
            "Needs access",
            {},
            std::move(folder),
            "Choose Folder",
            std::nullopt,
            std::nullopt,
            true};
}

/// A lookup without tables: every key reads as the default its site passes.
struct OverviewTexts {
    // The lookups come before the texts built from them, as members are initialized in this order.
    LocalizationLookup english{"en_US", noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
    AppUninstallerText en{english};
    AppUninstallerText ru{russian};
};

using OverviewChange = std::function<void(AppUninstallOverviewSnapshot&)>;

} // namespace kelvane::testing
