#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

namespace kelvane {

struct FileNodeFlags {
    /// The scanner could read the item.
    bool isAccessible;
    /// The item is a package: a folder presented as one item, such as an application bundle.
    bool isPackage;

    friend bool operator==(const FileNodeFlags&, const FileNodeFlags&) = default;
};

template <>
struct JsonCoding<FileNodeFlags> {
    static void encode(JsonWriter& writer, const FileNodeFlags& flags);
    static FileNodeFlags decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::FileNodeFlags> {
    std::size_t operator()(const kelvane::FileNodeFlags& flags) const noexcept;
};
