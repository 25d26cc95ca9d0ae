#include "DuplicateEngine/DuplicateScanPersistence.h"

#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateIndex/DuplicateFileRecordFields.h"
#include "DuplicateIndex/DuplicateGroupSummaryFields.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/AllocatorTuning.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

using duplicateindex::DuplicateCacheTelemetrySnapshot;
using duplicateindex::DuplicateFileIdentitySnapshot;
using duplicateindex::DuplicateFileMetadata;
using duplicateindex::DuplicateGroupSummary;
using duplicateindex::DuplicateHashScope;
using duplicateindex::DuplicateLastCheckedState;
using duplicateindex::DuplicatePolicyVersion;
using duplicateindex::DuplicateScanSession;
using duplicateindex::DuplicateScanSessionStatus;
using duplicateindex::IDTextForm;

DuplicateCacheTelemetrySnapshot snapshotOf(const DuplicateCacheTelemetry& telemetry) {
    return {telemetry.partialHits,        telemetry.partialMisses, telemetry.partialStales,
            telemetry.fullHits,           telemetry.fullMisses,    telemetry.fullStales,
            telemetry.cacheWriteFailures, telemetry.bytesAvoided};
}

/// The parts of a scan its index records are made from.
struct RecordsParts {
    const std::vector<kelvane::DuplicateFileRecord>& records;
    const HashRecordsByPath& partialHashRecords;
    const HashRecordsByPath& fullHashRecords;
    const std::set<std::string, std::less<>>& failedPaths;
};

RecordsParts partsOf(const ScanPersistenceInput& input) {
    return {input.records, input.partialHashRecords, input.fullHashRecords, input.failedPaths};
}

RecordsParts partsOf(const ScanRecordsInput& input) {
    return {input.records, input.partialHashRecords, input.fullHashRecords, input.failedPaths};
}

/// The texts an index record's fields borrow that are not kept in the scan's record, kept from
/// record to record so that writing them allocates nothing once they have grown.
struct IndexRecordTexts {
    std::string path;
    std::string volumeIdentifier;
    /// The device `volumeIdentifier` names: a scan's records are mostly on one.
    std::optional<std::uint64_t> volumeDevice;
    std::string partialHashRecordID;
    std::string fullHashRecordID;
};

/// The id of the record at `path` in `form`, in `id`, or none.
std::optional<std::string_view> recordIDAt(const HashRecordsByPath& records, std::string_view path,
                                           std::size_t pathHash, std::string& id, IDTextForm form) {
    id.clear();
    if (!records.appendIDAt(id, path, pathHash, form))
        return std::nullopt;
    return id;
}

/// The id of the record of the group's first member that has one in `form`, in `id`, or none;
/// `firstPathHash`, when given, is the pathHashOf of the first member's path.
std::optional<std::string_view>
firstMemberRecordID(const HashRecordsByPath& records, const DuplicateGroupOutline& group,
                    std::string& id, IDTextForm form,
                    std::optional<std::size_t> firstPathHash = std::nullopt) {
    id.clear();
    for (const SharedText& path : group.memberPaths) {
        const std::size_t pathHash =
            firstPathHash ? *firstPathHash : HashRecordsByPath::pathHashOf(path.view());
        firstPathHash.reset();
        if (records.appendIDAt(id, path.view(), pathHash, form))
            return id;
    }
    return std::nullopt;
}

/// The fields of the index's record of `record`, as DuplicateFileRecord::make of its metadata
/// would make them: the path standardised, a negative allocated size raised to 0; the ids in
/// `form`. `pathHash` is the pathHashOf of the record's path.
duplicateindex::DuplicateFileRecordFields
indexRecordFields(const kelvane::DuplicateFileRecord& record, const RecordsParts& parts,
                  Date checkedAt, IndexRecordTexts& texts, IDTextForm form, std::size_t pathHash) {
    const std::string_view path = record.path.view();
    std::string_view standardPath = path;
    if (!record.hasStandardPath()) {
        texts.path = standardizedFilePath(path);
        standardPath = texts.path;
    }
    if (texts.volumeDevice != record.identity.device) {
        texts.volumeIdentifier =
            DuplicateFileMetadata::makeVolumeIdentifier(record.identity.device);
        texts.volumeDevice = record.identity.device;
    }
    std::optional<std::int64_t> allocated = record.allocatedSizeInBytes.optional();
    if (allocated && *allocated < 0)
        allocated = 0;
    return {standardPath,
            record.name.view(),
            record.sizeInBytes,
            allocated,
            record.modifiedAtNanoseconds
                ? record.modifiedAtNanoseconds.optional()
                : DuplicateFileMetadata::nanosecondsSince1970(record.modifiedAt),
            DuplicateFileIdentitySnapshot{record.identity.device, record.identity.inode},
            texts.volumeIdentifier,
            record.hardLinkCount,
            recordIDAt(parts.partialHashRecords, path, pathHash, texts.partialHashRecordID, form),
            recordIDAt(parts.fullHashRecords, path, pathHash, texts.fullHashRecordID, form),
            checkedAt,
            parts.failedPaths.contains(path) ? DuplicateLastCheckedState::hashFailed
                                             : DuplicateLastCheckedState::valid,
            {},
            form == IDTextForm::storeEscaped};
}

