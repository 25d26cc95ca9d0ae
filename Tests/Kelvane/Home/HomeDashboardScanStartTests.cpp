/*
 * Runs startScanOfSource against a fake set of view-model calls and checks the banner each outcome
 * leaves. A case fixes what the calls answer, make() turns those answers into closures, and the
 * closures log themselves so that the order of calls can be compared along with tone, title and
 * message. The custom source is the branching one: it may start at once, open the picker first, or
 * stop after the picker. The texts are compared in English through a lookup given
 * noLocalizationTable.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ScanPipeline/HomeScanStart.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Source = HomeLauncherScanSource;
using Tone = KLFeedbackTone;

/// Answers each view-model call as a case says and records which calls were made.
struct FakeScanStart {
    // Shared by the home and developer closures; an empty value stands for a refused start, a
    // filled one is the root named in the banner.
    std::optional<std::string> startedRoot = std::nullopt;
    bool customStarts = false;
    std::optional<std::string> chosenFolder = std::nullopt;
    std::optional<std::string> storedPath = std::nullopt;
    // Holds starts and picks in the order they happen. Reading the stored path is not logged, so
    // the expected lists say nothing about how often it is read.
    std::vector<std::string> calls = {};

    // The closures capture this, so the fake must stay alive and in place for as long as the
    // returned calls are used.
    HomeScanStartCalls make() {
        return {
            .startHomeScan = [this] { return record("home", startedRoot); },
            .startDeveloperFolderScan = [this] { return record("developer", startedRoot); },
            .startSystemScan = [this] { calls.push_back("system /"); },
            .startCustomFolderScan =
                [this] {
                    calls.push_back("custom");
                    return customStarts;
                },
            .chooseCustomScanFolder =
                [this] {
                    calls.push_back("choose");
                    // A cancelled pick leaves an earlier stored path as it was, which the case
                    // with the stored folder gone depends on.
                    if (chosenFolder)
                        storedPath = chosenFolder;
                    return chosenFolder.has_value();
                },
            .storedCustomScanPath = [this] { return storedPath; },
        };
    }
    std::optional<std::string> record(const std::string& call,
                                      const std::optional<std::string>& answer) {
        calls.push_back(call);
        return answer;
    }
};

TEST(HomeDashboardScanStartTests, EachSituationLeavesItsBanner) {
    testing::TemporaryFolder home;
    const std::string folder = home.path() + "/Projects";
    // The folder has to exist on disk: a stored path that exists goes straight to "custom", while
    // the missing one leads to "choose" first.
    std::filesystem::create_directories(folder);
    const std::string gone = home.path() + "/gone";
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);

    struct Case {
        const char* name;
        Source source;
        FakeScanStart fake;
        std::vector<std::string> calls;
        std::optional<Tone> tone;
        std::string title;
        std::string message;
    };
    // Custom cases differ by stored path and answers. With folder + "/" stored, the banner still
    // names the folder without the slash. A refused start names the folder if it exists, but
    // reports it as unavailable if the freshly chosen one is missing.
    std::vector<Case> cases{
        {"home started",
         Source::home,
         {.startedRoot = "/home/ada"},
         {"home"},
         Tone::info,
         "Home scan started",
         "Scanning /home/ada"},
        {"home refused",
         Source::home,
         {},
         {"home"},
         Tone::warning,
         "Home access required",
         "Select your Home folder in the file manager to grant access before starting the scan."},
        {"developer started",
         Source::developer,
         {.startedRoot = "/home/ada/Library/Developer"},
         {"developer"},
         Tone::info,
         "Developer scan started",
         "Scanning /home/ada/Library/Developer"},
        {"developer refused",
         Source::developer,
         {},
         {"developer"},
         Tone::warning,
         "Developer access required",
         "Select your Home folder in the file manager to grant access before starting the "
         "Developer "
         "scan."},
        {"system started",
         Source::system,
         {},
         {"system /"},
         Tone::warning,
         "System scan started",
         "Full volume scan may require additional permissions and can take longer."},
        {"custom started",
         Source::custom,
         {.customStarts = true, .storedPath = folder + "/"},
         {"custom"},
         Tone::info,
         "Custom scan started",
         "Scanning " + folder},
        {"stored folder refused",
         Source::custom,
         {.storedPath = folder},
         {"custom"},
         Tone::error,
         "Custom scan failed",
         "Could not start scan for " + folder + ". Select folder again."},
        {"picker cancelled",
         Source::custom,
         {},
         {"choose"},
         Tone::warning,
         "Custom folder not selected",
         "Select a folder in the file manager to run custom scan."},
        // The folder kept from before is gone: the banner says so, as the card does.
        {"picker cancelled with the stored folder gone",
         Source::custom,
         {.storedPath = gone},
         {"choose"},
         Tone::warning,
         "Custom path is unavailable",
         "Selected folder is unavailable. Choose another folder and retry."},
        {"chosen folder refused",
         Source::custom,
         {.chosenFolder = gone},
         {"choose", "custom"},
         Tone::error,
         "Custom scan failed",
         "Selected folder is unavailable. Choose another folder and retry."},
        {"chosen folder started",
         Source::custom,
         {.customStarts = true, .chosenFolder = folder},
         {"choose", "custom"},
         Tone::info,
         "Custom scan started",
         "Scanning " + folder},
    };
    // Taken by mutable reference because make() is not const and the closures append to this
    // entry's own fake, which is read right after the call.
    for (Case& entry : cases) {
        const std::optional<HomeLauncherActionFeedback> feedback =
            startScanOfSource(entry.source, entry.fake.make(), lookup);
        EXPECT_EQ(entry.fake.calls, entry.calls) << entry.name;
        // Stops the test here, since the checks below dereference the banner.
        ASSERT_TRUE(feedback.has_value()) << entry.name;
        EXPECT_EQ(feedback->tone, entry.tone) << entry.name;
        EXPECT_EQ(feedback->title, entry.title) << entry.name;
        EXPECT_EQ(feedback->message, entry.message) << entry.name;
    }
}

TEST(HomeDashboardScanStartTests, AChosenFolderThatStartedWithoutAStoredPathLeavesNoBanner) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    FakeScanStart fake{.customStarts = true};
    HomeScanStartCalls calls = fake.make();
    // The fake's own picker stores a path whenever it reports success, so it is replaced to get
    // success with nothing stored. The start then succeeds too, but there is no folder to name and
    // no banner results.
    calls.chooseCustomScanFolder = [] { return true; };
    EXPECT_FALSE(startScanOfSource(Source::custom, calls, lookup).has_value());
}

TEST(HomeDashboardScanStartTests, EveryBannerHasAFreshIdentifier) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    FakeScanStart fake;
    const auto first = startScanOfSource(Source::system, fake.make(), lookup);
    const auto second = startScanOfSource(Source::system, fake.make(), lookup);
    // Two banners with the same text must still differ by id, so the id cannot be derived from the
    // title.
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(first->title, second->title);
}

} // namespace
} // namespace kelvane
