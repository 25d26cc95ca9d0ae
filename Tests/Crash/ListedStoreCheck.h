#pragma once

#include "CrashTrial.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Judging a store that lists its records in save order and keeps the most recent ones (the
// index store, the snapshot store) after a restart.
namespace kelvane::crash {

/// One saved version of a record: digests of the record and of its companion list.
struct RecordDigests {
    std::string record;
    std::string companion;

    friend bool operator==(const RecordDigests&, const RecordDigests&) = default;
};

/// A change the writer made: saving `id` (in retention group `group`), or removing it.
struct ListOperation {
    enum class Kind { save, remove };
    Kind kind = Kind::save;
    std::string id;
    std::string group;
    RecordDigests digests;
};

/// Keeps the `maxRecords` most recently saved, at most `maxPerGroup` of each group.
struct Retention {
    std::int64_t maxRecords;
    std::int64_t maxPerGroup;
};

struct ListedRecord {
    std::string id;
    RecordDigests digests;
};

/// "record\t<id>\t<record digest>\t<companion digest>".
std::string describeListedRecord(const std::string& id, const RecordDigests& digests);
/// The records of lines written by describeListedRecord, in order.
std::vector<ListedRecord> listedRecordsOf(const std::vector<std::string>& description);

/// What the listing breaks: every acknowledged save that retention keeps is listed with its
/// content, no record mixes versions, the in-flight operation either did not happen or
/// happened whole, with at most the pruning it allows, and no more records are listed than
/// retention keeps.
std::vector<std::string> listViolations(const std::vector<ListOperation>& acknowledged,
                                        const std::optional<ListOperation>& inFlight,
                                        const std::vector<ListedRecord>& listed,
                                        const Retention& retention);

/// Where a store keeps a record's files: "<folder>/<id><suffix>".
struct RecordFileKind {
    std::string folder;
    std::string suffix;
};

/// The files under `storeFolder` that are neither one of `fixedFiles` nor a file of a listed
/// record.
std::vector<std::string> unlistedFiles(const std::string& storeFolder,
                                       const std::vector<std::string>& fixedFiles,
                                       const std::vector<RecordFileKind>& recordFiles,
                                       const std::vector<ListedRecord>& listed);

/// Describes each record with digests of its JSON and of the JSON of its companion list, which
/// `companionOf(id)` reads from the store (as a pointer).
template <typename Record, typename CompanionOf>
std::vector<std::string> describeListedRecords(const std::vector<Record>& records,
                                               CompanionOf&& companionOf) {
    std::vector<std::string> lines;
    for (const Record& record : records)
        lines.push_back(describeListedRecord(
            record.id.uuidString(),
            {digest(encodeJson(record)), digest(encodeJson(*companionOf(record.id)))}));
    return lines;
}

/// A scenario for a store that keeps a manifest and, for each listed record, one file of each
/// of `recordFiles`: the restarted store must list what listViolations allows, and its folder
/// hold no other files.
class ListedStoreScenario : public CrashScenario {
public:
    std::vector<std::string> violations(const WriterReport& report,
                                        const std::vector<std::string>& description) final;

protected:
    ListedStoreScenario(Retention retention, std::vector<RecordFileKind> recordFiles);

    /// Planned operation `index` as the restarted store should list it.
    virtual ListOperation listOperation(int index) const = 0;

private:
    const Retention retention_;
    const std::vector<RecordFileKind> recordFiles_;
};

} // namespace kelvane::crash
