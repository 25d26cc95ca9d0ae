#include "Support/ByteCountFormatter.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace kelvane {
namespace {

struct Unit {
    std::string_view name;
    int exponent; // the unit is 10^exponent bytes
    int decimals;
};

constexpr std::array<Unit, 6> units{{
    {"KB", 3, 0},
    {"MB", 6, 1},
    {"GB", 9, 2},
    {"TB", 12, 2},
    {"PB", 15, 2},
    {"EB", 18, 2},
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

std::string magnitudeText(std::uint64_t bytes, const InterfaceLocale& locale) {
    if (bytes == 0) {
        return "Zero KB";
    }
    if (bytes == 1) {
        return "1 byte";
    }
    if (bytes < 1000) {
        return fmt::format("{} bytes", bytes);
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
    const Unit& unit = units[unitIndex];
    return amountText(scaled, unit.decimals, locale) + " " + std::string(unit.name);
}

} // namespace

std::string ByteCountFormatter::stringFromByteCount(std::int64_t byteCount) const {
    const std::string text = magnitudeText(magnitude(byteCount), locale_);
    return byteCount < 0 ? "-" + text : text;
}

std::string fileByteCountFormatter(std::int64_t byteCount, const InterfaceLocale& locale) {
    return ByteCountFormatter(locale).stringFromByteCount(byteCount);
}

} // namespace kelvane
