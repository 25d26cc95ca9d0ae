#pragma once

#include <optional>
#include <string>

namespace kelvane {

/// The C library's allocator settings Kelvane runs with: the heap grows 64 MiB at a time, on
/// ordinary pages, and the threads share at most four heaps. A scan allocates hundreds of
/// thousands of small records and strings; grown a little at a time, the heap's growth and the
/// first touch of its pages (and the threads waiting on each other's) cost more than the scan's
/// own work. Transparent huge pages for the heap cost more still where the system zeroes and
/// maps a huge page in full at its first touch: a fresh duplicate scan spent 0.4 s more of
/// system time with them, some 6 % of its CPU, for no less of anything else. With a heap per
/// thread, as the library would give dozens of workers, what one stage frees stays in its
/// threads' heaps, unused by the next stage's threads, and the process's resident memory grows
/// to nearly twice what it holds. The huge-page choice is written out all the same: it is the
/// mark that the settings are made.
inline constexpr const char* allocatorTunables =
    "glibc.malloc.hugetlb=0:glibc.malloc.top_pad=67108864:glibc.malloc.arena_max=4";

/// The value GLIBC_TUNABLES needs for the allocator settings, given its current value: ours
/// after the current ones, each but those the current value sets already (the user's are kept);
/// none when it already sets the huge-page choice (ours or the user's).
std::optional<std::string> tunablesWithAllocatorTuning(const std::optional<std::string>& current);

/// The C library reads its tunables only when a program starts. Called first in `main`: when the
/// environment lacks the allocator settings, adds them and runs the program again in place, with
/// the same arguments; returns when they were set already or the new start failed.
void restartWithAllocatorTuning(char** argv);

/// Lowers the heaps' top pad from the 64 MiB of the allocator settings to 32 MiB; a program that
/// runs with another pad (the user's, or the library's own) keeps it. A duplicate scan calls it
/// once the index's first load has grown the heaps, which the large pad speeds: from there on the
/// stages free and allocate again on different threads, each of the five heaps keeps its pad
/// resident once touched, and 64 MiB costs a fresh scan's peak some 15-20 MB. A smaller pad
/// saves little more and costs time: each heap gives back and faults in its top more often.
void narrowHeapPadding();
/// The top pad narrowHeapPadding sets given GLIBC_TUNABLES' value: none unless it holds our pad.
std::optional<int> narrowedTopPad(const std::optional<std::string>& current);

/// Gives the system back the pages that freed memory holds in every heap. Each heap keeps the
/// pad of its top and what lies between live allocations resident: after a stage frees much
/// on threads whose heaps the next stage barely uses, that memory would stay in the process.
void returnFreedMemory();

} // namespace kelvane
