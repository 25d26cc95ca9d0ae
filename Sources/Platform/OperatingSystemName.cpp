/*
 * Scans an os-release file for the first PRETTY_NAME line with a value that is not empty once
 * unquoted, and falls back to a fixed name.
 */
#include "Platform/OperatingSystemName.h"

#include <fstream>
#include <string_view>

namespace kelvane {
namespace {

constexpr std::string_view prettyNameKey = "PRETTY_NAME=";

std::string unquoted(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::string text;
    for (std::size_t index = 0; index < value.size(); ++index) {
        // Drops the backslash and keeps the character after it, even another backslash; one at the
        // very end stays.
        if (value[index] == '\\' && index + 1 < value.size())
            ++index;
        text += value[index];
    }
    return text;
}

} // namespace

std::string operatingSystemPrettyName(const std::string& path) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line.starts_with(prettyNameKey)) {
            std::string name = unquoted(std::string_view(line).substr(prettyNameKey.size()));
            if (!name.empty())
                return name;
        }
    return "Linux";
}

} // namespace kelvane
