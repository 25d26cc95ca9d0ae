#pragma once

#include "Kelvane/AppUninstaller/AppInventoryFootprint.h"
#include "Kelvane/AppUninstaller/AppInventorySort.h"
#include "Kelvane/AppUninstaller/InstalledAppRow.h"

#include <cstdint>
#include <string>

namespace kelvane {

class AppUninstallerText;

/// "<bundle ID> • Version <v> • <search root>"; an absent ID says so, an empty version is left out.
std::string installedAppDetailsText(const InstalledAppRow& row, const AppUninstallerText& text);

/// "App <bytes>", then " • Data <bytes>" once there is at least one byte of data.
std::string installedAppSizeBreakdownText(std::int64_t bundleBytes, std::int64_t dataBytes,
                                          const AppUninstallerText& text);

std::string appInventorySortTitle(AppInventorySort sort, const AppUninstallerText& text);

/// "1 app", "12 apps".
std::string inventoryCountText(std::int64_t count, const AppUninstallerText& text);

/// "Sizing <completed> / <total>", the total at least 1.
std::string inventorySizingProgressText(int completed, int total, const AppUninstallerText& text);
/// The sizing counter of the status header, "7 / 20"; empty while the total is unknown (below 1).
std::string inventorySizingCounterText(int completed, int total, const AppUninstallerText& text);

} // namespace kelvane
