/*
 * Names the workspaces of the main window and pairs each one with its text form for the raw-enum
 * support.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The workspaces of the main window, in sidebar order.
enum class SidebarDestination {
    home,
    storageCleanup,
    duplicates,
    appUninstaller,
    devCleanup,
    reports,
    permissions,
    integrations,
    settings
};

template <>
struct RawEnumTraits<SidebarDestination> {
    // The size is written by hand, so a new destination needs both a pair and a larger count. A
    // missing pair would compile as {home, ""}.
    static constexpr std::array<std::pair<SidebarDestination, std::string_view>, 9> cases{{
        {SidebarDestination::home, "home"},
        {SidebarDestination::storageCleanup, "storageCleanup"},
        {SidebarDestination::duplicates, "duplicates"},
        {SidebarDestination::appUninstaller, "appUninstaller"},
        {SidebarDestination::devCleanup, "devCleanup"},
        {SidebarDestination::reports, "reports"},
        {SidebarDestination::permissions, "permissions"},
        {SidebarDestination::integrations, "integrations"},
        {SidebarDestination::settings, "settings"},
    }};
};

} // namespace kelvane
