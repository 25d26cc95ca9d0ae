/*
 * Builds the exceptions that say why a folder's proof could not be rebuilt. The constructor is
 * private, so outside code goes through the named factories, each of which fixes one `Kind`. The
 * constructor turns that kind into the fixed start of the message, while the kind and path stay
 * readable on their own, so a handler can branch on the kind without parsing text.
 */
#include "DuplicateEngine/DuplicateFolderApplyRevalidationError.h"

#include <string_view>

namespace kelvane {

namespace {

std::string_view descriptionPrefix(DuplicateFolderApplyRevalidationError::Kind kind) {
    using Kind = DuplicateFolderApplyRevalidationError::Kind;
    switch (kind) {
    case Kind::missing:
        return "Folder is missing: ";
    case Kind::symlink:
        return "Folder path is now a symlink: ";
    case Kind::notDirectory:
        return "Path is no longer a directory: ";
    case Kind::unreadable:
        return "Folder tree is not readable: ";
    case Kind::hashFailed:
        return "Folder fingerprint hash failed: ";
    case Kind::emptyOrMetadataOnly:
        return "Folder has no included content for exact folder proof: ";
    }
    // Reached only for a value outside the listed kinds; the message is then the bare path.
    return {};
}

} // namespace

// The base is built first and copies `path` into the message, and only then is `path` moved into
// the member. For `missing` and "/a/b" the message is "Folder is missing: /a/b" and `path_` is
// "/a/b".
DuplicateFolderApplyRevalidationError::DuplicateFolderApplyRevalidationError(Kind kind,
                                                                             std::string path)
    : KelvaneError(std::string(descriptionPrefix(kind)) + path), kind_(kind),
      path_(std::move(path)) {}

DuplicateFolderApplyRevalidationError
DuplicateFolderApplyRevalidationError::missing(std::string path) {
    return {Kind::missing, std::move(path)};
}

DuplicateFolderApplyRevalidationError
DuplicateFolderApplyRevalidationError::symlink(std::string path) {
    return {Kind::symlink, std::move(path)};
}

DuplicateFolderApplyRevalidationError
DuplicateFolderApplyRevalidationError::notDirectory(std::string path) {
    return {Kind::notDirectory, std::move(path)};
}

DuplicateFolderApplyRevalidationError
DuplicateFolderApplyRevalidationError::unreadable(std::string path) {
    return {Kind::unreadable, std::move(path)};
}

DuplicateFolderApplyRevalidationError
DuplicateFolderApplyRevalidationError::hashFailed(std::string path) {
    return {Kind::hashFailed, std::move(path)};
}

DuplicateFolderApplyRevalidationError
DuplicateFolderApplyRevalidationError::emptyOrMetadataOnly(std::string path) {
    return {Kind::emptyOrMetadataOnly, std::move(path)};
}

} // namespace kelvane
