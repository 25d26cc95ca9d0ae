#include "DuplicateIndex/ParallelParts.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace kelvane::duplicateindex {

std::size_t usableCores() {
    constexpr std::size_t mostCores = 8;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int usable = ::sched_getaffinity(0, sizeof(cpus), &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return std::clamp<std::size_t>(static_cast<std::size_t>(usable), 1, mostCores);
}

std::size_t forEachPart(std::size_t count,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    constexpr std::size_t smallestPart = 2048;
    const std::size_t parts = std::clamp<std::size_t>(count / smallestPart, 1, usableCores());
    if (parts == 1) {
        work(0, 0, count);
        return 1;
    }
    std::vector<std::jthread> threads;
    for (std::size_t part = 0; part < parts; ++part)
        threads.emplace_back(
            [&, part] { work(part, count * part / parts, count * (part + 1) / parts); });
    return parts;
}

} // namespace kelvane::duplicateindex
