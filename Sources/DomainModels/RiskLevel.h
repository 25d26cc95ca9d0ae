#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How risky the removal of an item is.
enum class RiskLevel { safe, caution, dangerous };

template <>
struct RawEnumTraits<RiskLevel> {
    static constexpr std::array<std::pair<RiskLevel, std::string_view>, 3> cases{{
        {RiskLevel::safe, "safe"},
        {RiskLevel::caution, "caution"},
        {RiskLevel::dangerous, "dangerous"},
    }};
};

} // namespace kelvane
