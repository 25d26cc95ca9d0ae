/*
 * Exercises the usage counters of OnboardingSlice together with the settings entry that holds them
 * as JSON. The tests call the slice's counting methods, then compare its counters in memory with
 * the stored record. Slices made in one test share the settings, so a second slice that loads
 * stands for a restarted application. Loading is a separate call, and until it runs a new slice
 * counts from zero.
 */
#include "Kelvane/OnboardingSliceFixture.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <limits>

namespace kelvane {
namespace {

constexpr std::string_view metricsKey = OnboardingSlice::localUsageMetricsDefaultsKey;

class LocalUsageMetricsTests : public testing::OnboardingSliceFixture {};

TEST_F(LocalUsageMetricsTests, LoadTakesTheStoredCountersOrZeroAndWritesNothingBack) {
    LocalUsageMetrics counted;
    counted.scansStartedCount = 4;
    counted.totalFreedBytes = 5'000'000'000;
    counted.lastScanCompletedAt = Date(10);
    struct Case {
        const char* name;
        std::optional<SettingsValue> storedValue;
        LocalUsageMetrics expected;
    };
    // A record is taken whole or not at all: without dryRunCount the stored 4 scans and 5 bytes
    // are dropped too. A missing date is no such gap, since the dates are optional.
    const std::vector<Case> cases{
        {"nothing stored", std::nullopt, {}},
        {"counters without lastCleanupAt",
         SettingsValue::Data{
             R"({"scansStartedCount":4,"scansCompletedCount":0,"cleanupOperationsCount":0,)"
             R"("cleanupTargetsCount":0,"totalFreedBytes":5000000000,"dryRunCount":0,)"
             R"("lastScanCompletedAt":10})"},
         counted},
        {"no dryRunCount",
         SettingsValue::Data{
             R"({"scansStartedCount":4,"scansCompletedCount":0,"cleanupOperationsCount":0,)"
             R"("cleanupTargetsCount":0,"totalFreedBytes":5})"},
         {}},
        {"not JSON", SettingsValue::Data{"{"}, {}},
        {"a string, not data", SettingsValue(std::string("{}")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedValue)
            settings.set(std::string(metricsKey), *c.storedValue);
        else
            settings.remove(std::string(metricsKey));
        const auto slice = makeSlice();
        // The spy has to exist before the load, as it records just the signals emitted after its
        // construction. One signal is due even where nothing was stored and the counters stay at
        // zero.
        QSignalSpy notified(slice.get(), &OnboardingSlice::localUsageMetricsChanged);
        slice->loadLocalUsageMetrics();
        EXPECT_EQ(slice->localUsageMetrics(), c.expected);
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(settings.value(std::string(metricsKey)), c.storedValue);
    }
}

TEST_F(LocalUsageMetricsTests, CounterChangesAreStoredAtOnceAndLoadBack) {
    const auto slice = makeSlice();
    QSignalSpy notified(slice.get(), &OnboardingSlice::localUsageMetricsChanged);
    slice->countScanStarted();
    EXPECT_EQ(stored(metricsKey), R"({"scansStartedCount":1,"scansCompletedCount":0,)"
                                  R"("cleanupOperationsCount":0,"cleanupTargetsCount":0,)"
                                  R"("totalFreedBytes":0,"dryRunCount":0})");
    slice->countScanCompleted(Date(10.5));
    // A cleanup with neither a positive target count nor positive bytes is ignored and emits no
    // signal. The last two of these four calls count, with their negative amounts taken as 0: 3 +
    // 0 targets, 0 + 7 bytes, 2 operations.
    slice->countCleanupOperation(0, 0, Date(11));
    slice->countCleanupOperation(-2, -5, Date(12));
    slice->countCleanupOperation(3, -10, Date(20));
    slice->countCleanupOperation(0, 7, Date(30));
    slice->countDryRunStarted();
    EXPECT_EQ(notified.count(), 5);
    EXPECT_EQ(stored(metricsKey), R"({"scansStartedCount":1,"scansCompletedCount":1,)"
                                  R"("cleanupOperationsCount":2,"cleanupTargetsCount":3,)"
                                  R"("totalFreedBytes":7,"dryRunCount":1,"lastCleanupAt":30,)"
                                  R"("lastScanCompletedAt":10.5})");

    const auto next = makeSlice();
    next->loadLocalUsageMetrics();
    EXPECT_EQ(next->localUsageMetrics(), slice->localUsageMetrics());

    next->resetLocalUsageMetrics();
    EXPECT_EQ(next->localUsageMetrics(), LocalUsageMetrics{});
    // A reset stores a zero record rather than removing the key.
    EXPECT_EQ(stored(metricsKey), encodeJson(LocalUsageMetrics{}));
}

// Local usage counts what stayed freed: an undo takes its items and bytes back, and a run it
// took back whole is no run, nor is it the last cleanup any longer.
TEST_F(LocalUsageMetricsTests, AnUndoTakesBackWhatItRestored) {
    const auto slice = makeSlice();
    slice->countCleanupOperation(1, 41'000, Date(1));
    slice->countCleanupOperation(1, 4'000, Date(2));
    slice->countCleanupOperation(3, 30'000, Date(3));
    // A date as third argument marks a run undone whole; the fourth is the newest run left in the
    // history. From 3 runs, 5 targets and 75,000 bytes this call leaves 2, 4 and 34,000. The next
    // has no third date, so it takes 2 targets and 20,000 bytes but no run.
    slice->countOutUndoneCleanup(1, 41'000, Date(1), Date(3));
    slice->countOutUndoneCleanup(2, 20'000, std::nullopt, Date(3));
    LocalUsageMetrics expected;
    expected.cleanupOperationsCount = 2;
    expected.cleanupTargetsCount = 2;
    expected.totalFreedBytes = 14'000;
    expected.lastCleanupAt = Date(3);
    EXPECT_EQ(slice->localUsageMetrics(), expected);
    EXPECT_EQ(stored(metricsKey), encodeJson(expected));

    // The last run undone whole: the newest run the history holds is the last cleanup.
    slice->countOutUndoneCleanup(1, 10'000, Date(3), Date(2));
    expected.cleanupOperationsCount = 1;
    expected.cleanupTargetsCount = 1;
    expected.totalFreedBytes = 4'000;
    expected.lastCleanupAt = Date(2);
    EXPECT_EQ(slice->localUsageMetrics(), expected);

    // More taken back than was ever counted leaves every counter at 0, and no last cleanup.
    slice->countOutUndoneCleanup(10, 1'000'000, std::nullopt, Date(2));
    // Negative amounts count as nothing here; subtracting −1 as it stands would lift a counter
    // from 0 to 1. The date still takes off the last run.
    slice->countOutUndoneCleanup(-1, -1, Date(2), std::nullopt);
    expected.cleanupOperationsCount = 0;
    expected.cleanupTargetsCount = 0;
    expected.totalFreedBytes = 0;
    expected.lastCleanupAt = std::nullopt;
    EXPECT_EQ(slice->localUsageMetrics(), expected);

    // A run from before a reset of the counters, still in the history, is no last cleanup once
    // the only run counted since is undone.
    slice->resetLocalUsageMetrics();
    slice->countCleanupOperation(1, 5'000, Date(4));
    // The run count falls to 0, and that outranks the Date(2) offered from the history.
    slice->countOutUndoneCleanup(1, 5'000, Date(4), Date(2));
    EXPECT_EQ(slice->localUsageMetrics(), LocalUsageMetrics{});

    // Runs still counted that the history no longer holds (it was cleared): the undone run's
    // date stays, since none of them is later.
    slice->countCleanupOperation(1, 1'000, Date(5));
    slice->countCleanupOperation(1, 2'000, Date(6));
    slice->countOutUndoneCleanup(1, 2'000, Date(6), std::nullopt);
    // One of two runs is still counted, so the empty history date does not clear lastCleanupAt as
    // it did when the count reached 0.
    EXPECT_EQ(slice->localUsageMetrics().cleanupOperationsCount, 1);
    EXPECT_EQ(slice->localUsageMetrics().lastCleanupAt, Date(6));
}

TEST_F(LocalUsageMetricsTests, FreedBytesStopAtTheLargestCountInsteadOfWrapping) {
    LocalUsageMetrics nearlyFull;
    nearlyFull.totalFreedBytes = std::numeric_limits<std::int64_t>::max() - 1;
    settings.setData(std::string(metricsKey), encodeJson(nearlyFull));
    const auto slice = makeSlice();
    slice->loadLocalUsageMetrics();
    // Adding 10 to max − 1 would overflow, which is undefined for a signed integer, so the limit
    // cannot be checked on the finished sum.
    slice->countCleanupOperation(1, 10, Date(1));
    EXPECT_EQ(slice->localUsageMetrics().totalFreedBytes, std::numeric_limits<std::int64_t>::max());
}

TEST_F(LocalUsageMetricsTests, AnUnencodableRecordLeavesTheStoredOne) {
    const auto slice = makeSlice();
    slice->countScanStarted();
    const auto before = stored(metricsKey);
    // JSON has no NaN, so this record cannot be encoded. The counter in memory still advances,
    // while the store keeps the record written by countScanStarted.
    slice->countScanCompleted(Date(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(slice->localUsageMetrics().scansCompletedCount, 1);
    EXPECT_EQ(stored(metricsKey), before);
}

} // namespace
} // namespace kelvane
