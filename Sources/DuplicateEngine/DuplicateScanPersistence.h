#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanSummary.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvane::duplicateengine {

/// Everything the index write of a finished file scan needs; a copy of its own, since the write
/// runs on after the scan's stream has ended.
struct ScanPersistenceInput {
    std::string rootPath;
    DuplicateScanSummary summary;
    /// The eligible files, in the metadata scan's order.
    std::vector<DuplicateFileRecord> records;
    std::vector<DuplicateGroup> groups;
    HashRecordsByPath partialHashRecords;
    HashRecordsByPath fullHashRecords;
    /// Paths whose partial or full hash failed.
    std::set<std::string> failedPaths;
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

/// Saves the scan into `store` and logs how that went; never throws.
void persistScan(duplicateindex::DuplicateIndexStoreType& store, const ScanPersistenceInput& input);

} // namespace kelvane::duplicateengine
