#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane::testing {

/// The paths in byte order, for comparing lists whose order the code leaves open.
inline std::vector<std::string> sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace kelvane::testing
