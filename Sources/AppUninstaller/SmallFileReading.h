#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kelvane {

/// The whole content of the regular file at `path` (a final symbolic link followed); none when
/// it is no regular file, cannot be read, or holds more than `maximumBytes`. It is opened without
/// blocking, so a FIFO in its place is refused instead of waiting for a writer.
std::optional<std::string> readSmallRegularFile(const std::string& path, std::size_t maximumBytes);

} // namespace kelvane
