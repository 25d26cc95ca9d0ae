/*
 * Feeds hand-made cleanup results into the uninstaller slice and checks the two places where
 * diagnostics end up: the event posted to a loopback crash server and the report text copied to
 * the clipboard. The fixture constructor starts the crash client and prepares the environment, so
 * it has to run before makeSlice builds a view model. sentEvents closes the client before it reads
 * the server's requests, so each test calls it once, after the steps that may report something.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/CrashReportingClient.h"
#include "TestSupport/LoopbackServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

class UninstallerSliceDiagnosticsTests : public ::testing::Test,
                                         protected testing::ViewModelFixture {
protected:
    UninstallerSliceDiagnosticsTests() {
        crashReporting.start([this](CrashReportingOptions& options) {
            // The port is known only once the server member exists, so the address is put together
            // at run time.
            options.dsn = "http://key@127.0.0.1:" + std::to_string(server.port()) + "/7";
        });
        std::ofstream(home.path() + "/os-release") << "PRETTY_NAME=\"Debian GNU/Linux 12\"\n";
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.crashReporting = &crashReporting;
            environment.copyToClipboard = [this](const std::string& text) { clipboard = text; };
            environment.osReleasePath = home.path() + "/os-release";
        };
    }

    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    std::vector<nlohmann::json> sentEvents() {
        crashReporting.close();
        std::vector<nlohmann::json> events;
        // The body starts after the blank line that ends the HTTP headers. The cut keeps that
        // blank line, which the JSON parser skips as whitespace; a request without one would make
        // substr throw.
        for (const std::string& request : server.requests())
            events.push_back(nlohmann::json::parse(request.substr(request.find("\r\n\r\n"))));
        return events;
    }

    // Both candidates are safe and one is blocked, which gives "Candidates: 2 (safe: 2, blocked:
    // 1)" in the copied report. The missing bundle identifier shows up as "unknown" in the event.
    AppUninstallPlan plan() const {
        return {
            {"Writer", std::nullopt, std::nullopt, "/Applications/Writer.app", 0, "/Applications"},
            {{"/tmp/none/a", UninstallCandidateCategory::caches, RiskLevel::safe, 1, 4,
              PermissionAccessStatus::accessible, ""},
             {"/tmp/none/b", UninstallCandidateCategory::caches, RiskLevel::safe, 1, 4,
              PermissionAccessStatus::blocked, ""}},
            Date(0)};
    }

    // Both errors have the same reason, and /tmp/none/c is not a candidate of plan(), so a failed
    // path need not belong to the plan.
    static CleanupResult twoMissingPaths() {
        CleanupResult result;
        result.attemptedItemsCount = 2;
        for (const char* path : {"/tmp/none/a", "/tmp/none/c"})
            result.itemErrors.push_back(
                {path, CleanupErrorReason::missingPath, "missing", std::nullopt});
        return result;
    }

    testing::LoopbackServer server;
    CrashReportingClient crashReporting{"1.0", [](std::string_view) {}};
    std::string clipboard;
    // Declared last, so it is destroyed first, while the crash client and the clipboard string
    // that its environment refers to still exist.
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceDiagnosticsTests, FailedPreviewIsCapturedWithItsGroupingAndContext) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(plan());
    slice.finishAppUninstallDryRun(twoMissingPaths(), {"/tmp/none/a", "/tmp/none/c"}, plan(),
                                   {{"/tmp"}, {"/tmp"}, {"/tmp"}});

    const std::vector<nlohmann::json> events = sentEvents();
    ASSERT_EQ(events.size(), 1u);
    const nlohmann::json& event = events[0];
    EXPECT_EQ(event["level"], "error");
    EXPECT_EQ(event["extra"]["error_code"], 31004);
    // The last part is the error reason. Two failed paths with one reason give a single entry, so
    // the paths themselves do not split the grouping.
    EXPECT_EQ(event["fingerprint"],
              nlohmann::json({"app-uninstaller", "previewFailed", "moveToTrash", "missingPath"}));
    EXPECT_EQ(event["tags"]["feature"], "app_uninstaller");
    EXPECT_EQ(event["tags"]["app_uninstall.security_scoped_access"], "started");
    EXPECT_EQ(event["tags"]["app_uninstall.expected_manual_removal"], "false");
    const nlohmann::json& context = event["contexts"]["app_uninstall"];
    // An exact count: a field added to or taken from the context has to be changed here too.
    EXPECT_EQ(context.size(), 16u);
    EXPECT_EQ(context["plan"]["app"]["bundle_id"], "unknown");
    EXPECT_EQ(context["runtime"]["os_version"], "Debian GNU/Linux 12");
    EXPECT_EQ(context["selected_paths"], nlohmann::json({"/tmp/none/a", "/tmp/none/c"}));

    std::vector<std::string> categories;
    for (const CrashReportBreadcrumb& breadcrumb : crashReporting.breadcrumbs())
        categories.push_back(breadcrumb.category);
    EXPECT_EQ(categories, (std::vector<std::string>{"app_uninstaller.preview.completed",
                                                    "app_uninstaller.diagnostics.captured"}));
    // Two item errors, one signature: equal reasons are listed once.
    EXPECT_EQ(crashReporting.breadcrumbs()[0].data.at("item_error_signatures"),
              "[\"missingPath\"]");
}

TEST_F(UninstallerSliceDiagnosticsTests, SwitchedOffNothingIsSentButTheReportIsStillCopied) {
    UninstallerSlice& slice = makeSlice();
    // Switched off before the preview finishes, because that step is what would leave breadcrumbs.
    viewModel->settings()->assignCrashReportingEnabled(false);
    slice.setCurrentAppUninstallPlan(plan());
    slice.finishAppUninstallDryRun(twoMissingPaths(), {"/tmp/none/a"}, plan(), {});
    EXPECT_TRUE(crashReporting.breadcrumbs().empty());

    slice.copyAppUninstallDiagnosticsReport();
    EXPECT_TRUE(sentEvents().empty());
    // The answer depends on the account that runs the tests, so the expected line is built from
    // the same function.
    const std::string admin = UninstallerSlice::isCurrentUserAdmin() ? "true" : "false";
    EXPECT_TRUE(clipboard.starts_with("Kelvane App Uninstaller Diagnostics\nSystem: Debian "
                                      "GNU/Linux 12\nApp: "))
        << clipboard;
    EXPECT_NE(clipboard.find("\nTarget: Writer (?)\nCandidates: 2 (safe: 2, blocked: 1)\n"
                             "Access state: "),
              std::string::npos)
        << clipboard;
    EXPECT_TRUE(
        clipboard.ends_with("\nAdmin user: " + admin + "\n\nErrors (2):\n1. missing\n2. missing"))
        << clipboard;
}

} // namespace
} // namespace kelvane
