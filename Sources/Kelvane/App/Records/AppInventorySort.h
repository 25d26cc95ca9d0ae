/*
 * Gives each inventory order a text name through the raw-enum traits.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The order of the uninstaller's inventory.
enum class AppInventorySort { nameAscending, footprintDescending, sourceRootAscending };

template <>
struct RawEnumTraits<AppInventorySort> {
    // The size is explicit: raising it without adding an entry leaves nameAscending paired with an
    // empty name.
    static constexpr std::array<std::pair<AppInventorySort, std::string_view>, 3> cases{{
        {AppInventorySort::nameAscending, "nameAscending"},
        {AppInventorySort::footprintDescending, "footprintDescending"},
        {AppInventorySort::sourceRootAscending, "sourceRootAscending"},
    }};
};

} // namespace kelvane
