#pragma once

#include "DomainModels/FileNodeKind.h"
#include "Platform/MountTable.h"
#include "ScannerEngine/FileIdentity.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Date.h"
#include "Support/FileSystemError.h"

#include <dirent.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

/// One entry of a directory, with the attributes the walk needs, read without following a
/// symbolic link.
struct DirectoryEntry {
    std::string name;
    /// The folder's path, "/" and the name: made by the reader, off the walk's thread.
    std::string path;
    FileNodeKind kind = FileNodeKind::other;
    /// Logical or allocated bytes as asked for, never negative; 0 for directories.
    std::int64_t sizeInBytes = 0;
    std::optional<Date> modifiedAt;
    std::optional<std::uint32_t> hardLinkCount;
    std::optional<FileIdentity> identity;
    /// The error number when the entry's attributes could not be read; 0 otherwise.
    int errorCode = 0;
    /// A directory on a kernel pseudo file system (proc, sysfs, …): never entered or counted.
    bool isOnPseudoFileSystem = false;
};

/// A directory for a reader to read.
struct DirectoryRequest {
    std::string path;
    /// What the parent's listing read for it. With an identity the directory is opened without
    /// following a symbolic link and read only when it is still that directory; without one (a
    /// root that may be a symbolic link) the path is followed.
    std::optional<FileIdentity> identity;
};

struct DirectoryListing {
    /// The error number when the directory could not be opened; 0 otherwise. ENOENT when the
    /// path no longer names the requested identity: the directory was replaced after its parent
    /// was listed, by another one or by a symbolic link to one.
    int openError = 0;
    /// The error number of a failed read after `entries`; 0 when the whole directory was read.
    int readError = 0;
    /// In the order the system returned them; never "." or "..".
    std::vector<DirectoryEntry> entries;
};

struct DirectoryReadOptions {
    FileSizeAccountingMode accounting = FileSizeAccountingMode::logicalBytes;
    bool wantsModificationTimes = true;
};

/// Reads whole directories. Implementations are called from several threads at once.
class DirectoryReader {
public:
    virtual ~DirectoryReader() = default;
    virtual DirectoryListing read(const DirectoryRequest& directory,
                                  const DirectoryReadOptions& options) const = 0;
    /// `read` into a listing read before, whose storage a reader may use again: a walk reads a
    /// million entries, and a name and a path allocated and freed for each cost it more than
    /// their attributes.
    virtual void readInto(const DirectoryRequest& directory, const DirectoryReadOptions& options,
                          DirectoryListing& listing) const {
        listing = read(directory, options);
    }
};

/// One record of a `getdents64` batch: its length, its inode number, its `d_type` (DT_UNKNOWN
/// where the file system gives none) and its name, which points into the batch.
struct DirectoryEntryRecord {
    std::size_t length = 0;
    std::uint64_t inode = 0;
    unsigned char type = DT_UNKNOWN;
    const char* name = nullptr;
};

/// The record at `offset` of `batch`, the bytes one `getdents64` call filled; none when its
/// length is too short to hold a name, runs past the batch, or its name is not terminated inside
/// it. Fields are copied out, so the batch needs no particular alignment.
inline std::optional<DirectoryEntryRecord> directoryEntryRecordAt(std::span<const char> batch,
                                                                  std::size_t offset) {
    constexpr std::size_t nameOffset = offsetof(dirent64, d_name);
    if (offset > batch.size() || batch.size() - offset < nameOffset + 1)
        return std::nullopt;
    const char* start = batch.data() + offset;
    unsigned short length = 0;
    std::memcpy(&length, start + offsetof(dirent64, d_reclen), sizeof length);
    if (length < nameOffset + 1 || length > batch.size() - offset)
        return std::nullopt;
    DirectoryEntryRecord record{length, 0, DT_UNKNOWN, start + nameOffset};
    std::memcpy(&record.inode, start + offsetof(dirent64, d_ino), sizeof record.inode);
    std::memcpy(&record.type, start + offsetof(dirent64, d_type), sizeof record.type);
    if (std::memchr(record.name, '\0', length - nameOffset) == nullptr)
        return std::nullopt;
    return record;
}

inline bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

