#include "DuplicateEngine/StableSort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kelvane::duplicateengine {
namespace {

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
    std::stable_sort(values.begin(), values.end(),
                     [](const Named& lhs, const Named& rhs) { return lhs.text < rhs.text; });
    return values;
}

TEST(StableSort, TextOrderIsTheStableByteOrderForFewAndManyValues) {
    // Many values are sorted in buckets on several cores; long shared prefixes, equal
    // texts far apart, bytes above 0x7f and an already sorted input are each a case of their own.
    std::mt19937 random(7);
    const auto randomValues = [&](std::size_t count, std::size_t distinct, std::string prefix) {
        std::vector<Named> values;
        for (std::size_t index = 0; index < count; ++index)
            values.push_back({prefix + std::to_string(random() % distinct) +
                                  (random() % 5 == 0 ? "\xc3\xa9" : ""),
                              static_cast<int>(index)});
        return values;
    };
    std::vector<Named> sorted = stablySorted(randomValues(9'000, 9'000, "/s/"));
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

} // namespace
} // namespace kelvane::duplicateengine
