/*
 * Brings a folder grant to one normal form as it is built, so that the spelling of its path or the
 * order of its sources never makes equal grants differ.
 */
#include "DomainModels/GrantedRootAccess.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

GrantedRootAccess::GrantedRootAccess(std::string_view rootPath_,
                                     std::vector<std::uint8_t> bookmarkData_,
                                     std::vector<GrantedRootAccessSource> sources_, Date grantedAt_,
                                     std::optional<Date> lastResolvedAt_, bool isStale_)
    : rootPath(standardizedFilePath(rootPath_)), bookmarkData(std::move(bookmarkData_)),
      sources(std::move(sources_)), grantedAt(grantedAt_), lastResolvedAt(lastResolvedAt_),
      isStale(isStale_) {
    const auto byRawText = [](GrantedRootAccessSource lhs, GrantedRootAccessSource rhs) {
        return rawValue(lhs) < rawValue(rhs);
    };
    // Sorting comes first because std::unique drops only equal neighbours: scan, permissions, scan
    // becomes permissions, scan, scan and then permissions, scan.
    std::sort(sources.begin(), sources.end(), byRawText);
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
}

} // namespace kelvane
