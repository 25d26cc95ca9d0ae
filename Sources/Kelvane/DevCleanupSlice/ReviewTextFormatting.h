#pragma once

#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// "2024-03-05" as midnight GMT of that day (Gregorian, en_US_POSIX); none for any other text.
std::optional<Date> parseCalendarDayString(std::string_view text);
/// The GMT day of `date` as "yyyy-MM-dd" (Gregorian, en_US_POSIX).
std::string calendarDayString(Date date);

/// "May 20, 2024": the "yMMMMd" skeleton in the interface locale, in `timeZoneIdentifier`
/// (empty: the system's zone).
std::string longDateText(Date date, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier = {});
/// "May 20, 2024, 9:15 AM": the medium date with the short time in the interface locale.
std::string dateTimeText(Date date, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier = {});

/// "Booted", "Shutdown", …; "State 7" for a code without a name. In the interface language.
std::string simulatorStateText(std::int64_t stateCode, LocalizationLookup& lookup);

} // namespace kelvane
