#include "DuplicateIndex/ParallelParts.h"

#include "Support/ParallelParts.h"
#include "Support/UsableProcessorCount.h"

#include <algorithm>

namespace kelvane::duplicateindex {

std::size_t usableCores() {
    constexpr std::size_t mostCores = 8;
    return std::min(usableProcessorCount(), mostCores);
}

std::size_t forEachPart(std::size_t count,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    constexpr std::size_t smallestPart = 2048;
    const std::size_t parts = std::clamp<std::size_t>(count / smallestPart, 1, usableCores());
    if (parts == 1) {
        work(0, 0, count);
        return 1;
    }
    runInParts(count, parts, work);
    return parts;
}

} // namespace kelvane::duplicateindex
