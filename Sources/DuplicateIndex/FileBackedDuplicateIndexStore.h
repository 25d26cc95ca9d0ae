#pragma once

// The duplicate index folder ($XDG_DATA_HOME/Kelvane/DuplicateIndex):
//
//   .lock                             flock'ed by the one process that may write the folder
//   manifest.json                     {"orderedSessionIDs":["<UUID>",...],"schemaVersion":1,
//                                      "updatedAt":"<ISO 8601>"}, least recently saved first
//   hash-cache.bin                    see HashCache.h; written only when the cache changed
//   hash-cache.bin.tmp                the hash cache being written; a load removes one left behind
//   hash-cache.json                   the hash cache in the JSON form of earlier versions: read
//                                     when there is no hash-cache.bin, rewritten as one, then
//                                     deleted
//   artifact-checks.json              {"checks":[<DuplicateArtifactCheck>...],
//                                     "schemaVersion":1}: the kept sessions' records and groups
//                                     files as last found readable in full; a load reads whole
//                                     only those that no longer show their stamp
//   ignore-rules.json                 {"rules":[<DuplicateIgnoreRule>...],"schemaVersion":1}
//   review-state.json                 {"schemaVersion":1,"states":[...],"updatedAt":"..."},
//                                     states newest updatedAt first, then by key
//   sessions/<UUID>.session.json      one DuplicateScanSession
//   records/<UUID>.records.json       the session's DuplicateFileRecord array, in saved order
//   groups/<UUID>.groups.json         the session's DuplicateGroupSummary array, in saved order
//   records/<UUID>.records.json.tmp   the records of a two-step save, renamed into place by its
//                                     commit; a load removes one left behind
//
// Every file: keys sorted, compact, "/" written "\/", dates ISO 8601 UTC in whole seconds,
// replaced whole by an atomic write. A save writes its files first, then the manifest, then
// deletes what retention dropped; memory changes only once the disk did.
//
// A file the store cannot decode is logged and moved aside as "<name>.corrupt-<unix seconds>",
// never overwritten or deleted: an unreadable manifest makes the load rebuild the session list
// from the session files present. Deletion is kept for the files of sessions the store read and
// dropped (retention) and for the companions of listed sessions whose session file is gone.
// While another process holds the lock the store reads the files as they are and every save
// throws DuplicateIndexStoreError (inUseByAnotherProcess), writing nothing.

#include "DuplicateIndex/DuplicateArtifactCheck.h"
#include "DuplicateIndex/DuplicateFileRecordsReader.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "DuplicateIndex/HashCache.h"
#include "Support/FileDescriptor.h"
#include "Support/KelvaneError.h"
#include "Support/LevelledLogger.h"

#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <unordered_map>

namespace kelvane {
class AppDirectories;
}

namespace kelvane::duplicateindex {

class DuplicateIndexStoreError : public KelvaneError {
public:
    enum class Kind { inUseByAnotherProcess, unreadableFileKept };

    static DuplicateIndexStoreError inUseByAnotherProcess(const std::string& folder);
    /// A file that could not be read could not be moved aside either, so it is not replaced.
    static DuplicateIndexStoreError unreadableFileKept(const std::string& path);

    Kind kind() const { return kind_; }
    std::string typeName() const override { return "DuplicateIndexStoreError"; }

private:
    DuplicateIndexStoreError(Kind kind, const std::string& description)
        : KelvaneError(description), kind_(kind) {}

    Kind kind_;
};

/// "<application support folder>/DuplicateIndex".
std::string defaultDuplicateIndexFolder(const AppDirectories& directories);

class FileBackedDuplicateIndexStore final : public DuplicateIndexStoreType {
public:
    using Clock = std::function<Date()>;

    static constexpr std::size_t maximumDiagnostics = 100;

    /// Touches no file. Limits below 1 count as 1; the application uses 24 and 250,000.
    FileBackedDuplicateIndexStore(std::string rootDirectory, std::int64_t maxPersistedSessions,
                                  std::int64_t maxHashCacheRecords, DuplicateIndexLogger logger,
                                  Clock clock = Date::now);
    ~FileBackedDuplicateIndexStore() override;

