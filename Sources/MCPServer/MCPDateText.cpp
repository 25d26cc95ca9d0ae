#include "MCPServer/MCPDateText.h"

#include <cmath>
#include <cstdio>

namespace kelvane {

std::string mcpDateText(Date date) {
    // Rounding to microseconds first keeps x.123 stored as x.12299999… at 123 ms.
    const double microseconds = std::round(date.secondsSinceReferenceDate() * 1'000'000.0);
    const double milliseconds = std::floor(microseconds / 1000.0);
    const double wholeSeconds = std::floor(milliseconds / 1000.0);
    const auto fraction = static_cast<int>(milliseconds - wholeSeconds * 1000.0);

    Date::ISO8601Text text{};
    const std::size_t length = Date(wholeSeconds).formatISO8601(text);
    std::string result(text.data(), length - 1); // without the closing "Z"
    char millisecondText[8];
    std::snprintf(millisecondText, sizeof millisecondText, ".%03dZ", fraction);
    return result + millisecondText;
}

} // namespace kelvane
