#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"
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
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane::duplicateengine {

/// What the walk makes of a regular file before it counts or reports anything: worked out by
/// whichever thread lists the directory, since it depends on the file alone.
struct PreparedFile {
    bool hasExcludedFileType = false;
    /// Resolved only for a file of the minimum size or more and of an included type, and kept
    /// only when a provider manages the file.
    SharedOptional<DuplicateCloudProviderState> providerState;
    /// Made only when the cloud policy lets the file in as well: the walk takes exactly the files
    /// that have one.
    std::optional<DuplicateFileRecord> record;
};

/// One entry of a listed directory with what the walk needs of its status, read without
/// following a symbolic link.
struct ListedEntry {
    /// The directory's path, "/" and the name; empty once moved into the prepared file's record.
    SharedText path;
    mode_t mode = 0;
    /// The error number of the failed status read; 0 when `mode` and the size hold.
    int statError = 0;
    std::int64_t sizeInBytes = 0;
    /// A directory on another device than its parent that holds a kernel pseudo file system.
    bool isPseudoFileSystemMount = false;
    /// For a directory the walk may reach: why it would not enter it, if it would not.
    std::optional<DirectoryExclusion> exclusion;
    /// Regular files.
    std::optional<PreparedFile> prepared;
};

/// What the walk decides of an entry from the entry alone, asked on the thread that lists it.
struct EntryPreparation {
    /// Why the walk would not enter the directory at this path, if it would not.
    std::function<std::optional<DirectoryExclusion>(std::string_view path)> directoryExclusion;
    /// What the walk makes of the regular file at this path.
    std::function<PreparedFile(const SharedText& path, const struct stat& status)> prepareFile;
};

/// A directory read whole, or the error number that stopped the open, its status or its listing
/// (ECANCELED when a stop was requested on the way: the walk throws before using it).
struct ListedDirectory {
    int error = 0;
    std::vector<ListedEntry> entries;
};

/// Reads the directory at `path` as the metadata walk does: opened by `fileSystem` with
/// O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, names by getdents64 in the system's order, each entry by
/// fstatat(AT_SYMLINK_NOFOLLOW) relative to it; each regular file and each directory the walk may
/// reach prepared by `preparation`.
ListedDirectory listDirectory(const std::string& path, const MetadataScanFileSystem& fileSystem,
                              const EntryPreparation& preparation, const std::stop_token& stop);

/// Reads directories ahead of a depth-first walk on a few pool tasks, so that the walk's own
/// thread only sorts out what it finds. Only reading moves off the walk's thread: the walk still
/// takes the directories one at a time in its own order and decides everything it reports, so its
/// events are those of a walk that reads each directory itself.
///
/// Whoever reads a directory, a reader or the walk, queues its subdirectories that the walk
/// enters, each with its place in the walk's order; readers take the request the walk will take
/// soonest, so that they stay on the walk's path instead of spreading over subtrees it reaches
/// much later, and hold at most a budget of listings the walk has not taken. A directory the walk
/// reaches before any reader took it is read on the walk's thread; one a reader holds is waited
/// for.
class DirectoryReadAhead {
public:
    /// `readers` pool tasks start with the first take; none with a null pool or fewer than two
    /// readers, and every directory is then read when taken.
    DirectoryReadAhead(TaskPool* pool, std::size_t readers,
                       const MetadataScanFileSystem& fileSystem, EntryPreparation preparation,
                       std::stop_token stop);
    /// Withdraws what no reader took and waits for the readers to return.
    ~DirectoryReadAhead();
    DirectoryReadAhead(const DirectoryReadAhead&) = delete;
    DirectoryReadAhead& operator=(const DirectoryReadAhead&) = delete;

    bool readsAhead() const { return pool_ != nullptr; }
    /// The listing of the directory at `path`: the one a reader read or is reading, else read
    /// now on the calling thread.
    ListedDirectory take(const std::string& path);

private:
    struct Request;
    using Ticket = std::shared_ptr<Request>;
    /// Where the walk takes a directory; see Request::walkPlace.
    using WalkPlace = std::vector<std::uint32_t>;

    /// Requests for the subdirectories of a listing, not queued yet.
    struct SubdirectoryRequests {
        std::vector<Ticket> tickets;
        std::unordered_map<std::string, Ticket> byPath;
    };

    /// The heap order of the readers' queue: its top is the request the walk takes soonest.
    static bool takenLater(const Ticket& lhs, const Ticket& rhs);
    void enqueue(Ticket ticket);
    void startReaders();
    void readUntilClosed();
    Ticket nextQueued();
    static SubdirectoryRequests subdirectoryRequests(const ListedDirectory& listing,
                                                     const WalkPlace& parentPlace);
    /// Queues `requests` under `lock`, then lets it go and wakes readers for them.
    void queue(SubdirectoryRequests requests, std::unique_lock<std::mutex>& lock);
    std::size_t listingBudget() const;

    TaskPool* pool_;
    const std::size_t readerCount_;
    const MetadataScanFileSystem& fileSystem_;
    const EntryPreparation preparation_;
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
