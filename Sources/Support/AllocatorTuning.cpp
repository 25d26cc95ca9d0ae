#include "Support/AllocatorTuning.h"

#include <unistd.h>

#include <cstdlib>

namespace kelvane {

std::optional<std::string> tunablesWithAllocatorTuning(const std::optional<std::string>& current) {
    if (!current || current->empty())
        return std::string(allocatorTunables);
    if (current->find("glibc.malloc.hugetlb") != std::string::npos)
        return std::nullopt;
    return *current + ":" + allocatorTunables;
}

void restartWithAllocatorTuning(char** argv) {
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tuned =
        tunablesWithAllocatorTuning(current ? std::optional<std::string>(current) : std::nullopt);
    if (!tuned || ::setenv("GLIBC_TUNABLES", tuned->c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // Still here: the program runs on with the settings it started with.
}

} // namespace kelvane
