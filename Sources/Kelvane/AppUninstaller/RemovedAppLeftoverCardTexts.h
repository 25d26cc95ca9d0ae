#pragma once

#include <string>

#ifndef Q_MOC_RUN
#include "AppUninstaller/AppUninstallPlan.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The source root the removed-app scan gives its plans; any other one is a Manual Search plan.
inline constexpr std::string_view removedAppScanSourceRoot = "Removed app leftovers inventory";

/// Whether the plan came from the automatic scan ("Auto") rather than Manual Search ("Search").
bool isAutoDetectedRemovedAppPlan(const AppUninstallPlan& plan);
std::string removedAppSourceBadgeText(const AppUninstallPlan& plan, const AppUninstallerText& text);

/// "<n> files detected • <Review|Safe|Blocked>": review wins over safe; nothing accessible is
/// blocked.
std::string removedAppLeftoverMetaText(const AppUninstallPlan& plan,
                                       const AppUninstallerText& text);

/// The plan's total, "Unknown" when it is 0 and only unavailable candidates could hold bytes.
std::string removedAppPlanSizeText(const AppUninstallPlan& plan, const AppUninstallerText& text);

/// "Safe <bytes> • Review <bytes> • Blocked <bytes>", the parts that hold bytes.
std::string removedAppStatusBreakdownText(const AppUninstallPlan& plan,
                                          const AppUninstallerText& text);

/// The manual search needs a name or a bundle ID; aliases alone do not count.
bool canSearchRemovedApp(const std::string& displayName, const std::string& bundleID);

} // namespace kelvane
