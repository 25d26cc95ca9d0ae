#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "Support/Concurrency/TaskPool.h"

#include <sys/stat.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane::duplicateengine {

/// What the walk makes of a regular file before it counts or reports anything: worked out by
/// whichever thread lists the directory, since it depends on the file alone.
struct PreparedFile {
    bool hasExcludedFileType = false;
    /// Resolved only for a file of the minimum size or more and of an included type.
    DuplicateCloudProviderState cloudState = DuplicateCloudProviderState::notProviderManaged();
    /// Made only when the cloud policy lets the file in as well.
    std::optional<DuplicateFileRecord> record;
};

/// One entry of a listed directory with its status, read without following a symbolic link.
struct ListedEntry {
    std::string name;
    /// The directory's path, "/" and the name.
    std::string path;
    struct stat status {};
    /// The error number of the failed status read; 0 when `status` holds.
    int statError = 0;
    /// A directory on another device than its parent that holds a kernel pseudo file system.
    bool isPseudoFileSystemMount = false;
    /// Regular files, when the lister was given a way to prepare them.
    std::optional<PreparedFile> prepared;
};

/// Works out what the walk makes of a regular file; called on the listing thread.
using PrepareFile = std::function<PreparedFile(const std::string& path, const struct stat& status)>;

/// A directory read whole, or the error number that stopped the open, its status or its listing
/// (ECANCELED when a stop was requested on the way: the walk throws before using it).
struct ListedDirectory {
    int error = 0;
    std::vector<ListedEntry> entries;
};

/// Reads the directory at `path` as the metadata walk does: opened by `fileSystem` with
/// O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, names by getdents64 in the system's order, each entry by
/// fstatat(AT_SYMLINK_NOFOLLOW) relative to it; each regular file prepared by `prepare` when
/// given.
ListedDirectory listDirectory(const std::string& path, const MetadataScanFileSystem& fileSystem,
                              const PrepareFile& prepare, const std::stop_token& stop);

/// Reads directories ahead of a depth-first walk on a few pool tasks, so that the walk's own
/// thread only sorts out what it finds. Only reading moves off the walk's thread: the walk still
/// takes the directories one at a time in its own order and decides everything it reports, so its
/// events are those of a walk that reads each directory itself.
///
/// The walk asks for the directories it will take next; a reader that has read a directory also
/// queues its subdirectories that the walk may enter. Readers take the newest request first, as
/// a depth-first walk goes next to the directory found last, and hold at most a budget of
/// listings the walk has not taken. A directory the walk reaches before any reader took it is
/// read on the walk's thread; one a reader holds is waited for.
class DirectoryReadAhead {
    struct Request;

public:
    using Ticket = std::shared_ptr<Request>;

    /// Whether the walk would enter the directory at this path, asked of subdirectories before a
    /// reader queues them. Called from the readers' threads.
    using MayEnter = std::function<bool(const std::string& path)>;

    /// `readers` pool tasks start with the first request; none with a null pool or fewer than
    /// two readers, and every directory is then read when taken.
    DirectoryReadAhead(TaskPool* pool, std::size_t readers,
                       const MetadataScanFileSystem& fileSystem, MayEnter mayEnter,
                       PrepareFile prepare, std::stop_token stop);
    /// Withdraws what no reader took and waits for the readers to return.
    ~DirectoryReadAhead();
    DirectoryReadAhead(const DirectoryReadAhead&) = delete;
    DirectoryReadAhead& operator=(const DirectoryReadAhead&) = delete;

    bool readsAhead() const { return pool_ != nullptr; }
    /// The request for `path`: the one a reader queued, or a new one queued now.
    Ticket request(const std::string& path);
    /// The listing of a requested directory, read now when no reader took it yet.
    ListedDirectory take(const Ticket& ticket);

private:
    Ticket enqueue(const std::string& path);
    void startReaders();
    void readUntilClosed();
    Ticket nextQueued();
    void queueSubdirectories(const Request& read);

    TaskPool* pool_;
    const std::size_t readerCount_;
    const MetadataScanFileSystem& fileSystem_;
    const MayEnter mayEnter_;
    const PrepareFile prepare_;
    const std::stop_token stop_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::vector<Ticket> queue_;
    /// Requests the readers queued that the walk has not asked for yet, by path.
    std::unordered_map<std::string, Ticket> queuedAhead_;
    bool closed_ = false;
    /// Directories readers took and the walk has not.
    std::size_t listingsAhead_ = 0;
    std::vector<TaskHandle<void>> readers_;
};

} // namespace kelvane::duplicateengine
