/*
 * Checks that lines already stored in the slices of a ShellViewModel are read in the new interface
 * language after a switch. The tests follow one path: build a view model in English, let a slice
 * store a line, read it through its getter, change the language through the settings slice, and
 * read the same getter again without repeating the action. Two tests are driven by tables of
 * action, reader and expected wording. The others cover a starting line, a number's format and a
 * finished text that a switch must leave alone.
 */
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Integrations/McpSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// The status lines the slices store, read in the installed German catalogue after a switch made
// when they already stood in English.
class WordedTextsTests : public ::testing::Test {
protected:
    // Builds a view model on the temporary home with an empty fake environment. It is given the
    // fixture's settings object and a pointer to the fixture's localization, so the fixture has to
    // outlive it, and view models made one after another in a test work with the same two objects.
    std::unique_ptr<ShellViewModel> makeViewModel() {
        AppDirectories directories(HomeDirectory(home.path()), testing::fakeEnvironment({}));
        AppContainer container = AppContainer::make({std::move(directories), settings, 4});
        return std::make_unique<ShellViewModel>(
            std::move(container), std::chrono::seconds(120),
            ShellViewModel::Environment{&localization,
                                        {"en_US"},
                                        AppleDistributionChannel::direct,
                                        LogLevel::error,
                                        [](std::string_view) {}});
    }

    // The test bodies hold their view models as locals, so those are destroyed before this folder
    // and the members below.
    testing::TemporaryFolder home;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    // Starts in the same language as the environment's list above, so that the first lines are
    // stored in English.
    LocalizationLookup localization{"en_US"};
};

// One row of the first table: how to store a line, how to read it and what it says in each
// language.
struct StoredLine {
    const char* slice;
    /// Makes the slice store its line; none for a line the slice stores from the start.
    std::function<void(ShellViewModel&)> make;
    // Runs three times for a row, in English, German and English again, so it must only read and
    // never store a line anew.
    std::function<QString(ShellViewModel&)> read;
    const char* english;
    const char* german;
};

