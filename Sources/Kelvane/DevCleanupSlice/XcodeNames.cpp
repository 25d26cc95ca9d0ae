/*
 * Takes apart the names that Xcode and the simulator give to folders and runtimes. Two of the
 * parsers match a whole name against a fixed pattern and answer with absent values when it does
 * not fit; the runtime name is instead split at its last dot and its dashes. The helpers trim,
 * split and convert the pieces. Nothing here touches the disk, and the functions keep no state
 * beyond their constant patterns.
 */
#include "Kelvane/DevCleanupSlice/XcodeNames.h"

#include "Support/Unicode.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <regex>
#include <vector>

namespace kelvane {

namespace {

constexpr std::size_t maximumFolderNameLength = 1024;

// An unmatched group and one of only whitespace both become absent, so a build written as "( )" is
// not passed on as an empty string.
std::optional<std::string> trimmedGroup(const std::ssub_match& group) {
    if (!group.matched)
        return std::nullopt;
    const auto text =
        unicode::trimmedWhitespaceAndNewlines(std::string_view(group.first, group.second));
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

// The pieces are views into the text and last only as long as it does. Leading, trailing and
// doubled separators add nothing: "-17--2" gives "17" and "2".
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Accepts the text only if the number fits an int and uses every character.
std::optional<int> parsedDecimal(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

DeviceSupportFolderName parseDeviceSupportFolderName(std::string_view folderName) {
    const std::string name(unicode::trimmedWhitespaceAndNewlines(folderName));
    // The standard library's matcher recurses per character; no folder name comes near this.
    if (name.empty() || name.size() > maximumFolderNameLength)
        return {};
    // The model is matched lazily but grows until a version followed by a parenthesis fits: "iPad
    // 5 17.2 (21C62)" gives "iPad 5", "17.2" and "21C62". A name without a model, such as "17.2
    // (21C62)", does not match.
    static const std::regex pattern(R"(^(.+?)\s+([0-9]+(?:\.[0-9]+)*)\s+\(([^)]+)\)$)");
    std::smatch match;
    if (!std::regex_match(name, match, pattern))
        return {};
    return {trimmedGroup(match[1]), trimmedGroup(match[2]), trimmedGroup(match[3])};
}

std::optional<std::string>
simulatorRuntimeDisplayName(const std::optional<std::string>& identifier) {
    if (!identifier || identifier->empty())
        return std::nullopt;
    const std::string_view text = *identifier;
    const std::size_t lastDot = text.rfind('.');
    const std::string_view lastComponent =
        lastDot == std::string_view::npos ? text : text.substr(lastDot + 1);
    const auto pieces = nonEmptyPieces(lastComponent, '-');
    if (pieces.empty())
        return identifier;
    // The first piece is followed by a space and later ones by dots: "iOS", "17", "2" become "iOS
    // 17.2".
    std::string name(pieces.front());
    for (std::size_t index = 1; index < pieces.size(); ++index)
        name += (index == 1 ? " " : ".") + std::string(pieces[index]);
    return name;
}

std::optional<Date> parseArchiveGroupDate(const std::optional<std::string>& groupName) {
    if (!groupName || groupName->empty())
        return std::nullopt;
    // One-digit months and days are accepted, so "2024-3-5" names the same day as "2024-03-05".
    // Surrounding spaces are not trimmed and make the match fail.
    static const std::regex pattern(R"(^([0-9]{1,4})-([0-9]{1,2})-([0-9]{1,2})$)");
    std::smatch match;
    if (!std::regex_match(*groupName, match, pattern))
        return std::nullopt;
    const auto year = parsedDecimal(match[1].str());
    const auto month = parsedDecimal(match[2].str());
    const auto day = parsedDecimal(match[3].str());
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // The pattern checks only digits; this refuses days that do not exist, such as 2023-02-29 or
    // month 13.
    if (!date.ok())
        return std::nullopt;
    // The count is whole days since 1970-01-01: 2024-03-05 is day 19787, or 1,709,596,800 seconds.
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    return Date::fromSecondsSince1970(static_cast<double>(days) * 86'400.0);
}

} // namespace kelvane
