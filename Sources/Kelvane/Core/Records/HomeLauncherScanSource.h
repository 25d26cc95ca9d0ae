#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct HomeLauncherScanSourceEnum {
    Q_GADGET

public:
    /// What a scan was started for: the home folder, the developer folder, the whole system
    /// volume or the user's custom folder. Home and Disk Analysis share the selection.
    enum class HomeLauncherScanSource { home, developer, system, custom };
    Q_ENUM(HomeLauncherScanSource)
};

using HomeLauncherScanSource = HomeLauncherScanSourceEnum::HomeLauncherScanSource;

template <>
struct RawEnumTraits<HomeLauncherScanSource> {
    static constexpr std::array<std::pair<HomeLauncherScanSource, std::string_view>, 4> cases{{
        {HomeLauncherScanSource::home, "home"},
        {HomeLauncherScanSource::developer, "developer"},
        {HomeLauncherScanSource::system, "system"},
        {HomeLauncherScanSource::custom, "custom"},
    }};
};

} // namespace kelvane
