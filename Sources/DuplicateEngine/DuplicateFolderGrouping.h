#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateFolderFingerprintResult.h"
#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanLogger.h"

#include <cstdint>
#include <string>
#include <vector>

// The end of a folder scan: folders with equal fingerprints become groups, and the copies the
// groups propose to remove become the savings estimate. Pure functions of their inputs.
namespace kelvane::duplicateengine {

/// One folder whose whole tree was fingerprinted.
struct FingerprintedFolder {
    /// Standardised, as listed among the candidates.
    std::string folderPath;
    std::string shapeSignature;
    DuplicateFolderFingerprintResult result;
    /// Every file of the folder's tree, ascending by path.
    std::vector<DuplicateFileRecord> fileRecords;
};

/// The candidates (ascending) whose whole tree can be proven, each fingerprinted once, in
/// candidate order. A folder with anything unproven below it, without files, without a shape, or
/// with a file that has no full hash (it failed or was kept closed) is passed over silently: it
/// cannot join a group.
std::vector<FingerprintedFolder>
fingerprintCandidates(const std::vector<std::string>& candidateFolders,
                      const DuplicateFolderSubtreeIndex& index,
                      const StringKeyedMap<DuplicateContentHash>& fullHashesByPath,
                      const DuplicateFolderScanConfiguration& configuration);

/// One group per fingerprint held by two folders or more, members by folder path with the
/// smallest kept; groups by the size of one copy, largest first, then member count, then id.
std::vector<DuplicateFolderGroup>
groupFingerprintedFolders(const std::vector<FingerprintedFolder>& folders,
                          const DuplicateScanLogger& logger);

/// The estimate of removing every copy but the keeper of each primary group, from the files of
/// those copies; the logical figure is always `totalReclaimableBytes`.
DuplicateSavingsEstimate
estimateFolderSavings(const std::vector<DuplicateFolderGroup>& primaryGroups,
                      const std::vector<FingerprintedFolder>& folders,
                      std::int64_t totalReclaimableBytes, const DuplicateScanLogger& logger);

} // namespace kelvane::duplicateengine
