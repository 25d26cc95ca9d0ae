#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapBuildArtifacts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::testing {

/// A scanned record; its name deliberately differs from its path, since builders name nodes
/// after paths only.
inline FileNode record(std::string path, std::int64_t size, FileNodeKind kind = FileNodeKind::file,
                       std::optional<Date> modifiedAt = std::nullopt) {
    return {UUID::random(), std::nullopt, std::move(path), "record name",
            size,           kind,         modifiedAt,      {}};
}

inline FileNode folder(std::string path, std::int64_t size = 0) {
    return record(std::move(path), size, FileNodeKind::directory);
}

/// The node at `path`, failing the test when the index does not hold it.
inline const DiskMapNode& nodeAt(const DiskMapBuildArtifacts& artifacts, std::string_view path) {
    const DiskMapNode* node = artifacts.node(path);
    if (node == nullptr)
        throw std::runtime_error("no node at " + std::string(path));
    return *node;
}

inline std::vector<std::string> childNames(const DiskMapNode& node) {
    std::vector<std::string> names;
    for (const DiskMapNode& child : node.children)
        names.push_back(child.name);
    return names;
}

} // namespace kelvane::testing