// All rows share one view model and every action runs before the first read. A new row's action
// must therefore not overwrite a line that another row reads. Two rows may use the same slice if
// their getters differ, as the two settings rows do.
TEST_F(WordedTextsTests, EveryStoredLineReadsInTheLanguageChosenAfterIt) {
    // Several of these actions cannot go ahead in a fresh view model, for want of a scan, a
    // selected app or a Duplicate Review. The slice then stores a line straight away, and the test
    // can read it without waiting for real work.
    const std::vector<StoredLine> lines{
        {"cleanup", nullptr,
         [](ShellViewModel& vm) { return vm.cleanup()->cleanupStatusMessage(); },
         "Collector is empty.", "Die Sammelablage ist leer."},
        {"reports", [](ShellViewModel& vm) { vm.reports()->captureReportSnapshot(); },
         [](ShellViewModel& vm) { return vm.reports()->reportsErrorMessage().value_or(""); },
         "Run a scan first to capture a snapshot.",
         "Führen Sie zuerst einen Scan durch, um einen Snapshot aufzunehmen."},
        {"mcp", nullptr, [](ShellViewModel& vm) { return vm.mcp()->mcpStatusMessage(); },
         "MCP server is disabled.", "Der MCP-Server ist deaktiviert."},
        {"mcp token", nullptr, [](ShellViewModel& vm) { return vm.mcp()->maskedMCPToken(); },
         "Token not generated yet", "Noch kein Token erzeugt"},
        {"settings", nullptr,
         [](ShellViewModel& vm) { return vm.settings()->permissionsStatusMessage(); },
         "Permissions diagnostics not checked yet.",
         "Berechtigungsdiagnose noch nicht durchgeführt."},
        {"crash reporting", [](ShellViewModel& vm) { vm.settings()->sendCrashReportTestError(); },
         [](ShellViewModel& vm) { return vm.settings()->crashReportingTestStatusMessage(); },
         "Sentry delivery is unavailable in this launch. Check Sentry configuration and relaunch "
         "the app.",
         "Die Sentry-Übertragung ist in dieser Sitzung nicht verfügbar. Prüfen Sie die "
         "Sentry-Konfiguration und starten Sie die App neu."},
        {"frame", [](ShellViewModel& vm) { vm.frame()->cancelBenchmark(); },
         [](ShellViewModel& vm) { return vm.frame()->benchmarkStatusMessage(); },
         "Benchmark cancelled.", "Benchmark abgebrochen."},
        {"uninstaller", [](ShellViewModel& vm) { vm.uninstaller()->startAppUninstallDryRun(); },
         [](ShellViewModel& vm) { return vm.uninstaller()->appUninstallStatusMessage(); },
         "Select an app first.", "Wählen Sie zuerst eine App."},
        {"duplicates", [](ShellViewModel& vm) { vm.duplicates()->previewDuplicateRemoval(); },
         [](ShellViewModel& vm) { return vm.duplicates()->duplicateApplyStatusMessage(); },
         "Run Duplicate Review before previewing removal.",
         "Führen Sie die Duplikatprüfung durch, bevor Sie die Entfernungsvorschau starten."},
        {"onboarding", [](ShellViewModel& vm) { vm.onboarding()->openAppStoreReviewPage(); },
         [](ShellViewModel& vm) { return vm.onboarding()->appStoreReviewStatusMessage(); },
         "Could not open the review page from this runtime.",
         "Die Bewertungsseite konnte in dieser Laufzeitumgebung nicht geöffnet werden."},
    };
    const auto viewModel = makeViewModel();
    // A row with nullptr holds an empty std::function, which tests as false; calling it would
    // throw std::bad_function_call.
    for (const StoredLine& line : lines)
        if (line.make)
            line.make(*viewModel);
    // Pins the English first, so that a line which never stood in English cannot pass as
    // translated. The slice name is printed on failure because the loop goes on after a mismatch.
    for (const StoredLine& line : lines)
        EXPECT_EQ(line.read(*viewModel).toStdString(), line.english) << line.slice;

    // No action runs again from here on: the German has to come from the line that is already
    // stored.
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::de);
    for (const StoredLine& line : lines)
        EXPECT_EQ(line.read(*viewModel).toStdString(), line.german) << line.slice;

    // Switching back shows that the first switch did not freeze the line as German text.
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::en);
    for (const StoredLine& line : lines)
        EXPECT_EQ(line.read(*viewModel).toStdString(), line.english) << line.slice;
}

// Differs from StoredLine in that it owns its expected texts: some are joined with a path at run
// time, and a const char* into such a temporary would dangle. The loop calls make without a check,
// so every row needs one.
struct StoredResultLine {
    const char* slice;
    /// Makes the slice store the line of one failed item, changed copy, warning or selection.
    std::function<void(ShellViewModel&)> make;
    std::function<std::string(ShellViewModel&)> read;
    std::string english;
    std::string german;
};

// front() on an empty vector is undefined, so a line that was never stored comes back as an empty
// string and fails as a plain mismatch.
std::string firstOf(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : lines.front();
}

// A result with one attempted item that failed, its message already written in English. The path
// and the reason are carried beside that message, so the line can be worded again: for
// "/c/swiftpm" the rows expect "Missing path: /c/swiftpm" first and "Pfad fehlt: /c/swiftpm" after
// the switch.
CleanupResult missingItemResult(const std::string& path) {
    CleanupResult result;
    result.attemptedItemsCount = 1;
    result.itemErrors.push_back(
        {path, CleanupErrorReason::missingPath, "Missing path: " + path, std::nullopt});
    return result;
}

