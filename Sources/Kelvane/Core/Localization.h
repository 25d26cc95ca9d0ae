#pragma once

#include "Kelvane/Core/LocalizationLookup.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kelvane {

/// The application's one localisation lookup, created on first use in the process's own
/// language, for the start-up to hand to the view model. Everything else receives its lookup.
LocalizationLookup& applicationLocalization();

/// An integer written with the digit grouping of `locale` ("1,234", in German "1.234").
std::string groupedIntegerText(std::int64_t value, const InterfaceLocale& locale);

/// A whole number of megabytes as a setting names it, with the unit of the interface language
/// ("10 MB", in Russian "10 МБ", in French "10 Mo"), joined by a no-break space.
std::string wholeMegabytesText(std::int64_t megabytes, const InterfaceLocale& locale);

/// One count of a plural text, under the argument name its pattern uses.
struct PluralCount {
    std::string_view name;
    std::int64_t value;
};

/// The text of `key` read as an ICU plural message, "{count, plural, =1 {# item} other {# items}}",
/// with each count in the plural form the interface language asks for and grouped as
/// groupedIntegerText groups it ("1 item", "7,000 items"; in Russian "21 элемент", "5 элементов").
/// English patterns name "=1" rather than "one", so that an English text shown for a language
/// without a table of its own keeps its singular whatever that language's plural rules are. A
/// "%@" of the text is left for the caller's formatString. A text that is no valid message falls
/// back to `defaultPattern`.
std::string pluralText(LocalizationLookup& lookup, std::string_view key,
                       std::string_view defaultPattern, std::initializer_list<PluralCount> counts);
/// pluralText with one count named "count".
std::string pluralText(LocalizationLookup& lookup, std::string_view key,
                       std::string_view defaultPattern, std::int64_t count);

/// "Accessible 3 · Needs attention 1 · …": counts of a permissions check.
std::string permissionsStatusSummaryText(LocalizationLookup& lookup, std::int64_t accessible,
                                         std::int64_t needsAttention, std::int64_t supplemental,
                                         std::int64_t missing);
/// "Snapshot captured: <label> (<count> footprint entries)."
std::string snapshotCapturedStatusText(LocalizationLookup& lookup, std::string_view label,
                                       std::int64_t footprintEntriesCount);
/// "Diff ready: <count> change(s), net <netText>."; `netText` is written by the caller.
std::string diffReadyStatusText(LocalizationLookup& lookup, std::int64_t changeCount,
                                std::string_view netText);

} // namespace kelvane
