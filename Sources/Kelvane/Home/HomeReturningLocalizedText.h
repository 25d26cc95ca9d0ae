#pragma once

#include "Kelvane/App/LanguageCode.h"
#include "Kelvane/App/LocalizationLookup.h"

#include <string>
#include <string_view>

namespace kelvane {

/// The text of `key`, with the Russian default passed while the interface speaks Russian and
/// the English one otherwise.
inline std::string localizedWithRussianDefault(LocalizationLookup& lookup, std::string_view key,
                                               std::string_view english, std::string_view russian) {
    const bool isRussian = normalizedLanguageCode(lookup.interfaceLanguageIdentifier()) == "ru";
    return lookup.localizedString(key, isRussian ? russian : english);
}

} // namespace kelvane
