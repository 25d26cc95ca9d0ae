/*
 * Words a text through the lookup, with English as the default.
 */
#include "Kelvane/Core/KeyedText.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

std::string KeyedText::in(LocalizationLookup& lookup) const {
    return lookup.localizedString(key, english);
}

} // namespace kelvane
