/*
 * Raises negative folder figures to 0 and defines the one order in which folders are ranked.
 * Groups sort their own locations through it too, so a change here also reorders those.
 */
#include "ReportsEngine/DuplicateReportLocation.h"

#include "DuplicateIndex/DuplicateGroupSummary.h"

#include <algorithm>

namespace kelvane {

DuplicateReportLocation::DuplicateReportLocation(std::string key_,
                                                 std::int64_t logicalDuplicateBytes_,
                                                 std::int64_t groupCount_, std::int64_t fileCount_)
    : key(std::move(key_)),
      logicalDuplicateBytes(std::max<std::int64_t>(logicalDuplicateBytes_, 0)),
      groupCount(std::max<std::int64_t>(groupCount_, 0)),
      fileCount(std::max<std::int64_t>(fileCount_, 0)) {}

// A later figure counts only when the earlier ones tie: at 100 bytes each, 3 groups come before 2
// whatever the file counts.
bool isInLocationOrder(const DuplicateReportLocation& lhs, const DuplicateReportLocation& rhs) {
    if (lhs.logicalDuplicateBytes != rhs.logicalDuplicateBytes)
        return lhs.logicalDuplicateBytes > rhs.logicalDuplicateBytes;
    if (lhs.groupCount != rhs.groupCount)
        return lhs.groupCount > rhs.groupCount;
    if (lhs.fileCount != rhs.fileCount)
        return lhs.fileCount > rhs.fileCount;
    return duplicateindex::canonicallyBefore(lhs.key, rhs.key);
}

void sortIntoLocationOrder(std::vector<DuplicateReportLocation>& locations) {
    // Stable, so locations that tie on everything keep their incoming order.
    std::stable_sort(locations.begin(), locations.end(), isInLocationOrder);
}

} // namespace kelvane
