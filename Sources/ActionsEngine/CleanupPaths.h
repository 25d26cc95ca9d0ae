#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The requested paths as a request acts on them, in input order: trimmed of white space and
/// line breaks, empty ones dropped, standardised as file paths (a relative one against the
/// process's current directory), later repetitions (same bytes) dropped. Names that are not
/// valid UTF-8 keep their bytes.
std::vector<std::string> normalizedCleanupPaths(const std::vector<std::string>& paths);

/// The blocks an entry occupies on disk (the scan's measure), whatever its length says.
std::int64_t allocatedBytes(const struct stat& info);

/// Calls `visit` with the path and status of each entry a measure of the item at `path` counts,
/// never following a symbolic link: the item itself unless it is a folder or a link, and below a
/// folder everything that is neither. What cannot be read is passed over.
void forEachMeasuredEntry(
    const std::string& path,
    const std::function<void(const std::string& entryPath, const struct stat& info)>& visit);

/// Bytes the item at `path` occupies on disk: the allocated bytes of every entry
/// forEachMeasuredEntry meets, so a link and a missing item measure 0.
std::int64_t estimatedItemSize(const std::string& path);

/// True for a path ending in ".app" that lies below "/Applications/" or below the Applications
/// folder of `homePath`, after standardisation.
bool isApplicationBundleInApplicationsFolder(std::string_view path, std::string_view homePath);

/// True when `path` is one of the roots no cleanup may take as a whole: the home folder, its
/// Library folder, "/Library", "/System", "/" and the Linux system roots ("/usr", "/etc",
/// "/var", "/boot", "/bin", "/sbin", "/lib", "/lib64", "/opt", "/srv", "/home", "/root"). Both
/// are standardised first; a folder below a root is not one.
bool isHighRiskCleanupRoot(std::string_view path, std::string_view homePath);

} // namespace kelvane
