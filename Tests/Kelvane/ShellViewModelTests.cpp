/*
 * Checks the shell's view model as its constructor leaves it, without bootstrap: the initial
 * values of its slices, the onboarding state, the appearance and language read from the settings,
 * and the log line about the restore. Further tests change slice values and watch signals,
 * revisions and stored settings to tell plain setters from those with side effects. The settings,
 * the localization and the collected log lines belong to the fixture, so several view models in
 * one test share them.
 */
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane {
namespace {

// Returns references, so the tables are static and live as long as the program. A language other
// than English or German gets an empty table instead of a failure.
const LocalizationTable& collectorStatusTables(std::string_view code) {
    static const LocalizationTable english{{"collector.status.empty", "Collector is empty."}};
    static const LocalizationTable german{{"collector.status.empty", "Sammler ist leer."}};
    static const LocalizationTable none;
    return code == "en" ? english : code == "de" ? german : none;
}

// Builds view models over one settings store and one localization object. The log callback writes
// into logLines through the fixture pointer, so a view model must not outlive the fixture.
class ShellViewModelTests : public ::testing::Test {
protected:
    std::unique_ptr<ShellViewModel> makeViewModel(std::vector<std::string> preferredLanguages = {
                                                      "en_US"}) {
        AppDirectories directories(HomeDirectory(home.path()), testing::fakeEnvironment({}));
        AppContainer container = AppContainer::make({std::move(directories), settings, 4});
        return std::make_unique<ShellViewModel>(
            std::move(container), std::chrono::seconds(120),
            ShellViewModel::Environment{
                &localization, std::move(preferredLanguages), AppleDistributionChannel::direct,
                LogLevel::debug, [this](std::string_view line) { logLines.emplace_back(line); }});
    }

    std::optional<std::string> stored(std::string_view key) const {
        return settings->stringForKey(std::string(key));
    }

    testing::TemporaryFolder home;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization{"en_US", collectorStatusTables};
    std::vector<std::string> logLines;
};

TEST_F(ShellViewModelTests, StartsWithTheInitialStateAndStartsNothing) {
    const auto viewModel = makeViewModel();
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::home);
    EXPECT_TRUE(viewModel->scan()->scanState().isIdle());
    EXPECT_EQ(viewModel->scan()->scanRoot().toStdString(), home.path());
    EXPECT_EQ(viewModel->scan()->largestPageSize(), 120);
    EXPECT_EQ(viewModel->scan()->turboColdLargestNodeLimit(), 4000);
    EXPECT_EQ(viewModel->cleanup()->cleanupStatusMessage(), "Collector is empty.");
    EXPECT_EQ(viewModel->uninstaller()->appInventorySort(), AppInventorySort::footprintDescending);
    EXPECT_EQ(viewModel->devCleanup()->dockerCleanupPreset(), DockerCleanupPreset::conservative);
    EXPECT_EQ(viewModel->reports()->reportsDiffLimit(), 150);
    EXPECT_EQ(viewModel->mcp()->mcpEndpointPath(), "/mcp");
    // The test tables hold only the collector text, so this sentence is the fallback wording and
    // not a translation.
    EXPECT_EQ(viewModel->mcp()->mcpStatusMessage(), "MCP server is disabled.");
    EXPECT_EQ(viewModel->frame()->benchmarkSelectedPrototypes().size(), 3u);
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics(), LocalUsageMetrics{});
    EXPECT_TRUE(viewModel->settings()->crashReportingEnabled());
    EXPECT_FALSE(viewModel->settings()->crashReportingActive());
    EXPECT_EQ(viewModel->distributionChannel(), AppleDistributionChannel::direct);
    EXPECT_EQ(viewModel->bootstrapDevProfilesRefreshDelay(), std::chrono::seconds(120));
    // The slice is a QObject child of the view model, which therefore deletes it.
    EXPECT_EQ(viewModel->frame()->parent(), viewModel.get());
    // Nothing was written: no store folder, no temporary folder.
    EXPECT_TRUE(testing::folderEntries(home.path()).empty());
}