    void saveSession(const DuplicateScanSession& session,
                     const std::vector<DuplicateFileRecord>& records,
                     const std::vector<DuplicateGroupSummary>& groups,
                     std::stop_token stop = {}) override;
    void saveSessionTaking(const DuplicateScanSession& session,
                           std::vector<DuplicateFileRecord> records,
                           std::vector<DuplicateGroupSummary> groups,
                           std::stop_token stop = {}) override;
    void saveSessionStreaming(const DuplicateScanSession& session,
                              const DuplicateFileRecordSource& records,
                              std::vector<DuplicateGroupSummary> groups,
                              std::stop_token stop = {}) override;
    /// Writes the records to a temporary file beside their place ("<name>.tmp", which a load
    /// removes), renamed into place by `commit`. A store that may not write fails at `commit`.
    std::unique_ptr<DuplicateSessionSave> beginSessionSave(const UUID& sessionID) override;
    std::vector<DuplicateScanSession> sessions() override;
    std::vector<DuplicateFileRecord> records(const UUID& sessionID) override;
    std::vector<DuplicateGroupSummary> groups(const UUID& sessionID) override;

    DuplicateHashCacheLookupResult
    lookupHashCache(const std::vector<DuplicateHashCacheRequest>& requests) override;
    DuplicateHashCacheHitsResult
    lookupHashCacheHits(const std::vector<DuplicateHashCacheRequest>& requests) override;
    DuplicateHashCacheHitsResult
    lookupHashCacheProbes(const DuplicateHashCacheProbes& probes) override;
    void saveHashRecords(const std::vector<DuplicateHashRecord>& records,
                         std::stop_token stop = {}) override;
    void saveHashCacheEntries(const DuplicateHashCacheEntries& entries,
                              std::stop_token stop = {}) override;
    std::vector<DuplicateHashRecord> allHashRecords() override;

    std::vector<DuplicateIgnoreRule> ignoreRules() override;
    void saveIgnoreRules(const std::vector<DuplicateIgnoreRule>& rules) override;

    std::vector<DuplicateReviewGroupUserState> reviewStates() override;
    void saveReviewStates(const std::vector<DuplicateReviewGroupUserState>& states,
                          std::stop_token stop = {}) override;

    std::vector<DuplicateIndexDiagnostic> diagnostics() override;
    void preload() override;

    const std::string& rootDirectory() const { return rootDirectory_; }

private:
    /// Loads the index for a lookup; false, with the diagnostic recorded and the cold fallback
    /// logged, when it cannot be loaded.
    bool loadForLookup(std::size_t requestCount);
    /// A lookup of `count` keys answered per key by `lookup`, the store loaded first; `keyAt`
    /// gives the keys for the log.
    DuplicateHashCacheHitsResult
    lookupEachHit(std::size_t count,
                  const std::function<DuplicateHashCacheHitsResult(Date)>& lookup,
                  const std::function<DuplicateHashCacheKey(std::size_t)>& keyAt);
    /// Stores the `count` hashes that pass `isValid(index)` with `upsert(index)` and writes the
    /// cache file, as saveHashRecords specifies for records.
    template <typename IsValid, typename Upsert>
    void saveValidHashes(std::size_t count, const IsValid& isValid, const Upsert& upsert,
                         const std::stop_token& stop);
    void logLookup(std::size_t requests, std::size_t hits, std::size_t misses,
                   std::size_t stales) const;

    /// A session's file records and group summaries stay in their files, read again when asked
    /// for: a scan's records run to a hundred megabytes, its groups to tens, and a rescan needs
    /// none of the earlier ones. They are held only when there is no readable file to go back
    /// to, and by a store that reads beside another process, whose retention may delete the file.
    struct StoredSession {
        DuplicateScanSession session;
        /// None: in the session's records file.
        std::optional<std::vector<DuplicateFileRecord>> records;
        /// None: in the session's groups file.
        std::optional<std::vector<DuplicateGroupSummary>> groups;
        std::size_t physicalHints = 0;
    };
    using ArtifactChecks = std::unordered_map<UUID, DuplicateArtifactCheck>;
    using ReviewStateMap =
        std::unordered_map<DuplicateReviewGroupStateKey, DuplicateReviewGroupUserState>;

    class SessionSave;
    /// Has `writeRecords` put the records file in place, writes the session file, has
    /// `writeGroups` put the groups file in place, writes the manifest, then deletes what
    /// retention dropped; logs as it goes. With `mutex_` held.
    void saveSessionFiles(const DuplicateScanSession& session, std::size_t recordCount,
                          std::size_t hintCount, std::size_t groupCount,
                          const std::function<void()>& writeRecords,
                          const std::function<void()>& writeGroups, const std::stop_token& stop);

