/*
 * Builds the English and Russian tables once, on the first call, and returns references to them;
 * other codes share one empty table.
 */
#include "Kelvane/Core/LocalizationTable.h"

namespace kelvane {

const LocalizationTable& compiledInLocalizationTable(std::string_view code) {
    static const LocalizationTable english = englishLocalizationTexts();
    static const LocalizationTable russian = russianLocalizationTexts();
    static const LocalizationTable none;
    if (code == "en")
        return english;
    if (code == "ru")
        return russian;
    return none;
}

} // namespace kelvane
