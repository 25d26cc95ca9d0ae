/*
 * Compares two paths by locale collation or by the engine's own path comparison, and sorts a list
 * with the former.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"

#include "DuplicateEngine/DuplicateGroup.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {

bool localizedPathPrecedes(std::string_view a, std::string_view b) {
    const std::weak_ordering order =
        unicode::localizedStandardCompare(a, b, unicode::systemLocaleIdentifier());
    if (order != 0)
        return order < 0;
    // Spellings the locale treats as equal are still told apart here, so the stable sort only
    // meets ties between identical paths.
    return a < b;
}

bool plainPathPrecedes(std::string_view a, std::string_view b) {
    return compareDuplicatePaths(a, b) < 0;
}

std::vector<std::string> sortedLocalized(std::vector<std::string> paths) {
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return localizedPathPrecedes(a, b);
    });
    return paths;
}

} // namespace kelvane
