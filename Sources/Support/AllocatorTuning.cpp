#include "Support/AllocatorTuning.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
    // The kernel names the new process after the path it runs: "/proc/self/exe" would make every
    // restarted program "exe" in ps and top, so the program's own path goes first.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        ::execv(program.c_str(), argv);
    ::execv("/proc/self/exe", argv);
    // Still here: the program runs on with the settings it started with.
}

} // namespace kelvane
