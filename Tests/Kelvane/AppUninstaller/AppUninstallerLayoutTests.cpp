/*
 * Checks the functions that choose the uninstaller's layout class, measurements, introduction slot
 * and plan column content. The functions under test take their inputs as arguments and return a
 * value, so no test sets up shared state or depends on another. Rules that depend on several flags
 * are written as tables in which neighbouring rows differ in few inputs, so a failing row points
 * to the condition that broke.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanDisplayState.h"
#include "Kelvane/AppUninstaller/AppUninstallerLayoutClass.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvane {
namespace {

using Layout = AppUninstallerLayoutClass;
using Mode = AppUninstallTargetMode;
using Slot = AppUninstallIntroSlot;
using Content = AppUninstallPlanColumnContent;

// Both dimensions must reach a threshold, and the smaller class wins when they disagree. 1100×759
// is wide enough for spacious but one point too short, so it is standard; 1099×679 passes the
// standard width but misses the height of 680, so it is compact.
TEST(AppUninstallerLayoutTests, TheLayoutClassFollowsInclusiveThresholds) {
    struct Case {
        double width, height;
        Layout expected;
    };
    for (const Case& c : {Case{1100, 760, Layout::spacious}, Case{1600, 1000, Layout::spacious},
                          Case{1099, 900, Layout::standard}, Case{1100, 759, Layout::standard},
                          Case{940, 680, Layout::standard}, Case{1099, 679, Layout::compact},
                          Case{939, 900, Layout::compact}, Case{0, 0, Layout::compact}})
        EXPECT_EQ(appUninstallerLayoutClass(c.width, c.height), c.expected)
            << c.width << "×" << c.height;
}

TEST(AppUninstallerLayoutTests, ColumnsAre400And336WideAndStackInTheCompactClass) {
    const auto spacious = appUninstallerLayoutMetrics(Layout::spacious);
    const auto standard = appUninstallerLayoutMetrics(Layout::standard);
    const auto compact = appUninstallerLayoutMetrics(Layout::compact);
    EXPECT_EQ(spacious.inventoryColumnWidth, 400);
    EXPECT_EQ(standard.inventoryColumnWidth, 336);
    EXPECT_TRUE(spacious.isSideBySide && standard.isSideBySide);
    EXPECT_FALSE(compact.isSideBySide);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Comparing whole arrays checks the three classes in one assertion, in the order
    // spacious, standard, compact.
    EXPECT_EQ((std::array{spacious.titleSize, standard.titleSize, compact.titleSize}),
              (std::array{28.0, 26.0, 24.0}));
    EXPECT_EQ(
        (std::array{spacious.modeTabSpacing, standard.modeTabSpacing, compact.modeTabSpacing}),
        (std::array{28.0, 18.0, 14.0}));
}

// A 1120x720 window leaves the workspace 612 points under its toolbar.
TEST(AppUninstallerLayoutTests, TheStackedListKeepsHalfTheWindowUnderTheToolbar) {
    // Half of the 720-point window is 360, the least the list may get. The second check gives 600
    // out of 1000; the same share of 612 would be 367.2, just above that floor.
    EXPECT_GE(stackedInventoryListHeight(612), 360);
    EXPECT_DOUBLE_EQ(stackedInventoryListHeight(1000), 600);
}

// Fills in only the bundle path, since that is what the display cases match against the selected
// app's ID.
AppUninstallPlan planFor(const std::string& bundlePath) {
    AppUninstallPlan plan;
    plan.app.bundlePath = bundlePath;
    return plan;
}

TEST(AppUninstallerLayoutTests, AnotherAppsPlanStaysOnScreenWhileTheSelectedOneBuilds) {
    const std::optional<AppUninstallPlan> none;
    const std::optional<AppUninstallPlan> a = planFor("/Applications/A.app");
    const std::optional<std::string> selectB = "/Applications/B.app";
    const std::optional<std::string> selectA = "/Applications/A.app";
    const std::optional<std::string> noSelection;
    struct Case {
        const char* name;
        // Filled by position: current plan, cached plan, target mode, whether a plan is being
        // built, selected ID. Reordering the fields of the inputs type would change what the rows
        // below mean.
        AppUninstallPlanDisplayInputs in;
        bool visible, retained;
    };
    // Only the second row retains a plan: there is no current one, a cached one exists, the mode
    // is installed apps, a build is running and the selection names a different app. The four rows
    // after it each change one of those inputs, and each change is enough to hide the cached plan.
    const Case cases[] = {
        {"current plan wins", {a, none, Mode::installedApp, true, selectB}, true, false},
        {"another app builds", {none, a, Mode::installedApp, true, selectB}, true, true},
        {"same app rebuilds", {none, a, Mode::installedApp, true, selectA}, false, false},
        {"removed mode builds", {none, a, Mode::removedAppLeftovers, true, selectB}, false, false},
        {"no selection", {none, a, Mode::installedApp, true, noSelection}, false, false},
        {"not building", {none, a, Mode::installedApp, false, selectB}, false, false},
    };
    for (const Case& c : cases) {
        const AppUninstallPlanDisplayState state = appUninstallPlanDisplayState(c.in);
        EXPECT_EQ(state.visiblePlan.has_value(), c.visible) << c.name;
        EXPECT_EQ(state.retainsPreviousPlanDuringSelectionRebuild, c.retained) << c.name;
        // The cache keeps exactly what the column may show next.
        EXPECT_EQ(syncedCachedDisplayPlan(c.in).has_value(), c.visible) << c.name;
    }
}

TEST(AppUninstallerLayoutTests, InventoryContentIsJudgedForTheCurrentModeOnly) {
    AppUninstallInventoryActivity installedLoaded{.hasInstalledApps = true};
    EXPECT_TRUE(hasInventoryContent(installedLoaded));
    // The loaded flag stays set while the mode changes, so the expected answer flips only because
    // installed apps do not count as content for the leftovers list.
    installedLoaded.mode = Mode::removedAppLeftovers;
    EXPECT_FALSE(hasInventoryContent(installedLoaded));
    // Work in progress counts as content too, even when nothing has been listed yet.
    EXPECT_TRUE(hasInventoryContent({.isLoadingSizes = true}));
    EXPECT_TRUE(
        hasInventoryContent({.mode = Mode::removedAppLeftovers, .isRemovedRefreshing = true}));
    EXPECT_FALSE(hasInventoryContent({}));
}

TEST(AppUninstallerLayoutTests, TheIntroSlotShowsTheFullGuideOnlyWhenSpaciousAndUnused) {
    struct Case {
        Layout layout;
        bool plan, dismissed, activity;
        Slot expected;
    };
    // A plan empties the slot whatever the other flags say. Without one, the full guide needs a
    // spacious layout, no dismissal and no activity; losing any one of the three falls back to the
    // refresher card.
    for (const Case& c : {Case{Layout::spacious, false, false, false, Slot::fullIntroduction},
                          Case{Layout::spacious, false, false, true, Slot::refresherCard},
                          Case{Layout::spacious, false, true, false, Slot::refresherCard},
                          Case{Layout::standard, false, false, false, Slot::refresherCard},
                          Case{Layout::compact, false, true, true, Slot::refresherCard},
                          Case{Layout::spacious, true, false, false, Slot::none},
                          Case{Layout::compact, true, true, true, Slot::none}})
        EXPECT_EQ(appUninstallIntroSlot(c.layout, c.plan, c.dismissed, c.activity), c.expected);
}

TEST(AppUninstallerLayoutTests, ACompletionReplacesEveryOtherPlanColumnContent) {
    // The flags rank as completion, plan, building. Each call clears the highest one still set, so
    // the next in rank must show through, down to the empty state.
    EXPECT_EQ(appUninstallPlanColumnContent(true, true, true), Content::completion);
    EXPECT_EQ(appUninstallPlanColumnContent(false, true, true), Content::plan);
    EXPECT_EQ(appUninstallPlanColumnContent(false, false, true), Content::building);
    EXPECT_EQ(appUninstallPlanColumnContent(false, false, false), Content::empty);
}

TEST(AppUninstallerLayoutTests, TheReviewTipIsSuppressedByAnyPendingWork) {
    EXPECT_FALSE(isReviewPlanTipSuppressed({}));
    // Pointers to members let one loop raise a single flag at a time on a fresh situation, proving
    // that each suffices alone. A new suppressing flag is covered only once it is added to this
    // list.
    for (auto flag :
         {&AppUninstallTipSituation::hasPendingApplyAction,
          &AppUninstallTipSituation::isPlanBuilding, &AppUninstallTipSituation::isApplyRunning,
          &AppUninstallTipSituation::hasPartialSuccess,
          &AppUninstallTipSituation::showsCompletion}) {
        AppUninstallTipSituation situation;
        situation.*flag = true;
        EXPECT_TRUE(isReviewPlanTipSuppressed(situation));
    }
    // Access is checked apart from the loop because its sense is reversed: it defaults to ready,
    // and turning it off is what suppresses the tip.
    EXPECT_TRUE(isReviewPlanTipSuppressed({.isAccessReady = false}));
}

} // namespace
} // namespace kelvane
