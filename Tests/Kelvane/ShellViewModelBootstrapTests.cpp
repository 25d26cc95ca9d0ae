/*
 * Checks the start-up of the shell's view model: what bootstrap reads from the settings and the
 * index store, what it writes back, and that it does its work once per view model. A test usually
 * prepares the stored data, builds a view model, calls bootstrap and waits for the results that
 * arrive later. The settings and the home folder belong to the fixture and outlive each view
 * model, so a second view model in the same test plays the next launch of the application.
 */
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppBundle.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Platform/CrashReportingClient.h"
#include "Support/InMemorySettings.h"
#include "Support/JsonWriter.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <filesystem>

namespace kelvane {
namespace {

// A fixed clock for the view models, so that dated records such as the fresh review state can be
// compared exactly.
const Date launchDate = Date(700'000'000);

/// Finds the home folder blocked and counts its checks.
class BlockedHomeDiagnostics : public PermissionsDiagnosticsProviding {
public:
    explicit BlockedHomeDiagnostics(std::string home) : home_(std::move(home)) {}

    std::vector<PermissionDiagnostic> diagnostics(const std::optional<std::string>&,
                                                  const std::vector<std::string>&) const override {
        // The method is const in the interface, so the counter is mutable; being atomic, it may be
        // raised on another thread than the one that reads it.
        ++calls;
        return {{"Home Folder", home_, PermissionAccessStatus::blocked, "",
                 PermissionRecoveryHint::chooseFolder}};
    }
    std::vector<PermissionDiagnostic>
    diagnosticsForProbes(const std::optional<std::string>&,
                         const std::vector<PermissionProbeDescriptor>&,
                         const std::vector<std::string>&) const override {
        return {};
    }

    mutable std::atomic<int> calls = 0;

private:
    std::string home_;
};

// Builds view models over one shared home folder, settings store, localization and crash client.
// Fields a test changes, such as the permissions provider, take effect only in view models made
// afterwards.
class ShellViewModelBootstrapTests : public ::testing::Test {
protected:
    std::unique_ptr<ShellViewModel> makeViewModel(EnvironmentLookup variables = {}) {
        AppDirectories directories(HomeDirectory(home.path()), testing::fakeEnvironment({}));
        ShellViewModel::Environment environment{&localization,
                                                {"en"},
                                                AppleDistributionChannel::direct,
                                                std::nullopt,
                                                [](std::string_view) {}};
        // Without variables from the test an empty environment is used, so nothing set on the
        // machine that runs the tests can alter the outcome.
        environment.environmentVariables =
            variables ? std::move(variables) : testing::fakeEnvironment({});
        environment.bundle = std::make_shared<const AppBundle>();
        environment.crashReporting = &crashReporting;
        environment.now = [] { return launchDate; };
        environment.permissions = permissions;
        // The environment points to the fixture's localization and crash client. Both are members,
        // so they outlive the view models, which the tests hold in local variables.
        return std::make_unique<ShellViewModel>(
            AppContainer::make({std::move(directories), settings, 4}), std::chrono::seconds(120),
            std::move(environment));
    }

    // Waits for the two results that arrive after bootstrap has returned: the answer of the
    // session store and the free disk space. qWaitFor keeps processing events, without which
    // queued results would not be delivered. Other late results, such as the permission plan, need
    // a wait of their own.
    static void bootstrapAndWait(ShellViewModel& viewModel) {
        viewModel.bootstrap();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return viewModel.scan()->hasRestoredLatestSessionFromStore() &&
                   viewModel.frame()->systemDiskSpaceStatus().has_value();
        }));
    }

    // Stores raw JSON instead of an encoded value, so that tests can supply numbers out of range
    // and fields of the wrong type.
    void storeFilters(const std::string& json) {
        settings->setData("kelvane.largest.filters.v1", json);
    }

    testing::TemporaryFolder home;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    CrashReportingClient crashReporting{"1.0", [](std::string_view) {}};
    /// None: the application's own provider.
    std::shared_ptr<PermissionsDiagnosticsProviding> permissions;
};

