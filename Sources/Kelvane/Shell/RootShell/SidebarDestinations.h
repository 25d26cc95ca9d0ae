#pragma once

#include "Kelvane/Core/Records/SidebarDestination.h"

#include <array>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// Every destination in sidebar order.
inline constexpr std::array<SidebarDestination, 9> allSidebarDestinations{
    SidebarDestination::home,        SidebarDestination::storageCleanup,
    SidebarDestination::duplicates,  SidebarDestination::appUninstaller,
    SidebarDestination::devCleanup,  SidebarDestination::reports,
    SidebarDestination::permissions, SidebarDestination::integrations,
    SidebarDestination::settings,
};

/// Looked up on every call, so a change of the interface language shows on the next read.
std::string sidebarDestinationTitle(SidebarDestination destination, LocalizationLookup& lookup);
std::string sidebarDestinationSummary(SidebarDestination destination, LocalizationLookup& lookup);
/// The symbol name of the destination's row, mapped to an icon by `themeIconName`.
std::string sidebarDestinationSymbolName(SidebarDestination destination);

} // namespace kelvane