TEST_F(ShellViewModelTests, InitialiserRestoresTheOnboardingStateAndLogsHowItWasFound) {
    // Builds a state unlike the default, with one screen seen and one active tip, and stores it
    // before the view model exists. The counts in the log line follow from it: seenScreens=1,
    // seenSteps=0.
    GuidedOnboardingSnapshot stored = GuidedOnboardingSnapshot::makeDefault(Date(100));
    stored.markScreenSeen(GuidedOnboardingScreenID::home, Date(200));
    stored.setActiveCoachMarkID(GuidedOnboardingCoachMarkID::homeStartScan, Date(300));
    GuidedOnboardingPersistence(*settings).save(stored);
    const auto viewModel = makeViewModel();
    EXPECT_EQ(viewModel->onboarding()->guidedOnboardingSnapshot(), stored);
    ASSERT_EQ(logLines.size(), 1U);
    EXPECT_EQ(logLines[0], "[ShellVM.Onboarding] level=DEBUG action=restore schemaVersion=1 "
                           "tipsEnabled=true seenScreens=1 seenSteps=0 checklistCompleted=0 "
                           "status=loaded activeCoachMark=homeStartScan\n");

    // Data that cannot be decoded does not stop construction: the default state takes its place,
    // and the log line rises to WARN and names the reason.
    settings->setData(std::string(GuidedOnboardingPersistence::defaultKey), "not json");
    // Cleared so that the second view model's line is again the only one, at index 0.
    logLines.clear();
    const auto second = makeViewModel();
    EXPECT_TRUE(second->onboarding()->guidedOnboardingSnapshot().seenScreenIDs.empty());
    ASSERT_EQ(logLines.size(), 1U);
    EXPECT_TRUE(logLines[0].starts_with("[ShellVM.Onboarding] level=WARN action=restore"));
    EXPECT_TRUE(logLines[0].ends_with("status=corruptedDataDefaulted\n"));
}

TEST_F(ShellViewModelTests, InitialiserWritesThePreferencesBack) {
    // The stored name is matched with its case, so "Dark" is unknown and falls back to system. The
    // fallback is written over the unknown value, and the language, which was never stored, is
    // written as well.
    settings->setString("kelvane.ui.appearance.preference.v1", "Dark");
    const auto viewModel = makeViewModel();
    EXPECT_EQ(viewModel->settings()->appAppearancePreference(), AppAppearancePreference::system);
    EXPECT_EQ(stored("kelvane.ui.appearance.preference.v1"), "system");
    EXPECT_EQ(stored("kelvane.ui.language.preference.v1"), "system");

    // A valid value survives the same round, so writing back does not reset a choice the user
    // made.
    settings->setString("kelvane.ui.appearance.preference.v1", "dark");
    settings->setBool("kelvane.sentry.diagnostics.enabled.v1", false);
    const auto second = makeViewModel();
    EXPECT_EQ(second->settings()->appAppearancePreference(), AppAppearancePreference::dark);
    EXPECT_FALSE(second->settings()->crashReportingEnabled());
}

// The initial texts are worded before the stored language applies, and again once it has.
TEST_F(ShellViewModelTests, StoredLanguageAppliesToTheInitialTextsToo) {
    settings->setString("kelvane.ui.language.preference.v1", "de");
    const auto viewModel = makeViewModel();
    EXPECT_EQ(viewModel->settings()->appLanguagePreference(), AppLanguagePreference::de);
    // The constructor switches the shared localization object, so everything else that uses it
    // words its texts in German too.
    EXPECT_EQ(localization.interfaceLanguageIdentifier(), "de");
    EXPECT_EQ(viewModel->cleanup()->cleanupStatusMessage(), "Sammler ist leer.");
    // The second argument is the fallback; getting the German text instead of "x" shows that the
    // table was used.
    EXPECT_EQ(localization.localizedString("collector.status.empty", "x"), "Sammler ist leer.");
}

TEST_F(ShellViewModelTests, SystemLanguageTakesTheFirstSupportedPreference) {
    // The region is dropped where only the language is offered: fr-CA gives fr. With no supported
    // entry the result is en, and the underscore in pt_BR is read like a hyphen.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"fr-CA", "en"}, "fr"},
        {{"zh-Hant", "it_IT"}, "en"},
        {{"pt_BR"}, "pt-BR"},
    };
    for (const auto& [preferred, expected] : cases)
        EXPECT_EQ(makeViewModel(preferred)->settings()->resolvedAppLanguageCode(), expected);
}