TEST_F(ShellViewModelBootstrapTests, FirstLaunchKeepsTheInitialStateAndFindsNoSession) {
    const auto viewModel = makeViewModel();
    // Set to true first, so that the false expected below proves that bootstrap resets it.
    viewModel->scan()->setIsDockProgressTrackingActive(true);
    bootstrapAndWait(*viewModel);
    const ScanSlice& scan = *viewModel->scan();
    EXPECT_FALSE(scan.isDockProgressTrackingActive());
    EXPECT_EQ(scan.homeCustomScanPath(), std::nullopt);
    EXPECT_EQ(scan.largestPageSize(), 120);
    EXPECT_EQ(scan.latestSession(), std::nullopt);
    // Enabled is the user's choice and starts as true; active also needs a running client, and
    // this fixture has not started one.
    EXPECT_TRUE(viewModel->settings()->crashReportingEnabled());
    EXPECT_FALSE(viewModel->settings()->crashReportingActive());
    EXPECT_EQ(viewModel->frame()->systemDiskSpaceRefreshGeneration(), 1);
    EXPECT_EQ(viewModel->frame()->lastTrackedWorkspaceDestination(),
              viewModel->frame()->selectedDestination());
}

TEST_F(ShellViewModelBootstrapTests, LoadsTheGrantedRootsAndShowsThemOnThePermissionsScreen) {
    const std::string granted = home.path() + "/Projects";
    std::filesystem::create_directories(granted);
    {
        // This view model is gone before the next is made, so the granted root can reach the
        // second one only through what was stored.
        const auto writer = makeViewModel();
        ASSERT_TRUE(writer->scan()->grantedRoots().registerGrantedRootAccess(
            granted, GrantedRootAccessSource::permissions, Date(10)));
    }
    const auto viewModel = makeViewModel();
    // Still empty after construction: it is bootstrap that brings the stored roots to the
    // permissions screen.
    EXPECT_TRUE(viewModel->settings()->permissionSelectedPaths()->texts().empty());
    bootstrapAndWait(*viewModel);
    // Asking for a path below the folder returns the granted folder itself.
    EXPECT_EQ(viewModel->scan()->grantedRoots().grantedRootURLCovering(granted + "/x"), granted);
    EXPECT_EQ(viewModel->settings()->permissionSelectedPaths()->texts(),
              std::vector<QString>{QString::fromStdString(granted)});
}

TEST_F(ShellViewModelBootstrapTests, RestoresStoredPathAndFiltersInTheirSafeForm) {
    // The path is standardised on reading: "a/.." cancels out and the trailing slash goes, leaving
    // /Users/a/Projects.
    settings->setString("kelvane.home.custom.scan.path.v1", "/Users/a/../a/Projects/");
    // Both numbers lie outside their range and are brought to the nearest limit: a minimum size of
    // -5 becomes 0 and a page size of 5000 becomes 1000.
    storeFilters(R"({"searchQuery":"iso","minimumSizeMB":-5,"nodeType":"files",)"
                 R"("sort":"nameAscending","pageSize":5000})");
    const auto viewModel = makeViewModel();
    bootstrapAndWait(*viewModel);
    const ScanSlice& scan = *viewModel->scan();
    EXPECT_EQ(scan.homeCustomScanPath(), "/Users/a/Projects");
    EXPECT_EQ(scan.largestSearchQuery(), "iso");
    EXPECT_EQ(scan.largestMinimumSizeMB(), 0);
    EXPECT_EQ(scan.largestNodeType(), LargestNodeType::files);
    EXPECT_EQ(scan.largestSort(), LargestSort::nameAscending);
    EXPECT_EQ(scan.largestPageSize(), 1000);

    // An empty stored path counts as no path. The page size is limited from below as well: 3
    // becomes 20.
    settings->setString("kelvane.home.custom.scan.path.v1", "");
    storeFilters(R"({"searchQuery":"","minimumSizeMB":1,"nodeType":"all",)"
                 R"("sort":"sizeDescending","pageSize":3})");
    const auto second = makeViewModel();
    bootstrapAndWait(*second);
    EXPECT_EQ(second->scan()->homeCustomScanPath(), std::nullopt);
    EXPECT_EQ(second->scan()->largestPageSize(), 20);

    // One field of the wrong type discards the whole record. The search text "x" is readable but
    // is dropped too, and the page size returns to its initial 120 instead of a limit.
    storeFilters(R"({"searchQuery":"x","pageSize":"many"})");
    const auto undecodable = makeViewModel();
    bootstrapAndWait(*undecodable);
    EXPECT_EQ(undecodable->scan()->largestSearchQuery(), "");
    EXPECT_EQ(undecodable->scan()->largestPageSize(), 120);
}

