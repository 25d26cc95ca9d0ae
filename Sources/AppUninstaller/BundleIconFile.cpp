/*
 * Turns a bundle's directory path into the path of its icon file, going only by the property list.
 * The key lookup comes first, then the name is checked and completed; nothing here tests whether
 * the resulting file exists.
 */
#include "AppUninstaller/BundleIconFile.h"

#include "AppUninstaller/BundlePropertyList.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kelvane {

namespace {

// The suffix is compared without regard to case. The size must be strictly greater, so a bare
// ".icns" counts as lacking the extension.
bool endsWithIcnsExtension(std::string_view name) {
    constexpr std::string_view extension = ".icns";
    return name.size() > extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char wanted, char found) {
                          return wanted == std::tolower(static_cast<unsigned char>(found));
                      });
}

std::optional<std::string> iconName(const BundlePropertyList& plist) {
    for (const char* key : {"CFBundleIconFile", "CFBundleIconName"}) {
        // An empty value counts as absent, so the next key gets its turn.
        if (const auto found = plist.find(key); found != plist.end() && !found->second.empty())
            return found->second;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> bundleIconFilePath(const std::string& bundlePath) {
    const auto plist = readBundlePropertyList(bundlePath + "/Contents/Info.plist");
    if (!plist)
        return std::nullopt;
    const auto name = iconName(*plist);
    if (!name || name->find('/') != std::string::npos || name->find("..") != std::string::npos)
        return std::nullopt;
    const std::string file = endsWithIcnsExtension(*name) ? *name : *name + ".icns";
    return bundlePath + "/Contents/Resources/" + file;
}

} // namespace kelvane
