#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <ftw.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvane::testing {

/// Writes `bytes` bytes into `path`, making its folders first.
inline void makeFile(const std::string& path, std::size_t bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeRawFile(path, std::string(bytes, 'x'));
}

inline void makeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

/// What one item occupies: its blocks × 512, without following a link.
inline std::int64_t allocatedBytesOf(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return 0;
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

/// An independent count: blocks × 512 of every regular file below `root`, links not followed,
/// each hard link counted.
inline std::int64_t regularFileBlocksBelow(const std::string& root) {
    static thread_local std::int64_t total = 0;
    total = 0;
    ::nftw(
        root.c_str(),
        [](const char*, const struct stat* status, int type, struct FTW*) {
            if (type == FTW_F && S_ISREG(status->st_mode))
                total += static_cast<std::int64_t>(status->st_blocks) * 512;
            return 0;
        },
        64, FTW_PHYS);
    return total;
}

} // namespace kelvane::testing
