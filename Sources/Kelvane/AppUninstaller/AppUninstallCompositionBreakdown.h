#pragma once

#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallTint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class AppUninstallerText;

/// One segment of the composition card as its bar piece and legend cell show it.
struct AppUninstallCompositionCell {
    std::string id;
    std::string title;
    std::int64_t bytes = 0;
    std::string bytesText;
    std::string countText;
    AppUninstallTint tint = AppUninstallTint::gray;

    friend bool operator==(const AppUninstallCompositionCell&,
                           const AppUninstallCompositionCell&) = default;
};

/// The card that splits the plan's size into its segments: four with the bundle for an
/// installed application, three for a removed one's leftovers, empty ones included.
struct AppUninstallCompositionCard {
    std::string title;
    std::string subtitle;
    /// The segments' total; "Unknown" for leftovers that are all blocked and unmeasured.
    std::string badge;
    std::vector<AppUninstallCompositionCell> cells;

    friend bool operator==(const AppUninstallCompositionCard&,
                           const AppUninstallCompositionCard&) = default;
};

AppUninstallCompositionCard compositionCard(const AppUninstallOverviewSnapshot& snapshot,
                                            const AppUninstallerText& text);

inline constexpr double compositionBarMinimumPieceWidth = 18;
inline constexpr double compositionBarSpacing = 4;

/// The widths of the bar's pieces in `availableWidth`: each in proportion to its bytes and at
/// least the minimum, so an empty segment stays a visible stub. Where the minimums and the gaps
/// would make the row wider than the bar, the pieces above the minimum give up the excess in
/// proportion to what they have above it.
std::vector<double> compositionBarWidths(const std::vector<std::int64_t>& bytes,
                                         double availableWidth);

} // namespace kelvane