// An engine's sentence in a failed item's line is worded in the interface language, and again
// after a switch; the values it carries (the path, a tool's own output) stay as they are.
TEST_F(WordedTextsTests, EveryLineOfAResultReadsInTheLanguageChosenAfterIt) {
    // Never created, so the cleanup row meets a path that is missing inside the test's own folder.
    const std::string gone = home.path() + "/gone.txt";
    const std::vector<StoredResultLine> lines{
        {"duplicate selection",
         [](ShellViewModel& vm) {
             // The finished scan goes in first, because the toggle refers to its group and member
             // by "g1" and the path. With two members, one can be selected while the other stays
             // as the keeper.
             vm.duplicates()->setDuplicateReviewScanState(testing::completedFileScan(
                 {testing::reviewGroup("g1", {testing::reviewMember("/data/a.txt"),
                                              testing::reviewMember("/data/b.txt")})}));
             vm.duplicates()->toggleDuplicateReviewSelection("g1", "/data/b.txt");
         },
         [](ShellViewModel& vm) {
             return vm.duplicates()->duplicateReviewLastSelectionStatusMessage().value_or("");
         },
         "Selection updated. At least one keeper remains in the group.",
         "Auswahl aktualisiert. Mindestens eine zu behaltende Kopie bleibt in der Gruppe."},
        {"duplicate folder selection",
         [](ShellViewModel& vm) {
             DuplicateFolderReviewProgressSnapshot snapshot;
             snapshot.runID = UUID::random();
             snapshot.groups = {testing::folderGroup(
                 "f1", {testing::folderMember("/data/A"), testing::folderMember("/data/B")})};
             // Folder review has a scan state and a selection message of its own, apart from those
             // of the file review above.
             vm.duplicates()->setDuplicateFolderReviewScanState(
                 {DuplicateFolderReviewScanState::Completed{std::move(snapshot)}});
             vm.duplicates()->toggleDuplicateFolderReviewSelection("f1", "/data/B");
         },
         [](ShellViewModel& vm) {
             return vm.duplicates()->duplicateFolderReviewLastSelectionStatusMessage().value_or("");
         },
         "Folder selection updated. At least one keeper remains.",
         "Ordnerauswahl aktualisiert. Mindestens eine zu behaltende Kopie bleibt erhalten."},
        {"cleanup",
         [&](ShellViewModel& vm) {
             // Unlike the rows that hand over a ready result, this one runs a cleanup and takes
             // the error it produces.
             vm.cleanup()->applyCleanupAction(CleanupActionKind::moveToTrash,
                                              {testing::fileNode(gone)}, false);
             // The work can go on after the call above returns, so the row waits with the event
             // loop running; reading sooner could find no error yet. On a timeout ASSERT_TRUE
             // leaves only this lambda, and the reads in the loop still run.
             ASSERT_TRUE(QTest::qWaitFor([&] { return !vm.cleanup()->isCleanupRunning(); }));
         },
         [](ShellViewModel& vm) {
             const auto& texts = vm.cleanup()->cleanupErrorMessages()->texts();
             return texts.empty() ? std::string() : texts.front().toStdString();
         },
         "Missing path: " + gone, "Pfad fehlt: " + gone},
        {"duplicates",
         [](ShellViewModel& vm) {
             DuplicateApplyRevalidationResult revalidation;
             revalidation.issues.push_back(DuplicateApplyRevalidationIssue::make(
                 "/d/a.jpg", DuplicateApplyRevalidationIssueReason::sizeMismatch,
                 "File size changed since the duplicate scan."));
             // The finishing step is called directly with a made-up issue, so no file has to exist
             // under /d. The same call yields two kinds of line: the error with its path, read
             // here, and the counted warning, read in the next row.
             vm.duplicates()->finishDuplicateMoveToTrash({}, revalidation, std::nullopt);
         },
         [](ShellViewModel& vm) { return firstOf(vm.duplicates()->duplicateApplyErrorMessages()); },
         "/d/a.jpg: File size changed since the duplicate scan.",
         "/d/a.jpg: Die Dateigröße hat sich seit dem Duplikat-Scan geändert."},
        {"duplicate warnings",
         [](ShellViewModel& vm) {
             DuplicateApplyRevalidationResult revalidation;
             revalidation.issues.push_back(DuplicateApplyRevalidationIssue::make(
                 "/d/a.jpg", DuplicateApplyRevalidationIssueReason::sizeMismatch,
                 "File size changed since the duplicate scan."));
             vm.duplicates()->finishDuplicateMoveToTrash({}, revalidation, std::nullopt);
         },
         [](ShellViewModel& vm) {
             // With a single issue the warning must take the singular in both languages: "1
             // selected item" and "1 ausgewähltes Element".
             const auto& warnings = vm.duplicates()->duplicateApplyWarnings();
             return warnings.empty() ? std::string() : warnings.front().message;
         },
         "1 selected item changed since the scan. Run the scan or Preview Removal again.",
         "1 ausgewähltes Element hat sich seit dem Scan geändert. Führen Sie den Scan oder die "
         "Entfernungsvorschau erneut aus."},
        {"uninstaller",
         [](ShellViewModel& vm) {
             // Also a direct call to the finishing step: no app is looked up or selected first.
             vm.uninstaller()->finishAppUninstallDryRun(missingItemResult("/opt/Old.app"),
                                                        {"/opt/Old.app"}, {}, {});
         },
         [](ShellViewModel& vm) { return firstOf(vm.uninstaller()->appUninstallErrorMessages()); },
         "Missing path: /opt/Old.app", "Pfad fehlt: /opt/Old.app"},
        {"dev cleanup",
         [](ShellViewModel& vm) {
             vm.devCleanup()->finishDevProfileDryRun(DevProfileID::swiftPMCache,
                                                     missingItemResult("/c/swiftpm"),
                                                     {"/c/swiftpm"}, {}, {});
         },
         [](ShellViewModel& vm) {
             const DevProfileTextLists& errors = vm.devCleanup()->devProfileErrorMessages();
             // Errors are kept by profile, so the lookup must use the ID the result was finished
             // for. A profile without an entry reads as an empty string and fails the comparison.
             const auto found = errors.find(DevProfileID::swiftPMCache);
             return found == errors.end() ? std::string() : firstOf(found->second);
         },
         "Missing path: /c/swiftpm", "Pfad fehlt: /c/swiftpm"},
    };
    for (const StoredResultLine& line : lines) {
        // A view model of its own, so that no other line's action changes this one.
        const auto viewModel = makeViewModel();
        line.make(*viewModel);
        EXPECT_EQ(line.read(*viewModel), line.english) << line.slice;

        viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::de);
        EXPECT_EQ(line.read(*viewModel), line.german) << line.slice;
        // The next row's view model gets the same settings and localization, so the language goes
        // back to English before it is built; otherwise its first read could come out in German.
        viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::en);
    }
}

