#include "Support/ByteCountFormatter.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <array>
#include <memory>
#include <string_view>

namespace kelvane {

namespace {

struct Unit {
    int exponent; // the unit is 10^exponent bytes
    int decimals;
};

constexpr std::array<Unit, 6> units{{
    {3, 0},
    {6, 1},
    {9, 2},
    {12, 2},
    {15, 2},
    {18, 2},
}};

constexpr std::uint64_t powerOfTen(int exponent) {
    std::uint64_t result = 1;
    for (int step = 0; step < exponent; ++step) {
        result *= 10;
    }
    return result;
}

/// |byteCount| without overflow for INT64_MIN.
constexpr std::uint64_t magnitude(std::int64_t byteCount) {
    return byteCount < 0 ? static_cast<std::uint64_t>(-(byteCount + 1)) + 1
                         : static_cast<std::uint64_t>(byteCount);
}

/// `bytes` in the unit, scaled by 10^decimals and rounded half away from zero, in integers so
/// that halves are exact.
constexpr std::uint64_t scaledAmount(std::uint64_t bytes, const Unit& unit) {
    const std::uint64_t divisor = powerOfTen(unit.exponent - unit.decimals);
    const std::uint64_t quotient = bytes / divisor;
    const std::uint64_t remainder = bytes % divisor;
    return remainder >= divisor - remainder ? quotient + 1 : quotient;
}

std::string amountText(std::uint64_t scaled, int decimals, const InterfaceLocale& locale) {
    const std::uint64_t scale = powerOfTen(decimals);
    std::string text = fmt::format("{}", scaled / scale);
    std::string fraction = fmt::format("{:0{}}", scaled % scale, decimals);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += locale.decimalSeparator();
        text += fraction;
    }
    return text;
}

const std::string& byteWord(std::uint64_t bytes, const InterfaceLocale& locale) {
    const ByteUnitWords& words = locale.byteUnitWords();
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(
        icu::Locale::createCanonical(locale.identifier().c_str()), status));
    if (U_FAILURE(status))
        return bytes == 1 ? words.byteOne : words.byteOther;
    const icu::UnicodeString category = rules->select(static_cast<std::int32_t>(bytes));
    if (category == UNICODE_STRING_SIMPLE("one"))
        return words.byteOne;
    if (category == UNICODE_STRING_SIMPLE("few"))
        return words.byteFew;
    if (category == UNICODE_STRING_SIMPLE("many"))
        return words.byteMany;
    return words.byteOther;
}

std::string magnitudeText(std::uint64_t bytes, const InterfaceLocale& locale) {
    const ByteUnitWords& words = locale.byteUnitWords();
    if (bytes == 0) {
        return words.zero;
    }
    if (bytes < 1000) {
        return fmt::format("{} {}", bytes, byteWord(bytes, locale));
    }
    std::size_t unitIndex = 0;
    while (unitIndex + 1 < units.size() && bytes >= powerOfTen(units[unitIndex + 1].exponent)) {
        ++unitIndex;
    }
    std::uint64_t scaled = scaledAmount(bytes, units[unitIndex]);
    if (unitIndex + 1 < units.size() && scaled >= 1000 * powerOfTen(units[unitIndex].decimals)) {
        ++unitIndex;
        scaled = scaledAmount(bytes, units[unitIndex]);
    }
    return amountText(scaled, units[unitIndex].decimals, locale) + " " + words.units[unitIndex];
}

} // namespace

ByteCountFormatter::ByteCountFormatter(InterfaceLocale locale) : locale_(std::move(locale)) {}

std::string ByteCountFormatter::stringFromByteCount(std::int64_t byteCount) const {
    const std::string text = magnitudeText(magnitude(byteCount), locale_);
    return byteCount < 0 ? "-" + text : text;
}

std::string fileByteCountFormatter(std::int64_t byteCount, const InterfaceLocale& locale) {
    return ByteCountFormatter(locale).stringFromByteCount(byteCount);
}

} // namespace kelvane
