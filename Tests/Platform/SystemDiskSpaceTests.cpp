/*
 * Checks how raw volume counts become a status with total, free ratio and tone. The tests go from
 * the inside out: first the tone for given byte figures, then the choice of the free figure from
 * fragment counts, then the reader that supplies those counts, and last a real folder through
 * statvfs. At each stage, unusable input or a failed read must give no status and not a wrong one.
 */
#include "Platform/SystemDiskSpace.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kelvane {
namespace {

TEST(SystemDiskSpaceTests, ToneFollowsTheFreeRatio) {
    using Tone = SystemDiskSpaceStatus::Tone;
    constexpr std::int64_t gigabyte = 1'000'000'000;
    // Of 500 gigabytes, 50 is a tenth and 125 a quarter. Both limits belong to warning: one byte
    // less than the first is critical, and one byte more than the second is normal.
    const std::vector<std::pair<std::int64_t, Tone>> cases{
        {40 * gigabyte, Tone::critical},    {50 * gigabyte - 1, Tone::critical},
        {50 * gigabyte, Tone::warning},     {125 * gigabyte, Tone::warning},
        {125 * gigabyte + 1, Tone::normal}, {126 * gigabyte, Tone::normal},
    };
    for (const auto& [free, tone] : cases) {
        const auto status = systemDiskSpaceStatus(free, 500 * gigabyte);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->tone, tone) << free;
        EXPECT_DOUBLE_EQ(status->freeRatio, static_cast<double>(free) / (500.0 * gigabyte));
    }
}

TEST(SystemDiskSpaceTests, FreeFigureIsTheFirstCandidateWithinTheTotal) {
    // Large enough that four such fragments make 2^64 bytes, which wraps to 0 in 64 bits; an
    // unchecked product would look like a valid figure.
    constexpr std::uint64_t huge = std::uint64_t{1} << 62;
    struct Case {
        VolumeSpaceCounts counts;
        std::optional<std::pair<std::int64_t, std::int64_t>> freeAndTotal;
    };
    // The counts are fragment size, available, free and total. In the first case 10 fragments of
    // 4096 bytes give 40,960 of 409,600 bytes.
    const std::vector<Case> cases{
        // The space available to the user wins even where the file system has more free.
        {{4096, 10, 20, 100}, std::pair{40'960, 409'600}},
        {{1, 0, 20, 100}, std::pair{0, 100}},
        {{1, 100, 100, 100}, std::pair{100, 100}},
        // A figure beyond the total, or too large for 64 bits, gives way to the next one.
        {{1, 101, 60, 100}, std::pair{60, 100}},
        {{4, huge, 5, 10}, std::pair{20, 40}},
        {{1, 101, 102, 100}, std::nullopt},
        {{0, 0, 0, 0}, std::nullopt},
        {{1, 0, 0, 0}, std::nullopt},
        {{4, 1, 1, huge}, std::nullopt},
    };
    for (const Case& item : cases) {
        // The expected status comes from the overload for plain byte figures, so this table tests
        // only which figures are chosen.
        const auto status = systemDiskSpaceStatus(item.counts);
        const auto expected = item.freeAndTotal ? systemDiskSpaceStatus(item.freeAndTotal->first,
                                                                        item.freeAndTotal->second)
                                                : std::nullopt;
        EXPECT_EQ(status, expected)
            << item.counts.availableFragments << " " << item.counts.freeFragments << " "
            << item.counts.totalFragments;
    }
}

TEST(SystemDiskSpaceTests, ReadsThroughTheReaderAndGivesNoneWhenItFails) {
    std::string askedPath;
    // The reader records the path it is given, to show that the path arrives unchanged.
    const auto status = readSystemDiskSpaceStatus("/home/a", [&](const std::string& path) {
        askedPath = path;
        return VolumeSpaceCounts{1000, 30, 40, 100};
    });
    EXPECT_EQ(askedPath, "/home/a");
    // 30 available fragments of 1000 bytes make 30,000, not the 40,000 that the free count would
    // give.
    EXPECT_EQ(status, systemDiskSpaceStatus(30'000, 100'000));
    EXPECT_EQ(readSystemDiskSpaceStatus(
                  "/", [](const std::string&) { return std::optional<VolumeSpaceCounts>(); }),
              std::nullopt);
    EXPECT_EQ(readSystemDiskSpaceStatus("/",
                                        [](const std::string&) -> std::optional<VolumeSpaceCounts> {
                                            // An exception from the reader ends as no status and
                                            // does not reach the caller.
                                            throw std::runtime_error("unreadable");
                                        }),
              std::nullopt);
}

TEST(SystemDiskSpaceTests, StatvfsReadsTheVolumeOfAFolder) {
    EXPECT_EQ(readVolumeSpaceCounts("/no/such/folder"), std::nullopt);
    EXPECT_EQ(readSystemDiskSpaceStatus("/no/such/folder"), std::nullopt);

    testing::TemporaryFolder folder;
    const auto counts = readVolumeSpaceCounts(folder.path());
    ASSERT_TRUE(counts);
    EXPECT_GT(counts->fragmentSize, 0U);
    // A file system may reserve space that ordinary users cannot have, so free can exceed
    // available but not the reverse.
    EXPECT_GE(counts->freeFragments, counts->availableFragments);
    const auto status = readSystemDiskSpaceStatus(folder.path());
    ASSERT_TRUE(status);
    // Only the total is compared: other processes may change the free space between the two reads.
    EXPECT_EQ(status->totalBytes,
              static_cast<std::int64_t>(counts->totalFragments * counts->fragmentSize));
}

} // namespace
} // namespace kelvane
