/*
 * Fills a table with ids keyed by hash, then looks paths up through a callback that turns an id
 * back into its path. The second test covers ids the table rejects.
 */
#include "QueryEngine/PathIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane {
namespace {

TEST(PathIdTableTests, FindsEveryPathAcrossGrowthAndSharedHashes) {
    std::vector<std::string> paths;
    for (int index = 0; index < 5'000; ++index)
        paths.push_back("/r/" + std::to_string(index));
    // Every tenth path shares one hash, so lookups must tell them apart by their paths.
    const auto hashOf = [](std::size_t index) {
        return index % 10 == 0 ? std::size_t{0xABCD'0123'4567'89EF}
                               : PathIdTable::hashOf("/r/" + std::to_string(index));
    };
    // The view points into paths, so that vector must stay unchanged while lookups run.
    const auto pathOf = [&paths](std::int64_t id) -> std::string_view {
        return paths[static_cast<std::size_t>(id)];
    };
    PathIdTable table;
    for (std::size_t index = 0; index < paths.size(); ++index)
        table.insert(hashOf(index), static_cast<std::int64_t>(index));
    EXPECT_EQ(table.size(), paths.size());
    for (std::size_t index = 0; index < paths.size(); ++index)
        EXPECT_EQ(table.find(paths[index], hashOf(index), pathOf),
                  static_cast<std::int64_t>(index));
    EXPECT_EQ(table.find("/r/x", PathIdTable::hashOf("/r/x"), pathOf), std::nullopt);
    // This absent path carries the hash shared by 500 entries (0, 10, up to 4990), so only
    // comparing path texts can rule it out.
    EXPECT_EQ(table.find("/r/x", 0xABCD'0123'4567'89EF, pathOf), std::nullopt);
}

TEST(PathIdTableTests, IdsBeyondTheLimitAreRefused) {
    PathIdTable table;
    // 2147483648 is one more than a signed 32-bit integer can hold.
    EXPECT_THROW(table.insert(1, std::int64_t{1} << 31), std::length_error);
    EXPECT_THROW(table.insert(1, -1), std::length_error);
    EXPECT_EQ(table.size(), 0U);
}

} // namespace
} // namespace kelvane
