/*
 * Formats a plural message by handing ICU the pattern, the locale and the counts as named
 * arguments. Text goes from UTF-8 to ICU's own strings and back, and a failure in parsing or in
 * formatting gives no text.
 */
#include "Kelvane/Core/PluralPattern.h"

#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <vector>

namespace kelvane {

namespace {

icu::UnicodeString unicodeText(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

} // namespace

std::optional<std::string> formattedPluralPattern(std::string_view pattern,
                                                  const InterfaceLocale& locale,
                                                  std::initializer_list<PluralCount> counts) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::MessageFormat format(
        unicodeText(pattern), icu::Locale::createCanonical(locale.identifier().c_str()), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU pairs the two arrays by index, so each pass must add to both. With n = 2, "{n, plural,
    // one {# file} other {# files}}" gives "2 files" in English.
    std::vector<icu::UnicodeString> names;
    std::vector<icu::Formattable> values;
    for (const PluralCount& count : counts) {
        names.push_back(unicodeText(count.name));
        values.emplace_back(static_cast<int64_t>(count.value));
    }
    icu::UnicodeString text;
    format.format(names.data(), values.data(), static_cast<std::int32_t>(values.size()), text,
                  status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::string result;
    return text.toUTF8String(result);
}

} // namespace kelvane
