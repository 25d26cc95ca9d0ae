#pragma once

#include "MCPServer/PathBytesItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// The rows of a snapshot footprint nest: a folder's row already holds the bytes of every row
// below it, so a plain sum of rows counts a byte once per level. These give each row the bytes
// it may add to its group. A row's parent row is the closest row above its path; folders without
// a row are passed over.

/// Folder groups, the group of `rows[i]` being `keys[i]` in the form the caller groups by: a row
/// keeps its bytes when its parent row lies in another group; otherwise its bytes become 0 and its
/// items pass to the row above it that keeps its bytes in that group. A group then holds the
/// total of the folder it names once, also when the path policy gives a folder and its
/// subfolders one form, and still counts every row.
void countNestedFolderRowsOnce(std::vector<PathBytesItem>& rows,
                               const std::vector<std::string>& keys);

/// Groups that split the rows (extension, owner, category): each row's bytes become its own, less
/// those of the rows whose parent row it is (never below 0), so that the groups add up to the
/// root's bytes.
void countNestedRowsOwnBytes(std::vector<PathBytesItem>& rows);

} // namespace kelvane
