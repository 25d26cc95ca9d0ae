/*
 * Defines the three orders a page can ask for and pairs each with its raw string.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The order of a largest-items page.
enum class LargestSort { sizeDescending, nameAscending, modifiedDescending };

template <>
struct RawEnumTraits<LargestSort> {
    // A further enumerator needs the count raised and a pair of its own.
    static constexpr std::array<std::pair<LargestSort, std::string_view>, 3> cases{{
        {LargestSort::sizeDescending, "sizeDescending"},
        {LargestSort::nameAscending, "nameAscending"},
        {LargestSort::modifiedDescending, "modifiedDescending"},
    }};
};

} // namespace kelvane
