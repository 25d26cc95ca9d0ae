#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct KLComponentVisualStateEnum {
    Q_GADGET

public:
    /// How a component currently stands: its resting look, the one to look at now, work under way,
    /// or not available now. QML passes the case name ("focused"): QML enumeration keys must begin
    /// with a capital letter.
    enum class KLComponentVisualState { normal, focused, loading, disabled };
    Q_ENUM(KLComponentVisualState)
};

using KLComponentVisualState = KLComponentVisualStateEnum::KLComponentVisualState;

template <>
struct RawEnumTraits<KLComponentVisualState> {
    static constexpr std::array<std::pair<KLComponentVisualState, std::string_view>, 4> cases{{
        {KLComponentVisualState::normal, "normal"},
        {KLComponentVisualState::focused, "focused"},
        {KLComponentVisualState::loading, "loading"},
        {KLComponentVisualState::disabled, "disabled"},
    }};
};

} // namespace kelvane
