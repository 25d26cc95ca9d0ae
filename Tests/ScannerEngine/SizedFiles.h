#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <cstddef>
#include <string>

namespace kelvane::testing {

/// A file of `size` bytes at `path`.
inline void writeFile(const std::string& path, std::size_t size) {
    writeRawFile(path, std::string(size, 'x'));
}

} // namespace kelvane::testing
