#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"

#include <cstdint>
#include <string>

namespace kelvane::testing {

/// The record of a file with one link, identified by `inode` on device 1: files that share an
/// inode are names of one file.
inline DuplicateFileRecord record(const std::string& path, std::int64_t size, std::uint64_t inode) {
    return DuplicateFileRecord(path, path, path.substr(path.rfind('/') + 1), size, {1, inode}, 1);
}

} // namespace kelvane::testing
