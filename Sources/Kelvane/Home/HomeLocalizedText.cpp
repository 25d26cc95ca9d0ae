/*
 * Groups a count and fills it into the caller's format, using the lookup's one interface locale
 * for both steps.
 */
#include "Kelvane/Home/HomeLocalizedText.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

namespace kelvane {

std::string formatWithGroupedCount(LocalizationLookup& lookup, std::string_view format,
                                   std::int64_t count) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(format, locale, groupedIntegerText(count, locale));
}

} // namespace kelvane
