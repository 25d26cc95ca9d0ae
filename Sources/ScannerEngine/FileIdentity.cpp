/*
 * Builds a path's identity from one lstat call.
 */
#include "ScannerEngine/FileIdentity.h"

namespace kelvane {

std::optional<FileIdentity> FileIdentity::ofPath(const std::string& path) {
    struct stat status {};
    // Denied access also gives none, like a missing path.
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return of(status);
}

} // namespace kelvane
