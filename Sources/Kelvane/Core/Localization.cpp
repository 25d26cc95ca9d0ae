/*
 * Builds user-visible texts from a lookup's strings and the interface locale. Counts are written
 * first, through pluralText or groupedIntegerText, and formatString then fills the "%@" places
 * that are left. The shared lookup is the only state held here; the other functions work on the
 * lookup or locale they are given.
 */
#include "Kelvane/Core/Localization.h"

#include "Kelvane/Core/PluralPattern.h"
#include "Support/NoBreakSpaces.h"
#include "Support/StringFormat.h"

#include <unicode/numfmt.h>

#include <memory>
#include <optional>

namespace kelvane {

// C++ initialises the static once even when threads race here, so the system language is read a
// single time; later changes go through applyInterfaceLanguage.
LocalizationLookup& applicationLocalization() {
    static LocalizationLookup lookup(LocalizationLookup::systemLanguageIdentifier());
    return lookup;
}

std::string groupedIntegerText(std::int64_t value, const InterfaceLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(
        icu::Locale::createCanonical(locale.identifier().c_str()), status));
    // ICU reports failure through the status; the number is then written ungrouped, 1234 rather
    // than 1,234.
    if (U_FAILURE(status) || !format)
        return std::to_string(value);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    std::string result;
    return text.toUTF8String(result);
}

std::string wholeMegabytesText(std::int64_t megabytes, const InterfaceLocale& locale) {
    return groupedIntegerText(megabytes, locale) + std::string(noBreakSpace) +
           locale.byteUnitWords().units[1];
}

std::string pluralText(LocalizationLookup& lookup, std::string_view key,
                       std::string_view defaultPattern, std::initializer_list<PluralCount> counts) {
    // One copy of the locale serves both attempts below, so the fallback writes its counts as the
    // translated pattern would have.
    const InterfaceLocale locale = lookup.interfaceLocale();
    if (std::optional<std::string> text =
            formattedPluralPattern(lookup.localizedString(key, defaultPattern), locale, counts))
        return std::move(*text);
    // When the default is no valid message either, its raw text is returned.
    return formattedPluralPattern(defaultPattern, locale, counts)
        .value_or(std::string(defaultPattern));
}

std::string pluralText(LocalizationLookup& lookup, std::string_view key,
                       std::string_view defaultPattern, std::int64_t count) {
    return pluralText(lookup, key, defaultPattern, {PluralCount{"count", count}});
}

std::string permissionsStatusSummaryText(LocalizationLookup& lookup, std::int64_t accessible,
                                         std::int64_t needsAttention, std::int64_t supplemental,
                                         std::int64_t missing) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::string format =
        lookup.localizedString("permissions.status.summary.v2",
                               "Accessible %@ · Needs attention %@ · Supplemental %@ · Missing %@");
    // The arguments follow the order of the default's four placeholders: 1234 accessible fills the
    // first as "1,234" in English.
    return formatString(format, locale, groupedIntegerText(accessible, locale),
                        groupedIntegerText(needsAttention, locale),
                        groupedIntegerText(supplemental, locale),
                        groupedIntegerText(missing, locale));
}

std::string snapshotCapturedStatusText(LocalizationLookup& lookup, std::string_view label,
                                       std::int64_t footprintEntriesCount) {
    // The label goes in after the plural step, so braces in it are not read as plural syntax. One
    // entry gives "Snapshot captured: %@ (1 footprint entry)." at this point.
    const std::string format = pluralText(lookup, "reports.status.snapshot_captured",
                                          "Snapshot captured: %@ ({count, plural, =1 {# footprint "
                                          "entry} other {# footprint entries}}).",
                                          footprintEntriesCount);
    return formatString(format, lookup.interfaceLocale(), label);
}

std::string diffReadyStatusText(LocalizationLookup& lookup, std::int64_t changeCount,
                                std::string_view netText) {
    // A count of 2 gives "Diff ready: 2 changes, net %@.", and netText then takes the remaining
    // place.
    const std::string format = pluralText(
        lookup, "reports.status.diff_ready",
        "Diff ready: {count, plural, =1 {# change} other {# changes}}, net %@.", changeCount);
    return formatString(format, lookup.interfaceLocale(), netText);
}

} // namespace kelvane
