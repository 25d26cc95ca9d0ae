#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Support/LevelledLogger.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The coarse labels of the review models' own log metadata. These are scales of their own, kept
// apart from the analytics count and byte buckets that the view model uses for its log lines:
// "lt_1mb" and "lt_10gb" exist only here, and "few" stands where analytics says "2_to_5".

namespace kelvane {

/// "zero" below 1 byte, then "lt_1mb", "lt_100mb", "lt_1gb", "lt_10gb" (units of 1,024),
/// "gte_10gb"; "unknown" for an absent figure.
std::string_view reviewBytesBucket(std::int64_t bytes);
std::string_view reviewBytesBucket(const std::optional<std::int64_t>& bytes);

/// "zero", "one", "few" (2–10), "many" (11–100), "huge" (more than 100).
std::string_view reviewVolumeCountBucket(std::int64_t volumeCount);

/// "none" for no reasons, else their raw values in plain ascending order joined with "|".
std::string reviewReasonsLogValue(const DuplicateSavingsUncertaintyReasons& reasons);

/// The metadata of "savings estimate mapped to review summary": logicalBytesBucket,
/// physicalEstimateBucket, confidence, volumeCountBucket, reasons.
LogMetadata reviewLogMetadata(const DuplicateSavingsEstimate& estimate);

} // namespace kelvane