duplicateindex::DuplicateFileRecord indexRecord(const kelvane::DuplicateFileRecord& record,
                                                const RecordsParts& parts, Date checkedAt) {
    IndexRecordTexts texts;
    return indexRecordFields(record, parts, checkedAt, texts, IDTextForm::plain,
                             HashRecordsByPath::pathHashOf(record.path.view()))
        .record();
}

DuplicateGroupSummary groupSummary(const DuplicateGroupOutline& group,
                                   const HashRecordsByPath& fullHashRecords, Date checkedAt) {
    std::vector<std::string> memberPaths;
    memberPaths.reserve(group.memberPaths.size());
    for (const SharedText& path : group.memberPaths)
        memberPaths.emplace_back(path.view());
    std::string id;
    std::optional<std::string> fullHashRecordID;
    if (firstMemberRecordID(fullHashRecords, group, id, IDTextForm::plain))
        fullHashRecordID = std::move(id);
    return DuplicateGroupSummary::make(group.id, group.sizeInBytes, std::move(fullHashRecordID),
                                       memberPaths, group.logicalReclaimableBytes, checkedAt,
                                       DuplicateLastCheckedState::valid);
}

/// The groups' summaries, made on several cores: standardising and sorting every group's paths
/// takes a while on one.
std::vector<DuplicateGroupSummary> groupSummaries(const std::vector<DuplicateGroup>& groups,
                                                  const HashRecordsByPath& fullHashRecords,
                                                  Date checkedAt) {
    fullHashRecords.indexIDs();
    std::vector<DuplicateGroupSummary> summaries(groups.size());
    duplicateindex::forEachPart(summaries.size(), [&](std::size_t, std::size_t first,
                                                      std::size_t end) {
        for (std::size_t index = first; index < end; ++index)
            summaries[index] =
                groupSummary(DuplicateGroupOutline::of(groups[index]), fullHashRecords, checkedAt);
    });
    return summaries;
}

/// The path hashes a writer's thread looks ahead at, by the index of what it writes: a writer
/// that fetches memory for the values a few ahead hashes each path once, when it first looks
/// ahead at it, and reads the hash again as it comes nearer. The ring of each thread holds
/// `Span` indexes, more than a writer looks ahead; a slot counts only for the writer it was made
/// for (by its serial) and its index, so a hash pushed out is only made again.
template <std::size_t Span>
class LookAheadPathHashes {
public:
    LookAheadPathHashes() : serial_(nextSerial++) {}

    template <typename PathAt>
    std::size_t at(std::size_t index, const PathAt& pathAt) const {
        thread_local std::array<Slot, Span> ring;
        Slot& slot = ring[index % Span];
        if (slot.serial != serial_ || slot.index != index)
            slot = {serial_, index, HashRecordsByPath::pathHashOf(pathAt(index))};
        return slot.hash;
    }

private:
    struct Slot {
        std::uint64_t serial = 0;
        std::size_t index = 0;
        std::size_t hash = 0;
    };
    static inline std::atomic<std::uint64_t> nextSerial = 1;
    const std::uint64_t serial_;
};

/// The index's file records of the scan, each made as the save writes it.
class ScanIndexRecords final : public duplicateindex::DuplicateFileRecordSource {
public:
    ScanIndexRecords(const RecordsParts& parts, Date checkedAt)
        : parts_(parts), checkedAt_(checkedAt) {
        parts_.partialHashRecords.indexIDs();
        parts_.fullHashRecords.indexIDs();
    }

