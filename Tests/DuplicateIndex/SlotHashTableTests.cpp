/*
 * Checks the table's inserts, erases, clearing and lookups against answers kept outside it. One
 * test drives pseudo-random inserts and erases beside a model multimap; the other walks a short
 * fixed sequence through absent entries, a shared hash and a clear. Both look up slots through one
 * helper that sorts what a hash yields, so the order in which the table offers slots doesn't
 * matter. Comparisons are exact: a slot offered twice fails as surely as a lost one.
 */
#include "DuplicateIndex/SlotHashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using kelvane::duplicateindex::SlotHashTable;

namespace {

std::vector<std::uint32_t> candidates(const SlotHashTable& table, std::size_t hash) {
    std::vector<std::uint32_t> slots;
    table.forEachCandidate(hash, [&](std::uint32_t slot) {
        slots.push_back(slot);
        return true;
    });
    std::sort(slots.begin(), slots.end());
    return slots;
}

} // namespace

// Few distinct hashes make long shared runs, where removing from the middle must shift the rest
// back without losing any of them; a model multimap tells what each hash must still give.
TEST(SlotHashTable, KeepsEverySlotFindableThroughInsertsAndErasesInCollidingRuns) {
    for (const std::size_t distinctHashes : {1, 3, 50, 5000}) {
        SCOPED_TRACE(distinctHashes);
        SlotHashTable table;
        std::multimap<std::size_t, std::uint32_t> model;
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> hashes(0, distinctHashes - 1);
        std::vector<std::pair<std::size_t, std::uint32_t>> held;
        for (std::uint32_t slot = 0; slot < 3000; ++slot) {
            // Hashes far apart in value but alike in their low bits.
            const std::size_t hash = hashes(random) << 40;
            table.insert(slot, hash);
            model.emplace(hash, slot);
            held.emplace_back(hash, slot);
            // Erasing after every third insert keeps the table growing while its runs are
            // disturbed: 3000 inserts and 1000 erases leave 2000 entries. The insert just above
            // means `held` is never empty here.
            if (slot % 3 == 2) {
                const std::size_t victim = random() % held.size();
                const auto [victimHash, victimSlot] = held[victim];
                table.erase(victimSlot, victimHash);
                const auto [begin, end] = model.equal_range(victimHash);
                // Erases one item by iterator, because erasing by key would drop every slot that
                // shares the hash.
                model.erase(std::find_if(
                    begin, end, [&](const auto& item) { return item.second == victimSlot; }));
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(victim));
            }
        }
        ASSERT_EQ(table.size(), model.size());
        // With 5000 hashes and 2000 entries left, many hashes hold nothing, so empty answers are
        // compared too.
        for (std::size_t hash = 0; hash < distinctHashes; ++hash) {
            std::vector<std::uint32_t> expected;
            const auto [begin, end] = model.equal_range(hash << 40);
            for (auto item = begin; item != end; ++item)
                expected.push_back(item->second);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(candidates(table, hash << 40), expected) << "hash " << hash;
        }
    }
}

TEST(SlotHashTable, ErasingWhatIsNotHeldOrClearingLeavesNothingBehind) {
    SlotHashTable table;
    table.erase(1, 10);
    table.insert(1, 10);
    table.insert(2, 10);
    // Hash 10 is in use here, but by slots 1 and 2, so an erase has to match the slot as well as
    // the hash.
    table.erase(3, 10);
    EXPECT_EQ(table.size(), 2U);
    EXPECT_EQ(candidates(table, 10), (std::vector<std::uint32_t>{1, 2}));
    table.clear();
    EXPECT_EQ(table.size(), 0U);
    EXPECT_TRUE(candidates(table, 10).empty());
    table.insert(4, 10);
    EXPECT_EQ(candidates(table, 10), (std::vector<std::uint32_t>{4}));
}
