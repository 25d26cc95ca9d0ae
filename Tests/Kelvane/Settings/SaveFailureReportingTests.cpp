/*
 * Follows a failed save from the store that met it to the messages the user sees and to the
 * exported diagnostics. Settings failures are simulated by a store whose reported outcome the test
 * sets, while those of background stores are recorded directly. The slices then update through the
 * event loop, so each step waits for its message to appear or clear. A derived fixture repeats the
 * path with the Russian catalogue.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Integrations/McpSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/BackgroundSaveFailures.h"
#include "Support/FileSystemError.h"
#include "Support/StoreSaveReporter.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cerrno>

namespace kelvane {
namespace {

/// Settings whose file takes a change only while `failure` is none.
class DiskSettings final : public InMemorySettings {
public:
    // Changes still land in memory; only the reported outcome differs. The test therefore sets the
    // outcome first and makes a change afterwards, so that it is noticed.
    SaveOutcome latestSaveFailure() const override { return failure; }
    SaveOutcome failure;
};

class SaveFailureReportingTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    // The catalogue is a parameter so the Russian fixture can pass the real one. By default there
    // is no table and the texts stay English.
    explicit SaveFailureReportingTests(
        LocalizationLookup::CatalogueSource tables = testing::noLocalizationTable)
        : ViewModelFixture(std::move(tables)) {
        // Must come before makeViewModel, or the view model would be built on the fixture's own
        // settings. The member has its value by now, as members are initialised before the body.
        settings = diskSettings;
        viewModel = makeViewModel();
    }

    BackgroundSaveFailures& failures() { return *viewModel->container().backgroundSaveFailures; }

    // Kept under its concrete type as well, because the base's settings pointer gives no access to
    // the failure field.
    std::shared_ptr<DiskSettings> diskSettings = std::make_shared<DiskSettings>();
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(SaveFailureReportingTests, ASettingTheFileCouldNotTakeIsShownUntilAChangeIsStored) {
    SettingsSlice& slice = *viewModel->settings();
    // Set before the change below, which is what prompts the slice to ask for the outcome. The key
    // itself has no bearing on the result.
    diskSettings->failure = SaveFailure{"No space left on device"};
    diskSettings->setBool("kelvane.test.switch", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.settingsSaveFailureMessage().isEmpty(); }));
    EXPECT_EQ(slice.settingsSaveFailureMessage().toStdString(),
              "Your settings could not be saved: No space left on device. Changes apply until "
              "Kelvane quits.");
    EXPECT_EQ(slice.settingsSaveFailureTitle().toStdString(), "Settings Not Saved");

    // Clearing the outcome alone announces nothing; it takes another change to remove the message.
    diskSettings->failure = std::nullopt;
    diskSettings->setBool("kelvane.test.switch", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice.settingsSaveFailureMessage().isEmpty(); }));
    // Title and message go together, so no heading is left without its text.
    EXPECT_TRUE(slice.settingsSaveFailureTitle().isEmpty());
}

TEST_F(SaveFailureReportingTests, EveryBackgroundStoreFailureReachesTheDiagnosticsUntilItSaves) {
    struct Case {
        const char* store;
        const char* line;
        bool showsOnIntegrations;
    };
    // One view model serves all four cases, so each must clean up after itself. Just the audit log
    // also has a message on the Integrations page.
    for (const Case& expected : {
             Case{"diskMapCache", "The disk-map cache could not be saved: disk full", false},
             Case{"mcpAuditLog", "The MCP audit log could not be saved: disk full", true},
             Case{"uninstallerFootprintHints",
                  "The App Uninstaller's size hints could not be saved: disk full", false},
             Case{"uninstallerPathSizes",
                  "The App Uninstaller's folder sizes could not be saved: disk full", false},
         }) {
        SCOPED_TRACE(expected.store);
        SettingsSlice& settingsSlice = *viewModel->settings();
        McpSlice& mcp = *viewModel->mcp();
        failures().record(expected.store, SaveFailure{"disk full"});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !settingsSlice.backgroundSaveFailuresMessage().isEmpty(); }));
        EXPECT_EQ(settingsSlice.backgroundSaveFailuresMessage().toStdString(), expected.line);
        // Compares presence on both sides: the audit log must show there, and the other three must
        // not.
        EXPECT_EQ(!mcp.mcpAuditLogSaveFailureMessage().isEmpty(), expected.showsOnIntegrations);
        const AnalyticsDiagnosticsSnapshot exported =
            viewModel->container().analytics->diagnosticsSnapshot();
        // Exactly one entry, which also shows that the case before has been cleared.
        ASSERT_EQ(exported.backgroundSaveFailures.size(), 1U);
        EXPECT_EQ(exported.backgroundSaveFailures[0].store, expected.store);

        // Recording no failure is how a store reports that it has saved again, and it removes the
        // entry.
        failures().record(expected.store, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return settingsSlice.backgroundSaveFailuresMessage().isEmpty(); }));
        EXPECT_TRUE(mcp.mcpAuditLogSaveFailureMessage().isEmpty());
    }
}

class SaveFailuresInRussianTests : public SaveFailureReportingTests {
protected:
    SaveFailuresInRussianTests() : SaveFailureReportingTests(installedLocalizationCatalogue) {
        // Applied after the base constructor has already built the view model, so the slices have
        // to look up the language when they word a message, not when they are made.
        localization.applyInterfaceLanguage("ru");
    }
};

// The system's messages are English whatever the interface says: a failed save is worded from
// its path and error number, its full stop left to the sentence that goes on after it.
TEST_F(SaveFailuresInRussianTests, FailedSavesReadInTheInterfaceLanguage) {
    // The plain text is the marker "English". If it appeared in a message, the wording would have
    // come from the system's text and not from the attached error.
    const auto failureOf = [](const std::string& path, int errorNumber) {
        return SaveFailure{"English",
                           std::make_exception_ptr(FileSystemError("rename", path, errorNumber))};
    };
    // With ENOSPC the sentence names the folder, .../Kelvane, and not settings.plist. It ends in
    // one full stop before the next sentence begins.
    diskSettings->failure = failureOf("/home/mira/.config/Kelvane/settings.plist", ENOSPC);
    diskSettings->setBool("kelvane.test.switch", true);
    SettingsSlice& settingsSlice = *viewModel->settings();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !settingsSlice.settingsSaveFailureMessage().isEmpty(); }));
    EXPECT_EQ(settingsSlice.settingsSaveFailureMessage().toStdString(),
              "Не удалось сохранить настройки: В /home/mira/.config/Kelvane недостаточно "
              "свободного места. Изменения действуют до выхода из Kelvane.");

    const std::string log = "/home/mira/.local/share/Kelvane/mcp-audit.json";
    // With EIO the file itself is named. The diagnostics line stops there, while the Integrations
    // message goes on to say what becomes of the records.
    failures().record(backgroundStore::mcpAuditLog, failureOf(log, EIO));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !settingsSlice.backgroundSaveFailuresMessage().isEmpty(); }));
    EXPECT_EQ(settingsSlice.backgroundSaveFailuresMessage().toStdString(),
              "Не удалось сохранить журнал аудита MCP: " + log + " — ошибка ввода-вывода.");
    EXPECT_EQ(viewModel->mcp()->mcpAuditLogSaveFailureMessage().toStdString(),
              "Не удалось сохранить журнал аудита MCP: " + log +
                  " — ошибка ввода-вывода. Записи хранятся до выхода из Kelvane и будут записаны "
                  "при следующем запросе.");

    // A store that refuses to write over a file it can neither read nor set aside names it.
    StoreSaveReporter auditLog("MCP audit log", [](std::string_view) {});
    failures().record(backgroundStore::mcpAuditLog, auditLog.refuseOverUnreadableFile(log));
    // Kept without a full stop, since the two messages below continue from it differently.
    const std::string refused = "Не удалось сохранить журнал аудита MCP: " + log +
                                " не удаётся ни прочитать, ни отложить в сторону, поэтому Kelvane "
                                "его не перезаписывает";
    // Waits for the exact text. The message from the EIO failure is still showing, so waiting for
    // a non-empty one would succeed at once with the old wording.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return settingsSlice.backgroundSaveFailuresMessage().toStdString() == refused + ".";
    })) << settingsSlice.backgroundSaveFailuresMessage().toStdString();
    EXPECT_EQ(viewModel->mcp()->mcpAuditLogSaveFailureMessage().toStdString(),
              refused + ". Записи хранятся до выхода из Kelvane и будут записаны при следующем "
                        "запросе.");
}

} // namespace
} // namespace kelvane
