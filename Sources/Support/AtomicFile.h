#pragma once

#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kelvane {

/// Replaces the file at `path` with `bytes` so that a reader sees either the old file or the
/// whole new one: the bytes go to a hidden, uniquely named sibling created with exactly `mode`
/// (the umask does not narrow it), which is synchronised and renamed over `path`; then the
/// folder is synchronised. A symbolic link at `path` is replaced, not followed.
/// Throws FileSystemError; on a failure before the rename the sibling is removed and `path` is
/// untouched. Only a failure to synchronise the folder comes after the file was replaced.
void writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0644);

/// Hands each piece of a file's bytes on, in order.
using FilePieceWriter = std::function<void(std::string_view piece)>;

/// As writeFileAtomically, with the bytes made piece by piece: `produce` calls the writer it is
/// given with each piece in order, so that a large file is never held whole in memory. What
/// `produce` throws is thrown after the sibling is removed.
void writeFileAtomicallyInPieces(const std::string& path,
                                 const std::function<void(const FilePieceWriter&)>& produce,
                                 mode_t mode = 0644);

/// Moves the file at `source` to `destination` in one step, replacing a file there, and
/// synchronises the destination's folder. Across file systems, where a rename cannot work, the
/// bytes are copied to `<destination>.tmp` (mode 0600), synchronised and renamed over
/// `destination`, and `source` is removed afterwards. Either way nothing is left at `source`
/// once it returns, and `destination` shows the old file or the whole new one.
/// Throws FileSystemError. A failure before `destination` is replaced leaves `source` where it
/// was; only the removal of the copied `source` can fail after.
void moveFileReplacing(const std::string& source, const std::string& destination);

/// Copies the bytes of the file at `source` to `destination` as writeFileAtomically would
/// write them: `destination` shows the old file or the whole copy, never a part. `source` stays.
/// Throws FileSystemError; on failure nothing is left beside `destination`.
void copyFileReplacing(const std::string& source, const std::string& destination,
                       mode_t mode = 0644);

/// The bytes of the file at `source`, staged in a hidden sibling of `destination` (synchronised,
/// with exactly `mode`) until `commit()` puts them in place as copyFileReplacing would; the
/// destructor removes an uncommitted one. They are shared through a hard link instead of copied
/// where `source` is a regular file of this process's user with exactly `mode`, on the same file
/// system: the stores never write such a file in place (they replace files whole), so the link
/// keeps the bytes as they were. Until then `destination` stays as it was; the staged file may
/// be read to check what is about to be put in place. Throws FileSystemError.
class StagedFile {
public:
    StagedFile(const std::string& source, std::string destination, mode_t mode);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    const std::string& stagedPath() const { return stagedPath_; }
    /// Renames the staged file over the destination and synchronises its folder; a failed
    /// rename removes the staged file. Once only.
    void commit();

private:
    std::string destination_;
    std::string stagedPath_;
    bool committed_ = false;
};

/// A file written under `<path>.tmp`, possibly in many large pieces, and moved to `<path>` only
/// by `commit()`. Until then an existing file at `<path>` stays as it was. A file left at
/// `<path>.tmp` by an earlier run is removed first (never written through, even if it is a
/// symbolic link). Writes are buffered; bytes reach the file when the buffer fills, on `flush()`
/// and on `commit()`, so an error of the disk may surface at any of these calls; the disk is
/// handed them every few megabytes, so that the closing synchronisation waits for little.
/// The destructor discards an uncommitted file. One thread at a time.
class TmpSiblingFile {
public:
    static constexpr std::size_t bufferCapacity = 1024 * 1024;

    /// Throws FileSystemError when the temporary file cannot be created (for example when the
    /// folder does not exist); nothing is left behind then.
    explicit TmpSiblingFile(std::string path, mode_t mode = 0644);
    TmpSiblingFile(TmpSiblingFile&& other) noexcept;
    TmpSiblingFile& operator=(TmpSiblingFile&&) = delete;
    TmpSiblingFile(const TmpSiblingFile&) = delete;
    TmpSiblingFile& operator=(const TmpSiblingFile&) = delete;
    ~TmpSiblingFile();

    const std::string& path() const { return path_; }
    const std::string& temporaryPath() const { return temporaryPath_; }
    /// Bytes accepted by `write` so far, buffered or not.
    std::uint64_t size() const { return size_; }
    /// False once committed or discarded; `write`, `flush` and `commit` then throw
    /// std::logic_error.
    bool isOpen() const { return static_cast<bool>(fd_); }

    /// After a failed `write` or `flush` the file's content is undefined: discard it.
    void write(std::string_view bytes);
    void flush();
    /// Flushes and synchronises the file, which stays open, so that a later `commit` has little
    /// left to wait for. After a failure discard the file, as after a failed `flush`.
    void synchronise();
    /// Flushes, synchronises and closes the file, renames it to `path()` and synchronises the
    /// folder. On a failure before the rename the temporary file is removed, the object is
    /// closed and the error is thrown.
    void commit();
    /// Closes and removes the temporary file, ignoring errors; does nothing when not open.
    void discard() noexcept;

private:
    void requireOpen() const;
    void writeToFile(std::string_view bytes);

    std::string path_;
    std::string temporaryPath_;
    FileDescriptor fd_;
    std::string buffer_;
    std::uint64_t size_ = 0;
    /// Bytes that reached the file, and how many of them were handed to the disk.
    off_t written_ = 0;
    off_t writtenBack_ = 0;
};

} // namespace kelvane
