/*
 * Takes over the parts of a report and puts its two lists into their fixed order, so that the
 * memberwise comparison does not depend on the order the caller passed. Lists assigned to the
 * fields later are not sorted again.
 */
#include "ReportsEngine/DuplicateReport.h"

#include <algorithm>

namespace kelvane {

DuplicateReport::DuplicateReport(Date generatedAt_, DuplicateReportSession latestSession_,
                                 std::optional<DuplicateReportSession> previousSession_,
                                 DuplicateReportSummary summary_,
                                 std::vector<DuplicateReportGroup> topGroups_,
                                 std::vector<DuplicateReportLocation> topLocations_,
                                 std::optional<DuplicateReportDelta> delta_)
    : generatedAt(generatedAt_), latestSession(std::move(latestSession_)),
      previousSession(std::move(previousSession_)), summary(std::move(summary_)),
      topGroups(std::move(topGroups_)), topLocations(std::move(topLocations_)),
      delta(std::move(delta_)) {
    // Groups of equal rank keep the order in which they were passed.
    std::stable_sort(this->topGroups.begin(), this->topGroups.end(),
                     [](const DuplicateReportGroup& lhs, const DuplicateReportGroup& rhs) {
                         return lhs.rank < rhs.rank;
                     });
    sortIntoLocationOrder(this->topLocations);
}

} // namespace kelvane
