#pragma once

#include "Kelvane/Core/Localization.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// `pattern` read as an ICU plural message, with each count in the plural form of `locale`'s
/// language and grouped as groupedIntegerText groups it; none when it is no valid message. For
/// the texts compiled in with their translations, which have no key to look up; a "%@" is left
/// for the caller's formatString.
std::optional<std::string> formattedPluralPattern(std::string_view pattern,
                                                  const InterfaceLocale& locale,
                                                  std::initializer_list<PluralCount> counts);

} // namespace kelvane
