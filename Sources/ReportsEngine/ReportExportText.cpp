/*
 * Joins lines and replaces characters, building a new string each time.
 */
#include "ReportsEngine/ReportExportText.h"

namespace kelvane::reportexport {

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += '\n';
        text += lines[index];
    }
    return text;
}

// Works in one pass, so a replacement that holds the character itself is not replaced again:
// doubling quotes turns a"b into a""b.
std::string replacingAll(std::string_view text, char character, std::string_view replacement) {
    std::string result;
    result.reserve(text.size());
    for (const char each : text) {
        if (each == character)
            result += replacement;
        else
            result += each;
    }
    return result;
}

} // namespace kelvane::reportexport
