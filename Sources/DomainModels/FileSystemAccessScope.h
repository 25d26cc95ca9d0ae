#pragma once

#include <string_view>

namespace kelvane::FileSystemAccessScope {

/// Whether `path` lies within `rootPath`: after standardising both (relative texts against the
/// current folder), the texts are equal, or `path` begins with the root followed by "/", or
/// both name the same existing file (same device and inode, following symbolic links). Paths
/// compare by their bytes. Never fails: a path that cannot be read is not the root.
bool contains(std::string_view rootPath, std::string_view path);

} // namespace kelvane::FileSystemAccessScope
