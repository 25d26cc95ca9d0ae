/*
 * Tells a scan root that is itself a directory from one that is missing, of another kind or
 * unreadable, by a single `lstat` of its standardised path.
 */
#include "DuplicateEngine/DuplicateScanRootValidation.h"

#include "DuplicateEngine/DuplicateScanError.h"
#include "Support/Paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kelvane {

void validateDuplicateScanRoot(const std::string& root) {
    std::string path = standardizedFilePath(root);
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return;
        throw DuplicateScanError::rootIsNotDirectory(std::move(path));
    }
    // Saved at once, since later calls may overwrite `errno`.
    const int error = errno;
    if (error == ENOENT)
        throw DuplicateScanError::rootDoesNotExist(std::move(path));
    throw DuplicateScanError::unableToEnumerateRoot(std::move(path), std::strerror(error));
}

} // namespace kelvane
