#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

/// The requested paths as a request acts on them, in input order: trimmed of white space and
/// line breaks, empty ones dropped, standardised as file paths (a relative one against the
/// process's current directory), later repetitions (same bytes) dropped. Names that are not
/// valid UTF-8 keep their bytes.
std::vector<std::string> normalizedCleanupPaths(const std::vector<std::string>& paths);

/// The files with more than one name a measure has counted, by device and inode.
using CountedHardLinks = std::set<std::pair<std::uint64_t, std::uint64_t>>;

/// Bytes the item at `path` occupies on disk (allocated blocks, the scan's measure), never
/// following a symbolic link: a link measures 0, a folder the sum of the sizes of everything
/// below it that is neither a folder nor a link, anything else its own size. What cannot be read
/// counts 0 (a missing item too). With `counted`, a file with several names counts once over
/// every measure that shares it: its other names hold the same blocks.
std::int64_t estimatedItemSize(const std::string& path, CountedHardLinks* counted = nullptr);

/// True for a path ending in ".app" that lies below "/Applications/" or below the Applications
/// folder of `homePath`, after standardisation.
bool isApplicationBundleInApplicationsFolder(std::string_view path, std::string_view homePath);

/// True when `path` is one of the roots no cleanup may take as a whole: the home folder, its
/// Library folder, "/Library", "/System", "/" and the Linux system roots ("/usr", "/etc",
/// "/var", "/boot", "/bin", "/sbin", "/lib", "/lib64", "/opt", "/srv", "/home", "/root"). Both
/// are standardised first; a folder below a root is not one.
bool isHighRiskCleanupRoot(std::string_view path, std::string_view homePath);

} // namespace kelvane