    // Everything below runs with `mutex_` held.
    void loadFromDiskIfNeeded();
    void load();
    void ensureDirectories() const;
    void takeLock();
    bool isKeptUnreadable(const std::string& path) const;
    /// Loads, then throws unless the store may replace `path`; creates the folders.
    void prepareToWrite(const std::string& path);
    void removeTemporaryFiles() const;
    std::vector<UUID> readManifestOrder(bool& needsRewrite);
    std::vector<UUID> sessionOrderFromFiles();
    /// Answers the listed ids whose session file is gone: their companions are deleted once the
    /// manifest no longer lists them (an unreadable session file is set aside instead).
    std::vector<UUID> loadSessions(const std::vector<UUID>& order, const ArtifactChecks& known,
                                   bool& needsRewrite);
    template <typename T>
    struct ArtifactRead {
        std::vector<T> values;
        bool failed = false;
        /// The file found readable in full, or shown by its stamp to be the one found so.
        std::optional<DuplicateArtifactStamp> stamp;
    };
    /// What reading a listed session's files found, for `acceptSessionRead` to act on.
    struct SessionRead {
        bool existed = false;
        /// None: the session file is missing or (`sessionFailed`) could not be decoded; its
        /// records and groups files are then not read.
        std::optional<DuplicateScanSession> session;
        bool sessionFailed = false;
        bool recordsInFile = false;
        bool groupsInFile = false;
        DuplicateFileRecordsCount count;
        ArtifactRead<DuplicateFileRecord> records;
        ArtifactRead<DuplicateGroupSummary> groups;
    };
    // The readers below touch nothing but files they read, so they may run on other threads.
    SessionRead readSessionFile(const UUID& id) const;
    void readRecordsArtifact(SessionRead& read, const UUID& id,
                             const DuplicateArtifactCheck* known) const;
    void readGroupsArtifact(SessionRead& read, const UUID& id,
                            const DuplicateArtifactCheck* known) const;
    /// The sessions' files read, the records and groups files of all of them side by side on the
    /// cores; a file that still shows the stamp `known` gives it is taken as checked, unread.
    std::vector<SessionRead> readSessions(const std::vector<UUID>& ids,
                                          const ArtifactChecks& known) const;
    /// Records the session, or what failed, as the load reports it.
    void acceptSessionRead(SessionRead read, const UUID& id, bool& needsRewrite,
                           std::vector<UUID>& vanished);
    template <typename T>
    static ArtifactRead<T> readArtifactArray(const std::string& path);
    template <typename T>
    std::vector<T> acceptArtifactRead(ArtifactRead<T> read, const std::string& path, const UUID& id,
                                      std::string_view failureMessage);
    /// The load's check of a session's records file: decoded in full unless it still shows the
    /// stamp of `known`, held only by a store that reads beside another process.
    ArtifactRead<DuplicateFileRecord> checkRecordsArtifact(const std::string& path,
                                                           const DuplicateArtifactCheck* known,
                                                           DuplicateFileRecordsCount& count) const;
    /// The load's check of a session's groups file: decoded in full unless it still shows
    /// `known`, none of it held.
    static ArtifactRead<DuplicateGroupSummary>
    checkGroupsArtifact(const std::string& path,
                        const std::optional<DuplicateArtifactStamp>& known);
    /// `held`, else what `read(path)` gives; when that fails, nothing from then on, the failure
    /// recorded and the file set aside.
    template <typename T, typename Read>
    std::vector<T> heldOrRead(std::optional<std::vector<T>>& held, const std::string& path,
                              const UUID& id, std::string_view failureMessage, const Read& read);
    /// The records of a stored session, read from their file when they are not held.
    std::vector<DuplicateFileRecord> recordsOf(StoredSession& stored, const UUID& id);
    /// The group summaries of a stored session, read from their file when they are not held.
    std::vector<DuplicateGroupSummary> groupsOf(StoredSession& stored, const UUID& id);
    /// What artifact-checks.json holds; nothing when it is missing, or unreadable and set aside,
    /// or when the store reads beside another process (it then holds every artifact it reads).
    std::vector<DuplicateArtifactCheck> readArtifactChecks();
    /// The checks of `order`'s sessions among `checks`, in that order.
    static std::vector<DuplicateArtifactCheck> artifactChecksOf(const std::vector<UUID>& order,
                                                                const ArtifactChecks& checks);
    void writeArtifactChecks(const std::vector<DuplicateArtifactCheck>& checks);
    /// Rewrites artifact-checks.json when the load found otherwise than it says. A failure is
    /// logged only: the next load checks those files in full again.
    void keepArtifactChecksCurrent(const std::vector<DuplicateArtifactCheck>& stored);
    void loadHashCache();
    /// What reading the hash cache file found, for `reportHashCacheRead` to log and act on.
    struct HashCacheRead {
        std::optional<HashCache::LoadReport> report;
        std::exception_ptr failure;
        /// The file read: the binary one, or the JSON one of earlier versions.
        std::string path;
    };
    /// Touches `hashCache_` only and logs nothing, so it may run beside `loadSessions`.
    HashCacheRead readHashCache();
    void reportHashCacheRead(const HashCacheRead& read);
    /// Writes the hash cache file, then deletes the JSON file of earlier versions if there is
    /// one. Throws what the write throws.
    void writeHashCacheFile();
    /// After a load of the JSON form: writes the binary file in its place where the store may
    /// write; a failure is logged and recorded, and the JSON file kept.
    void rewriteLegacyHashCache();
    void loadIgnoreRules();
    void loadReviewStates();
    /// Logs, records and moves aside a file that could not be decoded.
    void setAside(const std::string& path);
    void writeManifest(const std::vector<UUID>& order);
    void writeFile(const std::string& path, const std::string& bytes) const;
    /// The JSON array of the `count` values `appendAt(text, index)` appends, each value encoded
    /// and written piece by piece.
    template <typename AppendAt>
    void writeArrayFile(const std::string& path, std::size_t count, const AppendAt& appendAt) const;
    void deleteSessionFiles(const UUID& id) const;
    struct Retention {
        std::vector<UUID> kept;
        std::vector<UUID> pruned;
    };
    /// The newest sessions of `order` (oldest first) that retention keeps, and the older rest.
    Retention retentionOf(const std::vector<UUID>& order) const;
    void logPruned(const Retention& retention) const;
    /// Writes the manifest before deleting what it no longer lists.
    void applyRetentionAtLoad(bool needsRewrite, const std::vector<UUID>& vanished);
    ReviewStateMap deduplicateReviewStates(const std::vector<DuplicateReviewGroupUserState>& states,
                                           std::string_view context);
    void persistReviewStates(const ReviewStateMap& states);
    void recordDiagnostic(DuplicateIndexDiagnosticLevel level, std::string message,
                          std::map<std::string, std::string> metadata = {});
    /// A warning kept among the diagnostics and logged alike, with the caller's source location.
    void warn(const std::string& message, const LogMetadata& metadata = {},
              const std::source_location& location = std::source_location::current());
    std::string sessionPath(const UUID& id) const;
    std::string recordsPath(const UUID& id) const;
    std::string groupsPath(const UUID& id) const;

