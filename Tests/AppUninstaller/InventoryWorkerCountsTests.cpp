/*
 * Checks how the two worker counts are chosen: an explicit override of at least 1 comes first,
 * then an environment variable, then a default, with the result held to an upper limit. Bundle
 * sizing defaults to the processor count and stays within 2 to 8, while footprint hints default to
 * 2 and stop at 4. The environment is faked, so the machine's own settings play no part.
 */
#include "AppUninstaller/InventoryWorkerCounts.h"
#include "TestSupport/FakeEnvironment.h"

#include <gtest/gtest.h>

using namespace kelvane;
using kelvane::testing::fakeEnvironment;

namespace {

EnvironmentLookup environmentWith(std::string_view name, const std::string& value) {
    return fakeEnvironment({{std::string(name), value}});
}

TEST(InventoryWorkerCounts, BundleSizingReadsTheEnvironmentByTheParseRule) {
    constexpr std::string_view name = "KELVANE_APP_SIZE_MAX_CONCURRENT";
    // The processor count passed is 3, so 3 means the text was rejected. Surrounding whitespace
    // and a plus sign are accepted; zero, negatives, trailing letters and overflow are not. "12"
    // is valid but limited to 8.
    const std::vector<std::pair<std::string, int>> cases{
        {" 6 ", 6}, {"6\n", 6}, {"+6", 6}, {"12", 8}, {"0", 3},
        {"-3", 3},  {"six", 3}, {"", 3},   {"6x", 3}, {"99999999999999999999", 3},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(bundleSizeWorkerCount(std::nullopt, environmentWith(name, value), 3), expected)
            << '"' << value << '"';
}

TEST(InventoryWorkerCounts, BundleSizingDefaultsToTheProcessorsClampedToTwoToEight) {
    const EnvironmentLookup empty = fakeEnvironment({});
    EXPECT_EQ(bundleSizeWorkerCount(std::nullopt, empty, 1), 2);
    EXPECT_EQ(bundleSizeWorkerCount(std::nullopt, empty, 5), 5);
    EXPECT_EQ(bundleSizeWorkerCount(std::nullopt, empty, 12), 8);
}

TEST(InventoryWorkerCounts, FootprintHintsReadTheEnvironmentAndDefaultToTwo) {
    constexpr std::string_view name = "KELVANE_APP_FOOTPRINT_MAX_CONCURRENT";
    EXPECT_EQ(inventoryFootprintWorkerCount(std::nullopt, environmentWith(name, "16")), 4);
    EXPECT_EQ(inventoryFootprintWorkerCount(std::nullopt, environmentWith(name, " 3")), 3);
    EXPECT_EQ(inventoryFootprintWorkerCount(std::nullopt, environmentWith(name, "word")), 2);
    EXPECT_EQ(inventoryFootprintWorkerCount(std::nullopt, fakeEnvironment({})), 2);
}

TEST(InventoryWorkerCounts, AnOverrideOfAtLeastOneWinsOverTheEnvironment) {
    const EnvironmentLookup environment = fakeEnvironment(
        {{"KELVANE_APP_SIZE_MAX_CONCURRENT", "2"}, {"KELVANE_APP_FOOTPRINT_MAX_CONCURRENT", "1"}});
    // The environment says 1 here, so 3 and 9 come from the override, with 9 cut to 4. An override
    // of 0 is ignored, not raised to 1: the 1 is the environment's.
    EXPECT_EQ(inventoryFootprintWorkerCount(3, environment), 3);
    EXPECT_EQ(inventoryFootprintWorkerCount(9, environment), 4);
    EXPECT_EQ(inventoryFootprintWorkerCount(0, environment), 1);
    EXPECT_EQ(bundleSizeWorkerCount(5, environment, 4), 5);
    EXPECT_EQ(bundleSizeWorkerCount(20, environment, 4), 8);
    // A negative override is skipped too, and the environment's 2 is used ahead of the 4
    // processors.
    EXPECT_EQ(bundleSizeWorkerCount(-1, environment, 4), 2);
}

} // namespace
