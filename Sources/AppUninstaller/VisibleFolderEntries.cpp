/*
 * Tests whether a path is a folder and lists a folder's names, turning POSIX failures into false
 * or none.
 */
#include "AppUninstaller/VisibleFolderEntries.h"

#include "Platform/FolderEntries.h"
#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kelvane {

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::vector<std::string>> visibleFolderEntryNames(const std::string& path) {
    // O_DIRECTORY makes open fail on anything but a folder, so a plain file's path gives none and
    // not an empty list.
    const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return std::nullopt;
    auto names = folderEntryNamesAt(folder.get());
    if (names)
        std::erase_if(*names, [](const std::string& name) { return name.starts_with('.'); });
    return names;
}

} // namespace kelvane
