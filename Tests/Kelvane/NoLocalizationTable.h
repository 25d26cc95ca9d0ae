#pragma once

#include "Kelvane/Core/LocalizationTable.h"

#include <string_view>

namespace kelvane::testing {

/// The table source of a lookup without compiled-in texts: every key resolves to the default its
/// caller passes.
inline const LocalizationTable& noLocalizationTable(std::string_view) {
    static const LocalizationTable none;
    return none;
}

} // namespace kelvane::testing
