#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvane {

/// Reclaimable bytes of a set of duplicates in the duplicate report, logical and physical. An
/// absent physical figure means it could not be estimated. The constructors raise negative
/// figures to 0 and sort the reasons ascending by raw text; decoding keeps what it reads.
struct DuplicateReportSavingsEstimate {
    std::int64_t logicalReclaimableBytes = 0;
    std::optional<std::int64_t> estimatedPhysicalSavingsBytes;
    DuplicateSavingsConfidence confidence = DuplicateSavingsConfidence::high;
    std::vector<DuplicateSavingsUncertaintyReason> uncertaintyReasons;

    DuplicateReportSavingsEstimate() = default;
    /// Repeated reasons stay.
    DuplicateReportSavingsEstimate(
        std::int64_t logicalReclaimableBytes,
        std::optional<std::int64_t> estimatedPhysicalSavingsBytes,
        DuplicateSavingsConfidence confidence,
        std::vector<DuplicateSavingsUncertaintyReason> uncertaintyReasons);
    /// The estimator's figures, with `logicalReclaimableBytes` in place of its potential savings
    /// when given; its volumes are left out.
    explicit DuplicateReportSavingsEstimate(
        const DuplicateSavingsEstimate& estimate,
        std::optional<std::int64_t> logicalReclaimableBytes = std::nullopt);

    /// No physical figure, confidence unknown and the single reason allocatedSizeUnavailable.
    static DuplicateReportSavingsEstimate unavailable(std::int64_t logicalReclaimableBytes);

    static constexpr auto fields() {
        using E = DuplicateReportSavingsEstimate;
        return std::tuple{Field{"logicalReclaimableBytes", &E::logicalReclaimableBytes},
                          Field{"estimatedPhysicalSavingsBytes", &E::estimatedPhysicalSavingsBytes},
                          Field{"confidence", &E::confidence},
                          Field{"uncertaintyReasons", &E::uncertaintyReasons}};
    }

    friend bool operator==(const DuplicateReportSavingsEstimate&,
                           const DuplicateReportSavingsEstimate&) = default;
};

} // namespace kelvane
