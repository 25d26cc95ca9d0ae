/*
 * Checks that copies of an optional share one stored value, that assigning or resetting a copy
 * leaves the others as they were, and that copies can be made and dropped on several threads at
 * once.
 */
#include "Support/SharedOptional.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace kelvane;

TEST(SharedOptional, CopiesShareTheValueAndAssigningReplacesItOnlyForTheAssignedCopy) {
    SharedOptional<std::string> volume = "dev:7";
    SharedOptional<std::string> copy = volume;
    // Comparing addresses is what shows sharing; two separate strings with the same text would
    // also compare equal.
    EXPECT_EQ(&*copy, &*volume);
    copy = std::string("dev:8");
    EXPECT_EQ(volume, "dev:7");
    EXPECT_EQ(copy, "dev:8");
    EXPECT_NE(copy, volume);
    EXPECT_EQ(SharedOptional<std::string>("dev:8"), copy);
    const std::optional<std::string> read = copy;
    EXPECT_EQ(read, "dev:8");
    // Self-assignment must not let go of the value before taking it again.
    copy = copy;
    EXPECT_EQ(copy, "dev:8");
    copy.reset();
    EXPECT_EQ(copy, std::nullopt);
    EXPECT_EQ(copy, std::optional<std::string>());
    EXPECT_THROW(static_cast<void>(copy.value()), std::bad_optional_access);
    EXPECT_EQ(volume.value(), "dev:7");
}

TEST(SharedOptional, CopiesMadeAndDroppedOnManyThreadsKeepTheValueUntilTheLast) {
    const SharedOptional<std::string> original(std::string(64, 'x'));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([&original] {
            for (int round = 0; round < 10'000; ++round) {
                SharedOptional<std::string> copy = original;
                SharedOptional<std::string> moved = std::move(copy);
                ASSERT_EQ(moved->size(), 64U);
            }
        });
    // The threads hold the original by reference, so they must end before it is read for the last
    // time and destroyed.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(*original, std::string(64, 'x'));
}
