#pragma once

#include "ReportsEngine/DuplicateReportDelta.h"
#include "ReportsEngine/DuplicateReportGroup.h"
#include "ReportsEngine/DuplicateReportLocation.h"
#include "ReportsEngine/DuplicateReportSession.h"
#include "ReportsEngine/DuplicateReportSummary.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <optional>
#include <vector>

namespace kelvane {

/// The report of the newest completed duplicate scan session: its totals, leading groups and
/// folders, and its change since the completed session before it. The constructor sorts the
/// groups by rank (stable) and the locations into the location order.
struct DuplicateReport {
    Date generatedAt;
    DuplicateReportSession latestSession;
    std::optional<DuplicateReportSession> previousSession;
    DuplicateReportSummary summary;
    std::vector<DuplicateReportGroup> topGroups;
    std::vector<DuplicateReportLocation> topLocations;
    std::optional<DuplicateReportDelta> delta;

    DuplicateReport() = default;
    DuplicateReport(Date generatedAt, DuplicateReportSession latestSession,
                    std::optional<DuplicateReportSession> previousSession,
                    DuplicateReportSummary summary, std::vector<DuplicateReportGroup> topGroups,
                    std::vector<DuplicateReportLocation> topLocations,
                    std::optional<DuplicateReportDelta> delta);

    static constexpr auto fields() {
        using R = DuplicateReport;
        return std::tuple{Field{"generatedAt", &R::generatedAt},
                          Field{"latestSession", &R::latestSession},
                          Field{"previousSession", &R::previousSession},
                          Field{"summary", &R::summary},
                          Field{"topGroups", &R::topGroups},
                          Field{"topLocations", &R::topLocations},
                          Field{"delta", &R::delta}};
    }

    friend bool operator==(const DuplicateReport&, const DuplicateReport&) = default;
};

} // namespace kelvane
