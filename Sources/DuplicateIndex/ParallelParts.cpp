#include "DuplicateIndex/ParallelParts.h"

#include "Support/ParallelParts.h"
#include "Support/UsableProcessorCount.h"

#include <algorithm>
#include <atomic>

namespace kelvane::duplicateindex {

std::size_t usableCores() {
    constexpr std::size_t mostCores = 8;
    return std::min(usableProcessorCount(), mostCores);
}

std::size_t forEachPart(std::size_t count,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work,
                        std::size_t smallestPart) {
    const std::size_t parts =
        std::clamp<std::size_t>(count / std::max<std::size_t>(smallestPart, 1), 1, usableCores());
    if (parts == 1) {
        work(0, 0, count);
        return 1;
    }
    runInParts(count, parts, work);
    return parts;
}

std::size_t
textsInParts(std::size_t count, std::size_t smallestPart, std::vector<std::string>& texts,
             const std::function<void(std::string&, std::size_t, std::size_t)>& append) {
    texts.resize(std::max(texts.size(), usableCores()));
    return forEachPart(
        count,
        [&](std::size_t part, std::size_t first, std::size_t end) {
            std::string& text = texts[part];
            text.clear();
            append(text, first, end);
        },
        smallestPart);
}

std::vector<std::size_t> evenCutStarts(std::size_t begin, std::size_t end, std::size_t count,
                                       const std::function<std::size_t(std::size_t)>& nextStart) {
    std::vector<std::size_t> starts{begin};
    for (std::size_t run = 1; run < count; ++run) {
        const std::size_t share = begin + (end - begin) * run / count;
        starts.push_back(nextStart(std::max(share, starts.back())));
    }
    starts.push_back(end);
    return starts;
}

void forEachTask(std::size_t count, const std::function<void(std::size_t)>& work) {
    const std::size_t threads = std::min(count, usableCores());
    if (threads <= 1) {
        for (std::size_t task = 0; task < count; ++task)
            work(task);
        return;
    }
    std::atomic<std::size_t> next = 0;
    runInParts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t task = next++; task < count; task = next++)
            work(task);
    });
}

} // namespace kelvane::duplicateindex
