/*
 * Converts dates and simulator state codes to text, and reads calendar days back into dates. The
 * calendar-day functions share one strict GMT format, so a day written by one is read by the other
 * as midnight of the same day. The remaining functions take their locale from the lookup, so their
 * output follows the interface language and is meant for display rather than for parsing.
 */
#include "Kelvane/DevCleanupSlice/ReviewTextFormatting.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <cmath>
#include <memory>

namespace kelvane {

namespace {

/// The fixed day format, read and written alike in every locale and zone.
std::unique_ptr<icu::SimpleDateFormat> calendarDayFormat() {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8("yyyy-MM-dd"), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return nullptr;
    // The format takes ownership of the zone. A fixed GMT keeps the day from shifting with the
    // system's time zone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8("GMT")));
    // Without this, an impossible day such as 2024-02-30 would roll over to 2024-03-01 instead of
    // being refused.
    format->setLenient(false);
    return format;
}

// The state code is the index into this array, so the order carries meaning: 1 is Shutdown and 3
// is Booted. An entry put in between would rename the codes after it.
const std::array<KeyedText, 5> simulatorStateNames{{
    {"dev_cleanup.core_simulator.state.creating", "Creating"},
    {"dev_cleanup.core_simulator.state.shutdown", "Shutdown"},
    {"dev_cleanup.core_simulator.state.booting", "Booting"},
    {"dev_cleanup.core_simulator.state.booted", "Booted"},
    {"dev_cleanup.core_simulator.state.shutting_down", "Shutting down"},
}};

const KeyedText otherSimulatorState{"dev_cleanup.core_simulator.state.other", "State %@"};

} // namespace

std::optional<Date> parseCalendarDayString(std::string_view text) {
    const std::unique_ptr<icu::SimpleDateFormat> format = calendarDayFormat();
    if (!format)
        return std::nullopt;
    const icu::UnicodeString day = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate parsed = format->parse(day, position);
    // The parser stops at the first character it cannot use without reporting an error, so the end
    // position must be checked too: "2024-03-05x" parses up to the "x" and is refused here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != day.length())
        return std::nullopt;
    // ICU counts milliseconds since 1970, Date here takes seconds.
    return Date::fromSecondsSince1970(parsed / 1000.0);
}

std::string calendarDayString(Date date) {
    const std::unique_ptr<icu::SimpleDateFormat> format = calendarDayFormat();
    // When ICU cannot supply the format, the first ten characters of the ISO 8601 text, its
    // yyyy-MM-dd part, stand in.
    if (!format)
        return date.iso8601String().substr(0, 10);
    icu::UnicodeString text;
    format->format(date.secondsSince1970() * 1000.0, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

std::string longDateText(Date date, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier) {
    return longDateText(date, lookup.interfaceLocale(), timeZoneIdentifier);
}

std::string dateTimeText(Date date, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier) {
    return abbreviatedDateShortTimeText(date, lookup.interfaceLocale(), timeZoneIdentifier);
}

std::string simulatorStateText(std::int64_t stateCode, LocalizationLookup& lookup) {
    const std::string language = lookup.interfaceLanguageIdentifier();
    // Both bounds are checked before the cast to an unsigned index; a negative code or one from 5
    // up falls through to the numbered text.
    if (stateCode >= 0 && stateCode < static_cast<std::int64_t>(simulatorStateNames.size()))
        return simulatorStateNames[static_cast<std::size_t>(stateCode)].in(lookup);
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(otherSimulatorState.in(lookup), locale,
                        groupedIntegerText(stateCode, locale));
}

} // namespace kelvane