    std::size_t size() const override { return parts_.records.size(); }
    std::size_t physicalHints() const override {
        return static_cast<std::size_t>(
            std::count_if(parts_.records.begin(), parts_.records.end(),
                          [](const kelvane::DuplicateFileRecord& record) {
                              return record.allocatedSizeInBytes.has_value();
                          }));
    }
    duplicateindex::DuplicateFileRecord at(std::size_t index) const override {
        return indexRecord(parts_.records[index], parts_, checkedAt_);
    }
    void appendStoredJson(std::string& out, std::size_t index) const override {
        thread_local IndexRecordTexts texts;
        prefetchPathOf(index + 4 * prefetchDistance);
        prefetchLookupsOf(index + 2 * prefetchDistance);
        prefetchIDsOf(index + prefetchDistance);
        duplicateindex::appendStoredJson(
            out, indexRecordFields(parts_.records[index], parts_, checkedAt_, texts,
                                   IDTextForm::storeEscaped, pathHashAt(index)));
    }

private:
    /// The records are written in order: looking ahead, first for their paths' texts, then for
    /// the cells of their lookups, then for their hits, each record's ids wait little for memory.
    static constexpr std::size_t prefetchDistance = 4;

    std::size_t pathHashAt(std::size_t index) const {
        return pathHashes_.at(index,
                              [this](std::size_t at) { return parts_.records[at].path.view(); });
    }

    void prefetchPathOf(std::size_t index) const {
        if (index < parts_.records.size())
            parts_.records[index].path.prefetch();
    }

    void prefetchLookupsOf(std::size_t index) const {
        if (index >= parts_.records.size())
            return;
        const std::size_t pathHash = pathHashAt(index);
        parts_.partialHashRecords.prefetchLookupAt(pathHash);
        parts_.fullHashRecords.prefetchLookupAt(pathHash);
    }

    void prefetchIDsOf(std::size_t index) const {
        if (index >= parts_.records.size())
            return;
        const std::string_view path = parts_.records[index].path.view();
        const std::size_t pathHash = pathHashAt(index);
        parts_.partialHashRecords.prefetchIDAt(path, pathHash);
        parts_.fullHashRecords.prefetchIDAt(path, pathHash);
    }

    const RecordsParts parts_;
    const Date checkedAt_;
    const LookAheadPathHashes<4 * prefetchDistance> pathHashes_;
};

/// The index's group summaries of the scan, each made as the save writes it.
class ScanIndexGroups final : public duplicateindex::DuplicateGroupSummarySource {
public:
    ScanIndexGroups(const std::vector<DuplicateGroupOutline>& groups,
                    const HashRecordsByPath& fullHashRecords, Date checkedAt)
        : groups_(groups), fullHashRecords_(fullHashRecords), checkedAt_(checkedAt) {
        fullHashRecords_.indexIDs();
    }

    std::size_t size() const override { return groups_.size(); }
    DuplicateGroupSummary at(std::size_t index) const override {
        return groupSummary(groups_[index], fullHashRecords_, checkedAt_);
    }
    /// Written from the outline's paths where they are in standard form, as nearly all are.
    void appendStoredJson(std::string& out, std::size_t index) const override {
        const DuplicateGroupOutline& group = groups_[index];
        thread_local std::vector<std::string_view> paths;
        thread_local std::string fullHashRecordID;
        prefetchLookupOf(index + 2 * prefetchDistance);
        prefetchIDOf(index + prefetchDistance);
        paths.clear();
        for (const SharedText& path : group.memberPaths) {
            if (!group.memberPathsAreStandard && !isStandardizedAbsolutePath(path.view())) {
                DuplicateGroupSummarySource::appendStoredJson(out, index);
                return;
            }
            paths.push_back(path.view());
        }
        std::sort(paths.begin(), paths.end(), duplicateindex::canonicallyBefore);
        duplicateindex::appendStoredJson(
            out, {group.id, group.sizeInBytes,
                  firstMemberRecordID(fullHashRecords_, group, fullHashRecordID,
                                      IDTextForm::storeEscaped, firstPathHashAt(index)),
                  paths, static_cast<std::int64_t>(paths.size()), group.logicalReclaimableBytes,
                  checkedAt_, DuplicateLastCheckedState::valid, true});
    }

private:
    /// As ScanIndexRecords does, for the id of each group's first member, which nearly always
    /// has one.
    static constexpr std::size_t prefetchDistance = 4;

    const SharedText* firstMemberPath(std::size_t index) const {
        if (index >= groups_.size() || groups_[index].memberPaths.empty())
            return nullptr;
        return &groups_[index].memberPaths.front();
    }

