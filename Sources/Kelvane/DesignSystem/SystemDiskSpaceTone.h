#pragma once

#include "Platform/SystemDiskSpaceStatus.h"

#include <QObject>

namespace kelvane {

// The tones of SystemDiskSpaceStatus for Qt's meta-object system, through which QML sets them by
// their case names ("warning"): a record of the platform layer cannot carry a meta-object.
struct SystemDiskSpaceToneEnum {
    Q_GADGET

public:
    enum class Tone { normal, warning, critical };
    Q_ENUM(Tone)
};

using SystemDiskSpaceTone = SystemDiskSpaceToneEnum::Tone;

constexpr SystemDiskSpaceTone systemDiskSpaceTone(SystemDiskSpaceStatus::Tone tone) {
    switch (tone) {
    case SystemDiskSpaceStatus::Tone::warning:
        return SystemDiskSpaceTone::warning;
    case SystemDiskSpaceStatus::Tone::critical:
        return SystemDiskSpaceTone::critical;
    case SystemDiskSpaceStatus::Tone::normal:
        break;
    }
    return SystemDiskSpaceTone::normal;
}

constexpr SystemDiskSpaceStatus::Tone statusTone(SystemDiskSpaceTone tone) {
    switch (tone) {
    case SystemDiskSpaceTone::warning:
        return SystemDiskSpaceStatus::Tone::warning;
    case SystemDiskSpaceTone::critical:
        return SystemDiskSpaceStatus::Tone::critical;
    case SystemDiskSpaceTone::normal:
        break;
    }
    return SystemDiskSpaceStatus::Tone::normal;
}

} // namespace kelvane
