/*
 * Turns the table printed by docker system df into rows of text, and single size texts into byte
 * counts. Rows are split on whitespace and read from the right, because the type column may hold
 * several words while the columns after it have a fixed layout. Sizes stay as printed in the rows;
 * parseDockerSize converts them separately and returns nothing for a text it cannot read in full.
 */
#include "Kelvane/DevCleanupSlice/DockerSystemDF.h"

#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Support/Unicode.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace kelvane {

namespace {

bool isWhitespace(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// The returned views point into the line, which must outlive them. Runs of whitespace count as one
// separator, so column padding yields no empty tokens.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t index = 0;
    while (index < line.size()) {
        while (index < line.size() && isWhitespace(line[index]))
            ++index;
        const std::size_t start = index;
        while (index < line.size() && !isWhitespace(line[index]))
            ++index;
        if (index > start)
            result.push_back(line.substr(start, index - start));
    }
    return result;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t index = from; index < to; ++index) {
        if (index > from)
            text += ' ';
        text += parts[index];
    }
    return text;
}

// The header has to be caught by its text: "TYPE TOTAL ACTIVE SIZE RECLAIMABLE" has five tokens
// and would otherwise pass rowOf as a data row.
bool isHeaderLine(std::string_view line) {
    const std::string lowered = unicode::lowercased(line);
    return lowered.starts_with("type ") || lowered.starts_with("images space usage");
}

// "Local Volumes 5 2 1.2GB 800MB (66%)" has seven tokens. The last starts with "(", so the
// reclaimable column begins at index 5, total, active and size sit at 2, 3 and 4, and the first
// two words form the type.
std::optional<DockerSystemDFRow> rowOf(std::string_view line) {
    const auto parts = tokens(line);
    const std::size_t count = parts.size();
    if (count < 5)
        return std::nullopt;
    const std::size_t reclaimableStart = parts.back().starts_with("(") ? count - 2 : count - 1;
    // At least five tokens put reclaimableStart at 3 or more, so this unsigned subtraction cannot
    // wrap. It gives 0 for five tokens ending in a percentage, where no word is left for the type.
    const std::size_t typeWords = reclaimableStart - 3;
    if (typeWords == 0)
        return std::nullopt;
    return DockerSystemDFRow{
        .type = joined(parts, 0, typeWords),
        .total = std::string(parts[reclaimableStart - 3]),
        .active = std::string(parts[reclaimableStart - 2]),
        .size = std::string(parts[reclaimableStart - 1]),
        .reclaimable = joined(parts, reclaimableStart, count),
    };
}

constexpr std::array<std::pair<std::string_view, double>, 6> unitMultipliers{{
    {"B", 1.0},
    {"KB", 1024.0},
    {"MB", 1024.0 * 1024},
    {"GB", 1024.0 * 1024 * 1024},
    {"TB", 1024.0 * 1024 * 1024 * 1024},
    {"PB", 1024.0 * 1024 * 1024 * 1024 * 1024},
}};

// The unit must already be in upper case, as parseDockerSize makes it; names are compared exactly,
// so "GIB" finds nothing.
std::optional<double> multiplierOf(const std::string& unit, DockerSizeUnits units) {
    if (units == DockerSizeUnits::upToTerabytes && unit == "PB")
        return std::nullopt;
    for (const auto& [name, multiplier] : unitMultipliers)
        if (name == unit)
            return multiplier;
    return std::nullopt;
}

// The text before the first "(" that has something before it, with every space removed.
std::string sizePart(std::string_view text) {
    std::string compact;
    for (const char character : text)
        if (character != ' ')
            compact += character;
    std::size_t start = 0;
    while (start < compact.size() && compact[start] == '(')
        ++start;
    const std::size_t end = compact.find('(', start);
    return compact.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

std::vector<DockerSystemDFRow> parseDockerSystemDFRows(std::string_view text) {
    std::vector<DockerSystemDFRow> rows;
    for (const auto& line : firstNonEmptyLines(text, std::numeric_limits<std::int64_t>::max())) {
        if (isHeaderLine(line))
            continue;
        if (auto row = rowOf(line))
            rows.push_back(std::move(*row));
    }
    return rows;
}

// "1.5GB" splits into "1.5" and "GB" and gives 1610612736. "1.3KB" is 1331.2 bytes and is cut to
// 1331.
std::optional<std::int64_t> parseDockerSize(std::string_view text, DockerSizeUnits units) {
    std::string number;
    std::string unit;
    // Only ASCII digits, "." and ASCII letters are kept; other scalars, multi-byte ones
    // included, carry no digit or unit a Docker size uses.
    for (const char character : sizePart(text)) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isdigit(byte) || character == '.')
            number += character;
        else if (std::isalpha(byte))
            unit += static_cast<char>(std::toupper(byte));
    }
    if (number.empty() || unit.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole number text must be consumed: "1.2.3MB" stops at the second dot and is rejected
    // rather than read as 1.2.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    const auto multiplier = multiplierOf(unit, units);
    if (!multiplier)
        return std::nullopt;
    const double bytes = std::trunc(value * *multiplier);
    // 2^63 is the first double beyond the range: such a size reads as one that does not parse.
    if (!std::isfinite(bytes) || bytes >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(bytes);
}

} // namespace kelvane
