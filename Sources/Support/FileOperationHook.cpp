/*
 * Runs file-changing system calls through one helper, which consults a process-wide hook before
 * and after the call. With no hook installed the call runs directly. Either way the caller reads
 * the outcome as from the system call: a result, and errno when it is negative.
 */
#include "Support/FileOperationHook.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace kelvane {

namespace {

std::atomic<FileOperationHook*> installedHook{nullptr};

// Runs `call` unless the hook refuses it; tells the hook when it succeeded.
template <typename Call>
auto throughHook(FileOperation operation, const std::string& path, Call&& call) {
    // Loaded once, so that before and after reach the same hook. The acquire pairs with the
    // release in setFileOperationHook, which makes the hook's construction visible to this thread.
    FileOperationHook* hook = installedHook.load(std::memory_order_acquire);
    if (hook == nullptr)
        return call();
    if (const int refusal = hook->before(operation, path); refusal != 0) {
        // A refusal skips the call: if the hook answers ENOSPC to a write, the caller gets -1 with
        // errno ENOSPC and no byte is written.
        errno = refusal;
        return decltype(call())(-1);
    }
    const auto result = call();
    if (result >= 0) {
        // The hook may make calls that change errno, so the value the system call left is put
        // back.
        const int savedErrno = errno;
        hook->after(operation, path);
        errno = savedErrno;
    }
    return result;
}

} // namespace

void setFileOperationHook(FileOperationHook* hook) {
    installedHook.store(hook, std::memory_order_release);
}

ssize_t hookedWrite(int fd, const void* bytes, std::size_t count, const std::string& path) {
    return throughHook(FileOperation::write, path, [&] { return ::write(fd, bytes, count); });
}

ssize_t hookedWritev(int fd, const struct iovec* parts, int count, const std::string& path) {
    return throughHook(FileOperation::write, path, [&] { return ::writev(fd, parts, count); });
}

int hookedFsync(int fd, const std::string& path) {
    return throughHook(FileOperation::fsync, path, [&] { return ::fsync(fd); });
}

int hookedFdatasync(int fd, const std::string& path) {
    return throughHook(FileOperation::fsync, path, [&] { return ::fdatasync(fd); });
}

int hookedRename(const std::string& from, const std::string& to) {
    return throughHook(FileOperation::rename, to,
                       [&] { return std::rename(from.c_str(), to.c_str()); });
}

int hookedRenameWithoutReplacing(const std::string& from, const std::string& to) {
    return throughHook(FileOperation::rename, to, [&] {
        // Fails with EEXIST when the destination exists, where a plain rename would replace it.
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    });
}

int hookedUnlink(const std::string& path) {
    return throughHook(FileOperation::unlink, path, [&] { return ::unlink(path.c_str()); });
}

} // namespace kelvane
