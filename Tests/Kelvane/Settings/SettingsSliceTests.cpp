/*
 * Drives the Settings slice of a whole view model through its crash-reporting switch, test error,
 * feedback form, and analytics switch, copy, clear and export. The crash-reporting client is real
 * and points at a loopback server, so tests can read the HTTP requests it sends. Clipboard and
 * save picker are replaced by recorders in the fixture. A test calls a slice method, then checks
 * the status text and tone along with the effect behind them, such as a stored setting, a request
 * or a written file. Requests are read after the client is closed, so sending has to be finished
 * by then.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/App/AppBundle.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/CrashReportingClient.h"
#include "TestSupport/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace kelvane {
namespace {

using testing::LoopbackServer;

// The cut begins at the blank line that ends the headers, not after it, which works because the
// JSON parser skips leading whitespace. A request without a blank line makes find return npos, and
// substr then throws.
nlohmann::json bodyOf(const std::string& request) {
    return nlohmann::json::parse(request.substr(request.find("\r\n\r\n")));
}

class SettingsSliceTests : public ::testing::Test {
protected:
    // The hook has to be in place before makeViewModel, which builds the environment the slices
    // work from. The DSN carries the port the loopback server got, so it is put together at run
    // time.
    void SetUp() override {
        fixture.adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.crashReporting = &client;
            environment.bundle = std::make_shared<const AppBundle>();
            environment.environmentVariables = testing::fakeEnvironment(
                {{"KELVANE_SENTRY_DSN",
                  "http://key@127.0.0.1:" + std::to_string(server.port()) + "/7"}});
            environment.copyToClipboard = [this](const std::string& text) {
                clipboard.push_back(text);
            };
        };
        viewModel = fixture.makeViewModel();
    }
    // Closes the client while the server member still exists, also for tests that never call
    // sentRequests.
    void TearDown() override { client.close(); }

    SettingsSlice& settings() { return *viewModel->settings(); }
    std::string analyticsStatus() { return settings().analyticsStatusMessage().toStdString(); }
    // Closing comes first so that the list is read after the client has finished with its queue.
    // The client no longer runs afterwards, so a test calls this once, after its last send.
    std::vector<std::string> sentRequests() {
        client.close();
        return server.requests();
    }

    // Members are destroyed in reverse order: the view model goes before the client its
    // environment points to, and the client before the server it talks to. Keep this order when
    // adding members.
    LoopbackServer server;
    CrashReportingClient client{"1.0", [](std::string_view) {}};
    testing::ViewModelFixture fixture;
    std::vector<std::string> clipboard;
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(SettingsSliceTests, TheCrashReportingSwitchStartsOrClosesTheClientAndSaysWhatHolds) {
    // Both texts are seeded so that the isEmpty checks below prove the switch clears old results,
    // rather than finding them empty from the start.
    settings().setCrashReportingFeedbackStatusMessage("sent");
    settings().setCrashReportingTestStatusMessage("queued");

    settings().setCrashReportingEnabled(true);
    EXPECT_TRUE(client.isEnabled());
    EXPECT_TRUE(settings().crashReportingActive());
    EXPECT_EQ(settings().crashReportingDiagnosticsStatusMessage(),
              "Sentry diagnostics and feedback delivery are enabled.");
    EXPECT_EQ(settings().crashReportingDiagnosticsStatusTone(), KLFeedbackTone::info);
    EXPECT_TRUE(settings().crashReportingFeedbackStatusMessage().isEmpty());
    EXPECT_TRUE(settings().crashReportingTestStatusMessage().isEmpty());

    // Switching on a second time must not restart a running client, so its options are compared
    // from before and after the call.
    const auto running = client.options();
    settings().setCrashReportingEnabled(true);
    EXPECT_EQ(client.options(), running) << "a running client is left as it is";

    settings().setCrashReportingEnabled(false);
    EXPECT_FALSE(client.isEnabled());
    EXPECT_FALSE(settings().crashReportingEnabled());
    EXPECT_FALSE(settings().crashReportingActive());
    // The choice has to reach the settings store as an explicit false, not as a missing key.
    EXPECT_EQ(fixture.settings->value("kelvane.sentry.diagnostics.enabled.v1"),
              SettingsValue(false));
    EXPECT_EQ(settings().crashReportingDiagnosticsStatusMessage(),
              "Sentry diagnostics and feedback delivery are disabled. New information is no "
              "longer sent to Sentry.");
    EXPECT_EQ(settings().crashReportingDiagnosticsStatusTone(), KLFeedbackTone::info);
}

TEST_F(SettingsSliceTests, WithoutAnEndpointTheSwitchWarnsThatDeliveryIsUnavailable) {
    // Replaces the hook from SetUp as a whole, so the client and bundle must be given again; what
    // differs is the empty environment, which names no DSN. The first view model is destroyed
    // after the second is built, when the pointer is assigned.
    fixture.adjustEnvironment = [this](ShellViewModel::Environment& environment) {
        environment.crashReporting = &client;
        environment.bundle = std::make_shared<const AppBundle>();
        environment.environmentVariables = testing::fakeEnvironment({});
    };
    viewModel = fixture.makeViewModel();
    settings().setCrashReportingEnabled(true);
    EXPECT_FALSE(client.isEnabled());
    // The user's choice and the actual state are kept apart: the switch stays on although no
    // client could start, and that mismatch is what turns the tone to warning.
    EXPECT_TRUE(settings().crashReportingEnabled());
    EXPECT_FALSE(settings().crashReportingActive());
    EXPECT_EQ(settings().crashReportingDiagnosticsStatusTone(), KLFeedbackTone::warning);
    EXPECT_EQ(settings().crashReportingDiagnosticsStatusMessage(),
              "Sentry delivery is unavailable in this launch. Check Sentry configuration and "
              "relaunch the app.");
}

TEST_F(SettingsSliceTests, TheTestErrorIsSentOnlyWhileReportingIsOnAndTheClientRuns) {
    settings().setCrashReportingEnabled(false);
    settings().sendCrashReportTestError();
    EXPECT_EQ(settings().crashReportingTestStatusMessage(),
              "Sentry delivery is disabled in Settings.");
    EXPECT_EQ(settings().crashReportingTestStatusTone(), KLFeedbackTone::warning);

    // Sets the flag without starting the client, which separates the two refusals: with the flag
    // off the message speaks of Settings, with the flag on but no client it speaks of this launch.
    settings().assignCrashReportingEnabled(true);
    settings().sendCrashReportTestError();
    EXPECT_TRUE(settings().crashReportingTestStatusMessage().startsWith(
        "Sentry delivery is unavailable in this launch."));

    // The flag is already true here, yet this call still starts the client, so the setter may not
    // return early on an unchanged value.
    settings().setCrashReportingEnabled(true);
    settings().sendCrashReportTestError();
    EXPECT_EQ(settings().crashReportingTestStatusTone(), KLFeedbackTone::success);
    const auto requests = sentRequests();
    // Three attempts were made and one request arrived: the two refused ones sent nothing.
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::json event = bodyOf(requests[0]);
    EXPECT_EQ(settings().crashReportingTestStatusMessage().toStdString(),
              "Test event queued (event id: " + event["event_id"].get<std::string>() + ").");
    EXPECT_EQ(event["exception"]["values"][0]["type"], "com.kelvane.kelvane.sentry.test");
    EXPECT_EQ(event["extra"]["error_code"], 9001);
    EXPECT_EQ(event["extra"]["user_info"]["trigger"], "settings");
}

TEST_F(SettingsSliceTests, FeedbackIsTrimmedTiedToAShortEventAndSendsNoBlankContact) {
    settings().setCrashReportingEnabled(true);
    // Whitespace alone counts as empty even when contact details are filled in. The request count
    // of two further down shows that this attempt sent nothing.
    settings().submitCrashReportFeedback(" \n\t ", "a@b.c", "Ann");
    EXPECT_EQ(settings().crashReportingFeedbackStatusMessage(), "Feedback message is empty.");
    EXPECT_EQ(settings().crashReportingFeedbackStatusTone(), KLFeedbackTone::warning);

    // 300 characters, each a letter with a combining mark: two code points, one character.
    std::string message;
    // Each round adds three bytes, one for the letter and two for the mark, so the message is 900
    // bytes long.
    for (int index = 0; index < 300; ++index)
        message += "e\xCC\x81";
    settings().submitCrashReportFeedback(QString::fromStdString("\n " + message + " \n"), "", "  ");
    const auto requests = sentRequests();
    // The event goes out first and the feedback second, since the feedback refers to the event by
    // its id.
    ASSERT_EQ(requests.size(), 2u);
    const nlohmann::json event = bodyOf(requests[0]);
    const nlohmann::json feedback = bodyOf(requests[1]);
    // The event text keeps the first 120 characters, which are 120 * 3 = 360 bytes here. A limit
    // counted in bytes would keep 40 characters, and one counted in code points 60.
    EXPECT_EQ(event["message"]["formatted"], "User feedback: " + message.substr(0, 120 * 3));
    // Comparing the whole object shows that the empty email and the name of two spaces are left
    // out altogether, not sent as empty fields. The comments are the full message with the outer
    // whitespace trimmed.
    EXPECT_EQ(feedback,
              (nlohmann::json{
                  {"event_id", event["event_id"]}, {"comments", message}, {"source", "app_form"}}));
    EXPECT_EQ(settings().crashReportingFeedbackStatusMessage().toStdString(),
              "Feedback submitted (event id: " + event["event_id"].get<std::string>() + ").");
}

TEST_F(SettingsSliceTests, FeedbackIsNotSentWhileReportingIsOff) {
    settings().setCrashReportingEnabled(false);
    settings().submitCrashReportFeedback("It froze", "", "");
    EXPECT_EQ(settings().crashReportingFeedbackStatusMessage(),
              "Sentry delivery is disabled in Settings.");
    EXPECT_TRUE(sentRequests().empty());
}

TEST_F(SettingsSliceTests, TheAnalyticsSwitchIsStoredReloadedAndExplained) {
    settings().setAnalyticsTelemetryEnabled(false);
    EXPECT_EQ(fixture.settings->value("kelvane.analytics.telemetry.enabled.v1"),
              SettingsValue(false));
    // Storing the choice is not enough: the analytics service that is already running must take it
    // over without a relaunch.
    EXPECT_FALSE(viewModel->container().analytics->config().isEnabled);
    EXPECT_FALSE(settings().analyticsTelemetryEnabled());
    EXPECT_FALSE(settings().analyticsDiagnosticsSnapshot().telemetryEnabled);
    EXPECT_EQ(analyticsStatus(), "Product analytics is disabled. New analytics events stay out "
                                 "of remote delivery and local fallback.");

    settings().setAnalyticsTelemetryEnabled(true);
    EXPECT_TRUE(viewModel->container().analytics->config().isEnabled);
    EXPECT_EQ(analyticsStatus(), "Product analytics is enabled. Privacy-safe event summaries can "
                                 "be sent to Aptabase.");
    EXPECT_EQ(settings().analyticsStatusTone(), KLFeedbackTone::info);
}

TEST_F(SettingsSliceTests, CopyAndClearReportThroughTheAnalyticsStatus) {
    // The count of 1 below depends on this being the one stored event, so building the view model
    // must not leave any of its own.
    viewModel->trackAnalytics(AnalyticsEvent::appOpened);
    settings().copyAnalyticsDiagnosticsJSON();
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(clipboard[0])["storedEventCount"], 1);
    EXPECT_EQ(analyticsStatus(), "Analytics diagnostics JSON copied to clipboard.");
    EXPECT_EQ(settings().analyticsStatusTone(), KLFeedbackTone::success);

    settings().clearAnalyticsFallbackEvents();
    EXPECT_EQ(settings().analyticsDiagnosticsSnapshot().storedEventCount, 0);
    EXPECT_EQ(analyticsStatus(), "Local analytics fallback events were cleared.");
    EXPECT_EQ(settings().analyticsStatusTone(), KLFeedbackTone::info);
}

TEST_F(SettingsSliceTests, ExportWritesTheChosenFileOrSaysWhyNotAndACancelChangesNothing) {
    // A marker text. The picker has no answer yet, which acts as a cancel, so the marker must
    // survive the first export; the next export then shows it has finished by replacing it.
    settings().setAnalyticsStatusMessage("before");
    settings().exportAnalyticsDiagnostics();
    ASSERT_EQ(fixture.savePicker->requests.size(), 1u);
    EXPECT_EQ(fixture.savePicker->requests[0].proposedName, "kelvane-analytics-diagnostics.json");
    EXPECT_EQ(fixture.savePicker->requests[0].title, "Export Analytics Diagnostics");
    EXPECT_EQ(analyticsStatus(), "before");
    EXPECT_EQ(settings().analyticsStatusTone(), KLFeedbackTone::info);

    const std::string path = fixture.home.path() + "/export.json";
    fixture.savePicker->answer = "file://" + path;
    settings().exportAnalyticsDiagnostics();
    // The result arrives later through the event loop, which qWaitFor keeps running until the text
    // changes or its time limit passes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return analyticsStatus() != "before"; }));
    EXPECT_EQ(analyticsStatus(), "Analytics diagnostics exported to " + path + ".");
    EXPECT_EQ(settings().analyticsStatusTone(), KLFeedbackTone::success);
    std::ifstream written(path);
    std::stringstream contents;
    contents << written.rdbuf();
    // The export and the comparison may fall in different seconds.
    const auto withoutTime = [](const std::string& json) {
        // Removes key and value together. The pattern expects one space on each side of the colon,
        // so a change in the JSON layout would stop it from matching and let the times differ
        // again.
        return std::regex_replace(json, std::regex(R"("generatedAt" : "[^"]*")"), "");
    };
    EXPECT_EQ(withoutTime(contents.str()),
              withoutTime(viewModel->container().analytics->exportDiagnosticsJSON()));

    // Every picker answers a URI; anything else names no file here and writes nothing.
    const std::string plainPath = fixture.home.path() + "/plain.json";
    fixture.savePicker->answer = plainPath;
    settings().exportAnalyticsDiagnostics();
    // No wait is needed: a destination that is not a file URI is refused before any write starts,
    // so the status is set when the call returns.
    EXPECT_EQ(analyticsStatus(), "Analytics diagnostics export failed: The chosen destination is "
                                 "not a file on this computer: " +
                                     plainPath);
    EXPECT_FALSE(std::filesystem::exists(plainPath));

    const std::string missing = fixture.home.path() + "/missing/export.json";
    fixture.savePicker->answer = "file://" + missing;
    settings().exportAnalyticsDiagnostics();
    // The status still holds the previous failure, which ends in the plain path, so the wait looks
    // for the ending that belongs to this one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return analyticsStatus().ends_with("not found."); }))
        << analyticsStatus();
    EXPECT_EQ(analyticsStatus(),
              "Analytics diagnostics export failed: " + missing + " — not found.");
    EXPECT_EQ(settings().analyticsStatusTone(), KLFeedbackTone::error);
}

// The system's messages are English whatever the interface says: the failed write is worded
// from its path and error number, in the language of the moment it is shown.
TEST(SettingsAnalyticsExportTests, AFailedWriteReadsInTheInterfaceLanguage) {
    // Takes the installed catalogue because the test compares Russian and German wording.
    testing::ViewModelFixture fixture(installedLocalizationCatalogue);
    const std::unique_ptr<ShellViewModel> viewModel = fixture.makeViewModel();
    SettingsSlice& settings = *viewModel->settings();
    fixture.localization.applyInterfaceLanguage("ru");
    const std::string missing = fixture.home.path() + "/missing/export.json";
    fixture.savePicker->answer = "file://" + missing;
    settings.exportAnalyticsDiagnostics();
    // Waits on the tone, which does not depend on the language, and leaves the wording to the
    // comparison below.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings.analyticsStatusTone() == KLFeedbackTone::error; }));
    EXPECT_EQ(settings.analyticsStatusMessage().toStdString(),
              "Не удалось экспортировать диагностику аналитики: " + missing + " — не найдено.");
    // No second export runs. The same failure is worded anew, so the slice must keep the path and
    // the error rather than a finished sentence.
    fixture.localization.applyInterfaceLanguage("de");
    EXPECT_EQ(settings.analyticsStatusMessage().toStdString(),
              "Export der Statistikdiagnose fehlgeschlagen: " + missing + " — nicht gefunden.");
}

} // namespace
} // namespace kelvane
