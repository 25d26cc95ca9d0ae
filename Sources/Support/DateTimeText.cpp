/*
 * Turns dates into text as a locale writes them, using ICU. The single-date functions each pick a
 * formatter, by predefined style or by skeleton, and pass it to a shared helper that sets the time
 * zone and formats. standardTimeTexts takes those steps itself, so that one formatter serves its
 * whole list. A formatter that could not be made travels as a null pointer, and the text is then
 * the date's ISO 8601 form, so that failure never reaches the caller as an error.
 */
#include "Support/DateTimeText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace kelvane {
namespace {

// An empty identifier leaves the zone the formatter was created with, which is ICU's default. The
// formatter adopts the newly created zone and deletes it, so nothing is freed here.
void setTimeZone(icu::DateFormat& format, std::string_view timeZoneIdentifier) {
    if (timeZoneIdentifier.empty())
        return;
    // An unknown identifier gives ICU's "Etc/Unknown" zone, which behaves as UTC.
    format.adoptTimeZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(
            timeZoneIdentifier.data(), static_cast<std::int32_t>(timeZoneIdentifier.size())))));
}

std::string textOf(const icu::DateFormat& format, Date date) {
    icu::UnicodeString text;
    // ICU counts time in milliseconds since 1970 as a double, so 1.5 seconds is passed as 1500.0.
    format.format(date.secondsSince1970() * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::string formattedText(std::unique_ptr<icu::DateFormat> format, Date date,
                          std::string_view timeZoneIdentifier) {
    // Must come before the formatter is dereferenced: both ways of making one report failure as
    // null.
    if (!format)
        return date.iso8601String();
    setTimeZone(*format, timeZoneIdentifier);
    return textOf(*format, date);
}

icu::Locale icuLocaleOf(const InterfaceLocale& locale) {
    return icu::Locale::createCanonical(locale.identifier().c_str());
}

// A skeleton names the fields wanted, not their order or punctuation; ICU picks the locale's best
// matching pattern.
std::unique_ptr<icu::DateFormat> skeletonFormat(std::string_view skeleton,
                                                const InterfaceLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton(
        icu::UnicodeString::fromUTF8(
            icu::StringPiece(skeleton.data(), static_cast<std::int32_t>(skeleton.size()))),
        icuLocaleOf(locale), status));
    // Drops whatever ICU returned along with an error, so that callers have only null to test for.
    if (U_FAILURE(status))
        format.reset();
    return format;
}

} // namespace

std::string abbreviatedDateTimeText(Date date, const InterfaceLocale& locale,
                                    std::string_view timeZoneIdentifier) {
    return formattedText(
        std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateTimeInstance(
            icu::DateFormat::kMedium, icu::DateFormat::kMedium, icuLocaleOf(locale))),
        date, timeZoneIdentifier);
}

std::string abbreviatedDateShortTimeText(Date date, const InterfaceLocale& locale,
                                         std::string_view timeZoneIdentifier) {
    // The first style is for the date and the second for the time; the short time style is what
    // leaves out the seconds.
    return formattedText(
        std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateTimeInstance(
            icu::DateFormat::kMedium, icu::DateFormat::kShort, icuLocaleOf(locale))),
        date, timeZoneIdentifier);
}

std::string standardTimeText(Date date, const InterfaceLocale& locale,
                             std::string_view timeZoneIdentifier) {
    return formattedText(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createTimeInstance(
                             icu::DateFormat::kMedium, icuLocaleOf(locale))),
                         date, timeZoneIdentifier);
}

std::vector<std::string> standardTimeTexts(std::span<const Date> dates,
                                           const InterfaceLocale& locale,
                                           std::string_view timeZoneIdentifier) {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, icuLocaleOf(locale)));
    // The zone is set once, ahead of the loop, because it stays with the formatter for all the
    // dates.
    if (format)
        setTimeZone(*format, timeZoneIdentifier);
    std::vector<std::string> texts;
    texts.reserve(dates.size());
    // Without a formatter each date falls back by itself, so the result still has one text per
    // date, at the same index.
    for (const Date date : dates)
        texts.push_back(format ? textOf(*format, date) : date.iso8601String());
    return texts;
}

std::string abbreviatedDateText(Date date, const InterfaceLocale& locale,
                                std::string_view timeZoneIdentifier) {
    return formattedText(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(
                             icu::DateFormat::kMedium, icuLocaleOf(locale))),
                         date, timeZoneIdentifier);
}

std::string longDateText(Date date, const InterfaceLocale& locale,
                         std::string_view timeZoneIdentifier) {
    // Four M's ask for the month's full name, where three would ask for the abbreviated one.
    return formattedText(skeletonFormat("yMMMMd", locale), date, timeZoneIdentifier);
}

std::string numericDateShortTimeText(Date date, const InterfaceLocale& locale,
                                     std::string_view timeZoneIdentifier) {
    // The skeleton asks for the full year and the locale's own hour cycle, as numeric date
    // styles do; ICU's short date style would cut the year to two digits.
    return formattedText(skeletonFormat("yMdjmm", locale), date, timeZoneIdentifier);
}

} // namespace kelvane
