/*
 * Replaces files so that the target's name leads to the old content or the complete new content,
 * not to a half-written file. New bytes go to a temporary sibling in the target's own folder,
 * because rename works only within one file system; the sibling is synchronised, closed and
 * renamed over the target, and then the folder is synchronised so that the rename itself lasts.
 * The one-call writers do all this in replaceThroughSibling, StagedFile separates the preparation
 * from the rename, and TmpSiblingFile takes its bytes through a buffer. A failure before the
 * rename removes the sibling and throws; a failure to synchronise the folder throws with the new
 * file already in place.
 */
#include "Support/AtomicFile.h"

#include "Support/FileOperationHook.h"
#include "Support/Paths.h"
#include "Support/UUID.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

namespace {

// Keeps the temporary name within NAME_MAX however long the target's name is.
constexpr std::size_t maximumNamePartInTemporaryName = 200;
constexpr int attemptsToFindAFreeTemporaryName = 16;

// The default argument is evaluated at each call, so it picks up the errno of the call that just
// failed. Anything run in between that may change errno needs the number saved first, as
// synchroniseFolderOf does.
[[noreturn]] void throwFileError(const char* operation, const std::string& path,
                                 int errorNumber = errno) {
    throw FileSystemError(operation, path, errorNumber);
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = hookedWrite(fd, bytes.data(), bytes.size(), path);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwFileError("write", path);
        }
        // A write may take fewer bytes than asked: if 4 of 10 are written, the loop goes round
        // again with the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void synchronise(int fd, const std::string& path) {
    while (hookedFsync(fd, path) != 0) {
        if (errno != EINTR) {
            throwFileError("fsync", path);
        }
    }
}

// A large file's pages are handed to the disk as they are written rather than all at the closing
// synchronisation, which then waits only for the last of them.
constexpr off_t writeBackEvery = 8 << 20;

// Starts a write-back once 8 MiB have gathered since the last one. At 5 MiB written nothing
// happens; at 9 MiB the range 0 to 9 MiB is started and the next one begins at 9. The result is
// ignored because this is only a head start: durability comes from the later fsync.
void startWriteBack(int fd, off_t written, off_t& writtenBack) {
    if (written - writtenBack < writeBackEvery)
        return;
    ::sync_file_range(fd, writtenBack, written - writtenBack, SYNC_FILE_RANGE_WRITE);
    writtenBack = written;
}

// Close errors are reported: on some file systems a failed write first shows up here.
void closeReportingErrors(FileDescriptor& fd, const std::string& path) {
    // release() gives up ownership before the close, so the destructor cannot close the same
    // number again after it may have been reused. EINTR is not retried, as Linux has already freed
    // the descriptor by then.
    if (::close(fd.release()) != 0 && errno != EINTR) {
        throwFileError("close", path);
    }
}

// Some file systems cannot synchronise a folder and say so with EINVAL; there is nothing more to
// make durable on those.
void synchroniseFolderOf(const std::string& path) {
    const std::string folder(parentPath(path));
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        throwFileError("open", folder);
    }
    while (hookedFsync(fd.get(), folder) != 0) {
        const int errorNumber = errno;
        if (errorNumber == EINTR) {
            continue;
        }
        if (errorNumber != EINVAL) {
            throwFileError("fsync", folder, errorNumber);
        }
        return;
    }
}

// open() narrows the mode by the umask; callers ask for an exact mode.
void setExactMode(int fd, mode_t mode, const std::string& path) {
    if (::fchmod(fd, mode) != 0) {
        throwFileError("fchmod", path);
    }
}

// In the usual 36-character text of a UUID, offset 24 starts the last group of 12 digits.
std::string randomSuffix() {
    return UUID::random().uuidString().substr(24);
}

std::string uniqueTemporarySibling(const std::string& path) {
    const std::string_view folder = parentPath(path);
    // A 250-byte name is cut to 200; with four dots, a process number of up to 7 digits, the
    // 12-digit suffix and "tmp" that makes 226 bytes, below the limit of 255.
    const std::string_view name = lastPathComponent(path).substr(0, maximumNamePartInTemporaryName);
    // The writer's process in the name lets a later process tell a leftover of a killed writer
    // from a file another running process is still writing.
    return joinedPath(folder, fmt::format(".{}.{}.{}.tmp", name, ::getpid(), randomSuffix()));
}

