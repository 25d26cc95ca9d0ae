#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The kind of a scanned item.
enum class FileNodeKind { file, directory, symlink, other };

template <>
struct RawEnumTraits<FileNodeKind> {
    static constexpr std::array<std::pair<FileNodeKind, std::string_view>, 4> cases{{
        {FileNodeKind::file, "file"},
        {FileNodeKind::directory, "directory"},
        {FileNodeKind::symlink, "symlink"},
        {FileNodeKind::other, "other"},
    }};
};

} // namespace kelvane
