#include "Kelvane/Home/HomeLocalizedText.h"

#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

namespace kelvane {

std::string localizedHomeText(LocalizationLookup& lookup, std::string_view key,
                              std::string_view english, const char* russian) {
    if (russian == nullptr)
        return lookup.localizedString(key, english);
    return lookup.localizedString(
        key, pickLanguageDefault(lookup.interfaceLanguageIdentifier(), english, russian));
}

std::string pluralHomeText(LocalizationLookup& lookup, std::string_view key,
                           std::string_view english, const char* russian,
                           std::initializer_list<PluralCount> counts) {
    return pluralText(lookup, key,
                      pickLanguageDefault(lookup.interfaceLanguageIdentifier(), english, russian),
                      counts);
}

std::string formatWithGroupedCount(LocalizationLookup& lookup, std::string_view format,
                                   std::int64_t count) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(format, locale, groupedIntegerText(count, locale));
}

} // namespace kelvane
