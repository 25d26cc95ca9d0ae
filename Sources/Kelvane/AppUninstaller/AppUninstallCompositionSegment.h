#pragma once

#include "Kelvane/AppUninstaller/AppUninstallTint.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#ifndef Q_MOC_RUN
#include "AppUninstaller/AppUninstallPlan.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// One piece of a plan's composition bar and legend.
struct AppUninstallCompositionSegment {
    static constexpr std::string_view appBundleID = "app-bundle";
    static constexpr std::string_view removableID = "removable";
    static constexpr std::string_view reviewID = "review";
    static constexpr std::string_view unavailableID = "unavailable";

    /// One of the four ids above.
    std::string id;
    std::string title;
    /// Never negative.
    std::int64_t bytes = 0;
    /// The files or folders the segment holds.
    int count = 0;
    AppUninstallTint tint = AppUninstallTint::gray;

    friend bool operator==(const AppUninstallCompositionSegment&,
                           const AppUninstallCompositionSegment&) = default;
};

/// An installed application's plan in four segments, none dropped when empty: the bundle, then
/// the removable, review and unavailable groups. A bundle candidate that needs review or is
/// unavailable is counted both in the bundle and in its group, so the bundle's bytes then appear
/// twice in the sum of the segments; only the removable segment leaves the bundle out.
std::vector<AppUninstallCompositionSegment> compositionSegments(const AppUninstallPlan& plan,
                                                                const AppUninstallerText& text);

/// A removed application's leftovers in three segments: removable, review and unavailable.
std::vector<AppUninstallCompositionSegment>
removedAppCompositionSegments(const AppUninstallPlan& plan, const AppUninstallerText& text);

} // namespace kelvane
