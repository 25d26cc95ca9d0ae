/*
 * Turns the fragment counts of a volume into free and total bytes, a ratio and a tone. Data runs
 * one way: a reader supplies the counts, the counts overload converts them to bytes and picks a
 * free figure, and the byte overload does the last range check and grading. An empty optional at
 * one stage ends the chain, and no state is kept between calls.
 */
#include "Platform/SystemDiskSpace.h"

#include <sys/statvfs.h>

#include <exception>
#include <initializer_list>
#include <limits>

namespace kelvane {
namespace {

// The bytes of `fragments` fragments; none when they do not fit in a signed 64-bit count.
std::optional<std::int64_t> byteCount(std::uint64_t fragments, std::uint64_t fragmentSize) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Dividing first keeps the check itself from wrapping: with 4096-byte fragments, 2^51 of them
    // are refused and 2^51 - 1 still fit. A zero size skips the division and gives 0 bytes.
    if (fragmentSize != 0 && fragments > largest / fragmentSize)
        return std::nullopt;
    return static_cast<std::int64_t>(fragments * fragmentSize);
}

// List order is preference: with a total of 100, candidates 120 and 30 give 30. A candidate that
// overflowed is empty and is passed over likewise.
std::optional<std::int64_t> firstFreeWithin(std::initializer_list<std::optional<std::int64_t>> free,
                                            std::int64_t total) {
    for (const std::optional<std::int64_t>& candidate : free) {
        if (candidate && *candidate >= 0 && *candidate <= total)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::optional<VolumeSpaceCounts> readVolumeSpaceCounts(const std::string& path) {
    struct statvfs volume {};
    if (::statvfs(path.c_str(), &volume) != 0)
        return std::nullopt;
    return VolumeSpaceCounts{volume.f_frsize, volume.f_bavail, volume.f_bfree, volume.f_blocks};
}

std::optional<SystemDiskSpaceStatus> systemDiskSpaceStatus(std::int64_t freeBytes,
                                                           std::int64_t totalBytes) {
    // Requiring a total of at least 1 also keeps the division below from dividing by zero.
    if (totalBytes < 1 || freeBytes < 0 || freeBytes > totalBytes)
        return std::nullopt;
    const double ratio = static_cast<double>(freeBytes) / static_cast<double>(totalBytes);
    // Exactly 10 of 100 bytes free is already a warning, not critical.
    const auto tone = ratio < 0.1     ? SystemDiskSpaceStatus::Tone::critical
                      : ratio <= 0.25 ? SystemDiskSpaceStatus::Tone::warning
                                      : SystemDiskSpaceStatus::Tone::normal;
    return SystemDiskSpaceStatus{freeBytes, totalBytes, ratio, tone};
}

std::optional<SystemDiskSpaceStatus> systemDiskSpaceStatus(const VolumeSpaceCounts& counts) {
    const auto total = byteCount(counts.totalFragments, counts.fragmentSize);
    if (!total || *total < 1)
        return std::nullopt;
    const auto free = firstFreeWithin({byteCount(counts.availableFragments, counts.fragmentSize),
                                       byteCount(counts.freeFragments, counts.fragmentSize)},
                                      *total);
    if (!free)
        return std::nullopt;
    return systemDiskSpaceStatus(*free, *total);
}

std::optional<SystemDiskSpaceStatus> readSystemDiskSpaceStatus(const std::string& path,
                                                               const VolumeSpaceReader& reader) {
    std::optional<VolumeSpaceCounts> counts;
    try {
        // An empty reader throws std::bad_function_call, so it too ends as no status.
        counts = reader(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return counts ? systemDiskSpaceStatus(*counts) : std::nullopt;
}

} // namespace kelvane