TEST_F(ShellViewModelBootstrapTests, LoadsTheUsageCountersAndTheReviewState) {
    const auto first = makeViewModel();
    bootstrapAndWait(*first);
    EXPECT_EQ(first->onboarding()->localUsageMetrics(), LocalUsageMetrics{});
    EXPECT_EQ(first->onboarding()->appStoreReviewState(),
              AppStoreReviewState::makeFresh(launchDate));
    // The fresh state is also written at once, so later launches count from the date of the first.
    EXPECT_EQ(settings->dataForKey("kelvane.appstore.review.state.v1"),
              encodeJson(AppStoreReviewState::makeFresh(launchDate)));

    // The counter is stored as it is raised, since the second view model reads 1 from the same
    // settings.
    first->onboarding()->countScanStarted();
    // A prompt that was still open when the last run ended cannot be answered any more. The next
    // start clears its ID but keeps the count of 1, and stores the settled state so that it is not
    // pending again.
    AppStoreReviewState open = AppStoreReviewState::makeFresh(Date(1));
    open.satisfactionPromptShownCount = 1;
    open.pendingSatisfactionPromptID = UUID::random();
    settings->setData("kelvane.appstore.review.state.v1", encodeJson(open));
    const auto second = makeViewModel();
    bootstrapAndWait(*second);
    EXPECT_EQ(second->onboarding()->localUsageMetrics().scansStartedCount, 1);
    AppStoreReviewState settled = open;
    settled.pendingSatisfactionPromptID.reset();
    EXPECT_EQ(second->onboarding()->appStoreReviewState(), settled);
    EXPECT_EQ(settings->dataForKey("kelvane.appstore.review.state.v1"), encodeJson(settled));
}

TEST_F(ShellViewModelBootstrapTests, ChecksAccessOnceAtLaunchAndFillsTheScanPlan) {
    const auto diagnostics = std::make_shared<BlockedHomeDiagnostics>(home.path());
    // Must be set before the view model is made, because makeViewModel copies the pointer into the
    // environment.
    permissions = diagnostics;
    const auto viewModel = makeViewModel();
    EXPECT_FALSE(viewModel->settings()->scanPermissionActionPlan());
    bootstrapAndWait(*viewModel);
    // The plan comes from a check of its own, which bootstrapAndWait does not wait for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->settings()->scanPermissionActionPlan().has_value(); }));
    const PermissionActionPlan& plan = *viewModel->settings()->scanPermissionActionPlan();
    EXPECT_EQ(plan.workflow, PermissionWorkflowContext::scan);
    ASSERT_FALSE(plan.steps.empty());
    EXPECT_EQ(plan.steps.front().mechanism, PermissionGrantMechanism::chooseFolder);
    EXPECT_EQ(plan.steps.front().recommendedRootPath, home.path());
    viewModel->bootstrap();
    // Gives a wrongly started second check time to reach the counter; reading it straight away
    // could miss a late call.
    QTest::qWait(50);
    EXPECT_EQ(diagnostics->calls, 1);
}

TEST_F(ShellViewModelBootstrapTests, RunsItsWorkOncePerProcess) {
    const auto viewModel = makeViewModel();
    bootstrapAndWait(*viewModel);
    // Leaves two traces a second run would disturb: it would pick up the new path, and it would
    // set the tracking flag back to false as the first run does.
    settings->setString("kelvane.home.custom.scan.path.v1", "/elsewhere");
    viewModel->scan()->setIsDockProgressTrackingActive(true);
    // A second run would show at once: the start-up reads the path and counts the free-space
    // refresh before it returns.
    viewModel->bootstrap();
    EXPECT_EQ(viewModel->scan()->homeCustomScanPath(), std::nullopt);
    EXPECT_TRUE(viewModel->scan()->isDockProgressTrackingActive());
    EXPECT_EQ(viewModel->frame()->systemDiskSpaceRefreshGeneration(), 1);
}

