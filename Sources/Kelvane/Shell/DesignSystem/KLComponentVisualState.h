#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How a component currently stands: its resting look, the one to look at now, work under way,
/// or not available now. QML passes the case name ("focused"): QML enumeration keys must begin
/// with a capital letter.
enum class KLComponentVisualState { normal, focused, loading, disabled };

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
