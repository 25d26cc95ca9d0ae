/*
 * Checks a vector that grows by adding segments: elements must never move, copies must share
 * nothing, and each element must be destroyed exactly once. The last test looks at where a large
 * segment is placed in memory.
 */
#include "Support/SegmentedVector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

TEST(SegmentedVectorTests, ElementsKeepTheirPlaceAndValueAcrossSegments) {
    SegmentedVector<std::string, 4> texts;
    // Addresses taken at insertion are compared after all growth, so moving any element to a new
    // block would fail.
    std::vector<const std::string*> addresses;
    for (int index = 0; index < 1'000; ++index) {
        addresses.push_back(&texts.emplace_back("text number " + std::to_string(index)));
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(index) + 1);
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        EXPECT_EQ(&texts[index], addresses[index]);
        EXPECT_EQ(texts[index], "text number " + std::to_string(index));
    }
    std::size_t visited = 0;
    for (const std::string& text : texts)
        EXPECT_EQ(&text, addresses[visited++]);
    EXPECT_EQ(visited, texts.size());
    EXPECT_EQ(texts.back(), "text number 999");
}

TEST(SegmentedVectorTests, CopiesAreIndependentAndMovesEmptyTheSource) {
    SegmentedVector<std::vector<int>, 2> lists;
    lists.reserve(10);
    for (int index = 0; index < 10; ++index)
        lists.push_back(std::vector<int>(static_cast<std::size_t>(index), index));
    SegmentedVector<std::vector<int>, 2> copy = lists;
    // Element 9 holds nine nines; growing it in the copy must leave the original at nine.
    copy[9].push_back(-1);
    EXPECT_EQ(lists[9].size(), 9U);
    EXPECT_EQ(copy[9].back(), -1);

    SegmentedVector<std::vector<int>, 2> moved = std::move(lists);
    // The source stays usable: it reads as empty here and is assigned again below.
    EXPECT_TRUE(lists.empty());
    EXPECT_EQ(moved.size(), 10U);
    EXPECT_EQ(moved[7], std::vector<int>(7, 7));
    lists = moved;
    EXPECT_EQ(lists.size(), 10U);
}

TEST(SegmentedVectorTests, DestroysEveryElementOnce) {
    const auto counted = std::make_shared<int>(0);
    {
        SegmentedVector<std::shared_ptr<int>, 8> holders;
        for (int index = 0; index < 100; ++index)
            holders.push_back(counted);
        // One hundred copies plus the original pointer.
        EXPECT_EQ(counted.use_count(), 101);
        holders.clear();
        EXPECT_EQ(counted.use_count(), 1);
        for (int index = 0; index < 50; ++index)
            holders.push_back(counted);
        EXPECT_EQ(counted.use_count(), 51);
    }
    EXPECT_EQ(counted.use_count(), 1);
}

TEST(SegmentedVectorTests, LargeSegmentsAreHugePageAligned) {
    SegmentedVector<std::int64_t, 1024> values;
    // Segments double in size, so number k starts at 1024 * (2^k - 1). With k = 10 that is index
    // 1,047,552, and the segment reaches to 2,096,127, so the last value 1,999,999 lies in it as
    // well.
    for (std::int64_t index = 0; index < 2'000'000; ++index)
        values.push_back(index);
    // The segment from 1024 * (2^10 - 1) on holds 2^20 elements, 8 MiB.
    const std::size_t start = 1024 * ((std::size_t{1} << 10) - 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&values[start]) % hugepages::threshold, 0U);
    EXPECT_EQ(values[start], static_cast<std::int64_t>(start));
    EXPECT_EQ(values.back(), 1'999'999);
}

} // namespace
} // namespace kelvane
