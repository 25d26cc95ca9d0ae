#pragma once

#include <string>

namespace kelvane {

/// Moves the file at `source` to `destination` in one step, replacing a file there, and
/// synchronises the destination's folder. Across file systems, where a rename cannot work, the
/// bytes are copied to `<destination>.tmp` (mode 0600), synchronised and renamed over
/// `destination`, and `source` is removed afterwards. Either way nothing is left at `source`
/// once it returns, and `destination` shows the old file or the whole new one.
/// Throws FileSystemError. A failure before `destination` is replaced leaves `source` where it
/// was; only the removal of the copied `source` can fail after.
void moveFileReplacing(const std::string& source, const std::string& destination);

} // namespace kelvane