/// The inode number the "." record of `batch` gives the directory itself; none when the batch
/// holds no such record.
inline std::optional<std::uint64_t> selfInodeIn(std::span<const char> batch) {
    for (std::size_t offset = 0; offset < batch.size();) {
        const auto record = directoryEntryRecordAt(batch, offset);
        if (!record)
            return std::nullopt;
        if (record->name[0] == '.' && record->name[1] == '\0')
            return record->inode;
        offset += record->length;
    }
    return std::nullopt;
}

/// Calls `visit(name, type)` for each entry of the open directory `directory`, in the order
/// `getdents64` returns them into `buffer`, "." and ".." left out; a record that fails
/// directoryEntryRecordAt ends its batch. Before the entries of the first batch it calls
/// `firstBatch(batch)`, which may end the reading by returning false. Returns 0 once the whole
/// directory was read (or `firstBatch` ended it), else the error number of the failed read.
/// `visit` must not reuse `buffer`.
template <typename FirstBatch, typename Visit>
int forEachDirectoryEntry(int directory, std::span<char> buffer, FirstBatch&& firstBatch,
                          Visit&& visit) {
    for (bool isFirst = true;; isFirst = false) {
        const ssize_t read = ::getdents64(directory, buffer.data(), buffer.size());
        if (read == 0)
            return 0;
        if (read < 0)
            return errno;
        const std::span<const char> batch(buffer.data(), static_cast<std::size_t>(read));
        if (isFirst && !firstBatch(batch))
            return 0;
        for (std::size_t offset = 0; offset < batch.size();) {
            const auto record = directoryEntryRecordAt(batch, offset);
            if (!record)
                break;
            offset += record->length;
            if (!isDotOrDotDot(record->name))
                visit(record->name, record->type);
        }
    }
}

template <typename Visit>
int forEachDirectoryEntry(int directory, std::span<char> buffer, Visit&& visit) {
    return forEachDirectoryEntry(
        directory, buffer, [](std::span<const char>) { return true; }, visit);
}

/// Who uses a thread's batch buffer: each use has one of its own.
enum class BatchBufferUse { entryNames, directoryReads };

/// A buffer of 128 KiB for `getdents64` batches, one for each use on each thread, allocated at
/// its first call there. Thread-local arrays would instead be cleared for every thread the
/// process starts, also the many that never list a directory, and once for every caller of a
/// template that held one.
std::span<char> threadBatchBuffer(BatchBufferUse use);

/// Calls `visit(name)` for each name of the open directory `directory`, in the order
/// `getdents64` returns them, "." and ".." left out. Returns 0 once the whole directory was read,
/// else the error number of the failed read. `visit` must not read another directory.
template <typename Visit>
int forEachDirectoryEntryName(int directory, Visit&& visit) {
    return forEachDirectoryEntry(directory, threadBatchBuffer(BatchBufferUse::entryNames),
                                 [&](const char* name, unsigned char) { visit(name); });
}

/// What is mounted on the directory `name` of the open `directory`, a directory on `device`
/// (another device than its parent's: a mount point).
struct MountType {
    bool isPseudoFileSystem = false;
    /// The error number when the type could not be read.
    int error = 0;
};

/// Opened with `O_PATH`, so it reads no contents and triggers no automount.
MountType mountTypeAt(int directory, const char* name, std::uint64_t device,
                      const MountTable& mounts);

/// Opens a directory as `open(2)` does with `flags`: a descriptor, or -1 with `errno` set.
using DirectoryOpener = std::function<int(const std::string& path, int flags)>;

/// `getdents64` for the names and `statx` relative to the open directory for each entry's
/// attributes. A directory entry on another device than its parent is a mount point: it is
/// marked when it holds a pseudo file system, by the type that file system reports (see
/// isOnPseudoFileSystem; `mounts` only tells devtmpfs from tmpfs).
class LinuxDirectoryReader final : public DirectoryReader {
public:
    explicit LinuxDirectoryReader(MountTable mounts = MountTable::current(),
                                  DirectoryOpener open = openDirectory);
    DirectoryListing read(const DirectoryRequest& directory,
                          const DirectoryReadOptions& options) const override;
    void readInto(const DirectoryRequest& directory, const DirectoryReadOptions& options,
                  DirectoryListing& listing) const override;

    static int openDirectory(const std::string& path, int flags);

private:
    MountTable mounts_;
    DirectoryOpener open_;
};

} // namespace kelvane