    const std::string rootDirectory_;
    const std::string sessionsDirectory_;
    const std::string recordsDirectory_;
    const std::string groupsDirectory_;
    const std::string manifestPath_;
    const std::string artifactChecksPath_;
    const std::string hashCachePath_;
    const std::string legacyHashCachePath_;
    const std::string ignoreRulesPath_;
    const std::string reviewStatePath_;
    const std::size_t maxPersistedSessions_;
    const std::size_t maxHashCacheRecords_;
    const DuplicateIndexLogger logger_;
    const Clock clock_;

    std::mutex mutex_;
    bool hasLoadedFromDisk_ = false;
    /// The first-use load could not even create the folders: nothing was read, so every later
    /// save fails with it rather than write over files it never saw.
    std::exception_ptr loadFailure_;
    FileDescriptor lock_;
    bool isReadOnly_ = false;
    /// Files that could be neither decoded nor moved aside: never written over.
    std::vector<std::string> keptUnreadableFiles_;
    std::vector<UUID> orderedSessionIDs_;
    std::unordered_map<UUID, StoredSession> sessionsByID_;
    ArtifactChecks artifactChecks_;
    HashCache hashCache_;
    std::vector<DuplicateIgnoreRule> ignoreRules_;
    ReviewStateMap reviewStatesByKey_;
    std::deque<DuplicateIndexDiagnostic> diagnostics_;
};

} // namespace kelvane::duplicateindex
