/*
 * Turns byte counts into localised text using integer arithmetic throughout. A count's magnitude
 * is matched to a unit and rounded to an integer scaled by that unit's decimals, which is then
 * split into whole part and fraction; the sign is put back last. Counts below 1000 skip the units
 * and take a plural word instead. For several counts on one line, a first pass finds the decimals
 * each unit needs and a second writes the texts.
 */
#include "Support/ByteCountFormatter.h"

#include "Support/NoBreakSpaces.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace kelvane {

namespace {

struct Unit {
    int exponent; // the unit is 10^exponent bytes
    int decimals;
};

// Ascending, and in the order of ByteUnitWords::units, since one index serves both. No unit has
// more decimals than its exponent, so scaledAmount never asks for a negative power.
constexpr std::array<Unit, 6> units{{
    {3, 0},
    {6, 1},
    {9, 2},
    {12, 2},
    {15, 2},
    {18, 2},
}};

// Fits 64 bits up to exponent 19; the largest used here is 18.
constexpr std::uint64_t powerOfTen(int exponent) {
    std::uint64_t result = 1;
    for (int step = 0; step < exponent; ++step) {
        result *= 10;
    }
    return result;
}

/// |byteCount| without overflow for INT64_MIN.
constexpr std::uint64_t magnitude(std::int64_t byteCount) {
    // Adding 1 before negating keeps INT64_MIN in range: it becomes INT64_MAX, and the 1 is added
    // back as unsigned, giving 2^63.
    return byteCount < 0 ? static_cast<std::uint64_t>(-(byteCount + 1)) + 1
                         : static_cast<std::uint64_t>(byteCount);
}

/// `bytes` in the unit, scaled by 10^decimals and rounded half away from zero, in integers so
/// that halves are exact.
constexpr std::uint64_t scaledAmount(std::uint64_t bytes, const Unit& unit) {
    const std::uint64_t divisor = powerOfTen(unit.exponent - unit.decimals);
    const std::uint64_t quotient = bytes / divisor;
    const std::uint64_t remainder = bytes % divisor;
    // Compares the remainder with what is missing to the next step, so an exact half goes up.
    // 1,250,000 bytes in MB: divisor 100,000, quotient 12, remainder 50,000, so 13, shown as 1.3.
    return remainder >= divisor - remainder ? quotient + 1 : quotient;
}

/// The fraction's digits without its trailing zeros, but at least `minimumDigits` of them.
std::string fractionDigits(std::uint64_t scaled, int decimals, std::size_t minimumDigits = 0) {
    // Padded with leading zeros to the unit's decimals, so 105 with two decimals gives "05", not
    // "5". With no decimals the result is "0", which the loop strips to nothing.
    std::string fraction = fmt::format("{:0{}}", scaled % powerOfTen(decimals), decimals);
    while (fraction.size() > minimumDigits && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction;
}

std::string amountText(std::uint64_t scaled, int decimals, const InterfaceLocale& locale,
                       std::size_t minimumFractionDigits = 0) {
    std::string text = fmt::format("{}", scaled / powerOfTen(decimals));
    const std::string fraction = fractionDigits(scaled, decimals, minimumFractionDigits);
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
    // Without plural rules, only a count of 1 is told apart from the rest.
    if (U_FAILURE(status))
        return bytes == 1 ? words.byteOne : words.byteOther;
    // The cast is lossless because magnitudeText asks for a word only below 1000.
    const icu::UnicodeString category = rules->select(static_cast<std::int32_t>(bytes));
    if (category == UNICODE_STRING_SIMPLE("one"))
        return words.byteOne;
    if (category == UNICODE_STRING_SIMPLE("few"))
        return words.byteFew;
    if (category == UNICODE_STRING_SIMPLE("many"))
        return words.byteMany;
    // Also covers categories that have no word of their own here, such as "two".
    return words.byteOther;
}

/// A count of at least 1000 bytes in its unit, scaled by 10^decimals of that unit.
struct UnitAmount {
    std::size_t unitIndex = 0;
    std::uint64_t scaled = 0;
};

// Expects at least 1000 bytes, as the search starts at KB and cannot go lower.
UnitAmount unitAmount(std::uint64_t bytes) {
    std::size_t unitIndex = 0;
    while (unitIndex + 1 < units.size() && bytes >= powerOfTen(units[unitIndex + 1].exponent)) {
        ++unitIndex;
    }
    std::uint64_t scaled = scaledAmount(bytes, units[unitIndex]);
    // Rounding can reach 1000 of the chosen unit. 999,500 bytes round to 1000 KB, so the count is
    // scaled again from the original bytes in MB: 10 tenths, written "1 MB". The last unit has no
    // successor and stays.
    if (unitIndex + 1 < units.size() && scaled >= 1000 * powerOfTen(units[unitIndex].decimals)) {
        ++unitIndex;
        scaled = scaledAmount(bytes, units[unitIndex]);
    }
    return {unitIndex, scaled};
}

std::string_view spaceText(ByteCountSpacing spacing) {
    return spacing == ByteCountSpacing::noBreak ? noBreakSpace : std::string_view(" ");
}

/// `minimumFractionDigits` holds, per unit, the fraction digits an amount in it shows at least.
std::string magnitudeText(std::uint64_t bytes, const InterfaceLocale& locale,
                          ByteCountSpacing spacing,
                          const std::array<std::size_t, units.size()>& minimumFractionDigits = {}) {
    const ByteUnitWords& words = locale.byteUnitWords();
    const std::string_view space = spaceText(spacing);
    if (bytes == 0) {
        // The zero text carries its own space, so that is replaced inside the words rather than
        // joined from `space`.
        return spacing == ByteCountSpacing::noBreak ? withNoBreakSpaces(words.zero) : words.zero;
    }
    if (bytes < 1000) {
        return fmt::format("{}{}{}", bytes, space, byteWord(bytes, locale));
    }
    const auto [unitIndex, scaled] = unitAmount(bytes);
    return amountText(scaled, units[unitIndex].decimals, locale, minimumFractionDigits[unitIndex]) +
           std::string(space) + words.units[unitIndex];
}

std::string signedText(std::int64_t byteCount, std::string text) {
    return byteCount < 0 ? "-" + text : text;
}

} // namespace

ByteCountFormatter::ByteCountFormatter(InterfaceLocale locale, ByteCountSpacing spacing)
    : locale_(std::move(locale)), spacing_(spacing) {}

std::string ByteCountFormatter::stringFromByteCount(std::int64_t byteCount) const {
    return signedText(byteCount, magnitudeText(magnitude(byteCount), locale_, spacing_));
}

std::vector<std::string>
ByteCountFormatter::stringsForOneLine(std::span<const std::int64_t> byteCounts) const {
    // Zero for each unit at first, which leaves a unit's trailing zeros droppable until some count
    // needs them.
    std::array<std::size_t, units.size()> fractionDigitsByUnit{};
    for (const std::int64_t byteCount : byteCounts) {
        if (magnitude(byteCount) < 1000)
            continue;
        const auto [unitIndex, scaled] = unitAmount(magnitude(byteCount));
        // Measures the fraction after its trailing zeros are dropped: 53.7 GB needs one digit and
        // 270.55 GB two, so both GB amounts get two, while an MB amount on the same line keeps its
        // own number.
        fractionDigitsByUnit[unitIndex] =
            std::max(fractionDigitsByUnit[unitIndex],
                     fractionDigits(scaled, units[unitIndex].decimals).size());
    }
    std::vector<std::string> texts;
    texts.reserve(byteCounts.size());
    for (const std::int64_t byteCount : byteCounts)
        texts.push_back(signedText(byteCount, magnitudeText(magnitude(byteCount), locale_, spacing_,
                                                            fractionDigitsByUnit)));
    return texts;
}

std::string fileByteCountFormatter(std::int64_t byteCount, const InterfaceLocale& locale) {
    return ByteCountFormatter(locale).stringFromByteCount(byteCount);
}

std::vector<std::string> fileByteCountsForOneLine(std::span<const std::int64_t> byteCounts,
                                                  const InterfaceLocale& locale) {
    return ByteCountFormatter(locale).stringsForOneLine(byteCounts);
}

} // namespace kelvane
