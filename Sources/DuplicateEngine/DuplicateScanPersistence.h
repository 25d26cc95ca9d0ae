#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanSummary.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/SharedText.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane::duplicateengine {

/// What the index's file records of a finished file scan are made from, all known once its hash
/// runs have ended.
struct ScanRecordsInput {
    /// The eligible files, in the metadata scan's order.
    std::vector<DuplicateFileRecord> records;
    HashRecordsByPath partialHashRecords;
    HashRecordsByPath fullHashRecords;
    /// Paths whose partial or full hash failed.
    std::set<std::string, std::less<>> failedPaths;
};

/// Everything the index keeps of a finished file scan, for makeScanIndexEntries.
struct ScanPersistenceInput {
    std::string rootPath;
    DuplicateScanSummary summary;
    /// The eligible files, in the metadata scan's order.
    std::vector<DuplicateFileRecord> records;
    std::vector<DuplicateGroup> groups;
    HashRecordsByPath partialHashRecords;
    HashRecordsByPath fullHashRecords;
    /// Paths whose partial or full hash failed.
    std::set<std::string, std::less<>> failedPaths;
    /// For the partial chunk size and the logger.
    DuplicateScanConfiguration configuration;
};

/// The session, file records and group summaries that record a scan, checked at `checkedAt`.
struct ScanIndexEntries {
    duplicateindex::DuplicateScanSession session;
    std::vector<duplicateindex::DuplicateFileRecord> records;
    std::vector<duplicateindex::DuplicateGroupSummary> groups;
};

ScanIndexEntries makeScanIndexEntries(const ScanPersistenceInput& input, const UUID& sessionID,
                                      Date checkedAt);

/// What a group's summary in the index is made from, without the members' records, so that the
/// group itself may go on.
struct DuplicateGroupOutline {
    std::string id;
    std::int64_t sizeInBytes = 0;
    /// The members' paths, in the group's order.
    std::vector<SharedText> memberPaths;
    std::int64_t logicalReclaimableBytes = 0;
    /// Whether every member's path is known to be in standard form (the record's mark).
    bool memberPathsAreStandard = false;

    static DuplicateGroupOutline of(const DuplicateGroup& group);
    /// The outlines of `groups` in order, made on several cores.
    static std::vector<DuplicateGroupOutline> ofEach(const std::vector<DuplicateGroup>& groups);
};

/// The index save of a file scan, begun once its hash runs have ended: the file records are
/// written on a pool task while the scan forms and sends its groups, the groups' summaries are
/// made and written on another once the groups have gone, and `commit` then saves the session
/// with both on a third, which the scan does not wait for. Never throws from there: it logs that
/// the session was saved, or why not. The records and groups are dated when the records' write
/// starts.
class ScanIndexSave {
public:
    /// Begins the store's session save on the calling thread: only a short check under the
    /// store's lock, so that it may come just before the hash cache's write takes that lock.
    ScanIndexSave(std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store, TaskPool& pool,
                  const DuplicateScanConfiguration& configuration);
    ScanIndexSave(const ScanIndexSave&) = delete;
    ScanIndexSave& operator=(const ScanIndexSave&) = delete;
    /// Uncommitted, stops the records' write and waits for it: nothing it wrote is left.
    ~ScanIndexSave();

    /// Starts writing the records on a pool task; once.
    void writeRecords(ScanRecordsInput input);
    /// Starts making and writing the groups' summaries on a pool task; once, after writeRecords.
    void summarise(std::vector<DuplicateGroupOutline> groups);
    /// Saves the session once the records and the summaries are written, on a pool task; once,
    /// after summarise.
    void commit(const DuplicateScanSummary& summary);

private:
    struct State;

    TaskPool& pool_;
    std::shared_ptr<State> state_;
    std::optional<TaskHandle<>> writingRecords_;
    std::optional<TaskHandle<>> summarising_;
    bool committed_ = false;
};

} // namespace kelvane::duplicateengine
