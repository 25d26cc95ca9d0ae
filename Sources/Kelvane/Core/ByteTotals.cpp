/*
 * Adds up the sizes of files and folders so that nested entries are not counted twice. Both public
 * overloads share one template, which drops entries lying inside another and leaves the clamped
 * summing to nonNegativeByteTotal.
 */
#include "Kelvane/Core/ByteTotals.h"

#include "Support/Paths.h"

#include <string_view>
#include <unordered_set>

namespace kelvane {
namespace {

bool liesInsideAnother(std::string_view path, const std::unordered_set<std::string_view>& paths) {
    return nearestFolderAbove(path, [&](std::string_view folder) { return paths.contains(folder); })
        .has_value();
}

template <typename Element>
std::int64_t outermostByteTotal(const std::vector<Element>& elements) {
    // The set is complete before the first test, so order does not matter: /a/b with 40 bytes
    // listed before /a with 100 still gives 100.
    std::unordered_set<std::string_view> paths;
    for (const Element& element : elements)
        paths.insert(element.path);
    std::vector<std::int64_t> outermostSizes;
    for (const Element& element : elements)
        if (!liesInsideAnother(element.path, paths))
            outermostSizes.push_back(element.sizeInBytes);
    return nonNegativeByteTotal(outermostSizes, std::identity{});
}

} // namespace

std::int64_t outermostNodesByteTotal(const std::vector<FileNode>& nodes) {
    return outermostByteTotal(nodes);
}

std::int64_t outermostNodesByteTotal(const std::vector<CleanedItem>& items) {
    return outermostByteTotal(items);
}

} // namespace kelvane
