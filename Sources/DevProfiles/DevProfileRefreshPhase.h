/*
 * Names the two phases of a profile refresh and pairs each with its raw text; a new phase needs an
 * entry in both.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

enum class DevProfileRefreshPhase { discoveringRoots, measuringSizes };

template <>
struct RawEnumTraits<DevProfileRefreshPhase> {
    static constexpr std::array<std::pair<DevProfileRefreshPhase, std::string_view>, 2> cases{{
        {DevProfileRefreshPhase::discoveringRoots, "discoveringRoots"},
        {DevProfileRefreshPhase::measuringSizes, "measuringSizes"},
    }};
};

} // namespace kelvane
