#pragma once

#include "Kelvane/Core/Localization.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// `format` with `count`, grouped in the interface locale, in place of its "%@".
std::string formatWithGroupedCount(LocalizationLookup& lookup, std::string_view format,
                                   std::int64_t count);

} // namespace kelvane
