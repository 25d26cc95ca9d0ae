#include "Kelvane/Core/CatalogueByteUnitWords.h"

namespace kelvane {

ByteUnitWords catalogueByteUnitWords(const LocalizationCatalogue& catalogue) {
    const auto word = [&catalogue](std::string_view key, std::string_view english) {
        return catalogue.text(key, english).value_or(std::string(english));
    };
    // The byte word follows the count's plural category ("1 byte", "2 bytes"); a language gives
    // the same word to the categories it does not tell apart.
    return {word("byte_count.zero", "Zero KB"),
            word("byte_count.byte.one", "byte"),
            word("byte_count.byte.few", "bytes"),
            word("byte_count.byte.many", "bytes"),
            word("byte_count.byte.other", "bytes"),
            {word("byte_count.unit.kb", "KB"), word("byte_count.unit.mb", "MB"),
             word("byte_count.unit.gb", "GB"), word("byte_count.unit.tb", "TB"),
             word("byte_count.unit.pb", "PB"), word("byte_count.unit.eb", "EB")}};
}

} // namespace kelvane
