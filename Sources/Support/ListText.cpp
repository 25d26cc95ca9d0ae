/*
 * Joins UTF-8 items through ICU's list formatter for the locale and answers UTF-8 again; when ICU
 * gives no formatter or reports a failure, the items are joined with plain commas instead.
 */
#include "Support/ListText.h"

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace kelvane {

std::string listText(std::span<const std::string> items, const InterfaceLocale& locale) {
    std::vector<icu::UnicodeString> texts;
    texts.reserve(items.size());
    for (const std::string& item : items)
        texts.push_back(icu::UnicodeString::fromUTF8(item));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(
        icu::Locale::createCanonical(locale.identifier().c_str()), status));
    icu::UnicodeString joined;
    if (formatter && U_SUCCESS(status))
        formatter->format(texts.data(), static_cast<std::int32_t>(texts.size()), joined, status);
    if (!formatter || U_FAILURE(status)) {
        // A format that failed midway may have left text in `joined`, so it is emptied first; "A"
        // and "B" then give "A, B".
        joined.remove();
        for (const icu::UnicodeString& text : texts)
            joined.append(joined.isEmpty() ? icu::UnicodeString() : icu::UnicodeString(", "))
                .append(text);
    }
    std::string utf8;
    joined.toUTF8String(utf8);
    return utf8;
}

} // namespace kelvane
