/*
 * Converts dates to and from ISO 8601 text and reads the current time. Both directions go through
 * whole seconds and a day number counted from 1970, which the chrono calendar types turn into
 * year, month and day. Parsing walks the text with a small cursor and gives no date at the first
 * mismatch, while formatting throws for dates outside the four-digit years.
 */
#include "Support/Date.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace kelvane {
namespace {

using namespace std::chrono;

constexpr std::int64_t secondsPerDay = 86'400;
constexpr std::int64_t referenceDateSince1970 = 978'307'200;

constexpr double secondsSinceReferenceDate(year_month_day day) {
    return static_cast<double>(sys_days{day}.time_since_epoch().count() * secondsPerDay -
                               referenceDateSince1970);
}
// Ties the literal bounds in the header to the calendar, so a wrong digit fails the build.
static_assert(Date::earliestISO8601Seconds == secondsSinceReferenceDate(year{0} / 1 / 1));
static_assert(Date::endOfISO8601Seconds == secondsSinceReferenceDate(year{10000} / 1 / 1));

// Rounds towards negative infinity, where plain division rounds towards zero. For -1 second and
// 86400 the quotient is 0 with a remainder, so the result is -1: the last day of 1969, not the
// first of 1970.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// A forward-only reader over the text. The position never passes the end, so the remaining length
// can be computed without wrapping.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ == text_.size(); }
    bool peek(char expected) const { return !atEnd() && text_[position_] == expected; }

    bool consume(char expected) {
        if (!peek(expected))
            return false;
        ++position_;
        return true;
    }

    // Reads exactly `count` digits and moves on only if all of them are digits; a sign or space is
    // refused.
    std::optional<int> digits(std::size_t count) {
        if (text_.size() - position_ < count)
            return std::nullopt;
        int value = 0;
        for (std::size_t index = 0; index < count; ++index) {
            const char character = text_[position_ + index];
            if (character < '0' || character > '9')
                return std::nullopt;
            value = value * 10 + (character - '0');
        }
        position_ += count;
        return value;
    }

    /// Reads ".ddd…" as a fraction of a second.
    std::optional<double> fraction() {
        double value = 0;
        double scale = 0.1;
        std::size_t read = 0;
        while (!atEnd() && text_[position_] >= '0' && text_[position_] <= '9') {
            // Each digit weighs a tenth of the one before: ".25" gives 2 * 0.1 + 5 * 0.01 = 0.25.
            // The dot itself was consumed by the caller.
            value += (text_[position_] - '0') * scale;
            scale /= 10;
            ++position_;
            ++read;
        }
        return read == 0 ? std::nullopt : std::optional(value);
    }