// The uninstaller's first line is stored before anything is selected.
TEST_F(WordedTextsTests, ALineStoredAtTheStartFollowsTheLanguage) {
    // Needs a view model on which nothing has run: in the first table the dry run replaces this
    // line with "Select an app first."
    const auto viewModel = makeViewModel();
    EXPECT_EQ(viewModel->uninstaller()->appUninstallStatusMessage().toStdString(),
              "Select an app to build an uninstall plan.");
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::de);
    EXPECT_EQ(viewModel->uninstaller()->appUninstallStatusMessage().toStdString(),
              "Wählen Sie eine App, um einen Deinstallationsplan zu erstellen.");
}

TEST_F(WordedTextsTests, CountsAreWrittenAgainForTheNewLocale) {
    const auto viewModel = makeViewModel();
    std::vector<FileNode> nodes;
    // Each node gets a path of its own, so the expected count does not depend on how repeated
    // paths are treated. 1234 is large enough to need a thousands separator.
    for (int index = 0; index < 1234; ++index)
        nodes.push_back(testing::fileNode(home.path() + "/file-" + std::to_string(index)));
    CleanupSlice& cleanup = *viewModel->cleanup();
    cleanup.addNodesToCollector(nodes, "selection");
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Added 1,234 items from the selection.");

    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::de);
    // The separator changes along with the words, 1,234 to 1.234, so the count has to be kept as a
    // number and not as part of the finished English text.
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "1.234 Elemente aus der Auswahl hinzugefügt.");
}

TEST_F(WordedTextsTests, AFinishedTextWrittenLaterIsNotReplacedByTheEarlierRecipe) {
    const auto viewModel = makeViewModel();
    CleanupSlice& cleanup = *viewModel->cleanup();
    // Storing a finished text has to drop the recipe of the starting line. If that recipe stayed,
    // the switch below would replace the path with "Die Sammelablage ist leer."
    cleanup.setCleanupStatusMessage(QStringLiteral("/home/user/Bilder"));

    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::de);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "/home/user/Bilder");

    // A later recipe holds again.
    cleanup.clearCollector();
    // The language is already German when the collector is cleared, so it takes a change to a
    // third one to show that the new line is worded again.
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::fr);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Le Collecteur est vide.");
}

} // namespace
} // namespace kelvane
