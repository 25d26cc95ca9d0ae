#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct SidebarDestinationEnum {
    Q_GADGET

public:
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
    Q_ENUM(SidebarDestination)
};

using SidebarDestination = SidebarDestinationEnum::SidebarDestination;

template <>
struct RawEnumTraits<SidebarDestination> {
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
