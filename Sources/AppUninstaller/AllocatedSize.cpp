/*
 * Measures disk usage by walking a directory tree with an explicit list of pending paths instead
 * of recursion, so deep nesting does not use up the call stack. Entries that fail to open or to be
 * examined add nothing, and the walk goes on.
 */
#include "AppUninstaller/AllocatedSize.h"

#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kelvane {

namespace {

constexpr std::size_t workingBufferSize = 256 * 1024;

// Linux counts st_blocks in units of 512 bytes whatever the file system's block size: 8 blocks are
// 4,096 bytes. A sparse file can therefore count for less than its length.
std::int64_t allocatedBytes(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

/// Lists one directory: adds its regular files' blocks to `total` and appends the paths of its
/// subdirectories to `pending`.
void readDirectory(const std::string& path, std::span<char> buffer, std::int64_t& total,
                   std::vector<std::string>& pending) {
    // O_NOFOLLOW also covers a directory replaced by a link after it was listed.
    const FileDescriptor directory(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory)
        return;
    forEachDirectoryEntry(directory.get(), buffer, [&](const char* name, unsigned char type) {
        if (name[0] == '\0')
            return;
        if (type == DT_DIR) {
            pending.push_back(joinedPath(path, name));
            return;
        }
        // Some file systems report no entry type, so unknown entries go on to fstatat, which
        // decides.
        if (type != DT_REG && type != DT_UNKNOWN)
            return;
        struct stat status {};
        if (::fstatat(directory.get(), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (S_ISREG(status.st_mode))
            total += allocatedBytes(status);
        else if (S_ISDIR(status.st_mode))
            pending.push_back(joinedPath(path, name));
    });
}

} // namespace

std::int64_t directoryAllocatedSize(const std::string& path, std::span<char> buffer) {
    std::int64_t total = 0;
    std::vector<std::string> pending{path};
    while (!pending.empty()) {
        // Taken out before the call, because readDirectory appends to the same vector.
        const std::string directory = std::move(pending.back());
        pending.pop_back();
        readDirectory(directory, buffer, total, pending);
    }
    return total;
}

std::int64_t defaultPathSize(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return 0;
    if (!S_ISDIR(status.st_mode))
        return allocatedBytes(status);
    std::vector<char> buffer(workingBufferSize);
    return directoryAllocatedSize(path, buffer);
}

} // namespace kelvane
