#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <string>

namespace kelvane {

/// The file-system calls through which the store helpers change what is on disk.
enum class FileOperation { write, fsync, rename, unlink };

/// Lets a test stand between the store helpers and the file system: `before` runs ahead of each
/// operation and may answer an errno that the operation then fails with, as if the system had
/// refused it (0 lets it run); `after` runs once it succeeded, the instant a crash test kills a
/// writer at. Production code installs none.
class FileOperationHook {
public:
    virtual ~FileOperationHook() = default;
    virtual int before(FileOperation operation, const std::string& path) = 0;
    virtual void after(FileOperation operation, const std::string& path) = 0;
};

/// Installs `hook` for every thread (nullptr removes it). The caller keeps it alive until it is
/// removed, and installs it while no store is writing.
void setFileOperationHook(FileOperationHook* hook);

// The calls themselves, through the hook: the system call's result and errno. `path` names
// the file for the hook (for a rename, its destination).
ssize_t hookedWrite(int fd, const void* bytes, std::size_t count, const std::string& path);
/// writev, which the hook sees as a write of `path`.
ssize_t hookedWritev(int fd, const struct iovec* parts, int count, const std::string& path);
int hookedFsync(int fd, const std::string& path);
/// fdatasync, which the hook sees as an fsync of `path`.
int hookedFdatasync(int fd, const std::string& path);
int hookedRename(const std::string& from, const std::string& to);
/// renameat2 with RENAME_NOREPLACE.
int hookedRenameWithoutReplacing(const std::string& from, const std::string& to);
int hookedUnlink(const std::string& path);

} // namespace kelvane
