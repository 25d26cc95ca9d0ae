#pragma once

#include "MCPServer/MCPAuditLogStoring.h"
#include "Support/StoreSaveReporter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvane {

/// The MCP audit log kept in one file, "mcp-audit-log.json" in the data folder: a JSON array
/// of entries, oldest first, pretty-printed with sorted keys, so that a write appends.
///
/// The file is read once, by the constructor, and sorted newest first (stable; a file written
/// newest first, as earlier versions did, is read as such and rewritten by the first write);
/// the newest entries up to the retention limit are kept. A file that ends in a torn entry, as a
/// process killed while appending leaves it, gives the entries before it and is rewritten by the
/// first write. A missing file is an empty log. A file that cannot be read or decoded starts an
/// empty log too, and is moved aside as `mcp-audit-log.json.corrupt-<unix seconds>` before the
/// first write, never overwritten; while it cannot be moved nothing is written.
///
/// Writes are grouped: `append` returns once a write that holds its entry has reached the file
/// (mode 0600; missing folders are made 0700), `enqueue` at once, and the entries that arrive
/// while a write runs go into the next one together, so a busy endpoint costs one write per
/// group, not per request. A write appends the group's entries in place of the array's closing
/// bracket, so that a kill can tear only the entries of the write in progress; the whole file is
/// written anew (atomically) only after a clear, a failed write or a file not as this store left
/// it, and when the file would hold more than twice the retention limit: then it keeps the
/// newest entries up to the limit. Each entry is encoded once and kept encoded. Writes are not
/// synchronised to the disk: the log is a record of requests, not data a crash must not lose. A
/// failed write never fails a request: it is logged, answered by `append` and `clear` and shown
/// by `latestSaveFailure`; the entries stay in memory and the next write stores them all.
class FileBackedMCPAuditLogStore : public MCPAuditLogStoring {
public:
    static constexpr std::string_view fileName = "mcp-audit-log.json";
    static constexpr std::int64_t minimumRetentionLimit = 100;
    static constexpr std::int64_t maximumRecentEntries = 2000;

    /// Receives one message per call, without a line break; called from any thread.
    using Log = std::function<void(std::string_view message)>;

    /// `retentionLimit` below 100 counts as 100.
    FileBackedMCPAuditLogStore(std::string path, std::int64_t retentionLimit,
                               Log log = standardOutputLog());
    ~FileBackedMCPAuditLogStore() override;

    /// `mcp-audit-log.json` in `dataFolder`.
    static std::string defaultPath(std::string_view dataFolder);
    /// "[MCPAuditLog] message" lines on standard output.
    static Log standardOutputLog();

    const std::string& path() const { return path_; }
    std::int64_t retentionLimit() const { return retentionLimit_; }

    std::vector<MCPAuditLogEntry> recentEntries(std::int64_t limit) const override;
    SaveOutcome append(const MCPAuditLogEntry& entry) override;
    /// Returns at once: the store's own writer thread (started by the first call) writes the
    /// entry with every other one queued until its write starts, so a caller such as an I/O
    /// thread never waits on the disk. Destroying the store writes what is still queued.
    void enqueue(const MCPAuditLogEntry& entry) override;
    SaveOutcome clear() override;
    /// For diagnostics: why the latest write failed; none once a write succeeded.
    SaveOutcome latestSaveFailure() const { return saves_.latestFailure(); }
    /// Tells `listener` the outcome of every later write, from the writing thread, so that the
    /// failure of a write no request waits for reaches the diagnostics; set before the first
    /// append.
    void setSaveListener(SaveListener listener) { saves_.setListener(std::move(listener)); }

private:
    struct Cached {
        MCPAuditLogEntry entry;
        std::shared_ptr<const std::string> encoded;
    };

    /// What one write puts into the file: the whole list, or the entries it lacks; oldest first.
    struct PendingWrite {
        bool wholeFile = false;
        std::vector<const std::string*> encodedEntries;
    };

    void load();
    /// Whether the file may take further entries by appends: it ends as this store writes it.
    bool fileEndsAsWritten(std::size_t entryCount);
    /// Records the change (`entry` first, the oldest beyond the limit dropped, or everything
    /// dropped when there is no entry) and returns its number.
    std::uint64_t recordChange(std::optional<Cached> entry);
    /// Returns once the file holds the change numbered `change` or a later one; `lock` may be
    /// released on return.
    void persistThrough(std::unique_lock<std::mutex>& lock, std::uint64_t change);
    /// Writes until the file holds every change.
    void writeWhilePending(std::unique_lock<std::mutex>& lock);
    void runWriter();
    void dropOldestEntry();
    struct WriteResult {
        bool failed = false;
        /// False when an append found the file not as this store left it and wrote nothing.
        bool reachedTheFile = true;
        std::uint64_t fileBytes = 0;
    };

    /// The next write, taken under the lock.
    PendingWrite nextWrite();
    /// Writes `pending` to the file, which has `fileBytes` as this store left it.
    WriteResult writeFile(const PendingWrite& pending, std::uint64_t fileBytes);
    void noteWritten(const PendingWrite& pending, const WriteResult& result);
    bool setUnreadableFileAside();

    std::string path_;
    std::int64_t retentionLimit_;
    Log log_;
    StoreSaveReporter saves_;

    mutable std::mutex mutex_;
    std::deque<Cached> cachedEntries_;
    /// Texts of entries dropped while a write that reads them runs.
    std::vector<std::shared_ptr<const std::string>> retiredWhileWriting_;
    std::uint64_t latestChange_ = 0;
    /// The newest entries of `cachedEntries_` that are not in the file yet.
    std::size_t unwrittenEntries_ = 0;
    std::size_t entriesInFile_ = 0;
    std::uint64_t fileBytes_ = 0;
    /// The next write replaces the file with the whole list.
    bool needsWholeFile_ = true;
    // Read and waited on without the mutex: a group's appenders wake and return without queueing
    // for the lock one after another; only one whose change is still unwritten takes it.
    std::atomic<std::uint64_t> persistedChange_ = 0;
    bool writing_ = false;
    std::condition_variable changesPending_;
    bool stopping_ = false;
    std::thread writer_;
    bool holdsUnreadableFile_ = false;
    bool reportedStuckFile_ = false;
};

} // namespace kelvane
