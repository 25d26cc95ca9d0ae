#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The accent of a first-run checklist row or preview card: a platform standard colour, or the
/// home scan source's own tint.
enum class HomeFirstRunTint { orange, blue, green, purple, teal, homeSource };

template <>
struct RawEnumTraits<HomeFirstRunTint> {
    static constexpr std::array<std::pair<HomeFirstRunTint, std::string_view>, 6> cases{{
        {HomeFirstRunTint::orange, "orange"},
        {HomeFirstRunTint::blue, "blue"},
        {HomeFirstRunTint::green, "green"},
        {HomeFirstRunTint::purple, "purple"},
        {HomeFirstRunTint::teal, "teal"},
        {HomeFirstRunTint::homeSource, "homeSource"},
    }};
};

} // namespace kelvane
