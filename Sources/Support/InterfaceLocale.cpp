/*
 * Builds locales for writing numbers. The decimal separator is looked up in ICU once, at
 * construction, and then kept as text.
 */
#include "Support/InterfaceLocale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <utility>

namespace kelvane {
namespace {

std::string decimalSeparatorOf(const std::string& identifier) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale::createCanonical(identifier.c_str()),
                                            status);
    std::string separator;
    if (U_SUCCESS(status)) {
        symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)
            .toUTF8String(separator);
    }
    // If ICU fails or gives an empty symbol, numbers still get a point.
    return separator.empty() ? "." : separator;
}

std::shared_ptr<const ByteUnitWords> englishByteUnitWords() {
    // Built on the first call and then shared by the locales without words of their own.
    static const auto words = std::make_shared<const ByteUnitWords>(ByteUnitWords::english());
    return words;
}

} // namespace

InterfaceLocale::InterfaceLocale()
    : identifier_("en_US_POSIX"), decimalSeparator_("."), byteUnitWords_(englishByteUnitWords()) {}

// The lookup reads the member, since the parameter has been moved from; identifier_ must therefore
// stay declared before decimalSeparator_.
InterfaceLocale::InterfaceLocale(std::string identifier)
    : identifier_(std::move(identifier)), decimalSeparator_(decimalSeparatorOf(identifier_)),
      byteUnitWords_(englishByteUnitWords()) {}

InterfaceLocale::InterfaceLocale(std::string identifier, ByteUnitWords byteUnitWords)
    : identifier_(std::move(identifier)), decimalSeparator_(decimalSeparatorOf(identifier_)),
      byteUnitWords_(std::make_shared<const ByteUnitWords>(std::move(byteUnitWords))) {}

} // namespace kelvane
