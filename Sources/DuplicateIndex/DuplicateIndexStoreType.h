#pragma once

#include "DuplicateIndex/DuplicateFileRecord.h"
#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "DuplicateIndex/DuplicateHashCacheEntries.h"
#include "DuplicateIndex/DuplicateHashCacheProbes.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/DuplicateIgnoreRule.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "DuplicateIndex/DuplicateScanSession.h"

#include <memory>
#include <stop_token>
#include <vector>

namespace kelvane::duplicateindex {

/// A session's file records made one at a time while a save writes them, so that the hundred
/// thousand records of a large scan are never all held at once.
class DuplicateFileRecordSource {
public:
    virtual ~DuplicateFileRecordSource() = default;
    virtual std::size_t size() const = 0;
    /// How many of the records carry an allocated size, known without making them.
    virtual std::size_t physicalHints() const = 0;
    /// Called once per record, from several of the saving thread's helpers at once, so that
    /// a large session is encoded on all cores.
    virtual DuplicateFileRecord at(std::size_t index) const = 0;
    /// Appends the JSON the store keeps of the record at `index` (appendStoredJson of its
    /// fields), called as `at` is. The default makes the record; a source that holds its records
    /// in another form writes their fields from there instead.
    virtual void appendStoredJson(std::string& out, std::size_t index) const;
};

/// A session's group summaries made one at a time while a save writes them, on all cores, as
/// DuplicateFileRecordSource's records are.
class DuplicateGroupSummarySource {
public:
    virtual ~DuplicateGroupSummarySource() = default;
    virtual std::size_t size() const = 0;
    /// Called once per summary, from several of the saving thread's helpers at once.
    virtual DuplicateGroupSummary at(std::size_t index) const = 0;
    /// Appends the JSON the store keeps of the summary at `index`, as
    /// DuplicateFileRecordSource::appendStoredJson does for records.
    virtual void appendStoredJson(std::string& out, std::size_t index) const;
};

/// A session save in steps, for a producer that knows its records well before its groups and
/// its groups before its session: the records and the groups are written while the producer
/// still works, and `commit` then saves the session as saveSessionStreaming would, with those
/// records and groups. Nothing it wrote is listed before `commit`; destroying it uncommitted
/// removes what it wrote. `writeRecords` and `writeGroups` may run at once on two threads; every
/// other call comes from one thread at a time, after both have returned.
class DuplicateSessionSave {
public:
    virtual ~DuplicateSessionSave() = default;
    /// Writes the records, which are not read once it returns; at most once. Never throws: what
    /// failed, a stop requested while it ran included, is thrown by `commit`.
    virtual void writeRecords(const DuplicateFileRecordSource& records,
                              std::stop_token stop = {}) = 0;
    /// Writes the groups' summaries, which are not read once it returns; at most once, and never
    /// throws, as `writeRecords`.
    virtual void writeGroups(const DuplicateGroupSummarySource& groups,
                             std::stop_token stop = {}) = 0;
    /// Throws as saveSessionStreaming does, and a failure of `writeRecords` or `writeGroups`, or
    /// std::logic_error when either was not called; at most once.
    virtual void commit(const DuplicateScanSession& session, std::stop_token stop = {}) = 0;
};

/// The duplicate index: finished duplicate scans, the hash cache, ignore rules and review
/// states. Calls are serialised and may come from any thread. Reads never throw (a failure
/// becomes a diagnostic and an empty answer); saves throw, and a save whose `stop` was requested
/// before it ran throws CancellationError having changed nothing.
class DuplicateIndexStoreType {
public:
    virtual ~DuplicateIndexStoreType() = default;

    virtual void saveSession(const DuplicateScanSession& session,
                             const std::vector<DuplicateFileRecord>& records,
                             const std::vector<DuplicateGroupSummary>& groups,
                             std::stop_token stop = {}) = 0;
    /// saveSession of records and groups the caller no longer needs: a store that keeps them may
    /// take them instead of copies. The default saves them as saveSession does.
    virtual void saveSessionTaking(const DuplicateScanSession& session,
                                   std::vector<DuplicateFileRecord> records,
                                   std::vector<DuplicateGroupSummary> groups,
                                   std::stop_token stop = {});
    /// saveSession of records made as they are written. The default makes them all, then saves
    /// them as saveSessionTaking does.
    virtual void saveSessionStreaming(const DuplicateScanSession& session,
                                      const DuplicateFileRecordSource& records,
                                      std::vector<DuplicateGroupSummary> groups,
                                      std::stop_token stop = {});
    /// The save of session `sessionID` in two steps. It takes the store's lock only briefly, so
    /// that it may be called while another save runs; the store must outlive it. The default
    /// holds the records and saves them all at `commit` as saveSessionTaking does.
    virtual std::unique_ptr<DuplicateSessionSave> beginSessionSave(const UUID& sessionID);
    /// Least recently saved first.
    virtual std::vector<DuplicateScanSession> sessions() = 0;
    virtual std::vector<DuplicateFileRecord> records(const UUID& sessionID) = 0;
    virtual std::vector<DuplicateGroupSummary> groups(const UUID& sessionID) = 0;

    virtual DuplicateHashCacheLookupResult
    lookupHashCache(const std::vector<DuplicateHashCacheRequest>& requests) = 0;
    /// lookupHashCache answered per request, for callers that serve many hits. The default
    /// converts lookupHashCache's answer.
    virtual DuplicateHashCacheHitsResult
    lookupHashCacheHits(const std::vector<DuplicateHashCacheRequest>& requests);
    /// lookupHashCacheHits of the probes' keys, one answer per probe. The default makes the keys
    /// and asks lookupHashCacheHits.
    virtual DuplicateHashCacheHitsResult
    lookupHashCacheProbes(const DuplicateHashCacheProbes& probes);
    virtual void saveHashRecords(const std::vector<DuplicateHashRecord>& records,
                                 std::stop_token stop = {}) = 0;
    /// saveHashRecords of the records the entries make, for callers that made the hashes: a store
    /// that needs no ids to keep them need not make them. The default makes the records.
    virtual void saveHashCacheEntries(const DuplicateHashCacheEntries& entries,
                                      std::stop_token stop = {});
    /// Sorted by id.
    virtual std::vector<DuplicateHashRecord> allHashRecords() = 0;

    /// Sorted by prefix (canonical order), then by id text; stable.
    virtual std::vector<DuplicateIgnoreRule> ignoreRules() = 0;
    virtual void saveIgnoreRules(const std::vector<DuplicateIgnoreRule>& rules) = 0;

    /// Sorted by key text. Saving replaces the whole set.
    virtual std::vector<DuplicateReviewGroupUserState> reviewStates() = 0;
    virtual void saveReviewStates(const std::vector<DuplicateReviewGroupUserState>& states,
                                  std::stop_token stop = {}) = 0;

    /// The newest 100, oldest first. Does not load the index.
    virtual std::vector<DuplicateIndexDiagnostic> diagnostics() = 0;

    /// Loads the index now when nothing has loaded it yet, so that the first real call does not
    /// wait for the load; a load that fails is left for that call to make and report. Never
    /// throws. The default does nothing.
    virtual void preload() {}
};

} // namespace kelvane::duplicateindex
