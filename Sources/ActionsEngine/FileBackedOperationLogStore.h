#pragma once

#include "ActionsEngine/OperationLogStore.h"
#include "Platform/AppDirectories.h"
#include "Support/StoreSaveReporter.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

// The operation log file, "operation-log.json" in the application's data folder: one compact
// JSON array, newest entry first, each entry's keys in this order:
//
//     [{"id":"0F6A33C2-5D1B-4C7E-9A3B-2E1D4F5A6B7C","timestamp":787654321.25,
//       "action":"moveToTrash","targetsCount":3,"bytesFreed":1048576}]
//
// `id` is written in upper case and read in either; `timestamp` is seconds since 2001-01-01
// 00:00:00 UTC in the shortest form that reads back the same double; `action` is "moveToTrash"
// or "deletePermanently"; the counts are integers. All five keys are required, and one bad entry
// makes the whole file unreadable. An empty log is "[]".
namespace kelvane {

/// The operation log kept in one file. The file is read once, by the constructor (after the
/// hidden siblings that writes killed before this process started are removed); the entries are
/// then sorted newest first, equal timestamps keeping their order in the file. The retention
/// limit is applied by appends, not at load.
///
/// Every append, replace, removal and clear rewrites the whole file atomically (mode 0600; missing
/// folders are created with mode 0700), then changes the entries in memory. A failed write keeps
/// the previous file; it is logged and answered to the caller, the change is kept in memory and
/// the next write stores it along.
///
/// A file that exists but cannot be read or decoded is logged and starts an empty log; it is
/// never overwritten: the next write first moves it aside as `<name>.corrupt-<unix seconds>`,
/// and writes nothing (answering a failure) while it cannot.
///
/// One operation runs at a time; all may be called from any thread.
class FileBackedOperationLogStore : public OperationLogStoring {
public:
    /// Receives one message per call, without a line break; called from any thread.
    using Log = std::function<void(std::string_view message)>;

    /// `retentionLimit` below 1 counts as 1.
    FileBackedOperationLogStore(std::string path, std::int64_t retentionLimit,
                                Log log = standardOutputLog());

    /// `operation-log.json` in the application's data folder.
    static std::string defaultPath(const AppDirectories& directories);
    /// "[OperationLog] message" lines on standard output.
    static Log standardOutputLog();

    const std::string& path() const { return path_; }
    std::int64_t retentionLimit() const { return retentionLimit_; }

    std::vector<OperationLogEntry> entries() const override;
    SaveOutcome append(const OperationLogEntry& entry) override;
    SaveOutcome replace(const OperationLogEntry& entry) override;
    SaveOutcome remove(const UUID& id) override;
    SaveOutcome clear() override;

private:
    void load();
    SaveOutcome write(const std::vector<OperationLogEntry>& entries);
    // Changes the entry with `id` in a copy of the entries and writes that copy; nothing when no
    // entry has the id.
    template <typename Change>
    SaveOutcome rewriteEntry(const UUID& id, Change change);
    bool setUnreadableFileAside();

    std::string path_;
    std::int64_t retentionLimit_;
    Log log_;
    StoreSaveReporter saves_;
    mutable std::mutex mutex_;
    std::vector<OperationLogEntry> cachedEntries_;
    bool holdsUnreadableFile_ = false;
};

} // namespace kelvane
