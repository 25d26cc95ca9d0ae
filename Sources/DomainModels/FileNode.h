#pragma once

#include "DomainModels/FileNodeFlags.h"
#include "DomainModels/FileNodeKind.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One scanned item: the unit of scanning, storing, querying and display. Its `id` is its
/// identity; equality compares every field.
struct FileNode {
    UUID id;
    /// The node of the enclosing folder; absent where the producer does not link nodes.
    std::optional<UUID> parentID;
    std::string path;
    /// The last component of `path`.
    std::string name;
    std::int64_t sizeInBytes;
    FileNodeKind kind;
    std::optional<Date> modifiedAt;
    FileNodeFlags flags;

    friend bool operator==(const FileNode&, const FileNode&) = default;
};

template <>
struct JsonCoding<FileNode> {
    static void encode(JsonWriter& writer, const FileNode& node);
    static FileNode decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::FileNode> {
    std::size_t operator()(const kelvane::FileNode& node) const noexcept;
};
