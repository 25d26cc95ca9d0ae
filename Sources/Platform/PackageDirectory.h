#pragma once

#include <string_view>

namespace kelvane {

/// Whether a directory with this name is a package: a folder presented as one item, such as an
/// application bundle. Linux has no such notion, so a fixed list of bundle extensions decides.
bool isPackageDirectoryName(std::string_view name);

} // namespace kelvane
