#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kelvane {

/// The space `path` takes on disk, never following a final symbolic link: 0 for a link or
/// anything that cannot be read, the allocated blocks of a file, and for a directory the sum of
/// its regular files' blocks below it (see directoryAllocatedSize). Never throws.
std::int64_t defaultPathSize(const std::string& path);

/// The allocated bytes of the regular files in the directory at `path` and its subdirectories,
/// read with `getdents64` into `buffer` (one buffer for the whole tree) and `fstatat` without
/// following links. Hidden names count like any other: a removal moves them too, and the actions
/// engine's preview counts them; directories' own blocks and links are not counted; a file
/// with several hard links counts once per link. Each directory is closed before its
/// subdirectories are read, so at most one is open at a time. What cannot be opened or read
/// counts 0 and ends only its own listing. Never throws.
std::int64_t directoryAllocatedSize(const std::string& path, std::span<char> buffer);

} // namespace kelvane
