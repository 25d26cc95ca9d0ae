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
/// of entries, newest first, pretty-printed with sorted keys.
///
/// The file is read once, by the constructor, and sorted newest first (stable); the retention
/// limit is applied by the next append. A missing file is an empty log. A file that cannot be
/// read or decoded starts an empty log too, and is moved aside as
/// `mcp-audit-log.json.corrupt-<unix seconds>` before the first write, never overwritten; while
/// it cannot be moved nothing is written.
///
/// Writes are grouped: `append` returns once a write that holds its entry has replaced the file
/// (atomically, mode 0600; missing folders are made 0700), `enqueue` at once, and the entries
/// that arrive while a write runs go into the next one together, so a busy endpoint costs one write
/// per group, not per request. Each entry is encoded once and kept encoded. Writes are not
/// synchronised to the disk: the log is a record of requests, not data a crash must not lose. A
/// failed write keeps the previous file and never fails a request: it is logged, answered by
/// `append` and `clear` and shown by `latestSaveFailure`; the entries stay in memory and the next
/// write stores them all.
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

    void load();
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
    void writeFile(const std::vector<const std::string*>& encodedEntries);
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
