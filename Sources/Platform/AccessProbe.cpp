/*
 * Opens the folder and reads one entry from it, then turns the system's error, if any, into a
 * FolderAccess value.
 */
#include "Platform/AccessProbe.h"

#include <dirent.h>

#include <cerrno>

namespace kelvane {
namespace {

FolderAccess accessForError(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return FolderAccess::blocked;
    case ENOENT:
        return FolderAccess::missing;
    default:
        return FolderAccess::unreadable;
    }
}

} // namespace

FolderAccess AccessProbe::folderAccess(const std::string& path) const {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr)
        return accessForError(errno);
    // readdir answers null both at the end and on an error; only errno, cleared beforehand, tells
    // an empty folder from an unreadable one.
    errno = 0;
    const bool readFailed = ::readdir(folder) == nullptr && errno != 0;
    const int error = errno;
    ::closedir(folder);
    return readFailed ? accessForError(error) : FolderAccess::readable;
}

} // namespace kelvane
