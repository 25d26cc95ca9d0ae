#pragma once

#include "Support/Date.h"
#include "Support/InterfaceLocale.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The date with an abbreviated date and a standard time to the second, as `locale` writes
/// them ("Jan 31, 2026, 9:15:00 AM" in English, "31.01.2026, 09:15:00" in German), in the time
/// zone named by `timeZoneIdentifier` ("UTC", "Europe/Berlin"); an empty identifier is the
/// system's zone, an unknown one is UTC. Any thread.
std::string abbreviatedDateTimeText(Date date, const InterfaceLocale& locale,
                                    std::string_view timeZoneIdentifier = {});

/// The date with an abbreviated date and a short time, as `locale` writes them ("Jan 31, 2026,
/// 9:15 AM" in English); the time zone as above. Any thread.
std::string abbreviatedDateShortTimeText(Date date, const InterfaceLocale& locale,
                                         std::string_view timeZoneIdentifier = {});

/// The standard time alone, to the second ("9:15:00 AM" in English, "09:15:00" in German); the
/// time zone as above. Any thread.
std::string standardTimeText(Date date, const InterfaceLocale& locale,
                             std::string_view timeZoneIdentifier = {});

/// `standardTimeText` of each of `dates`, in their order, with one formatter for them all: a
/// formatter costs far more to make than to use. Any thread.
std::vector<std::string> standardTimeTexts(std::span<const Date> dates,
                                           const InterfaceLocale& locale,
                                           std::string_view timeZoneIdentifier = {});

/// The abbreviated date alone ("Jan 31, 2026" in English); the time zone as above. Any thread.
std::string abbreviatedDateText(Date date, const InterfaceLocale& locale,
                                std::string_view timeZoneIdentifier = {});

/// The date with the month's full name ("January 31, 2026" in English, "31. Januar 2026" in
/// German), from the skeleton "yMMMMd"; the time zone as above. Any thread.
std::string longDateText(Date date, const InterfaceLocale& locale,
                         std::string_view timeZoneIdentifier = {});

/// The date with a numeric date and a short time, as `locale` writes them ("1/31/2026, 9:15 AM"
/// in English, "31.1.2026, 09:15" in German); the time zone as above. Any thread.
std::string numericDateShortTimeText(Date date, const InterfaceLocale& locale,
                                     std::string_view timeZoneIdentifier = {});

} // namespace kelvane