    /// The hash of the group's first member's path; none for a group without members.
    std::optional<std::size_t> firstPathHashAt(std::size_t index) const {
        if (!firstMemberPath(index))
            return std::nullopt;
        return pathHashes_.at(
            index, [this](std::size_t at) { return groups_[at].memberPaths.front().view(); });
    }

    void prefetchLookupOf(std::size_t index) const {
        if (const std::optional<std::size_t> pathHash = firstPathHashAt(index))
            fullHashRecords_.prefetchLookupAt(*pathHash);
    }

    void prefetchIDOf(std::size_t index) const {
        if (const std::optional<std::size_t> pathHash = firstPathHashAt(index))
            fullHashRecords_.prefetchIDAt(firstMemberPath(index)->view(), *pathHash);
    }

    const std::vector<DuplicateGroupOutline>& groups_;
    const HashRecordsByPath& fullHashRecords_;
    const Date checkedAt_;
    const LookAheadPathHashes<4 * prefetchDistance> pathHashes_;
};

duplicateindex::DuplicateScanSession sessionOf(const std::string& rootPath,
                                               const DuplicateScanSummary& summary,
                                               const DuplicateScanConfiguration& configuration,
                                               const UUID& sessionID) {
    return DuplicateScanSession::make(
        sessionID, rootPath, summary.startedAt, summary.finishedAt,
        DuplicateScanSessionStatus::completed,
        {{DuplicateHashScope::partial,
          hashAlgorithmVersion(DuplicateHashPhase::partial, configuration)},
         {DuplicateHashScope::full, hashAlgorithmVersion(DuplicateHashPhase::full, configuration)}},
        DuplicatePolicyVersion::current, summary.metadataEntriesScanned, summary.eligibleFiles,
        summary.confirmedGroups, snapshotOf(summary.cacheTelemetry));
}

/// Frees what the save no longer reads on a pool task while the session is committed, the
/// records on several cores: a scan's are many small texts.
void releaseBeside(TaskPool& pool, ScanRecordsInput input) {
    pool.submit([input = std::move(input)](std::stop_token) mutable {
        std::vector<kelvane::DuplicateFileRecord>& records = input.records;
        duplicateindex::forEachPart(records.size(),
                                    [&](std::size_t, std::size_t first, std::size_t end) {
                                        for (std::size_t index = first; index < end; ++index)
                                            records[index] = {};
                                    });
    });
}

/// Waits for the records' and the summaries' writes that were started.
void waitForWrites(const std::optional<TaskHandle<>>& records,
                   const std::optional<TaskHandle<>>& summaries) {
    for (const std::optional<TaskHandle<>>* write : {&records, &summaries})
        if (*write)
            (*write)->wait();
}

/// Runs `save` and logs how it went; never throws.
template <typename Save>
void saveLogged(const DuplicateScanLogger& logger, const UUID& sessionID, std::size_t recordCount,
                std::size_t groupCount, const Save& save) {
    try {
        save();
        logger.info("duplicate index session saved", {{"sessionID", sessionID.uuidString()},
                                                      {"records", std::to_string(recordCount)},
                                                      {"groups", std::to_string(groupCount)}});
    } catch (const CancellationError&) {
        logger.debug("duplicate index session save cancelled",
                     {{"sessionID", sessionID.uuidString()}});
    } catch (const std::exception& error) {
        logger.warn("duplicate index session save failed",
                    {{"sessionID", sessionID.uuidString()},
                     {"error", duplicateindex::unqualifiedTypeName(error)}});
    }
}

/// An outline copies each member's path: the texts, whose counts the copies write, of a group a
/// few ahead are fetched meanwhile.
constexpr std::size_t pathPrefetchGroups = 4;

void prefetchMemberPaths(const DuplicateGroup& group) {
    for (const DuplicateGroupMember& member : group.members)
        member.record.path.prefetchForCopy();
}

} // namespace

DuplicateGroupOutline DuplicateGroupOutline::of(const DuplicateGroup& group) {
    DuplicateGroupOutline outline{
        group.id, group.proof.sizeInBytes, {}, group.logicalReclaimableBytes, true};
    outline.memberPaths.reserve(group.members.size());
    for (const DuplicateGroupMember& member : group.members) {
        outline.memberPaths.push_back(member.record.path);
        outline.memberPathsAreStandard &= member.record.standardPath.known;
    }
    return outline;
}