    /// Reads "Z" or "±hh:mm" / "±hhmm" and answers the offset east of UTC in seconds.
    std::optional<std::int64_t> zoneOffset() {
        if (consume('Z'))
            return 0;
        int sign = 0;
        if (consume('+'))
            sign = 1;
        else if (consume('-'))
            sign = -1;
        else
            return std::nullopt;
        const auto hours = digits(2);
        // The colon is optional, so the result is ignored. "-01:30" and "-0130" both give -(3600 +
        // 1800) = -5400.
        consume(':');
        const auto minutes = digits(2);
        if (!hours || !minutes || *hours > 23 || *minutes > 59)
            return std::nullopt;
        return sign * (*hours * 3600 + *minutes * 60);
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace

Date Date::now() {
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return fromSecondsSince1970(duration<double>(sinceEpoch).count());
}

std::string Date::iso8601String() const {
    ISO8601Text text{};
    // The characters are read only when the string is constructed, after the formatting call has
    // filled the buffer.
    return {text.data(), formatISO8601(text)};
}

std::size_t Date::formatISO8601(ISO8601Text& text) const {
    // Must come before the cast below, which is undefined for NaN or values too large for the
    // integer, and it keeps the year within four digits.
    if (!hasISO8601Form())
        throw std::domain_error(fmt::format(
            "the date {} s after 2001-01-01 lies outside the years 0000 to 9999 and has no ISO "
            "8601 form",
            seconds_));
    // Floored, not truncated: -0.5 becomes -1, which formats as 2000-12-31T23:59:59Z.
    const auto wholeSeconds =
        static_cast<std::int64_t>(std::floor(seconds_)) + referenceDateSince1970;
    const std::int64_t dayNumber = floorDiv(wholeSeconds, secondsPerDay);
    // Between 0 and 86399 even before 1970, because the day number was floored.
    const std::int64_t secondOfDay = wholeSeconds - dayNumber * secondsPerDay;
    const year_month_day day{sys_days{days{dayNumber}}};
    // Written digit by digit: scans format a date per file, and a formatting library's general
    // machinery costs several times the conversion.
    char* out = text.data();
    // Fills the field from its last digit backwards, which pads with zeros: 7 in width 2 becomes
    // "07".
    const auto put = [&out](std::int64_t value, int width) {
        for (int position = width - 1; position >= 0; --position) {
            out[position] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    const auto separator = [&out](char character) { *out++ = character; };
    put(static_cast<int>(day.year()), 4);
    separator('-');
    put(static_cast<unsigned>(day.month()), 2);
    separator('-');
    put(static_cast<unsigned>(day.day()), 2);
    separator('T');
    put(secondOfDay / 3600, 2);
    separator(':');
    put(secondOfDay / 60 % 60, 2);
    separator(':');
    put(secondOfDay % 60, 2);
    separator('Z');
    return static_cast<std::size_t>(out - text.data());
}

std::optional<Date> Date::fromISO8601(std::string_view text, FractionalSeconds fractional) {
    Cursor cursor(text);
    const auto yearValue = cursor.digits(4);
    if (!yearValue || !cursor.consume('-'))
        return std::nullopt;
    const auto monthValue = cursor.digits(2);
    if (!monthValue || !cursor.consume('-'))
        return std::nullopt;
    const auto dayValue = cursor.digits(2);
    if (!dayValue || !cursor.consume('T'))
        return std::nullopt;
    const auto hour = cursor.digits(2);
    if (!hour || !cursor.consume(':'))
        return std::nullopt;
    const auto minute = cursor.digits(2);
    if (!minute || !cursor.consume(':'))
        return std::nullopt;
    const auto second = cursor.digits(2);
    // Second 60 is refused, so a leap second does not parse.
    if (!second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;

    double fractionOfSecond = 0;
    if (cursor.consume('.')) {
        const auto value = cursor.fraction();
        // A dot with no digit after it fails even when fractions are accepted.
        if (fractional == FractionalSeconds::rejected || !value)
            return std::nullopt;
        fractionOfSecond = *value;
    }
    const auto offset = cursor.zoneOffset();
    if (!offset || !cursor.atEnd())
        return std::nullopt;

    const year_month_day day{year{*yearValue}, month{static_cast<unsigned>(*monthValue)},
                             std::chrono::day{static_cast<unsigned>(*dayValue)}};
    // Catches days the digit checks let through, such as month 13 or February 30, before the
    // conversion to a day number.
    if (!day.ok())
        return std::nullopt;
    const std::int64_t dayNumber = sys_days{day}.time_since_epoch().count();
    // Subtracting the offset gives UTC: "2001-01-01T02:00:00+02:00" adds 7200 for the hour and
    // takes 7200 off, ending at 0.
    const std::int64_t wholeSeconds = dayNumber * secondsPerDay + *hour * 3600 + *minute * 60 +
                                      *second - *offset - referenceDateSince1970;
    const Date date(static_cast<double>(wholeSeconds) + fractionOfSecond);
    // The offset can move a valid local time out of range: "0000-01-01T00:00:00+01:00" falls an
    // hour before the earliest date.
    return date.hasISO8601Form() ? std::optional(date) : std::nullopt;
}

} // namespace kelvane
