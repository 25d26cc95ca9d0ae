/*
 * Judges a directory by its name alone, comparing the text after the last dot with a fixed list,
 * case included.
 */
#include "Platform/PackageDirectory.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

constexpr std::array<std::string_view, 20> packageExtensions{
    "app",      "appex",       "bundle",     "framework",   "plugin",     "kext",          "xpc",
    "prefPane", "qlgenerator", "mdimporter", "saver",       "wdgt",       "rtfd",          "pages",
    "numbers",  "key",         "xcodeproj",  "xcworkspace", "playground", "photoslibrary",
};

} // namespace

bool isPackageDirectoryName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // Turns away names without a dot, with their only dot in front (".app") or with nothing after
    // the last one ("notes.").
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return false;
    const std::string_view extension = name.substr(dot + 1);
    return std::find(packageExtensions.begin(), packageExtensions.end(), extension) !=
           packageExtensions.end();
}

} // namespace kelvane
