#pragma once

#include "DomainModels/FileNode.h"
#include "Support/UUID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A scanned item at `path` with a fresh id, named after the last component of its path; a
/// 100-byte file unless said otherwise.
inline FileNode fileNode(const std::string& path, std::int64_t size = 100,
                         FileNodeKind kind = FileNodeKind::file) {
    FileNode node;
    node.id = UUID::random();
    node.path = path;
    node.name = path.substr(path.rfind('/') + 1);
    node.sizeInBytes = size;
    node.kind = kind;
    return node;
}

inline std::vector<std::string> pathsOf(const std::vector<FileNode>& nodes) {
    std::vector<std::string> paths;
    for (const FileNode& node : nodes)
        paths.push_back(node.path);
    return paths;
}

} // namespace kelvane::testing
