#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One row of the installed-app list: an application and the footprint the row shows.
struct InstalledAppRow {
    /// The bundle path, the application's identifier.
    std::string id;
    std::string displayName;
    std::optional<std::string> bundleID;
    std::optional<std::string> version;
    std::string sourceRootPath;
    std::int64_t totalBytes = 0;
    std::int64_t bundleBytes = 0;
    std::int64_t dataBytes = 0;
    bool isCalculating = false;
    bool isEstimate = false;
    bool isSelected = false;

    friend bool operator==(const InstalledAppRow&, const InstalledAppRow&) = default;
};

} // namespace kelvane
