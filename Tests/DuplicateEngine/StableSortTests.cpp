/*
 * Compares a text order and an in-place permutation with plain references: std::stable_sort for
 * the one, copying value by value for the other. stableTextOrder gives the order and
 * permuteInPlace applies it. The first test runs the two together, the second feeds permuteInPlace
 * orders made by hand.
 */
#include "DuplicateEngine/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace kelvane::duplicateengine {
namespace {

// The tag tells equal texts apart. Equality compares it too, so two equal texts that change places
// fail the test.
struct Named {
    std::string text;
    int tag = 0;
    friend bool operator==(const Named&, const Named&) = default;
};

std::string_view textOf(const Named& value) {
    return value.text;
}

/// What std::stable_sort gives by bytes, the order a text order must match.
std::vector<Named> stablySorted(std::vector<Named> values) {
    // std::string compares its chars as unsigned bytes, so the bytes of "é" sort after all of
    // ASCII.
    std::stable_sort(values.begin(), values.end(),
                     [](const Named& lhs, const Named& rhs) { return lhs.text < rhs.text; });
    return values;
}

TEST(StableSort, TextOrderIsTheStableByteOrderForFewAndManyValues) {
    // Many values are sorted in buckets on several cores; long shared prefixes, equal
    // texts far apart, bytes above 0x7f and an already sorted input are each a case of their own.
    std::mt19937 random(7);
    // Drawing 20,000 numbers from 500 makes ties certain, and about one text in five ends in the
    // two bytes of "é". The tag is the position in the input, so among equal texts the tags have
    // to come out rising.
    const auto randomValues = [&](std::size_t count, std::size_t distinct, std::string prefix) {
        std::vector<Named> values;
        for (std::size_t index = 0; index < count; ++index)
            values.push_back({prefix + std::to_string(random() % distinct) +
                                  (random() % 5 == 0 ? "\xc3\xa9" : ""),
                              static_cast<int>(index)});
        return values;
    };
    std::vector<Named> sorted = stablySorted(randomValues(9'000, 9'000, "/s/"));
    // Renumbers the tags after sorting, so they rise through the whole input and the right result
    // is the input itself.
    for (std::size_t index = 0; index < sorted.size(); ++index)
        sorted[index].tag = static_cast<int>(index);
    const std::vector<std::pair<const char*, std::vector<Named>>> cases{
        {"empty", {}},
        {"few with ties", {{"b", 0}, {"a", 1}, {"b", 2}, {"a", 3}}},
        {"many with ties", randomValues(20'000, 500, "/work/bench/tree/usr/share/doc/")},
        {"many distinct", randomValues(10'000, 1'000'000, "/")},
        {"already sorted", sorted},
    };
    for (const auto& [name, values] : cases) {
        std::vector<Named> byText = values;
        permuteInPlace(byText, stableTextOrder(byText, textOf));
        EXPECT_EQ(byText, stablySorted(values)) << name;
    }
}

TEST(StableSort, PermutingInPlacePutsEachValueWhereTheOrderSays) {
    // Above the size permuted on several cores, with cycles of every kind the cutting meets.
    constexpr std::uint32_t count = 20'000;
    const auto identity = [] {
        std::vector<std::uint32_t> order(count);
        for (std::uint32_t index = 0; index < count; ++index)
            order[index] = index;
        return order;
    };
    // Makes one cycle of the given length and leaves the rest in place: rotated(3, 0) begins 1, 2,
    // 0, 3, 4.
    const auto rotated = [&](std::uint32_t length, std::uint32_t first) {
        std::vector<std::uint32_t> order = identity();
        for (std::uint32_t index = 0; index < length; ++index)
            order[first + index] = first + (index + 1) % length;
        return order;
    };
    const struct {
        const char* name;
        std::vector<std::uint32_t> order;
    } cases[] = {
        {"identity", identity()},
        {"reversal, every cycle a swap",
         [&] {
             // The count is even, so no value stays where it is: 0 and 19,999 change places, then
             // 1 and 19,998, which makes 10,000 swaps.
             std::vector<std::uint32_t> order = identity();
             std::reverse(order.begin(), order.end());
             return order;
         }()},
        {"one cycle of every value", rotated(count, 0)},
        {"one cycle of a multiple of a quarter", rotated(count / 4 * 2, 0)},
        {"half a cycle, then swaps",
         [&] {
             // The first 10,000 values form one long cycle, and after them 10,000 and 10,001 swap,
             // then 10,002 and 10,003, so one order holds both very long and very short cycles.
             std::vector<std::uint32_t> order = rotated(count / 2, 0);
             for (std::uint32_t index = count / 2; index + 1 < count; index += 2)
                 std::swap(order[index], order[index + 1]);
             return order;
         }()},
        {"random",
         [&] {
             std::vector<std::uint32_t> order = identity();
             std::shuffle(order.begin(), order.end(), std::mt19937(7));
             return order;
         }()},
    };
    for (const auto& [name, order] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::string> values(count);
        for (std::uint32_t index = 0; index < count; ++index)
            values[index] = "value " + std::to_string(index);
        std::vector<std::string> expected(count);
        // Entry i of the order names the old position of the value that belongs at i: the order 1,
        // 2, 0 turns a, b, c into b, c, a. Reading it the other way round would give c, a, b,
        // which the rotated cases catch but the swaps would not.
        for (std::uint32_t index = 0; index < count; ++index)
            expected[index] = values[order[index]];
        permuteInPlace(values, order);
        EXPECT_EQ(values, expected);
    }
}

} // namespace
} // namespace kelvane::duplicateengine