// Closing the descriptor does not delete the file: whoever receives this must rename or unlink
// `path`.
struct CreatedFile {
    FileDescriptor fd;
    std::string path;
};

CreatedFile createUniqueTemporarySibling(const std::string& path, mode_t mode) {
    for (int attempt = 1;; ++attempt) {
        std::string candidate = uniqueTemporarySibling(path);
        // O_EXCL turns a name already taken into EEXIST, the one error that leads to another try
        // with a new suffix; the sixteenth such failure is thrown.
        FileDescriptor fd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (fd) {
            return {std::move(fd), std::move(candidate)};
        }
        // The failure names the file to be written, not its hidden sibling, which nobody sees.
        if (errno != EEXIST || attempt == attemptsToFindAFreeTemporaryName) {
            throwFileError("open", path);
        }
    }
}

void renameOrThrow(const std::string& from, const std::string& to) {
    if (hookedRename(from, to) != 0) {
        throwFileError("rename", to);
    }
}

constexpr std::size_t copyBufferSize = 1024 * 1024;

class ReadableFile {
public:
    // `fd_` is initialised after `path_`, so open() is the last system call before the body reads
    // errno.
    explicit ReadableFile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (!fd_)
            throw FileSystemError("open", path, errno);
    }

    /// Empty at the end of the file.
    std::string_view read(std::vector<char>& buffer) {
        // The view points into `buffer` and holds until the next read into it. The buffer must not
        // be empty, or a read of zero bytes would look like the end of the file.
        for (;;) {
            const ssize_t count = ::read(fd_.get(), buffer.data(), buffer.size());
            if (count >= 0)
                return {buffer.data(), static_cast<std::size_t>(count)};
            if (errno != EINTR)
                throw FileSystemError("read", path_, errno);
        }
    }

private:
    std::string path_;
    FileDescriptor fd_;
};

// Fallback of moveFileReplacing. The source is opened first, so a missing one fails before a
// temporary is made, and it is unlinked only after commit() has made the copy durable. The
// destination ends up with mode 0600 whatever the source had.
void copyAcrossFileSystems(const std::string& source, const std::string& destination) {
    ReadableFile input(source);
    TmpSiblingFile output(destination, 0600);
    std::vector<char> buffer(copyBufferSize);
    for (std::string_view piece = input.read(buffer); !piece.empty(); piece = input.read(buffer))
        output.write(piece);
    output.commit();
    // ENOENT is accepted: the source is gone, which is what the move wanted.
    if (hookedUnlink(source) != 0 && errno != ENOENT)
        throw FileSystemError("unlink", source, errno);
}

void copyBytes(const std::string& source, int fd, const std::string& temporaryPath) {
    ReadableFile input(source);
    std::vector<char> buffer(copyBufferSize);
    for (std::string_view piece = input.read(buffer); !piece.empty(); piece = input.read(buffer))
        writeAll(fd, piece, temporaryPath);
}

// A hard link shares owner and mode with its source, so both must already be right; changing them
// on the link would change the source too. With 0600 wanted, a 0644 file is refused and gets
// copied. The mask includes the set-id and sticky bits.
bool isLinkableAs(const struct stat& info, mode_t mode) {
    return S_ISREG(info.st_mode) && (info.st_mode & 07777) == mode && info.st_uid == ::geteuid();
}

// Inode numbers are unique only within one device, so both are compared.
bool isSameFile(const struct stat& lhs, const struct stat& rhs) {
    return lhs.st_dev == rhs.st_dev && lhs.st_ino == rhs.st_ino;
}

