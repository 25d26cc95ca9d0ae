#include "Kelvane/DevCleanupSlice/PathByteSize.h"

#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/SaturatingArithmetic.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane {

namespace {

// The blocks a file holds on disk: what the profile's size, the dry run and moving it to the
// Trash count, so that a review row, the sheet's estimate and the card show one figure.
std::int64_t allocatedSize(const struct stat& info) {
    return std::max<std::int64_t>(static_cast<std::int64_t>(info.st_blocks) * 512, 0);
}

// Adds the files of the folder at `path` and queues its subfolders. Each folder is opened
// without following a final link, so one swapped for a link meanwhile is not entered.
std::int64_t sumFolder(const std::string& path, std::vector<std::string>& pending) {
    const FileDescriptor folder(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder)
        return 0;
    std::int64_t total = 0;
    forEachDirectoryEntryName(folder.get(), [&](const char* name) {
        struct stat info {};
        if (::fstatat(folder.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode))
            return;
        if (S_ISDIR(info.st_mode))
            pending.push_back(joinedPath(path, name));
        else
            total = saturatingSum(total, allocatedSize(info));
    });
    return total;
}

} // namespace

std::int64_t pathByteSize(std::string_view path) {
    const std::string standardized = standardizedFilePath(path);
    struct stat info {};
    if (::lstat(standardized.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
        return 0;
    if (!S_ISDIR(info.st_mode))
        return allocatedSize(info);
    // A work list instead of recursion: trees of any depth are walked without growing the stack.
    std::vector<std::string> pending{standardized};
    std::int64_t total = 0;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        total = saturatingSum(total, sumFolder(folder, pending));
    }
    return total;
}

} // namespace kelvane
