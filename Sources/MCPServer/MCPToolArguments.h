#pragma once

#include "MCPServer/JSONValue.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::MCPToolArguments {

// Tools read their arguments leniently: a missing or ill-formed optional argument falls back to
// its default, so an agent's slightly wrong call still gets an answer. Only an identifier a tool
// cannot work without fails the call.

inline constexpr std::int64_t defaultPageLimit = 50;
inline constexpr std::int64_t maximumPageLimit = 200;

/// The member's integer reading (a finite number truncated, or a string of decimal digits with
/// an optional sign); absent for anything else.
std::optional<std::int64_t> integerArgument(const JSONValue::Object& arguments,
                                            std::string_view key);
/// Only a JSON string is a string.
const std::string* stringArgument(const JSONValue::Object& arguments, std::string_view key);
/// A string in the 8-4-4-4-12 form, either letter case.
std::optional<UUID> uuidArgument(const JSONValue::Object& arguments, std::string_view key);
/// As uuidArgument; throws MCPToolServiceError "INVALID_ARG" with `message` and the field name
/// when the argument is missing or not a UUID.
UUID requiredUUIDArgument(const JSONValue::Object& arguments, std::string_view key,
                          std::string message);

/// "limit": 50 when unreadable, clamped to 1...200.
std::int64_t pageLimit(const JSONValue::Object& arguments);
/// "cursor": its integer reading raised to 0, or 0 when it has none. A bad cursor restarts.
std::int64_t cursorOffset(const JSONValue::Object& arguments);

/// A date argument: a number of seconds since 1970, or a string that is an ISO 8601 internet
/// date-time (with or without fractional seconds) or a decimal number of seconds since 1970.
/// Anything else, a non-finite number and a date without an ISO 8601 form are no date.
std::optional<Date> parseDateArgument(const JSONValue* value);

/// The "from" and "to" date arguments of a listing; an unreadable bound is no bound.
struct DateRange {
    std::optional<Date> from;
    std::optional<Date> to;

    static DateRange read(const JSONValue::Object& arguments);
    /// Both bounds are inclusive.
    bool contains(Date date) const { return (!from || *from <= date) && (!to || date <= *to); }
};

} // namespace kelvane::MCPToolArguments
