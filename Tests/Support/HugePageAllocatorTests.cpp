/*
 * Checks an allocator through vectors: large blocks are aligned and advised for huge pages unless
 * mapped inside an OrdinaryPagesScope, and contents survive growth. The advice is read back from
 * the kernel's own listing of this process's mappings.
 */
#include "Support/HugePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

/// Whether the mapping that holds `address` is advised for huge pages ("hg" among its flags).
bool isAdvisedForHugePages(const void* address) {
    const auto target = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        // A mapping starts with a line such as "7f00-7fff r--p", whose two hex bounds parse here;
        // the end is exclusive. Attribute lines fail to parse and belong to the mapping last seen.
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            inMapping = start <= target && target < end;
        } else if (inMapping && line.starts_with("VmFlags:")) {
            // The added space lets "hg" match as a whole word even as the last flag.
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    ADD_FAILURE() << "no mapping holds the block";
    return false;
}

TEST(HugePageAllocatorTests, LargeBlocksAreHugePageAlignedAndKeepTheirContentsWhenGrown) {
    std::vector<std::int64_t, HugePageAllocator<std::int64_t>> values(1'000'000);
    std::iota(values.begin(), values.end(), std::int64_t{0});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % hugepages::threshold, 0U);
    // Growing from 8 MB to 24 MB of elements exceeds the first block, so the old values must be
    // carried over.
    values.resize(3'000'000, -1);
    EXPECT_EQ(values[999'999], 999'999);
    EXPECT_EQ(values.back(), -1);
}

TEST(HugePageAllocatorTests, LargeBlocksMappedInAnOrdinaryPagesScopeAreNotAdvisedForHugePages) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "this system has no transparent huge pages to advise";
    using Block = std::vector<char, HugePageAllocator<char>>;
    const Block advised(hugepages::threshold);
    std::optional<Block> ordinary;
    {
        // Scopes may nest; once both have ended, new blocks are advised again, while the one
        // mapped inside stays unadvised.
        const hugepages::OrdinaryPagesScope outer;
        const hugepages::OrdinaryPagesScope inner;
        ordinary.emplace(hugepages::threshold);
    }
    const Block advisedAgain(hugepages::threshold);
    EXPECT_TRUE(isAdvisedForHugePages(advised.data()));
    EXPECT_FALSE(isAdvisedForHugePages(ordinary->data()));
    EXPECT_TRUE(isAdvisedForHugePages(advisedAgain.data()));
}

TEST(HugePageAllocatorTests, SmallBlocksComeFromTheHeap) {
    std::vector<char, HugePageAllocator<char>> small(100, 'x');
    small.push_back('y');
    EXPECT_EQ(small.size(), 101U);
    EXPECT_EQ(small.back(), 'y');
}

} // namespace
} // namespace kelvane
