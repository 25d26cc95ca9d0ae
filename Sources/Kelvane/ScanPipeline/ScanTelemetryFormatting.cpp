#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/NoBreakSpaces.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace kelvane {

namespace {

// 2^63: the first whole number a signed 64-bit count cannot hold.
constexpr double firstOverflowingCount = 9223372036854775808.0;

/// `value` as a signed 64-bit whole number when it is finite, at least zero and fits.
std::optional<std::int64_t> wholeCount(double value) {
    if (!std::isfinite(value) || value < 0 || value >= firstOverflowingCount)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

} // namespace

namespace {

std::string elapsedDurationText(double seconds, LocalizationLookup& lookup) {
    const std::optional<std::int64_t> count = wholeCount(std::floor(seconds));
    const std::int64_t tenths = count == 0 ? static_cast<std::int64_t>(seconds * 10) : 0;
    if (!count || (*count == 0 && !(seconds > 0)))
        return lookup.localizedString("format.duration.zero_seconds", "0s");
    const InterfaceLocale locale = lookup.interfaceLocale();
    // A scan shorter than a tenth took some time all the same: it reads "<0.1s", not "0s".
    if (*count == 0)
        return formatString(lookup.localizedString("format.duration.seconds", "%@s"), locale,
                            (tenths == 0 ? "<0" : "0") + locale.decimalSeparator() +
                                std::to_string(std::max<std::int64_t>(tenths, 1)));
    if (*count < 60)
        return formatString(lookup.localizedString("format.duration.seconds", "%@s"), locale,
                            groupedIntegerText(*count, locale));
    return formatString(lookup.localizedString("format.duration.minutes_seconds", "%@m %@s"),
                        locale, groupedIntegerText(*count / 60, locale),
                        groupedIntegerText(*count % 60, locale));
}

} // namespace

// A duration is one figure on screen: "1m 35s" never parts at a line's end.
std::string formatElapsedDuration(double seconds, LocalizationLookup& lookup) {
    return withNoBreakSpaces(elapsedDurationText(seconds, lookup));
}

std::string formatItemsPerSecond(double itemsPerSecond, LocalizationLookup& lookup) {
    const std::optional<std::int64_t> rounded =
        itemsPerSecond > 0 ? wholeCount(std::round(itemsPerSecond)) : std::nullopt;
    if (!rounded)
        return lookup.localizedString("format.items_per_second.zero", "0 items/s");
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(lookup.localizedString("format.items_per_second.value", "%@ items/s"),
                        locale, groupedIntegerText(*rounded, locale));
}

} // namespace kelvane
