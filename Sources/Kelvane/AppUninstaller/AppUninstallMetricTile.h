#pragma once

#include <string>

namespace kelvane {

/// A small two-line figure of the plan overview: its title over its value.
struct AppUninstallMetricTile {
    std::string title;
    std::string value;

    friend bool operator==(const AppUninstallMetricTile&, const AppUninstallMetricTile&) = default;
};

} // namespace kelvane
