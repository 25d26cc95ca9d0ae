/*
 * Fills a format from typed arguments in one pass from left to right. formatString copies the
 * literal text, hands a "%" that is not doubled to parseSpecifier and appends what render makes of
 * the chosen argument. The argument's stored type picks the renderValue overload; the parsed
 * conversion then decides the notation. What does not parse, or has no argument, is copied through
 * instead of being reported. The helpers keep no state between calls.
 */
#include "Support/StringFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <concepts>
#include <optional>

namespace kelvane {
namespace {

enum class Conversion { text, integer, floating };

struct Specifier {
    std::optional<std::size_t> position; // 1-based, from "%N$"
    int precision = 6;
    Conversion conversion = Conversion::text;
    // formatString moves on by this many bytes, so it has to cover the position and precision too:
    // 6 for "%1$.2f".
    std::size_t length = 0; // bytes of the specifier in the format, "%" included
};

// Large enough for any real format; keeps a hostile "%.999999999f" from allocating gigabytes.
constexpr int maximumPrecision = 100;
// Nine digits give at most 999999999, which fits std::size_t and int alike.
constexpr std::size_t maximumNumberDigits = 9;

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

/// Reads a run of decimal digits at `index`; none when there is no digit or the run is too long.
std::optional<std::size_t> readNumber(std::string_view format, std::size_t& index) {
    const std::size_t start = index;
    std::size_t number = 0;
    while (index < format.size() && isDigit(format[index])) {
        number = number * 10 + static_cast<std::size_t>(format[index] - '0');
        ++index;
    }
    // The run's length is tested rather than its value, since a long run may already have wrapped
    // `number`.
    if (index == start || index - start > maximumNumberDigits) {
        return std::nullopt;
    }
    return number;
}

/// The length modifier: 0 for none, 1 for "l", 2 for "ll".
int readLengthModifier(std::string_view format, std::size_t& index) {
    int count = 0;
    while (count < 2 && index < format.size() && format[index] == 'l') {
        ++count;
        ++index;
    }
    return count;
}

/// Parses the specifier that starts with the "%" at `start`; none when it is not one of ours.
std::optional<Specifier> parseSpecifier(std::string_view format, std::size_t start) {
    Specifier specifier;
    std::size_t index = start + 1;
    if (index < format.size() && isDigit(format[index])) {
        const auto position = readNumber(format, index);
        // Digits right after "%" can only be a position, so "%5d" is refused for its missing "$",
        // and "%0$d" because positions start at 1.
        if (!position || *position == 0 || index >= format.size() || format[index] != '$') {
            return std::nullopt;
        }
        specifier.position = *position;
        ++index;
    }
    bool hasPrecision = false;
    if (index < format.size() && format[index] == '.') {
        ++index;
        hasPrecision = true;
        // A "." without digits means no decimals: "%.f" writes 7.6 as "8".
        specifier.precision = 0;
        if (index < format.size() && isDigit(format[index])) {
            const auto precision = readNumber(format, index);
            if (!precision || *precision > static_cast<std::size_t>(maximumPrecision)) {
                return std::nullopt;
            }
            specifier.precision = static_cast<int>(*precision);
        }
    }
    // The modifier is checked but not stored, as the argument carries its own type. A third "l"
    // stays unread and makes the switch refuse the specifier.
    const int lengthModifier = readLengthModifier(format, index);
    if (index >= format.size()) {
        return std::nullopt;
    }
    switch (format[index]) {
    case '@':
        specifier.conversion = Conversion::text;
        break;
    case 'd':
    case 'u':
        specifier.conversion = Conversion::integer;
        break;
    case 'f':
        specifier.conversion = Conversion::floating;
        break;
    default:
        return std::nullopt;
    }
    const bool isFloating = specifier.conversion == Conversion::floating;
    // Refuses combinations such as "%.2d", "%l@" and "%llf", which then stay in the result as
    // written.
    if ((hasPrecision && !isFloating) ||
        (specifier.conversion == Conversion::text && lengthModifier != 0) ||
        (isFloating && lengthModifier > 1)) {
        return std::nullopt;
    }
    specifier.length = index + 1 - start;
    return specifier;
}

// One replacement is enough, as a formatted number holds at most one point; "inf", "nan" and
// "1e+20" hold none and pass unchanged.
std::string withDecimalSeparator(std::string number, const InterfaceLocale& locale) {
    if (const auto point = number.find('.'); point != std::string::npos) {
        number.replace(point, 1, locale.decimalSeparator());
    }
    return number;
}

std::string fixed(double number, int precision, const InterfaceLocale& locale) {
    return withDecimalSeparator(fmt::format("{:.{}f}", number, precision), locale);
}

std::string truncatedInteger(double number, const InterfaceLocale& locale) {
    // 2^63 and 2^64 are exact doubles, so these bounds hold no rounding surprise.
    constexpr double twoTo63 = 9223372036854775808.0;
    const double whole = std::trunc(number);
    // The upper bound is strict because 2^63 itself does not fit std::int64_t. Going through the
    // integer also drops the sign of a negative zero: -0.5 gives "0", not "-0".
    if (whole >= -twoTo63 && whole < twoTo63) {
        return fmt::format("{}", static_cast<std::int64_t>(whole));
    }
    if (whole >= 0 && whole < 2 * twoTo63) {
        return fmt::format("{}", static_cast<std::uint64_t>(whole));
    }
    // Left for NaN, the infinities and magnitudes outside both integer types, where a cast would
    // be undefined behaviour.
    return fixed(whole, 0, locale);
}

std::string renderValue(const Specifier&, const std::string& text, const InterfaceLocale&) {
    return text;
}

template <std::integral Integer>
std::string renderValue(const Specifier& specifier, Integer number, const InterfaceLocale& locale) {
    // The digits never pass through a double, which cannot hold each integer above 2^53:
    // 9007199254740993 under "%.2f" gives "9007199254740993.00".
    std::string result = fmt::format("{}", number);
    if (specifier.conversion == Conversion::floating && specifier.precision > 0) {
        result += locale.decimalSeparator();
        result.append(static_cast<std::size_t>(specifier.precision), '0');
    }
    return result;
}

std::string renderValue(const Specifier& specifier, double number, const InterfaceLocale& locale) {
    switch (specifier.conversion) {
    case Conversion::text:
        return withDecimalSeparator(fmt::format("{}", number), locale);
    case Conversion::floating:
        return fixed(number, specifier.precision, locale);
    case Conversion::integer:
        break;
    }
    return truncatedInteger(number, locale);
}

std::string render(const Specifier& specifier, const FormatArgument& argument,
                   const InterfaceLocale& locale) {
    return std::visit([&](const auto& value) { return renderValue(specifier, value, locale); },
                      argument.value());
}

} // namespace

std::string formatString(std::string_view format, std::span<const FormatArgument> arguments,
                         const InterfaceLocale& locale) {
    std::string result;
    result.reserve(format.size());
    std::size_t nextSequentialArgument = 0;
    std::size_t index = 0;
    while (index < format.size()) {
        const std::size_t percent = format.find('%', index);
        // When no "%" is left, the count is npos minus index, which substr cuts to the rest of the
        // format.
        result.append(format.substr(index, percent - index));
        if (percent == std::string_view::npos) {
            break;
        }
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            result += '%';
            index = percent + 2;
            continue;
        }
        const auto specifier = parseSpecifier(format, percent);
        if (!specifier) {
            // Only the "%" is consumed, so the text behind it is scanned again: in "100% %d" the
            // second "%" still takes its argument.
            result += '%';
            index = percent + 1;
            continue;
        }
        // Positions are at least 1, so the subtraction cannot wrap. Only unpositioned specifiers
        // advance the counter: "%2$@ %@" with "a" and "b" gives "b a".
        const std::size_t argumentIndex =
            specifier->position ? *specifier->position - 1 : nextSequentialArgument++;
        if (argumentIndex < arguments.size()) {
            result += render(*specifier, arguments[argumentIndex], locale);
        } else {
            result.append(format.substr(percent, specifier->length));
        }
        index = percent + specifier->length;
    }
    return result;
}

} // namespace kelvane
