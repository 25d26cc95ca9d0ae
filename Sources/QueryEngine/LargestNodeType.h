#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The kinds of node a largest-items page admits; `all` admits every kind, `other` included.
enum class LargestNodeType { all, files, directories, symlinks };

template <>
struct RawEnumTraits<LargestNodeType> {
    static constexpr std::array<std::pair<LargestNodeType, std::string_view>, 4> cases{{
        {LargestNodeType::all, "all"},
        {LargestNodeType::files, "files"},
        {LargestNodeType::directories, "directories"},
        {LargestNodeType::symlinks, "symlinks"},
    }};
};

} // namespace kelvane
