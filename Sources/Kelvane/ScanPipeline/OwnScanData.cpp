/*
 * Recognises paths in the application's own folders by comparing standardized paths, and supplies
 * the localized label for such rows.
 */
#include "Kelvane/ScanPipeline/OwnScanData.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

bool isOwnScanData(std::string_view path, const std::vector<std::string>& ownDataFolders) {
    // Both sides are standardized, so different spellings of one location compare alike; an empty
    // folder list matches nothing.
    const std::string standardized = standardizedFilePath(path);
    return std::ranges::any_of(ownDataFolders, [&](const std::string& folder) {
        return isPathInside(standardizedFilePath(folder), standardized);
    });
}

std::string ownScanDataLabel(LocalizationLookup& lookup) {
    return lookup.localizedString("scan.own_data.label", "Kelvane's own scan data");
}

} // namespace kelvane