std::vector<DuplicateGroupOutline>
DuplicateGroupOutline::ofEach(const std::vector<DuplicateGroup>& groups) {
    std::vector<DuplicateGroupOutline> outlines(groups.size());
    duplicateindex::forEachPart(groups.size(),
                                [&](std::size_t, std::size_t first, std::size_t end) {
                                    for (std::size_t index = first; index < end; ++index) {
                                        if (index + pathPrefetchGroups < end)
                                            prefetchMemberPaths(groups[index + pathPrefetchGroups]);
                                        outlines[index] = of(groups[index]);
                                    }
                                });
    return outlines;
}

ScanIndexEntries makeScanIndexEntries(const ScanPersistenceInput& input, const UUID& sessionID,
                                      Date checkedAt) {
    ScanIndexEntries entries{
        sessionOf(input.rootPath, input.summary, input.configuration, sessionID),
        {},
        groupSummaries(input.groups, input.fullHashRecords, checkedAt)};
    const ScanIndexRecords records(partsOf(input), checkedAt);
    entries.records.reserve(records.size());
    for (std::size_t index = 0; index < records.size(); ++index)
        entries.records.push_back(records.at(index));
    return entries;
}

struct ScanIndexSave::State {
    State(std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore,
          const DuplicateScanConfiguration& scanConfiguration)
        : store(std::move(indexStore)), configuration(scanConfiguration) {}

    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store;
    DuplicateScanConfiguration configuration;
    UUID sessionID = UUID::random();
    std::unique_ptr<duplicateindex::DuplicateSessionSave> save;
    ScanRecordsInput input;
    std::size_t recordCount = 0;
    std::size_t groupCount = 0;
    Date checkedAt;
    /// The pool's own stop is not followed: its shutdown waits for the save instead.
    std::stop_source abandoned;
};

ScanIndexSave::ScanIndexSave(std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                             TaskPool& pool, const DuplicateScanConfiguration& configuration)
    : pool_(pool), state_(std::make_shared<State>(std::move(store), configuration)) {
    state_->save = state_->store->beginSessionSave(state_->sessionID);
}

ScanIndexSave::~ScanIndexSave() {
    if (committed_)
        return;
    // Both writes stop at their next piece; the save they write through goes once both ended.
    state_->abandoned.request_stop();
    waitForWrites(writingRecords_, summarising_);
    state_->save.reset();
}

void ScanIndexSave::writeRecords(ScanRecordsInput input) {
    state_->recordCount = input.records.size();
    state_->checkedAt = Date::now();
    state_->input = std::move(input);
    // Readied here, since the groups' summaries read the full run's ids beside the task.
    state_->input.fullHashRecords.indexIDs();
    writingRecords_ = pool_.submit([state = state_](std::stop_token) {
        // The stages' freed memory goes back before the records' texts take theirs.
        returnFreedMemory();
        const ScanIndexRecords records(partsOf(state->input), state->checkedAt);
        state->save->writeRecords(records, state->abandoned.get_token());
    });
}

void ScanIndexSave::summarise(std::vector<DuplicateGroupOutline> groups) {
    state_->groupCount = groups.size();
    summarising_ =
        pool_.submit([state = state_, groups = std::move(groups)](std::stop_token) mutable {
            const ScanIndexGroups summaries(groups, state->input.fullHashRecords, state->checkedAt);
            state->save->writeGroups(summaries, state->abandoned.get_token());
        });
}

void ScanIndexSave::commit(const DuplicateScanSummary& summary) {
    committed_ = true;
    pool_.submit([state = state_, &pool = pool_, records = std::move(writingRecords_),
                  summaries = std::move(summarising_), summary](std::stop_token) mutable {
        saveLogged(state->configuration.logger, state->sessionID, state->recordCount,
                   state->groupCount, [&] {
                       // Both are waited for before anything can throw: the save they write
                       // through must outlive them.
                       waitForWrites(records, summaries);
                       if (!records || !summaries)
                           throw std::logic_error(
                               "a scan's save commits the records and the summaries it wrote");
                       // Each throws CancellationError when the pool dropped its task.
                       records->value();
                       summaries->value();
                       releaseBeside(pool, std::exchange(state->input, {}));
                       state->save->commit(sessionOf(summary.rootPath, summary,
                                                     state->configuration, state->sessionID));
                   });
        state->save.reset();
    });
}

} // namespace kelvane::duplicateengine
