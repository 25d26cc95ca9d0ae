#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanLogger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Stateless estimates of the bytes that removing proposed duplicate copies frees. Nothing here
/// fails; every message goes to the given logger at debug level, the "built" one at info.
namespace DuplicateSavingsEstimator {

/// The working record of one volume during an estimate.
struct VolumeAccumulator {
    std::int64_t logicalBytes = 0;
    std::int64_t physicalBytes = 0;
    bool hasMissingPhysicalHint = false;
    DuplicateSavingsUncertaintyReasons reasons;
    std::int64_t candidateFileCount = 0;
};

DuplicateSavingsEstimate estimate(const std::vector<DuplicateSavingsCandidate>& candidates,
                                  const DuplicateScanLogger& logger);

/// One candidate per member of every group, in order; logs "duplicate savings estimate built".
DuplicateSavingsEstimate estimateForGroups(const std::vector<DuplicateGroup>& groups,
                                           const DuplicateScanLogger& logger);
DuplicateSavingsEstimate estimateForGroup(const DuplicateGroup& group,
                                          const DuplicateScanLogger& logger);

/// The decision list of the grade: no logical savings → high without reasons, else medium; then
/// allocatedSizeUnavailable → unknown; cloud, sparse or several volumes → low; shared extents,
/// same file or hard link → medium; otherwise high.
DuplicateSavingsConfidence confidence(const DuplicateSavingsUncertaintyReasons& reasons,
                                      bool hasLogicalSavings);

/// Whether the standardised path lies in a known cloud-sync folder ("/Dropbox/", …).
bool isCloudManagedPath(std::string_view path);

/// The record's non-empty volume identifier, else "dev:" and its device number.
std::string volumeKey(const DuplicateFileRecord& record);

DuplicateVolumeSavingsBreakdown makeBreakdown(const std::string& volumeKey,
                                              const VolumeAccumulator& accumulator);

LogMetadata completionLogMetadata(std::optional<std::int64_t> groupCount,
                                  std::int64_t potentialLogicalSavingsBytes,
                                  std::optional<std::int64_t> estimatedPhysicalSavingsBytes,
                                  DuplicateSavingsConfidence confidence,
                                  const std::vector<DuplicateVolumeSavingsBreakdown>& breakdowns);

/// "apfsSharedExtentsUnknown=2|multipleVolumes=2": per reason, the volumes carrying it, by raw
/// value; "none" without reasons.
std::string
uncertaintyReasonsSummary(const std::vector<DuplicateVolumeSavingsBreakdown>& breakdowns);

/// "zero", "lt_1mb", "lt_100mb", "lt_1gb", "lt_10gb", "gte_10gb" (bounds in powers of 1,024).
std::string_view byteBucket(std::int64_t bytes);

/// "zero", "one", "few" (2–10), "many" (11–100), "huge".
std::string_view groupBucket(std::int64_t count);

} // namespace DuplicateSavingsEstimator

} // namespace kelvane