// A hidden sibling of `destination` that is the file at `source` itself, synchronised, since the
// source's bytes may not be yet; none, leaving nothing behind, when `source` cannot be shared:
// another owner or mode, another file system, or one without links.
std::optional<std::string> linkedSibling(const std::string& source, const std::string& destination,
                                         mode_t mode) {
    struct stat sourceInfo {};
    if (::lstat(source.c_str(), &sourceInfo) != 0 || !isLinkableAs(sourceInfo, mode))
        return std::nullopt;
    std::string staged = uniqueTemporarySibling(destination);
    // A failure here, whatever its cause, is not an error: StagedFile falls back to copying.
    if (::link(source.c_str(), staged.c_str()) != 0)
        return std::nullopt;
    try {
        struct stat stagedInfo {};
        // The source may have been replaced since it was looked at.
        if (::lstat(staged.c_str(), &stagedInfo) != 0 || !isSameFile(sourceInfo, stagedInfo) ||
            !isLinkableAs(stagedInfo, mode)) {
            hookedUnlink(staged);
            return std::nullopt;
        }
        // A read-only descriptor is enough for fsync, and the shared file is not to be written to.
        const FileDescriptor fd(::open(staged.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (!fd)
            throwFileError("open", staged);
        synchronise(fd.get(), staged);
    } catch (...) {
        hookedUnlink(staged);
        throw;
    }
    return staged;
}

// Returns with the copy synchronised and closed, so that StagedFile::commit has only the rename
// and the folder left to do.
std::string copiedSibling(const std::string& source, const std::string& destination, mode_t mode) {
    auto [fd, staged] = createUniqueTemporarySibling(destination, mode);
    try {
        setExactMode(fd.get(), mode, staged);
        copyBytes(source, fd.get(), staged);
        synchronise(fd.get(), staged);
        closeReportingErrors(fd, staged);
    } catch (...) {
        fd.reset();
        hookedUnlink(staged);
        throw;
    }
    // The explicit move is needed: `staged` is a structured binding, which a return statement
    // would otherwise copy.
    return std::move(staged);
}

// Fills a fresh hidden sibling of `path` through `fill`, synchronises it and renames it over
// `path`; on a failure before the rename the sibling goes.
void replaceThroughSibling(const std::string& path, mode_t mode,
                           const std::function<void(int fd, const std::string&)>& fill) {
    auto [fd, temporaryPath] = createUniqueTemporarySibling(path, mode);
    try {
        setExactMode(fd.get(), mode, temporaryPath);
        fill(fd.get(), temporaryPath);
        synchronise(fd.get(), temporaryPath);
        closeReportingErrors(fd, temporaryPath);
        renameOrThrow(temporaryPath, path);
    } catch (...) {
        fd.reset();
        hookedUnlink(temporaryPath);
        throw;
    }
    // Outside the try block, because the sibling has already become `path` and there is nothing
    // left to remove.
    synchroniseFolderOf(path);
}

} // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
    replaceThroughSibling(path, mode, [&](int fd, const std::string& temporaryPath) {
        writeAll(fd, bytes, temporaryPath);
    });
}

void writeFileAtomicallyInPieces(const std::string& path,
                                 const std::function<void(const FilePieceWriter&)>& produce,
                                 mode_t mode) {
    // `piece` may be called any number of times, but only while `produce` runs, since the writer
    // refers to these local counters. If `produce` throws, the sibling is removed and `path` stays
    // as it was.
    replaceThroughSibling(path, mode, [&](int fd, const std::string& temporaryPath) {
        off_t written = 0;
        off_t writtenBack = 0;
        produce([&](std::string_view piece) {
            writeAll(fd, piece, temporaryPath);
            written += static_cast<off_t>(piece.size());
            startWriteBack(fd, written, writtenBack);
        });
    });
}

void copyFileReplacing(const std::string& source, const std::string& destination, mode_t mode) {
    replaceThroughSibling(destination, mode, [&](int fd, const std::string& temporaryPath) {
        copyBytes(source, fd, temporaryPath);
    });
}

// Tries a link first, which copies no bytes, and copies only when that yields none. Both helpers
// remove their own sibling when they throw, which matters because the destructor does not run for
// a constructor that failed.
StagedFile::StagedFile(const std::string& source, std::string destination, mode_t mode)
    : destination_(std::move(destination)) {
    std::optional<std::string> linked = linkedSibling(source, destination_, mode);
    stagedPath_ = linked ? std::move(*linked) : copiedSibling(source, destination_, mode);
}

StagedFile::~StagedFile() {
    if (!committed_)
        hookedUnlink(stagedPath_);
}

void StagedFile::commit() {
    // The flag is set before the rename, so a failed commit cannot be tried again and the
    // destructor leaves the path alone; the catch block below does the removal instead.
    if (std::exchange(committed_, true))
        throw std::logic_error("a staged file is committed once");
    try {
        renameOrThrow(stagedPath_, destination_);
    } catch (...) {
        hookedUnlink(stagedPath_);
        throw;
    }
    synchroniseFolderOf(destination_);
}

