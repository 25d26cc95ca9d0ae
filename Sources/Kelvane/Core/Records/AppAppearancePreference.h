#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct AppAppearancePreferenceEnum {
    Q_GADGET

public:
    /// The colour appearance of the window; system follows the desktop.
    enum class AppAppearancePreference { system, light, dark };
    Q_ENUM(AppAppearancePreference)
};

using AppAppearancePreference = AppAppearancePreferenceEnum::AppAppearancePreference;

template <>
struct RawEnumTraits<AppAppearancePreference> {
    static constexpr std::array<std::pair<AppAppearancePreference, std::string_view>, 3> cases{{
        {AppAppearancePreference::system, "system"},
        {AppAppearancePreference::light, "light"},
        {AppAppearancePreference::dark, "dark"},
    }};
};

} // namespace kelvane
