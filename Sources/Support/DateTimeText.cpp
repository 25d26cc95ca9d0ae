#include "Support/DateTimeText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace kelvane {

std::string abbreviatedDateTimeText(Date date, const InterfaceLocale& locale,
                                    std::string_view timeZoneIdentifier) {
    const icu::Locale icuLocale = icu::Locale::createCanonical(locale.identifier().c_str());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kMedium, icuLocale));
    if (!format)
        return date.iso8601String();
    if (!timeZoneIdentifier.empty()) {
        // An unknown identifier gives ICU's "Etc/Unknown" zone, which behaves as UTC.
        format->adoptTimeZone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(
                timeZoneIdentifier.data(), static_cast<std::int32_t>(timeZoneIdentifier.size())))));
    }
    icu::UnicodeString text;
    format->format(date.secondsSince1970() * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace kelvane
