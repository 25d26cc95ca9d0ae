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

} // namespace

std::int64_t outermostNodesByteTotal(const std::vector<FileNode>& nodes) {
    std::unordered_set<std::string_view> paths;
    for (const FileNode& node : nodes)
        paths.insert(node.path);
    std::vector<std::int64_t> outermostSizes;
    for (const FileNode& node : nodes)
        if (!liesInsideAnother(node.path, paths))
            outermostSizes.push_back(node.sizeInBytes);
    return nonNegativeByteTotal(outermostSizes, std::identity{});
}

} // namespace kelvane
