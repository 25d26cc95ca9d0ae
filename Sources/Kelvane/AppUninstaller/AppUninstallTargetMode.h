#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct AppUninstallTargetModeEnum {
    Q_GADGET

public:
    /// What the uninstaller removes: an installed application, or what a removed one left.
    enum class AppUninstallTargetMode { installedApp, removedAppLeftovers };
    Q_ENUM(AppUninstallTargetMode)
};

using AppUninstallTargetMode = AppUninstallTargetModeEnum::AppUninstallTargetMode;

template <>
struct RawEnumTraits<AppUninstallTargetMode> {
    static constexpr std::array<std::pair<AppUninstallTargetMode, std::string_view>, 2> cases{{
        {AppUninstallTargetMode::installedApp, "installedApp"},
        {AppUninstallTargetMode::removedAppLeftovers, "removedAppLeftovers"},
    }};
};

} // namespace kelvane
