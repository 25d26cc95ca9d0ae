/*
 * Drives a whole view model through the shared fixture and checks analytics, cleanup history and
 * the friction flag from outside. The analytics tests compare two views of the same events: the
 * records read back from the settings and the diagnostics that the settings slice shows. What has
 * to be in place before the start, such as the telemetry switch or the log entries, is written
 * before bootstrap() runs.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace kelvane {
namespace {

class AnalyticsViewModelTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // Builds a new store over the fixture's settings, so it returns what was really persisted and
    // not what the view model holds in memory.
    std::vector<AnalyticsRecord> loggedEvents() const {
        return AnalyticsFallbackStore(settings).load();
    }
    static std::vector<std::string> eventNames(const std::vector<AnalyticsRecord>& records) {
        std::vector<std::string> names;
        for (const AnalyticsRecord& record : records)
            names.push_back(record.event);
        return names;
    }
};

TEST_F(AnalyticsViewModelTests, StartTracksAppOpenedOnceAndShowsItInSettings) {
    const auto viewModel = makeViewModel();
    viewModel->bootstrap();
    // The second bootstrap and the second identical selection must add nothing: four calls leave
    // three events, one app_opened and two workspace_viewed, the last of them for duplicates.
    viewModel->bootstrap();
    viewModel->frame()->setSelectedDestination(SidebarDestination::duplicates);
    viewModel->frame()->setSelectedDestination(SidebarDestination::duplicates);

    const auto events = loggedEvents();
    EXPECT_EQ(eventNames(events),
              (std::vector<std::string>{"app_opened", "workspace_viewed", "workspace_viewed"}));
    EXPECT_EQ(events[0].properties.at("distribution_channel"), AnalyticsPropertyValue("direct"));
    EXPECT_EQ(events[0].properties.at("platform"), AnalyticsPropertyValue("linux"));
    EXPECT_EQ(events[2].properties.at("destination"), AnalyticsPropertyValue("duplicates"));
    EXPECT_TRUE(viewModel->frame()->hasTrackedAppOpened());

    const SettingsSlice& slice = *viewModel->settings();
    EXPECT_TRUE(slice.analyticsTelemetryEnabled());
    EXPECT_EQ(slice.analyticsDiagnosticsSnapshot().storedEventCount, 3);
    EXPECT_EQ(slice.analyticsDiagnosticsSnapshot().lastTrackedEvent, "workspace_viewed");
    EXPECT_EQ(slice.analyticsDiagnosticsSnapshot().backendName, "fallback_only");
}

TEST_F(AnalyticsViewModelTests, SwitchedOffStartRecordsNothing) {
    // Written before the view model is built, so that telemetry is already off when the start
    // would record its first event.
    settings->setBool(std::string(AnalyticsConfig::telemetryEnabledDefaultsKey), false);
    const auto viewModel = makeViewModel();
    viewModel->bootstrap();
    viewModel->frame()->setSelectedDestination(SidebarDestination::duplicates);

    EXPECT_TRUE(loggedEvents().empty());
    EXPECT_FALSE(viewModel->settings()->analyticsTelemetryEnabled());
    EXPECT_EQ(viewModel->settings()->analyticsDiagnosticsSnapshot().backendName, "disabled");
}

TEST_F(AnalyticsViewModelTests, CleanupHistoryShowsTheFirst120LogEntries) {
    const auto viewModel = makeViewModel();
    for (int index = 0; index < 500; ++index)
        viewModel->container().operationLogStore->append(
            OperationLogEntry{UUID::random(), Date(index), CleanupActionKind::moveToTrash, 1, 1});
    // The expected order is taken from the store itself, so the test does not depend on how the
    // dates 0 to 499 are sorted.
    const std::vector<OperationLogEntry> all = viewModel->container().operationLogStore->entries();

    viewModel->bootstrap();

    const OperationLogEntryListModel& history = *viewModel->cleanup()->cleanupHistory();
    // The history may fill after bootstrap() returns, so this runs the event loop until entries
    // arrive or the wait times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !history.entries().empty(); }));
    EXPECT_EQ(history.entries(), std::vector<OperationLogEntry>(all.begin(), all.begin() + 120));
}

TEST_F(AnalyticsViewModelTests, FrictionIsAnyOfTheFiveOperations) {
    const auto viewModel = makeViewModel();
    EXPECT_FALSE(viewModel->hasReviewFriction());
    // Each function switches one flag, so the loop can test the flags one at a time.
    const std::vector<std::function<void(bool)>> operations{
        [&](bool on) { viewModel->cleanup()->setIsCleanupRunning(on); },
        [&](bool on) { viewModel->uninstaller()->setIsAppUninstallDryRunRunning(on); },
        [&](bool on) { viewModel->uninstaller()->setIsAppUninstallApplyRunning(on); },
        [&](bool on) { viewModel->duplicates()->setIsDuplicateApplyPreviewRunning(on); },
        [&](bool on) { viewModel->duplicates()->setIsDuplicateApplyRunning(on); },
    };
    for (const auto& operation : operations) {
        operation(true);
        EXPECT_TRUE(viewModel->hasReviewFriction());
        // Switched off before the next turn; a flag left on would make the following check pass
        // whatever its own operation did.
        operation(false);
    }
    EXPECT_FALSE(viewModel->hasReviewFriction());
}

} // namespace
} // namespace kelvane