TEST_F(ShellViewModelTests, NotifiesOnlyWhenAValueChanges) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    QSignalSpy pageSize(&scan, &ScanSlice::largestPageSizeChanged);
    QSignalSpy root(&scan, &ScanSlice::diskMapRootNodeChanged);
    // 120 is the value already set, so only the first change to 200 notifies, which gives a count
    // of 1 after three calls.
    scan.setLargestPageSize(120);
    scan.setLargestPageSize(200);
    scan.setLargestPageSize(200);
    EXPECT_EQ(pageSize.count(), 1);

    // The map is compared by pointer, not by content, so the same tree set twice raises the
    // revision once.
    auto tree = std::make_shared<const DiskMapNode>();
    scan.setDiskMapRootNode(tree);
    scan.setDiskMapRootNode(tree);
    EXPECT_EQ(scan.diskMapRevision(), 1);
    // An equal tree built afresh is a new tree: its layouts are redone.
    scan.setDiskMapRootNode(std::make_shared<const DiskMapNode>());
    EXPECT_EQ(root.count(), 2);
    EXPECT_EQ(scan.diskMapRevision(), 2);
}

// Some setters do their side effects even when the value stays the same, while the change signal
// still needs a real change. Returning early on an equal value would break this.
TEST_F(ShellViewModelTests, WriteHooksRunOnEveryWrite) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.setTurboColdScanner(viewModel->container().scanner);
    QSignalSpy enabled(&scan, &ScanSlice::turboColdModeEnabledChanged);
    // The mode is already off, so no signal is sent, yet the write still drops the scanner.
    scan.setTurboColdModeEnabled(false);
    EXPECT_EQ(scan.turboColdScanner(), nullptr);
    EXPECT_EQ(enabled.count(), 0);

    scan.setTurboColdScanner(viewModel->container().scanner);
    // 4000 is the initial limit, so this too is a write without a change, and it drops the scanner
    // in the same way.
    scan.setTurboColdLargestNodeLimit(4000);
    EXPECT_EQ(scan.turboColdScanner(), nullptr);

    SettingsSlice& preferences = *viewModel->settings();
    QSignalSpy language(&preferences, &SettingsSlice::appLanguagePreferenceChanged);
    // Construction has already stored "system" and applied English. Both are undone here, so that
    // the results below can come only from the setter.
    settings->remove("kelvane.ui.language.preference.v1");
    localization.applyInterfaceLanguage("ja");
    preferences.setAppLanguagePreference(AppLanguagePreference::system);
    EXPECT_EQ(language.count(), 0);
    EXPECT_EQ(stored("kelvane.ui.language.preference.v1"), "system");
    // System resolves to the preferred en_US, hence English and not the Japanese applied above.
    EXPECT_EQ(localization.interfaceLanguageIdentifier(), "en");

    // A real change does both: it notifies once and runs the hooks, and the stored form is
    // "pt-BR", not the name of the enumerator.
    preferences.setAppLanguagePreference(AppLanguagePreference::ptBR);
    EXPECT_EQ(language.count(), 1);
    EXPECT_EQ(stored("kelvane.ui.language.preference.v1"), "pt-BR");
    EXPECT_EQ(localization.interfaceLanguageIdentifier(), "pt-BR");
}

TEST_F(ShellViewModelTests, DiskMapNodeFollowsTheShownMap) {
    const auto viewModel = makeViewModel();
    // Before any map is set even the empty index path, which has no child to look up, finds
    // nothing.
    EXPECT_EQ(viewModel->scan()->diskMapNode({}), nullptr);
    DiskMapNode root;
    root.path = "/r";
    root.children.resize(1);
    root.children[0].path = "/r/a";
    viewModel->scan()->setDiskMapRootNode(std::make_shared<const DiskMapNode>(root));
    // The argument is a list of child indexes from the root down: {0} is the first child, /r/a.
    EXPECT_EQ(viewModel->scan()->diskMapNode({0})->path, "/r/a");
    // An index past the children gives null rather than the last node reached: /r/a has no
    // children, so 5 leads nowhere.
    EXPECT_EQ(viewModel->scan()->diskMapNode({0, 5}), nullptr);
}

} // namespace
} // namespace kelvane
