#pragma once

#include "AppUninstaller/AppUninstallPlan.h"

#include <optional>

namespace kelvane {

/// What a removal changed for the uninstaller: whether the application's bundle went away and,
/// when files of it remain, the plan of those leftovers.
struct AppUninstallReconcileSummary {
    bool bundleRemoved = false;
    std::optional<AppUninstallPlan> leftoverPlan;
};

} // namespace kelvane
