#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

// Builders of application bundles and property lists for fixture homes and roots.
namespace kelvane::testing {

enum class PlistFormat { xml, binary };

/// A property list of the given text values, in the given format.
inline std::string propertyListBytes(const std::map<std::string, std::string>& values,
                                     PlistFormat format = PlistFormat::xml) {
    plist_t dictionary = plist_new_dict();
    for (const auto& [key, value] : values)
        plist_dict_set_item(dictionary, key.c_str(), plist_new_string(value.c_str()));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == PlistFormat::binary)
        plist_to_bin(dictionary, &bytes, &length);
    else
        plist_to_xml(dictionary, &bytes, &length);
    std::string result(bytes, length);
    std::free(bytes);
    plist_free(dictionary);
    return result;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeRawFile(path, bytes);
}

/// A desktop-layout bundle at `path` with "Contents/Info.plist" and an empty "Contents/MacOS".
inline void makeBundle(const std::string& path, const std::map<std::string, std::string>& values,
                       PlistFormat format = PlistFormat::xml) {
    std::filesystem::create_directories(path + "/Contents/MacOS");
    writeFile(path + "/Contents/Info.plist", propertyListBytes(values, format));
}

inline void makeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

} // namespace kelvane::testing
