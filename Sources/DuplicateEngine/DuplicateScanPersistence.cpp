#include "DuplicateEngine/DuplicateScanPersistence.h"

#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/Concurrency/CancellationError.h"

#include <algorithm>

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

std::optional<std::string> recordIDAt(const HashRecordsByPath& records, const std::string& path) {
    return records.idAt(path);
}

DuplicateCacheTelemetrySnapshot snapshotOf(const DuplicateCacheTelemetry& telemetry) {
    return {telemetry.partialHits,        telemetry.partialMisses, telemetry.partialStales,
            telemetry.fullHits,           telemetry.fullMisses,    telemetry.fullStales,
            telemetry.cacheWriteFailures, telemetry.bytesAvoided};
}

duplicateindex::DuplicateFileRecord indexRecord(const kelvane::DuplicateFileRecord& record,
                                                const ScanPersistenceInput& input, Date checkedAt) {
    // The lookups below take a std::string: the shared path text is copied once for all three.
    const std::string path = record.path;
    const auto metadata = DuplicateFileMetadata::make(
        path, record.name, record.sizeInBytes, record.allocatedSizeInBytes,
        record.modifiedAtNanoseconds
            ? record.modifiedAtNanoseconds.optional()
            : DuplicateFileMetadata::nanosecondsSince1970(record.modifiedAt),
        DuplicateFileIdentitySnapshot{record.identity.device, record.identity.inode},
        DuplicateFileMetadata::makeVolumeIdentifier(record.identity.device), record.hardLinkCount);
    return duplicateindex::DuplicateFileRecord::make(
        metadata, recordIDAt(input.partialHashRecords, path),
        recordIDAt(input.fullHashRecords, path), checkedAt,
        input.failedPaths.contains(path) ? DuplicateLastCheckedState::hashFailed
                                         : DuplicateLastCheckedState::valid,
        {});
}

DuplicateGroupSummary groupSummary(const DuplicateGroup& group, const ScanPersistenceInput& input,
                                   Date checkedAt) {
    std::vector<std::string> memberPaths;
    std::optional<std::string> fullHashRecordID;
    for (const DuplicateGroupMember& member : group.members) {
        memberPaths.push_back(member.record.path);
        if (!fullHashRecordID)
            fullHashRecordID = recordIDAt(input.fullHashRecords, memberPaths.back());
    }
    return DuplicateGroupSummary::make(
        group.id, group.proof.sizeInBytes, std::move(fullHashRecordID), memberPaths,
        group.logicalReclaimableBytes, checkedAt, DuplicateLastCheckedState::valid);
}

/// The index's file records of the scan, each made as the save writes it.
class ScanIndexRecords final : public duplicateindex::DuplicateFileRecordSource {
public:
    ScanIndexRecords(const ScanPersistenceInput& input, Date checkedAt)
        : input_(input), checkedAt_(checkedAt) {
        input_.partialHashRecords.indexIDs();
        input_.fullHashRecords.indexIDs();
    }

    std::size_t size() const override { return input_.records.size(); }
    std::size_t physicalHints() const override {
        return static_cast<std::size_t>(
            std::count_if(input_.records.begin(), input_.records.end(),
                          [](const kelvane::DuplicateFileRecord& record) {
                              return record.allocatedSizeInBytes.has_value();
                          }));
    }
    duplicateindex::DuplicateFileRecord at(std::size_t index) const override {
        return indexRecord(input_.records[index], input_, checkedAt_);
    }

private:
    const ScanPersistenceInput& input_;
    const Date checkedAt_;
};

duplicateindex::DuplicateScanSession sessionOf(const ScanPersistenceInput& input,
                                               const UUID& sessionID) {
    const DuplicateScanSummary& summary = input.summary;
    return DuplicateScanSession::make(
        sessionID, input.rootPath, summary.startedAt, summary.finishedAt,
        DuplicateScanSessionStatus::completed,
        {{DuplicateHashScope::partial,
          hashAlgorithmVersion(DuplicateHashPhase::partial, input.configuration)},
         {DuplicateHashScope::full,
          hashAlgorithmVersion(DuplicateHashPhase::full, input.configuration)}},
        DuplicatePolicyVersion::current, summary.metadataEntriesScanned, summary.eligibleFiles,
        summary.confirmedGroups, snapshotOf(summary.cacheTelemetry));
}

std::vector<DuplicateGroupSummary> groupSummaries(const ScanPersistenceInput& input,
                                                  Date checkedAt) {
    // Standardising and sorting every group's paths takes a while on one core.
    input.fullHashRecords.indexIDs();
    std::vector<DuplicateGroupSummary> groups(input.groups.size());
    duplicateindex::forEachPart(
        groups.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index)
                groups[index] = groupSummary(input.groups[index], input, checkedAt);
        });
    return groups;
}

} // namespace

ScanIndexEntries makeScanIndexEntries(const ScanPersistenceInput& input, const UUID& sessionID,
                                      Date checkedAt) {
    ScanIndexEntries entries{sessionOf(input, sessionID), {}, groupSummaries(input, checkedAt)};
    const ScanIndexRecords records(input, checkedAt);
    entries.records.reserve(records.size());
    for (std::size_t index = 0; index < records.size(); ++index)
        entries.records.push_back(records.at(index));
    return entries;
}

void persistScan(duplicateindex::DuplicateIndexStoreType& store,
                 const ScanPersistenceInput& input) {
    const UUID sessionID = UUID::random();
    const Date checkedAt = Date::now();
    const ScanIndexRecords indexRecords(input, checkedAt);
    std::vector<DuplicateGroupSummary> summaries = groupSummaries(input, checkedAt);
    const std::string records = std::to_string(indexRecords.size());
    const std::string groups = std::to_string(summaries.size());
    try {
        store.saveSessionStreaming(sessionOf(input, sessionID), indexRecords, std::move(summaries));
        input.configuration.logger.info(
            "duplicate index session saved",
            {{"sessionID", sessionID.uuidString()}, {"records", records}, {"groups", groups}});
    } catch (const CancellationError&) {
        input.configuration.logger.debug("duplicate index session save cancelled",
                                         {{"sessionID", sessionID.uuidString()}});
    } catch (const std::exception& error) {
        input.configuration.logger.warn("duplicate index session save failed",
                                        {{"sessionID", sessionID.uuidString()},
                                         {"error", duplicateindex::unqualifiedTypeName(error)}});
    }
}

} // namespace kelvane::duplicateengine
