/*
 * Defines the grouping choices and ties each to its text form through a RawEnumTraits
 * specialisation.
 */
#pragma once

#include "Support/RawEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace kelvane {

/// How the largest-items tool groups its rows.
enum class LargestGroupBy { item, folder, extension, owner, category };

template <>
struct RawEnumTraits<LargestGroupBy> {
    // The size is written out, so a new enumerator needs both its pair and a larger count.
    static constexpr std::array<std::pair<LargestGroupBy, std::string_view>, 5> cases{{
        {LargestGroupBy::item, "item"},
        {LargestGroupBy::folder, "folder"},
        {LargestGroupBy::extension, "extension"},
        {LargestGroupBy::owner, "owner"},
        {LargestGroupBy::category, "category"},
    }};
};

} // namespace kelvane
