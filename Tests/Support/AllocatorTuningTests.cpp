#include "Support/AllocatorTuning.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AllocatorTuningTests, AddsTheSettingsOnceAndKeepsOtherTunables) {
    const std::string ours = allocatorTunables;
    const struct {
        std::optional<std::string> current;
        std::optional<std::string> expected;
    } cases[] = {
        {std::nullopt, ours},
        {"", ours},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:" + ours},
        {ours, std::nullopt},
        {"glibc.malloc.hugetlb=0", std::nullopt},
    };
    for (const auto& [current, expected] : cases)
        EXPECT_EQ(tunablesWithAllocatorTuning(current), expected) << current.value_or("(unset)");
}

} // namespace
} // namespace kelvane
