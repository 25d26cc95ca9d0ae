/*
 * Answers the path itself only if stat, which follows links, finds a folder there; a file or
 * missing path yields its parent.
 */
#include "Platform/FolderPicker.h"

#include "Support/Paths.h"

#include <sys/stat.h>

namespace kelvane {

std::string folderPickerStartFolder(std::string_view initialPath) {
    const std::string folder = standardizedFilePath(initialPath);
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return folder;
    return std::string(parentPath(folder));
}

} // namespace kelvane
