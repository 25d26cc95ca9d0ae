#pragma once

#include "Support/RecordFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// One folder holding duplicate files; identified by `key`, its standardised path ("/" for files
/// at the top of the volume). The constructor raises negative figures to 0.
struct DuplicateReportLocation {
    std::string key;
    std::int64_t logicalDuplicateBytes = 0;
    std::int64_t groupCount = 0;
    std::int64_t fileCount = 0;

    DuplicateReportLocation() = default;
    DuplicateReportLocation(std::string key, std::int64_t logicalDuplicateBytes,
                            std::int64_t groupCount, std::int64_t fileCount);

    static constexpr auto fields() {
        using L = DuplicateReportLocation;
        return std::tuple{Field{"key", &L::key},
                          Field{"logicalDuplicateBytes", &L::logicalDuplicateBytes},
                          Field{"groupCount", &L::groupCount}, Field{"fileCount", &L::fileCount}};
    }

    friend bool operator==(const DuplicateReportLocation&,
                           const DuplicateReportLocation&) = default;
};

/// The location order: most duplicate bytes first, then most groups, then most files, then
/// keys ascending in canonical order (canonically equivalent keys by their bytes).
bool isInLocationOrder(const DuplicateReportLocation& lhs, const DuplicateReportLocation& rhs);

void sortIntoLocationOrder(std::vector<DuplicateReportLocation>& locations);

} // namespace kelvane
