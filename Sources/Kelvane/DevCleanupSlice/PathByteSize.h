#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

/// The allocated bytes at `path`, standardised first: the blocks a file holds on disk, for a
/// folder those of every file below it (hidden ones included). Symbolic links are never followed
/// and count 0, as do a missing path and anything whose attributes cannot be read. Never fails.
std::int64_t pathByteSize(std::string_view path);

} // namespace kelvane