TmpSiblingFile::TmpSiblingFile(std::string path, mode_t mode)
    : path_(std::move(path)), temporaryPath_(path_ + ".tmp") {
    // The temporary name is fixed for each target, so a leftover from an earlier run has to go or
    // O_EXCL would fail. It also means that only one instance at a time can write to a given path.
    if (hookedUnlink(temporaryPath_) != 0 && errno != ENOENT) {
        throwFileError("unlink", temporaryPath_);
    }
    fd_.reset(
        ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!fd_) {
        throwFileError("open", temporaryPath_);
    }
    try {
        setExactMode(fd_.get(), mode, temporaryPath_);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the new file is removed
        // here.
        discard();
        throw;
    }
    buffer_.reserve(bufferCapacity);
}

// The counters are exchanged because moving an integer leaves its old value behind. `other` must
// end up without a descriptor, so that its discard() returns early instead of deleting the file
// this object now owns.
TmpSiblingFile::TmpSiblingFile(TmpSiblingFile&& other) noexcept
    : path_(std::move(other.path_)), temporaryPath_(std::move(other.temporaryPath_)),
      fd_(std::move(other.fd_)), buffer_(std::move(other.buffer_)),
      size_(std::exchange(other.size_, 0)), written_(std::exchange(other.written_, 0)),
      writtenBack_(std::exchange(other.writtenBack_, 0)) {}

TmpSiblingFile::~TmpSiblingFile() {
    discard();
}

void TmpSiblingFile::write(std::string_view bytes) {
    requireOpen();
    // Flushing first keeps the bytes in order. With a capacity of 100 and 60 bytes held, a piece
    // of 50 flushes the 60 and is then buffered; a piece of 100 or more goes straight to the file,
    // and anything held has been flushed by then.
    if (buffer_.size() + bytes.size() > bufferCapacity) {
        flush();
    }
    if (bytes.size() >= bufferCapacity) {
        writeToFile(bytes);
    } else {
        buffer_.append(bytes);
    }
    // Counts the bytes accepted, buffered or not, whereas `written_` counts those already handed
    // to the file.
    size_ += bytes.size();
}

void TmpSiblingFile::flush() {
    requireOpen();
    writeToFile(buffer_);
    buffer_.clear();
}

void TmpSiblingFile::synchronise() {
    flush();
    // Qualified because the member function of the same name hides the free one. The file stays
    // open for further writes.
    kelvane::synchronise(fd_.get(), temporaryPath_);
}

void TmpSiblingFile::commit() {
    requireOpen();
    try {
        flush();
        kelvane::synchronise(fd_.get(), temporaryPath_);
        closeReportingErrors(fd_, temporaryPath_);
        renameOrThrow(temporaryPath_, path_);
    } catch (...) {
        // discard() would not do here: once the file is closed `fd_` is empty, and after a failed
        // rename it would return without deleting the temporary.
        fd_.reset();
        hookedUnlink(temporaryPath_);
        throw;
    }
    buffer_ = {};
    synchroniseFolderOf(path_);
}

// An open `fd_` marks a temporary that still has to be removed. After a commit it is empty, so the
// destructor leaves the finished file alone, and a second call does nothing.
void TmpSiblingFile::discard() noexcept {
    if (!fd_) {
        return;
    }
    fd_.reset();
    hookedUnlink(temporaryPath_);
    buffer_ = {};
}

void TmpSiblingFile::requireOpen() const {
    if (!fd_) {
        throw std::logic_error("TmpSiblingFile used after commit or discard");
    }
}

void TmpSiblingFile::writeToFile(std::string_view bytes) {
    writeAll(fd_.get(), bytes, temporaryPath_);
    written_ += static_cast<off_t>(bytes.size());
    startWriteBack(fd_.get(), written_, writtenBack_);
}

void moveFileReplacing(const std::string& source, const std::string& destination) {
    if (hookedRename(source, destination) == 0) {
        synchroniseFolderOf(destination);
        return;
    }
    // Only a move between file systems is retried as a copy. That path is not one atomic step: if
    // the final unlink fails, both files exist and the error is thrown.
    if (errno != EXDEV)
        throw FileSystemError("rename", source, errno);
    copyAcrossFileSystems(source, destination);
}

} // namespace kelvane
