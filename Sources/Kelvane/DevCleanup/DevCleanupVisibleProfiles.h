#pragma once

#include "Kelvane/DevCleanup/DevCleanupEcosystemFilter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifndef Q_MOC_RUN
#include "DevProfiles/DevProfileDetection.h"
#include "DomainModels/RiskLevel.h"
#endif

namespace kelvane {

class DevCleanupSlice;

/// The visible profiles of one risk, sorted by the titles the user sees.
struct DevCleanupRiskSection {
    RiskLevel risk = RiskLevel::safe;
    std::vector<DevProfileDetection> entries;
    /// The sizes its cards show: the estimates of the entries whose folders are measured (a
    /// failed refinement keeps its measure); a negative estimate adds nothing.
    std::int64_t measuredBytes = 0;

    friend bool operator==(const DevCleanupRiskSection&, const DevCleanupRiskSection&) = default;
};

/// Everything the Dev Cleanup screen derives from the slice and its filter, built afresh on
/// every change; nothing of it is kept between changes.
struct DevCleanupVisibleProfiles {
    /// The slice's detections of the filtered ecosystem, in the slice's order.
    std::vector<DevProfileDetection> visibleDetections;
    /// Safe, caution, dangerous; a risk without visible detections has none.
    std::vector<DevCleanupRiskSection> riskSections;
    int safeCount = 0;
    int cautionCount = 0;
    int dangerousCount = 0;
    /// The visible measured estimates; a negative estimate adds nothing.
    std::int64_t reclaimableNowBytes = 0;
    /// Visible safe profiles the slice would apply now, in visible order.
    std::vector<DevProfileDetection> safeReadyDetections;
    bool isSafeBatchBusy = false;
    bool isAnyVisibleProfileBusy = false;
    /// The metrics line: measured of all detections, all detections, measured of the visible.
    int measuredCount = 0;
    int detectedCount = 0;
    int visibleMeasuredCount = 0;

    int reviewFirstCount() const { return cautionCount + dangerousCount; }
};

/// The shown title of a profile, by which the sections sort.
using DevProfileShownTitle = std::function<std::string(const DevProfile&)>;

/// `collationLocale` orders the titles (case-insensitively, equal titles keep the slice's order).
DevCleanupVisibleProfiles deriveVisibleProfiles(const DevCleanupSlice& slice,
                                                DevCleanupEcosystemFilter filter,
                                                bool isBatchApplyingSafeProfiles,
                                                const DevProfileShownTitle& title,
                                                std::string_view collationLocale);

} // namespace kelvane
