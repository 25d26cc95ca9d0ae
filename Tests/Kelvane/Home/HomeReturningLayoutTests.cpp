/*
 * Checks the pure rules that lay out the returning dashboard: which sections appear and in which
 * order, which buttons the next step and the empty hero carry, which shortcuts are shown, and how
 * long a session lasted. Sections depend on two inputs, the scan state and a set of flags
 * describing the situation. The tests compare whole ordered lists where they can, so an extra,
 * lost or moved section fails them.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeReturningLayout.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Section = HomeReturningSection;
using ReturningAction = HomeReturningAction;
using Destination = SidebarDestination;

// One constant per scan state, shared by the section tests. A default ScanState is the idle one.
const ScanState idleScan{};
const ScanState runningScan{ScanState::Scanning{{"/home/user", 10, std::nullopt, 0}}};
const ScanState cancelledScan{ScanState::Cancelled{{"/home/user", 10, std::nullopt, 0}}};
const ScanState failedScan{ScanState::Failed{"No access"}};
const ScanState completedScan{ScanState::Completed{ScanSession{}}};

class HomeReturningLayoutTests : public ::testing::Test {
protected:
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// Without a session the list ends in the empty hero and the scan sources. A running scan puts its
// status card directly under the header, and live telemetry joins it once a runtime exists.
TEST_F(HomeReturningLayoutTests, WithoutASessionTheEmptyHeroAndTheSourcesFollowTheStatus) {
    // The free space is known, yet without a session there is no system-disk card.
    const HomeReturningSituation empty{.hasSystemDiskSpaceStatus = true};
    EXPECT_EQ(returningSections(idleScan, empty),
              (std::vector{Section::header, Section::emptyHero, Section::scanSources}));
    EXPECT_EQ(returningSections(runningScan, empty),
              (std::vector{Section::header, Section::scanStatus, Section::emptyHero,
                           Section::scanSources}));
    EXPECT_EQ(returningSections(runningScan, {.hasLiveScanRuntime = true}),
              (std::vector{Section::header, Section::scanStatus, Section::liveTelemetry,
                           Section::emptyHero, Section::scanSources}));
}

TEST_F(HomeReturningLayoutTests, TheStatusCardShowsOnlyForARunningCancelledOrFailedScan) {
    const HomeReturningSituation session{.hasDisplayedSession = true};
    // The shortest list with a session. Idle and completed scans both give exactly this, since a
    // finished scan is already represented by the latest result.
    const std::vector<Section> result{Section::header, Section::latestResult, Section::nextStep,
                                      Section::quickActions};
    EXPECT_EQ(returningSections(idleScan, session), result);
    EXPECT_EQ(returningSections(completedScan, session), result);
    for (const ScanState& state : {runningScan, cancelledScan, failedScan})
        EXPECT_EQ(returningSections(state, session)[1], Section::scanStatus);
    // Live figures without a running scan show no telemetry.
    EXPECT_EQ(returningSections(cancelledScan,
                                {.hasLiveScanRuntime = true, .hasDisplayedSession = true})[2],
              Section::latestResult);
}

TEST_F(HomeReturningLayoutTests, ASessionShowsEveryOptionalSectionInOrderQuickActionsLast) {
    // Designated initialisers have to follow the declaration order of the members, so reordering
    // the struct breaks this code at compile time. Flags left out elsewhere in these tests take
    // their default.
    const HomeReturningSituation everything{.hasLiveScanRuntime = true,
                                            .hasDisplayedSession = true,
                                            .hasSystemDiskSpaceStatus = true,
                                            .hasHomeAttention = true,
                                            .hasDetectedProfiles = true};
    // With each flag set and a scan running, nine sections appear. The empty hero and the scan
    // sources are not among them, because a displayed session replaces them.
    EXPECT_EQ(returningSections(runningScan, everything),
              (std::vector{Section::header, Section::scanStatus, Section::liveTelemetry,
                           Section::systemDisk, Section::latestResult, Section::attention,
                           Section::nextStep, Section::devCleanup, Section::quickActions}));
}

// Blocked paths win over open skips: with both flags set, fixing access becomes the main action
// and disk analysis moves to second place. With open skips alone the same two actions swap places.
// With neither, both buttons open the disk map under different titles.
TEST_F(HomeReturningLayoutTests, NextStepButtonsPerSituation) {
    struct Case {
        const char* name;
        bool blocked;
        bool openSkips;
        ReturningAction primary;
        const char* primaryTitle;
        ReturningAction secondary;
        const char* secondaryTitle;
    };
    const std::array cases{
        Case{"blocked paths", true, true, ReturningAction::openPermissions, "Fix Access Issues",
             ReturningAction::openDiskMap, "Continue in Disk Analysis"},
        Case{"open skips", false, true, ReturningAction::openDiskMap, "Continue in Disk Analysis",
             ReturningAction::openPermissions, "Review Access"},
        // Skips resolved since the scan, or none at all.
        Case{"nothing open", false, false, ReturningAction::openDiskMap,
             "Continue in Disk Analysis", ReturningAction::openDiskMap, "Disk Map"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const HomeNextStepButtons buttons = nextStepButtons(entry.blocked, entry.openSkips, lookup);
        EXPECT_EQ(buttons.primary.action, entry.primary);
        EXPECT_EQ(buttons.primary.title, entry.primaryTitle);
        EXPECT_EQ(buttons.secondary.action, entry.secondary);
        EXPECT_EQ(buttons.secondary.title, entry.secondaryTitle);
    }
    // This lookup uses its default table, unlike the fixture's, so it proves that the title is
    // translated and not fixed in English.
    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(nextStepButtons(false, true, russian).secondary.title, "Проверить доступ");
}

TEST_F(HomeReturningLayoutTests, EmptyHeroButtonsFollowTheScanTheSourceAndTheFindings) {
    // The start button's title is built from the source, here the developer folder. With no scan
    // running and no findings there are two buttons, both enabled.
    const std::vector<HomeReturningButton> ready =
        emptyHeroButtons(false, HomeLauncherScanSource::developer, false, lookup);
    EXPECT_EQ(ready, (std::vector<HomeReturningButton>{
                         {ReturningAction::startSelectedScan, "Start Developer Folder Scan", true},
                         {ReturningAction::showGuidedStart, "Show Guided Start", true}}));

    // A running scan keeps the start button in place but disables it and replaces its title,
    // whatever the source is. Findings add Permissions as the third and last button.
    const std::vector<HomeReturningButton> busy =
        emptyHeroButtons(true, HomeLauncherScanSource::home, true, lookup);
    ASSERT_EQ(busy.size(), 3U);
    EXPECT_EQ(busy[0],
              (HomeReturningButton{ReturningAction::startSelectedScan, "Scanning…", false}));
    EXPECT_EQ(busy[2],
              (HomeReturningButton{ReturningAction::openPermissions, "Permissions", true}));
}

TEST_F(HomeReturningLayoutTests, QuickActionsByProfilesSessionAndFindings) {
    // Reduces the actions to destination and enabled state, so the rows below compare order,
    // presence and state without the texts.
    const auto destinations = [this](bool profiles, bool session, bool findings) {
        std::vector<std::pair<Destination, bool>> shown;
        for (const HomeQuickAction& action : quickActions(profiles, session, findings, lookup))
            shown.emplace_back(action.destination, action.isEnabled);
        return shown;
    };
    using Row = std::vector<std::pair<Destination, bool>>;
    // Reports stays in the list without a session but is disabled. Permissions is left out
    // altogether until there are findings.
    EXPECT_EQ(destinations(false, false, false), (Row{{Destination::appUninstaller, true},
                                                      {Destination::devCleanup, true},
                                                      {Destination::reports, false}}));
    EXPECT_EQ(destinations(false, true, true), (Row{{Destination::appUninstaller, true},
                                                    {Destination::devCleanup, true},
                                                    {Destination::reports, true},
                                                    {Destination::permissions, true}}));
    // Detected profiles remove the cleanup shortcut, because the dashboard then has a section of
    // its own for it.
    EXPECT_EQ(destinations(true, true, true), (Row{{Destination::appUninstaller, true},
                                                   {Destination::reports, true},
                                                   {Destination::permissions, true}}));

    // Index 2 is reports only while no profiles are detected; with profiles the cleanup entry is
    // gone and reports moves to index 1.
    const HomeQuickAction reports = quickActions(false, true, false, lookup)[2];
    EXPECT_EQ(reports.title, "Reports");
    EXPECT_EQ(reports.subtitle,
              "Capture snapshots, compare diffs, and export before / after evidence.");
    EXPECT_EQ(reports.systemImage, "doc.text.magnifyingglass");
}

TEST_F(HomeReturningLayoutTests, ASessionThatEndedBeforeItStartedLastedNoTime) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(sessionDurationSeconds(100, 195), 95);
    EXPECT_EQ(sessionDurationSeconds(195, 100), 0);
    // NaN compares false with any number, so a check for an end before the start would not catch
    // it by itself. Such a duration still has to come out as 0.
    EXPECT_EQ(sessionDurationSeconds(nan, 100), 0);
}

} // namespace
} // namespace kelvane