TEST_F(ShellViewModelBootstrapTests, RestoresTheLatestSessionOfTheIndexStore) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = home.path() + "/Projects";
    // Three items and 4096 bytes, the figures expected in the restored scan runtime below.
    session.stats = ScanStats{3, 0, 4096};
    {
        // Saves the session with an empty node list and then closes this view model, so the next
        // one has only the store to restore from.
        const auto writer = makeViewModel();
        writer->container().store->save(session, makeNodeList({}));
    }
    const auto viewModel = makeViewModel();
    bootstrapAndWait(*viewModel);
    const ScanSlice& scan = *viewModel->scan();
    ASSERT_TRUE(scan.latestSession());
    EXPECT_EQ(scan.latestSession()->id, session.id);
    EXPECT_EQ(scan.scanRoot().toStdString(), session.rootPath);
    ASSERT_TRUE(scan.diskMapRootNode());
    // The restored map is a placeholder built from the session record alone, and the preview holds
    // a single summary row named after the last part of the root path.
    EXPECT_EQ(*scan.diskMapRootNode(), placeholderDiskMapRoot(session));
    EXPECT_EQ(scan.diskMapCurrentPath(), std::vector<std::string>{session.rootPath});
    EXPECT_EQ(scan.diskMapSessionID(), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<ScanState::Completed>(scan.scanState().value));
    ASSERT_EQ(scan.previewNodes()->nodes().size(), 1U);
    EXPECT_EQ(scan.previewNodes()->nodes()[0].name, "[Summary] Projects");
    EXPECT_TRUE(scan.largestNodes()->nodes().empty());
    ASSERT_TRUE(scan.liveScanRuntime());
    EXPECT_EQ(scan.liveScanRuntime()->scannedItemsCount, 3);
    // For a finished scan the estimate equals the number scanned, so 3 of 3 is shown.
    EXPECT_EQ(scan.liveScanRuntime()->estimatedItemsCount, 3);
    EXPECT_EQ(scan.liveScanRuntime()->discoveredBytes, 4096);

    // A second bootstrap of the run starts no second restore.
    viewModel->bootstrap();
    EXPECT_FALSE(scan.latestSessionRestoreTask());
}

TEST_F(ShellViewModelBootstrapTests, AScanStartedWhileTheStoreIsAskedKeepsItsState) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = home.path() + "/Projects";
    {
        const auto writer = makeViewModel();
        writer->container().store->save(session, makeNodeList({}));
    }
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    // Calls bootstrap directly instead of bootstrapAndWait, so that the scan below begins before
    // the store's answer has been taken in.
    viewModel->bootstrap();
    scan.startHomeScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));
    // The latest session may be absent or belong to the new scan; either is fine as long as it is
    // not the stored one. The empty UUID stands for absent and differs from the random ID.
    EXPECT_NE(scan.latestSession() ? scan.latestSession()->id : UUID(), session.id);
    // The home scan may still be running, so it is stopped before the view model is destroyed.
    scan.cancelScan();
}

TEST_F(ShellViewModelBootstrapTests, CrashReportingCountsAsActiveOnlyWhenTheClientRuns) {
    // The address points to the local machine, so nothing leaves it even once the client has
    // started.
    const auto environment =
        testing::fakeEnvironment({{"KELVANE_SENTRY_DSN", "http://key@127.0.0.1:9/1"}});
    const auto notRunning = makeViewModel(environment);
    bootstrapAndWait(*notRunning);
    // A configured address is not enough: the client itself has not been started yet.
    EXPECT_FALSE(notRunning->settings()->crashReportingActive());

    // Starts the very client the view models point to, so the next one finds it running.
    crashReporting.start(
        [](CrashReportingOptions& options) { options.dsn = "http://key@127.0.0.1:9/1"; });
    const auto running = makeViewModel(environment);
    bootstrapAndWait(*running);
    EXPECT_TRUE(running->settings()->crashReportingActive());

    // The client keeps running from here on, so the inactive state below can come only from the
    // stored choice.
    settings->setBool("kelvane.sentry.diagnostics.enabled.v1", false);
    const auto switchedOff = makeViewModel(environment);
    bootstrapAndWait(*switchedOff);
    EXPECT_FALSE(switchedOff->settings()->crashReportingEnabled());
    EXPECT_FALSE(switchedOff->settings()->crashReportingActive());
}

} // namespace
} // namespace kelvane
