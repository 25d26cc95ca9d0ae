#pragma once

#include <string>
#include <string_view>

namespace kelvane {

/// How the review names a member where its name alone could be any of its copies (the Move to
/// Trash confirmation, the undo banner, the line of a group that left a removal): its path below
/// the scanned root, or with the home folder as "~" when the home folder was scanned or the path
/// lies outside the root.
std::string duplicateReviewDisplayPath(std::string_view path, std::string_view scannedRoot,
                                       std::string_view home);

} // namespace kelvane
