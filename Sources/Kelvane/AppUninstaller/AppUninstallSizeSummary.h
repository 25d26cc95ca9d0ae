#pragma once

#include "Kelvane/AppUninstaller/AppUninstallMetricTile.h"
#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallerLayoutClass.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class AppUninstallerText;

/// The sizes the hero and the action area read of a plan: the bundle and its data as the
/// composition counts them, the total (never below the inventory's footprint), the groups that
/// stay out of the safe step, and after a preview its counts and the bytes it made ready.
struct AppUninstallSizeSummary {
    std::int64_t appBundleBytes = 0;
    std::int64_t relatedDataBytes = 0;
    std::int64_t totalBytes = 0;
    std::int64_t reviewBytes = 0;
    std::int64_t unavailableBytes = 0;
    /// After a preview, the safe step's bytes (the selection as last measured); none without a
    /// preview, like the two counts.
    std::optional<std::int64_t> verifiedBytes;
    std::optional<std::int64_t> previewSuccessfulCount;
    std::optional<std::int64_t> previewAttemptedCount;

    friend bool operator==(const AppUninstallSizeSummary&,
                           const AppUninstallSizeSummary&) = default;
};

AppUninstallSizeSummary sizeSummary(const AppUninstallOverviewSnapshot& snapshot,
                                    const AppUninstallerText& text);

/// The hero's size block: a label, one large figure (or the loading pill while the inventory
/// still measures the application), and the tiles of the mode and the preview state.
struct AppUninstallSizeSummaryBlock {
    std::string label;
    bool showsLoadingPill = false;
    /// Empty while the loading pill shows.
    std::string figure;
    std::string loadingText;
    double figurePixelSize = 0;
    /// "Verified for removal: …" after a preview of an installed application, else empty.
    std::string verifiedContext;
    std::vector<AppUninstallMetricTile> tiles;
    /// "… found files" for a removed application's leftovers, else empty.
    std::string foundFiles;

    friend bool operator==(const AppUninstallSizeSummaryBlock&,
                           const AppUninstallSizeSummaryBlock&) = default;
};

AppUninstallSizeSummaryBlock planSizeSummary(const AppUninstallOverviewSnapshot& snapshot,
                                             AppUninstallerLayoutClass layoutClass,
                                             const AppUninstallerText& text);

} // namespace kelvane
