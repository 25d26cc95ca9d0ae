#pragma once

#include "AppUninstaller/AppUninstallPlan.h"
#include "AppUninstaller/CandidateSeed.h"
#include "AppUninstaller/InstalledAppDescriptor.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// How a removed application, known only from its leftovers, is named, and whether its plan is
// plausible enough to be listed.
namespace kelvane {

/// The longest name that is not a reverse-domain identifier (ties in locale case-insensitive
/// order, then as given); else the readable last piece of the first identifier in byte order;
/// else "Removed App". `localeIdentifier` defaults to the system's.
std::string
removedAppDisplayName(const std::unordered_set<std::string>& bundleIDs,
                      const std::vector<std::string>& displayNames,
                      const std::optional<std::string>& localeIdentifier = std::nullopt);

/// "<identifier or display name>-<first seed file name in byte order, or display name>", both
/// without "/" and ":"; unique enough to make the pseudo bundle path of the application.
std::string removedAppInventoryPathComponent(const std::vector<CandidateSeed>& seeds,
                                             const std::string& displayName,
                                             const std::optional<std::string>& bundleID);

/// An auxiliary identifier, or without identifier a generic name.
bool isGenericRemovedAppIdentity(const InstalledAppDescriptor& app);

/// Whether the leftovers are sure, varied or large enough to be shown as a removed application.
bool shouldListRemovedAppPlan(const AppUninstallPlan& plan);

} // namespace kelvane
