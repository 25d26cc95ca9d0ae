#pragma once

#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The report's session minus the completed session before it. Changes keep their sign.
struct DuplicateReportDelta {
    /// Why `estimatedPhysicalSavingsDelta` is absent.
    static constexpr std::string_view physicalSavingsUnavailable =
        "estimatedPhysicalSavingsUnavailable";

    UUID previousSessionID;
    std::int64_t groupsDelta = 0;
    std::int64_t logicalDuplicateBytesDelta = 0;
    std::int64_t logicalReclaimableBytesDelta = 0;
    /// Absent when either session has no physical figure.
    std::optional<std::int64_t> estimatedPhysicalSavingsDelta;
    std::optional<std::string> uncertaintyReason;

    static constexpr auto fields() {
        using D = DuplicateReportDelta;
        return std::tuple{Field{"previousSessionID", &D::previousSessionID},
                          Field{"groupsDelta", &D::groupsDelta},
                          Field{"logicalDuplicateBytesDelta", &D::logicalDuplicateBytesDelta},
                          Field{"logicalReclaimableBytesDelta", &D::logicalReclaimableBytesDelta},
                          Field{"estimatedPhysicalSavingsDelta", &D::estimatedPhysicalSavingsDelta},
                          Field{"uncertaintyReason", &D::uncertaintyReason}};
    }

    friend bool operator==(const DuplicateReportDelta&, const DuplicateReportDelta&) = default;
};

} // namespace kelvane
