#pragma once

#include "DomainModels/FileNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// The fields of a FileNode with its texts as views, so that a walk can encode the node of an
/// entry it has read without building the node first.
struct FileNodeRecordFields {
    UUID id;
    std::optional<UUID> parentID;
    std::string_view path;
    std::string_view name;
    std::int64_t sizeInBytes = 0;
    FileNodeKind kind = FileNodeKind::file;
    std::optional<Date> modifiedAt;
    FileNodeFlags flags;

    static FileNodeRecordFields of(const FileNode& node);
};

/// Appends the node's object of a node-stream file to `out`: the bytes JsonWriter writes for a
/// FileNode with sorted keys, escaped slashes and ISO 8601 dates, without its generality (a
/// scan encodes a million of these). Throws JsonEncodingError, leaving `out` as it was, for a
/// modification date outside the years ISO 8601 can hold.
void appendFileNodeRecord(std::string& out, const FileNodeRecordFields& node);
/// appendFileNodeRecord for a node whose path is its folder's path, "/" and its name, written
/// with `escapedFolder`, that beginning of the path as appendJsonTextEscapes escapes it with
/// slashes: a walk escapes a folder's path once for all its entries, not once for each of them.
void appendFileNodeRecordInFolder(std::string& out, const FileNodeRecordFields& node,
                                  std::string_view escapedFolder);

} // namespace kelvane
