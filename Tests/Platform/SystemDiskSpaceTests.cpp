#include "Platform/SystemDiskSpace.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(SystemDiskSpaceTests, ToneFollowsTheFreeRatio) {
    using Tone = SystemDiskSpaceStatus::Tone;
    constexpr std::int64_t gigabyte = 1'000'000'000;
    const std::vector<std::pair<std::int64_t, Tone>> cases{
        {40 * gigabyte, Tone::critical},
        {50 * gigabyte, Tone::warning},
        {125 * gigabyte, Tone::warning},
        {126 * gigabyte, Tone::normal},
    };
    for (const auto& [free, tone] : cases) {
        const auto status = systemDiskSpaceStatus(free, 500 * gigabyte);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->tone, tone) << free;
        EXPECT_DOUBLE_EQ(status->freeRatio, static_cast<double>(free) / (500.0 * gigabyte));
    }
}

TEST(SystemDiskSpaceTests, ImpossibleFiguresGiveNoStatus) {
    EXPECT_EQ(systemDiskSpaceStatus(0, 0), std::nullopt);
    EXPECT_EQ(systemDiskSpaceStatus(-1, 10), std::nullopt);
    EXPECT_EQ(systemDiskSpaceStatus(11, 10), std::nullopt);
    EXPECT_EQ(readSystemDiskSpaceStatus("/no/such/folder"), std::nullopt);

    testing::TemporaryFolder folder;
    const auto status = readSystemDiskSpaceStatus(folder.path());
    ASSERT_TRUE(status);
    EXPECT_GE(status->totalBytes, status->freeBytes);
}

} // namespace
} // namespace kelvane
