/*
 * Lists an open folder and deletes entries below it, working from descriptors instead of full
 * paths. Removing one entry and emptying a folder call each other, so a tree is cleared from the
 * bottom up, with one descriptor open per level of depth.
 */
#include "Platform/FolderEntries.h"

#include "Support/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace kelvane {

namespace {

void keepFirst(int& firstError, int error) {
    if (firstError == 0)
        firstError = error;
}

} // namespace

std::optional<std::vector<std::string>> folderEntryNamesAt(int folderFd) {
    // fdopendir takes the descriptor over; the duplicate leaves `folderFd` to its owner.
    const int listingFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listingFd < 0)
        return std::nullopt;
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        // close may change `errno`, which callers read as the reason, so it is put back.
        const int error = errno;
        ::close(listingFd);
        errno = error;
        return std::nullopt;
    }
    std::vector<std::string> names;
    // Names are collected in full before the caller deletes anything, so removals cannot disturb
    // the listing.
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

int removeEntryAt(int parentFd, const std::string& name) {
    if (::unlinkat(parentFd, name.c_str(), 0) == 0)
        return 0;
    // Linux answers EISDIR when unlinking a folder; links and files never get this far.
    if (errno != EISDIR)
        return errno;
    int firstError = 0;
    {
        const FileDescriptor folder(
            ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder)
            return errno;
        keepFirst(firstError, removeEntriesAt(folder.get()));
    }
    // Tried even after failures inside. If a child failed with EACCES, the ENOTEMPTY that follows
    // here does not replace it.
    if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
        keepFirst(firstError, errno);
    return firstError;
}

int removeEntriesAt(int folderFd) {
    const auto names = folderEntryNamesAt(folderFd);
    if (!names)
        return errno;
    int firstError = 0;
    for (const std::string& name : *names)
        keepFirst(firstError, removeEntryAt(folderFd, name));
    return firstError;
}

} // namespace kelvane
