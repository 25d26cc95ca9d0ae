/*
 * Turns loosely typed JSON arguments into the values that tools work with. The readers look a
 * member up by key and report a missing or unreadable one as absent, and the paging functions then
 * put in defaults and limits. requiredUUIDArgument alone turns absence into an error.
 */
#include "MCPServer/MCPToolArguments.h"

#include "MCPServer/MCPToolServiceError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelvane::MCPToolArguments {
namespace {

// The pointer refers into `arguments` and is valid only as long as that object. A member that is
// present with a JSON null is still found.
const JSONValue* member(const JSONValue::Object& arguments, std::string_view key) {
    const auto found = arguments.find(key);
    return found == arguments.end() ? nullptr : &found->second;
}

// The whole text must be a number, so "12abc" is refused. "+5" reads as 5, while "+-5" keeps its
// plus and fails.
std::optional<double> decimalNumber(std::string_view text) {
    // from_chars takes no leading "+", which a number written by hand may carry.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

std::optional<Date> dateFromSeconds1970(double seconds) {
    // from_chars also accepts "inf" and "nan", which are stopped here.
    if (!std::isfinite(seconds))
        return std::nullopt;
    const Date date = Date::fromSecondsSince1970(seconds);
    if (!date.hasISO8601Form())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<std::int64_t> integerArgument(const JSONValue::Object& arguments,
                                            std::string_view key) {
    const JSONValue* value = member(arguments, key);
    return value ? value->intValue() : std::nullopt;
}

const std::string* stringArgument(const JSONValue::Object& arguments, std::string_view key) {
    const JSONValue* value = member(arguments, key);
    return value ? value->stringValue() : nullptr;
}

std::optional<UUID> uuidArgument(const JSONValue::Object& arguments, std::string_view key) {
    const std::string* text = stringArgument(arguments, key);
    return text ? UUID::fromString(*text) : std::nullopt;
}

UUID requiredUUIDArgument(const JSONValue::Object& arguments, std::string_view key,
                          std::string message) {
    if (auto identifier = uuidArgument(arguments, key))
        return *identifier;
    throw MCPToolServiceError::invalidArgument(std::move(message), key);
}

std::int64_t pageLimit(const JSONValue::Object& arguments) {
    // A missing limit gives 50, 0 gives 1 and 500 gives 200.
    return std::clamp<std::int64_t>(integerArgument(arguments, "limit").value_or(defaultPageLimit),
                                    1, maximumPageLimit);
}

std::int64_t cursorOffset(const JSONValue::Object& arguments) {
    return std::max<std::int64_t>(integerArgument(arguments, "cursor").value_or(0), 0);
}

std::optional<Date> parseDateArgument(const JSONValue* value) {
    if (!value)
        return std::nullopt;
    if (value->kind() == JSONValue::Kind::number)
        return dateFromSeconds1970(*value->doubleValue());
    const std::string* text = value->stringValue();
    if (!text)
        return std::nullopt;
    // The date form is tried first and plain seconds second. "2024" is no full date-time, so it
    // means 2024 seconds after 1970, not the year.
    if (auto date = Date::fromISO8601(*text, Date::FractionalSeconds::accepted))
        return date;
    if (auto seconds = decimalNumber(*text))
        return dateFromSeconds1970(*seconds);
    return std::nullopt;
}

// Each bound is read on its own, so an unreadable "from" leaves a valid "to" in force.
DateRange DateRange::read(const JSONValue::Object& arguments) {
    return {parseDateArgument(member(arguments, "from")),
            parseDateArgument(member(arguments, "to"))};
}

} // namespace kelvane::MCPToolArguments
