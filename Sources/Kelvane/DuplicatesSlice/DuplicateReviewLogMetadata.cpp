/*
 * Reduces a savings estimate to coarse text labels, so its log line carries ranges instead of
 * exact byte and volume counts. reviewLogMetadata gathers the labels from the helpers above it and
 * copies the views they return into strings the metadata owns.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewLogMetadata.h"

#include "DuplicateEngine/DuplicateSavingsEstimator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane {

// The scan's own log lines use the same byte scale, so one function serves both.
std::string_view reviewBytesBucket(std::int64_t bytes) {
    return DuplicateSavingsEstimator::byteBucket(bytes);
}

// The test is for presence, not value: a present 0 still goes through the byte scale and gives
// "zero".
std::string_view reviewBytesBucket(const std::optional<std::int64_t>& bytes) {
    return bytes ? reviewBytesBucket(*bytes) : "unknown";
}

std::string_view reviewVolumeCountBucket(std::int64_t volumeCount) {
    // Negative counts fall in here too.
    if (volumeCount <= 0)
        return "zero";
    if (volumeCount == 1)
        return "one";
    // The first matching limit wins, so 10 is "few" and 11 is "many".
    if (volumeCount <= 10)
        return "few";
    if (volumeCount <= 100)
        return "many";
    return "huge";
}

std::string reviewReasonsLogValue(const DuplicateSavingsUncertaintyReasons& reasons) {
    if (reasons.empty())
        return "none";
    std::vector<std::string_view> names;
    for (const auto reason : reasons)
        names.push_back(rawValue(reason));
    // Sorted by name, so the label does not depend on the order of the set's elements.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto name : names) {
        if (!joined.empty())
            joined += '|';
        joined += name;
    }
    return joined;
}

LogMetadata reviewLogMetadata(const DuplicateSavingsEstimate& estimate) {
    return {
        {"logicalBytesBucket",
         std::string(reviewBytesBucket(estimate.potentialLogicalSavingsBytes))},
        {"physicalEstimateBucket",
         std::string(reviewBytesBucket(estimate.estimatedPhysicalSavingsBytes))},
        {"confidence", std::string(rawValue(estimate.confidence))},
        {"volumeCountBucket", std::string(reviewVolumeCountBucket(
                                  static_cast<std::int64_t>(estimate.perVolumeBreakdown.size())))},
        {"reasons", reviewReasonsLogValue(estimate.uncertaintyReasons)},
    };
}

} // namespace kelvane
