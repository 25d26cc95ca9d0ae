#pragma once

#include "Kelvane/Core/Localization.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The text of `key`. The Russian default is passed only when the interface language is
/// Russian; without one the English default stands for every language (the Russian table may
/// still hold the key).
std::string localizedHomeText(LocalizationLookup& lookup, std::string_view key,
                              std::string_view english, const char* russian = nullptr);

/// pluralText (Localization.h) of `key`, with the Russian default pattern when the interface
/// language is Russian, as localizedHomeText passes it.
std::string pluralHomeText(LocalizationLookup& lookup, std::string_view key,
                           std::string_view english, const char* russian,
                           std::initializer_list<PluralCount> counts);

/// `format` with `count`, grouped in the interface locale, in place of its "%@".
std::string formatWithGroupedCount(LocalizationLookup& lookup, std::string_view format,
                                   std::int64_t count);

} // namespace kelvane
