/*
 * Checks the list of stores whose background save last failed, and the reporter that turns each
 * save into an outcome for a listener. In both, an empty outcome stands for success and a
 * SaveFailure carries the reason. The list calls its observer only when a record really changes
 * it, so the tests count those calls.
 */
#include "Support/BackgroundSaveFailures.h"
#include "Support/StoreSaveReporter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvane {
namespace {

using Entry = BackgroundSaveFailures::Entry;

TEST(BackgroundSaveFailures, ListsEachStoresLatestFailureByNameUntilItSavesAgain) {
    // The list reads the time through this variable, so each entry's date is exact.
    double clock = 10;
    BackgroundSaveFailures failures([&] { return Date(clock); });
    int changes = 0;
    failures.setObserver([&] { ++changes; });

    failures.record("uninstallerPathSizes", SaveFailure{"No space left on device"});
    clock = 20;
    failures.record("diskMapCache", SaveFailure{"No space left on device"});
    // Sorted by name: diskMapCache comes first although it failed later.
    EXPECT_EQ(failures.entries(),
              (std::vector<Entry>{{"diskMapCache", "No space left on device", Date(20)},
                                  {"uninstallerPathSizes", "No space left on device", Date(10)}}));
    EXPECT_EQ(changes, 2);

    // The same failure again changes nothing; another reason is news.
    clock = 30;
    failures.record("diskMapCache", SaveFailure{"No space left on device"});
    EXPECT_EQ(changes, 2);
    failures.record("diskMapCache", SaveFailure{"Input/output error"});
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(failures.latestFailureOf("diskMapCache"), SaveFailure{"Input/output error"});

    // A successful save takes the store off the list; one of a store not listed is no news.
    failures.record("diskMapCache", std::nullopt);
    failures.record("mcpAuditLog", std::nullopt);
    // Only the first of the two successes counts, taking the number from 3 to 4.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(failures.latestFailureOf("diskMapCache"), std::nullopt);
    EXPECT_EQ(failures.entries(),
              (std::vector<Entry>{{"uninstallerPathSizes", "No space left on device", Date(10)}}));
}

TEST(StoreSaveReporter, TellsItsListenerEveryOutcome) {
    StoreSaveReporter saves("test store", [](std::string_view) {});
    std::vector<SaveOutcome> heard;
    saves.setListener([&](const SaveOutcome& outcome) { heard.push_back(outcome); });

    saves.save([] {});
    // The exception does not escape save(); its text arrives in the outcome's reason.
    saves.save([] { throw std::runtime_error("disk full"); });
    saves.refuseOverUnreadableFile("/data/store.json");
    saves.save([] {});

    ASSERT_EQ(heard.size(), 4U);
    EXPECT_EQ(heard[0], std::nullopt);
    ASSERT_TRUE(heard[1]);
    EXPECT_NE(heard[1]->reason.find("disk full"), std::string::npos);
    // Refusing to save also counts as a failure for the listener, though no save ran.
    EXPECT_TRUE(heard[2]);
    EXPECT_EQ(heard[3], std::nullopt);
}

} // namespace
} // namespace kelvane
