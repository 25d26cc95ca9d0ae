/*
 * Builds the errors for a scan root that cannot be used: each factory composes the whole
 * description and passes it, with its kind, to the private constructor, which hands it to the base
 * class.
 */
#include "DuplicateEngine/DuplicateScanError.h"

namespace kelvane {

DuplicateScanError::DuplicateScanError(Kind kind, std::string path, std::string reason,
                                       const std::string& description)
    : KelvaneError(description), kind_(kind), path_(std::move(path)), reason_(std::move(reason)) {}

DuplicateScanError DuplicateScanError::rootDoesNotExist(std::string path) {
    // Composed before the return, since the path is moved away there and could be read empty
    // afterwards.
    const std::string description = "Duplicate scan root does not exist: " + path;
    // The empty reason is what `reason()` returns for this kind.
    return DuplicateScanError(Kind::rootDoesNotExist, std::move(path), {}, description);
}

DuplicateScanError DuplicateScanError::rootIsNotDirectory(std::string path) {
    const std::string description = "Duplicate scan root is not a directory: " + path;
    return DuplicateScanError(Kind::rootIsNotDirectory, std::move(path), {}, description);
}

DuplicateScanError DuplicateScanError::unableToEnumerateRoot(std::string path, std::string reason) {
    // Needs both texts intact, so it too precedes the moves.
    const std::string description =
        "Unable to enumerate duplicate scan root " + path + ": " + reason;
    return DuplicateScanError(Kind::unableToEnumerateRoot, std::move(path), std::move(reason),
                              description);
}

} // namespace kelvane
