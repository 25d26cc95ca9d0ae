#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct DockerCleanupPresetEnum {
    Q_GADGET

public:
    /// How far the container-runtime clean-up prunes.
    enum class DockerCleanupPreset { conservative, balanced, aggressive };
    Q_ENUM(DockerCleanupPreset)
};

using DockerCleanupPreset = DockerCleanupPresetEnum::DockerCleanupPreset;

template <>
struct RawEnumTraits<DockerCleanupPreset> {
    static constexpr std::array<std::pair<DockerCleanupPreset, std::string_view>, 3> cases{{
        {DockerCleanupPreset::conservative, "conservative"},
        {DockerCleanupPreset::balanced, "balanced"},
        {DockerCleanupPreset::aggressive, "aggressive"},
    }};
};

} // namespace kelvane
