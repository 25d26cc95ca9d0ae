/*
 * Builds small disk-map trees for the tests, each node taking its children by value and its size
 * as given, not summed from them.
 */
#pragma once

#include "QueryEngine/DiskMapNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

inline DiskMapNode mapNode(std::string path, std::int64_t size,
                           std::vector<DiskMapNode> children = {}, bool synthetic = false,
                           std::optional<std::string> name = std::nullopt) {
    // A leaf is a file unless it is synthetic; an empty real folder needs folderNode. This is read
    // before `children` is moved away.
    const FileNodeKind kind =
        children.empty() && !synthetic ? FileNodeKind::file : FileNodeKind::directory;
    // Taken before `path` is moved: "/r/a" gives "a", and a path without a slash is kept whole,
    // because npos + 1 is 0.
    std::string shown = name.value_or(path.substr(path.rfind('/') + 1));
    return DiskMapNode(std::move(path), std::move(shown), size, kind, std::nullopt,
                       std::move(children), synthetic, true);
}

/// A folder, with or without children, named after the last component of its path.
inline DiskMapNode folderNode(std::string path, std::int64_t size,
                              std::vector<DiskMapNode> children = {}, bool synthetic = false) {
    std::string name = path.substr(path.rfind('/') + 1);
    return DiskMapNode(std::move(path), std::move(name), size, FileNodeKind::directory,
                       std::nullopt, std::move(children), synthetic, true);
}

// A count of 3 gives f0, f1 and f2 of size 1 each, so the total size equals the count; zero or
// less gives an empty list.
inline std::vector<DiskMapNode> numberedFiles(const std::string& folder, int count) {
    std::vector<DiskMapNode> files;
    for (int number = 0; number < count; ++number)
        files.push_back(mapNode(folder + "/f" + std::to_string(number), 1));
    return files;
}

} // namespace kelvane::testing
