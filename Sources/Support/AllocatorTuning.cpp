/*
 * Puts the allocator settings into GLIBC_TUNABLES and runs the program again in place so that the
 * C library picks them up; later calls shrink the heap pad and hand back freed pages. The
 * decisions are plain functions of the variable's value, tunablesWithAllocatorTuning and
 * narrowedTopPad, while restartWithAllocatorTuning and narrowHeapPadding read the environment and
 * act on the result. The huge-page setting in the variable is what stops a second restart.
 */
#include "Support/AllocatorTuning.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kelvane {

namespace {

/// The value `tunables` (name=value pairs joined by colons) gives the tunable `name`, if any.
std::optional<std::string_view> tunableValue(std::string_view tunables, std::string_view name) {
    for (std::size_t start = 0; start <= tunables.size();) {
        const std::size_t end = std::min(tunables.find(':', start), tunables.size());
        const std::string_view setting = tunables.substr(start, end - start);
        // The '=' must follow the name directly, so a longer name that merely starts with `name`
        // does not match. The returned view points into `tunables`.
        if (setting.starts_with(name) && setting.substr(name.size()).starts_with('='))
            return setting.substr(name.size() + 1);
        start = end + 1;
    }
    return std::nullopt;
}

bool setsTunable(std::string_view tunables, std::string_view name) {
    return tunableValue(tunables, name).has_value();
}

// Returns a copy, since a later setenv may invalidate the pointer getenv gave.
std::optional<std::string> environmentTunables() {
    const char* current = std::getenv("GLIBC_TUNABLES");
    return current ? std::optional<std::string>(current) : std::nullopt;
}

} // namespace

std::optional<std::string> tunablesWithAllocatorTuning(const std::optional<std::string>& current) {
    const std::string_view present = current ? std::string_view(*current) : std::string_view();
    if (setsTunable(present, "glibc.malloc.hugetlb"))
        return std::nullopt;
    std::string tuned(present);
    const std::string_view ours = allocatorTunables;
    for (std::size_t start = 0; start < ours.size();) {
        const std::size_t end = std::min(ours.find(':', start), ours.size());
        const std::string_view setting = ours.substr(start, end - start);
        // With "glibc.malloc.arena_max=2" present, our arena_max is skipped and the result is
        // "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0:glibc.malloc.top_pad=67108864".
        if (!setsTunable(present, setting.substr(0, setting.find('='))))
            tuned += (tuned.empty() ? "" : ":") + std::string(setting);
        start = end + 1;
    }
    return tuned;
}

void restartWithAllocatorTuning(char** argv) {
    const std::optional<std::string> tuned = tunablesWithAllocatorTuning(environmentTunables());
    // Must precede execv, which hands the changed environment to the new program and returns only
    // on failure.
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

std::optional<int> narrowedTopPad(const std::optional<std::string>& current) {
    constexpr int narrowTopPad = 32 * 1024 * 1024;
    constexpr std::string_view topPad = "glibc.malloc.top_pad";
    const std::optional<std::string_view> chosen =
        tunableValue(current ? std::string_view(*current) : std::string_view(), topPad);
    // Compared as text: "67108864" yields 33554432, while another value, another spelling of the
    // same size, or no pad at all yields none.
    if (chosen && chosen == tunableValue(allocatorTunables, topPad))
        return narrowTopPad;
    return std::nullopt;
}

void narrowHeapPadding() {
    if (const std::optional<int> pad = narrowedTopPad(environmentTunables()))
        ::mallopt(M_TOP_PAD, *pad);
}

void returnFreedMemory() {
    ::malloc_trim(0);
}

} // namespace kelvane
