#include "Kelvane/Core/ByteTotals.h"

#include "Support/Paths.h"

#include <string_view>
#include <unordered_set>

namespace kelvane {
namespace {

bool liesInsideAnother(std::string_view path, const std::unordered_set<std::string_view>& paths) {
    std::string_view folder = path;
    for (std::string_view parent = parentPath(folder); parent != folder;
         folder = parent, parent = parentPath(folder))
        if (paths.contains(parent))
            return true;
    return false;
}

template <typename Element>
std::int64_t outermostByteTotal(const std::vector<Element>& elements) {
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
