/*
 * Measures the disk space allocated to a profile's paths. Each path's top folder is read first;
 * its subfolders are then walked one after another with a shared buffer, or handed to the task
 * pool when there are many. Symbolic links are not followed, and whatever cannot be opened or
 * examined adds 0. A stop request is no error: every function returns the bytes summed so far, so
 * the caller must look at the token to know whether a total is whole.
 */
#include "DevProfiles/DevProfileSizing.h"

#include "DevProfiles/CompletionOrderTasks.h"
#include "ScannerEngine/DirectoryReader.h"
#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace kelvane::DevProfileSizing {

namespace {

std::int64_t allocatedBytes(const struct stat& status) {
    // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks are
    // 4096 bytes. A sparse file therefore counts for what it occupies, not for its length.
    return status.st_blocks > 0 ? static_cast<std::int64_t>(status.st_blocks) * 512 : 0;
}

std::unique_ptr<char[]> makeBuffer() {
    return std::make_unique<char[]>(readBufferSize);
}

/// Reads the open folder `directory` at `path` into `level`. Regular files and folders are told
/// by the listing's type where it gives one, so only files cost an fstatat; an unknown type is
/// asked for. Returns false when `stop` was found requested, leaving the rest unread.
bool readLevel(int directory, const std::string& path, std::span<char> buffer,
               const std::stop_token& stop, DirectoryLevel& level) {
    std::size_t sinceCheck = 0;
    bool stopped = false;
    forEachDirectoryEntry(directory, buffer, [&](const char* name, unsigned char type) {
        // The callback has no way to end the listing, so after a stop the remaining entries are
        // passed over here.
        if (stopped)
            return;
        if (++sinceCheck >= entriesBetweenStopChecks) {
            sinceCheck = 0;
            if (stop.stop_requested()) {
                stopped = true;
                return;
            }
        }
        if (type == DT_DIR) {
            level.subdirectories.push_back(path + "/" + name);
            return;
        }
        // Links, sockets, pipes and devices add nothing.
        if (type != DT_REG && type != DT_UNKNOWN)
            return;
        struct stat status {};
        // A file deleted since it was listed fails here and is skipped.
        if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (S_ISREG(status.st_mode))
            level.fileBytes += allocatedBytes(status);
        else if (S_ISDIR(status.st_mode))
            level.subdirectories.push_back(path + "/" + name);
    });
    return !stopped;
}

std::optional<DirectoryLevel> readLevelAt(const std::string& path, std::span<char> buffer,
                                          const std::stop_token& stop, bool& complete) {
    // O_NOFOLLOW refuses a folder that has been replaced by a symbolic link since it was listed,
    // so the walk does not leave the tree that way.
    const FileDescriptor directory(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory)
        return std::nullopt;
    DirectoryLevel level;
    complete = readLevel(directory.get(), path, buffer, stop, level);
    return level;
}

} // namespace

std::optional<DirectoryLevel> readDirectoryLevel(const std::string& path, std::span<char> buffer) {
    bool complete = true;
    // A default stop token never reports a stop, so the completeness flag can be dropped.
    return readLevelAt(path, buffer, std::stop_token(), complete);
}

std::int64_t allocatedSizeOfDirectory(const std::string& path, std::span<char> buffer, int depth,
                                      const std::stop_token& stop) {
    // A folder at exactly maximumDepth is still read; the ones below it count as 0.
    if (depth > maximumDepth || stop.stop_requested())
        return 0;
    bool complete = true;
    // The folder is closed before its subfolders are opened: one descriptor at a time, and one
    // buffer for the whole walk.
    std::optional<DirectoryLevel> level = readLevelAt(path, buffer, stop, complete);
    if (!level)
        return 0;
    std::int64_t total = level->fileBytes;
    if (!complete)
        return total;
    for (const std::string& subdirectory : level->subdirectories) {
        if (stop.stop_requested())
            break;
        // Reusing the buffer is fine because the level holds its own copies of the subfolder
        // paths.
        total += allocatedSizeOfDirectory(subdirectory, buffer, depth + 1, stop);
    }
    return total;
}

std::int64_t allocatedSizeOfPath(const std::string& path, const std::stop_token& stop) {
    if (stop.stop_requested())
        return 0;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return 0;
    if (!S_ISDIR(status.st_mode))
        return allocatedBytes(status);
    // Each call has its own buffer, since measureSubdirectories runs several of these at once.
    const auto buffer = makeBuffer();
    return allocatedSizeOfDirectory(path, {buffer.get(), readBufferSize}, 0, stop);
}

std::int64_t measureSubdirectories(TaskPool& pool, const std::vector<std::string>& subdirectories,
                                   std::int64_t startingBytes, const std::stop_token& stop) {
    std::int64_t total = startingBytes;
    // The lambdas refer to local variables, so no task may outlive this call. The sum has no lock
    // and relies on results being delivered one at a time.
    runTasksInCompletionOrder<std::int64_t>(
        pool, subdirectories.size(), subdirectoryConcurrency, stop,
        [&subdirectories](std::size_t index, std::stop_token token) {
            return allocatedSizeOfPath(subdirectories[index], token);
        },
        [&total](std::int64_t bytes) { total += bytes; });
    return total;
}

std::int64_t measureExistingPath(TaskPool& pool, const std::string& path,
                                 const std::stop_token& stop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return 0;
    if (!S_ISDIR(status.st_mode))
        return allocatedBytes(status);
    const auto buffer = makeBuffer();
    const std::span<char> span(buffer.get(), readBufferSize);
    bool complete = true;
    const std::optional<DirectoryLevel> level = readLevelAt(path, span, stop, complete);
    if (!level)
        return 0;
    // After a stop in the top folder the subfolder list is partial, so only the file bytes read so
    // far are returned.
    if (!complete)
        return level->fileBytes;
    // The top folder's own files are already counted, so they go in as the starting bytes.
    if (level->subdirectories.size() >= wideFolderSubdirectoryCount)
        return measureSubdirectories(pool, level->subdirectories, level->fileBytes, stop);
    std::int64_t total = level->fileBytes;
    for (const std::string& subdirectory : level->subdirectories) {
        if (stop.stop_requested())
            break;
        // Starts at depth 1 because the path itself was depth 0.
        total += allocatedSizeOfDirectory(subdirectory, span, 1, stop);
    }
    return total;
}

std::pair<int, DevProfileDetection> measureProfile(TaskPool& pool, const ResolvedProfileSeed& seed,
                                                   const std::stop_token& stop) {
    std::int64_t total = 0;
    for (const std::string& path : seed.existingPaths) {
        if (stop.stop_requested())
            break;
        total += measureExistingPath(pool, path, stop);
    }
    // The order index travels with the result so that a caller receiving profiles out of order can
    // put them back. After a stop the detection still lists every existing path, though the total
    // may cover only some.
    return {seed.orderIndex, DevProfileDetection{seed.profile, seed.existingPaths, total}};
}

} // namespace kelvane::DevProfileSizing
