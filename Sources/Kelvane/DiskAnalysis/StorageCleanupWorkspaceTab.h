#pragma once

#include "Support/RawEnum.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

class LocalizationLookup;

/// The tabs of Disk Analysis, in picker order. `fromRawValue` accepts exactly the three raw
/// values (case-sensitive); the stored tab setting is read with the lenient
/// `selectedStorageCleanupWorkspaceTab` instead.
enum class StorageCleanupWorkspaceTab { scan, diskMap, largest };

template <>
struct RawEnumTraits<StorageCleanupWorkspaceTab> {
    static constexpr std::array<std::pair<StorageCleanupWorkspaceTab, std::string_view>, 3> cases{{
        {StorageCleanupWorkspaceTab::scan, "scan"},
        {StorageCleanupWorkspaceTab::diskMap, "diskMap"},
        {StorageCleanupWorkspaceTab::largest, "largest"},
    }};
};

/// The tab a stored raw value selects: "diskMap" and "largest" their tabs, anything else
/// (including "", "Scan" or a value of an older version) the Overview.
StorageCleanupWorkspaceTab selectedStorageCleanupWorkspaceTab(std::string_view storedRawValue);

/// "Overview", "Disk Map", "Large Files".
std::string storageCleanupWorkspaceTabTitle(StorageCleanupWorkspaceTab tab,
                                            LocalizationLookup& lookup);
std::string storageCleanupWorkspaceTabSubtitle(StorageCleanupWorkspaceTab tab,
                                               LocalizationLookup& lookup);

} // namespace kelvane
