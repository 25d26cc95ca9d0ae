#pragma once

#include "DomainModels/FileNodeFlags.h"
#include "DomainModels/FileNodeKind.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"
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
    std::int64_t sizeInBytes = 0;
    FileNodeKind kind = FileNodeKind::file;
    std::optional<Date> modifiedAt;
    FileNodeFlags flags;

    friend bool operator==(const FileNode&, const FileNode&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &FileNode::id},
            Field{"parentID", &FileNode::parentID},
            Field{"path", &FileNode::path},
            Field{"name", &FileNode::name},
            Field{"sizeInBytes", &FileNode::sizeInBytes},
            Field{"kind", &FileNode::kind},
            Field{"modifiedAt", &FileNode::modifiedAt},
            Field{"flags", &FileNode::flags},
        };
    }
};

} // namespace kelvane
