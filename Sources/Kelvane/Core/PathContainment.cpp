#include "Kelvane/Core/PathContainment.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

bool isPathAtOrBelowAny(std::string_view path, std::span<const std::string> items) {
    const std::string_view parent = parentPath(path);
    // The root and a bare name have no parent of their own.
    const bool hasParent = parent != path && parent != ".";
    return std::ranges::any_of(items, [&](const std::string& item) {
        return path == item || (hasParent && isPathInside(item, parent));
    });
}

} // namespace kelvane
