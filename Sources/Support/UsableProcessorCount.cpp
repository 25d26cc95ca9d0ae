/*
 * Counts the CPUs in the calling thread's affinity mask and falls back to the number online when
 * the mask cannot be read.
 */
#include "Support/UsableProcessorCount.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

namespace kelvane {

std::size_t usableProcessorCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<std::size_t>(std::max(CPU_COUNT(&allowed), 1));
    return static_cast<std::size_t>(std::max<long>(::sysconf(_SC_NPROCESSORS_ONLN), 1));
}

} // namespace kelvane
