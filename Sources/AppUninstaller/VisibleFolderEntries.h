#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// True when `path` is a folder, a final link followed.
bool isFolder(const std::string& path);

/// The names in the folder at `path` (a final link followed) in the order the file system lists
/// them, without names beginning with "."; none when it cannot be listed.
std::optional<std::vector<std::string>> visibleFolderEntryNames(const std::string& path);

} // namespace kelvane
