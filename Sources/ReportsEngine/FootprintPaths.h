#pragma once

#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The path conventions every snapshot builder, store and the diff engine share. Paths are bytes;
// nothing here touches the file system.
namespace kelvane::footprint {

/// The pseudo child name under which a directory's own files are summed.
inline constexpr std::string_view directFilesName = ".kelvane-direct-files";

/// The lexical standard form: empty and "." components and a trailing "/" dropped, ".."
/// resolved in absolute paths, and the empty path read as "/". A leading "~" is kept as it is:
/// footprint paths are absolute, and no home folder is looked up for them.
std::string standardizedPath(std::string_view path);

/// The folder a standardised path lies in: "/" for the root, for a name right below it and for
/// a path without "/". The view points into `path` or is "/".
std::string_view parentFolder(std::string_view standardizedPath);

/// The folder whose own files a standardised direct-files path sums ("/" for the root's); none
/// when `standardizedPath` does not end in the direct-files name.
std::optional<std::string_view> directFilesFolder(std::string_view standardizedPath);

/// The components of `path` below `root` (empty pieces dropped); none when `path` is the root
/// or not inside it. The views point into `path`.
std::vector<std::string_view> relativePathComponents(std::string_view root, std::string_view path);

/// Bytes descending, then path ascending by bytes.
bool precedesInRowOrder(const SnapshotFootprintEntry& lhs, const SnapshotFootprintEntry& rhs);

/// The rows a store keeps of `entries`: paths standardised, sizes below 0 raised to 0, rows of
/// 0 bytes dropped, sorted by bytes descending and then by path in canonical text order (rows
/// alike in both keep their order).
std::vector<SnapshotFootprintEntry> normalizedEntries(std::vector<SnapshotFootprintEntry> entries);

} // namespace kelvane::footprint
