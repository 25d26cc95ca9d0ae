/*
 * Asks the kernel, with this process's own rights, whether a path could be read and removed, and
 * whether the system guards it. evaluateAccessStatus gathers three flags and then derives one
 * status and one reason from them; isSIPProtectedPath stands apart and looks at the path's prefix
 * and its immutable attribute. Nothing is cached, so an answer holds only for the moment of the
 * call.
 */
#include "AppUninstaller/PathAccess.h"

#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane {

namespace {

bool isReadable(const std::string& path, bool isDirectory) {
    if (isDirectory) {
        const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder)
            return true;
    }
    return ::access(path.c_str(), R_OK) == 0;
}

bool isDeletable(const std::string& path, const std::string& parent) {
    if (::access(parent.c_str(), W_OK | X_OK) != 0)
        return false;
    struct stat folder {};
    struct stat item {};
    // lstat, not stat, for the item: removing a link removes the link itself, so its own owner
    // counts and not its target's.
    if (::stat(parent.c_str(), &folder) != 0 || ::lstat(path.c_str(), &item) != 0)
        return false;
    if ((folder.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = ::geteuid();
    return user == 0 || user == item.st_uid || user == folder.st_uid;
}

} // namespace

PathAccessEvaluation evaluateAccessStatus(const std::string& path) {
    struct stat status {};
    // A dangling link ends here too, since stat follows it.
    if (::stat(path.c_str(), &status) != 0)
        return {};
    const std::string parent(parentPath(path));
    PathAccessEvaluation evaluation;
    evaluation.isReadable = isReadable(path, S_ISDIR(status.st_mode));
    evaluation.isDeletable = isDeletable(path, parent);
    evaluation.isParentWritable = ::access(parent.c_str(), W_OK) == 0;
    evaluation.status = PermissionAccessStatus::blocked;
    // A parent without write permission makes isDeletable false as well, so it must be tested
    // first, or its more exact reason would be hidden.
    if (!evaluation.isParentWritable)
        evaluation.reason = std::string(AccessReason::parentNotWritable);
    else if (!evaluation.isDeletable)
        evaluation.reason = std::string(AccessReason::notDeletable);
    else if (!evaluation.isReadable)
        evaluation.reason = std::string(AccessReason::notReadable);
    else
        evaluation.status = PermissionAccessStatus::accessible;
    return evaluation;
}

bool isSIPProtectedPath(const std::string& path) {
    if (standardizedFilePath(path).starts_with("/System/"))
        return true;
    struct statx attributes {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS, &attributes) != 0)
        return false;
    // The mask says whether the filesystem reports this attribute; without it a clear bit would
    // tell nothing.
    return (attributes.stx_attributes_mask & STATX_ATTR_IMMUTABLE) != 0 &&
           (attributes.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
}

} // namespace kelvane
