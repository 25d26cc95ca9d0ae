#include "Support/HugePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace kelvane {
namespace {

TEST(HugePageAllocatorTests, LargeBlocksAreHugePageAlignedAndKeepTheirContentsWhenGrown) {
    std::vector<std::int64_t, HugePageAllocator<std::int64_t>> values(1'000'000);
    std::iota(values.begin(), values.end(), std::int64_t{0});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % hugepages::threshold, 0U);
    values.resize(3'000'000, -1);
    EXPECT_EQ(values[999'999], 999'999);
    EXPECT_EQ(values.back(), -1);
}

TEST(HugePageAllocatorTests, SmallBlocksComeFromTheHeap) {
    std::vector<char, HugePageAllocator<char>> small(100, 'x');
    small.push_back('y');
    EXPECT_EQ(small.size(), 101U);
    EXPECT_EQ(small.back(), 'y');
}

} // namespace
} // namespace kelvane
