#pragma once

#include <optional>
#include <string>

namespace kelvane {

/// The C library's allocator settings Kelvane runs with: the heap grows 64 MiB at a time and
/// asks for transparent huge pages. A scan allocates hundreds of thousands of small records and
/// strings; where the system grants huge pages only on request, first-touch page faults (and
/// the threads waiting on each other's) otherwise cost more than the scan's own work.
inline constexpr const char* allocatorTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864";

/// The value GLIBC_TUNABLES needs for the allocator settings, given its current value; none when
/// it already sets the huge-page choice (ours or the user's, which is kept).
std::optional<std::string> tunablesWithAllocatorTuning(const std::optional<std::string>& current);

/// The C library reads its tunables only when a program starts. Called first in `main`: when the
/// environment lacks the allocator settings, adds them and runs the program again in place, with
/// the same arguments; returns when they were set already or the new start failed.
void restartWithAllocatorTuning(char** argv);

} // namespace kelvane
