/*
 * Builds a group's summary from raw member paths and supplies the ordering its path list relies
 * on. Standardising comes before sorting, because it can change a path's text and so its place.
 * The count is taken from the finished list, so it matches memberPaths with repeated paths
 * included.
 */
#include "DuplicateIndex/DuplicateGroupSummary.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane::duplicateindex {

bool canonicallyBefore(std::string_view lhs, std::string_view rhs) {
    // ASCII is its own canonical form: most paths are, and a group's are sorted at every save.
    if (unicode::isASCII(lhs) && unicode::isASCII(rhs))
        return lhs < rhs;
    const std::strong_ordering order = unicode::compareCanonical(lhs, rhs);
    if (order != 0)
        return order < 0;
    // Distinct spellings of one canonical text still need an order: "e" plus a combining acute (65
    // CC 81) sorts before the precomposed letter (C3 A9), because 65 is below C3.
    return lhs < rhs;
}

DuplicateGroupSummary DuplicateGroupSummary::make(std::string id, std::int64_t sizeInBytes,
                                                  std::optional<std::string> fullHashRecordID,
                                                  const std::vector<std::string>& memberPaths,
                                                  std::int64_t logicalReclaimableBytes,
                                                  Date lastCheckedAt,
                                                  DuplicateLastCheckedState lastCheckState) {
    std::vector<std::string> paths;
    paths.reserve(memberPaths.size());
    for (const std::string& path : memberPaths)
        paths.push_back(standardizedFilePath(path));
    std::sort(paths.begin(), paths.end(), canonicallyBefore);
    const auto count = static_cast<std::int64_t>(paths.size());
    return {std::move(id),    sizeInBytes,   std::move(fullHashRecordID),
            std::move(paths), count,         logicalReclaimableBytes,
            lastCheckedAt,    lastCheckState};
}

} // namespace kelvane::duplicateindex
