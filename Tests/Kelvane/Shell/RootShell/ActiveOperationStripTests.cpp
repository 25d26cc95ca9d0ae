/*
 * Checks the strip that reports running operations, first through its plain functions and then
 * through its presenter. The summary takes the first status for display, the first cancellable one
 * for stopping, and the number of statuses behind the first; the presenter turns the same choices
 * into texts, flags and a cancel signal. In the presenter tests data enters through the status
 * list model and the localizer, and the strip has to follow later changes of the list without
 * being given the model again.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/SymbolIcons.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Shell/RootShell/GlobalActiveOperationStatusStripPresenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane {
namespace {

// The last field says whether the operation can be cancelled. Two of the four samples can, so a
// list may start with one that cannot.
const ActiveOperationStatus postProcessingStatus{"disk_post_processing", "Disk map preparing",
                                                 "Writing nodes", false};
const ActiveOperationStatus duplicateScanStatus{"duplicate_files_scan", "Duplicate scan", "", true};
const ActiveOperationStatus benchmarkStatus{"prototype_benchmark", "Prototype benchmark",
                                            "Running...", true};
const ActiveOperationStatus cleanupStatus{"cleanup_apply", "Cleanup", "Applying changes...", false};

TEST(ActiveOperationStrip, SummaryShowsTheFirstAndStopsTheFirstCancellable) {
    EXPECT_EQ(summarizeActiveOperations({}), ActiveOperationStripSummary{});
    EXPECT_EQ(summarizeActiveOperations({cleanupStatus}),
              (ActiveOperationStripSummary{cleanupStatus, std::nullopt, 0}));
    // The shown and the stopped operation may differ: post-processing comes first but cannot be
    // cancelled, so the stop id is that of the second entry. The 2 counts the entries after the
    // first, cancellable or not.
    EXPECT_EQ(
        summarizeActiveOperations({postProcessingStatus, duplicateScanStatus, benchmarkStatus}),
        (ActiveOperationStripSummary{postProcessingStatus, "duplicate_files_scan", 2}));
    // With the order turned round the benchmark wins both roles, so list order decides and not a
    // fixed ranking of ids.
    EXPECT_EQ(summarizeActiveOperations({benchmarkStatus, duplicateScanStatus}),
              (ActiveOperationStripSummary{benchmarkStatus, "prototype_benchmark", 1}));
}

TEST(ActiveOperationStrip, WidthIsWhatIsOfferedUpTo520) {
    // Each pair is the offered width and the expected one: the result is clamped to 0 through 520,
    // so 521 gives 520 and -4 gives 0.
    for (const auto& [offered, width] :
         {std::pair{0.0, 0.0}, std::pair{300.0, 300.0}, std::pair{520.0, 520.0},
          std::pair{521.0, 520.0}, std::pair{1440.0, 520.0}, std::pair{-4.0, 0.0}})
        EXPECT_EQ(activeOperationStripWidth(offered), width) << offered;
}

class ActiveOperationStripPresenterTests : public ::testing::Test {
protected:
    ActiveOperationStripPresenterTests() {
        strip.setLocalization(&texts);
        strip.setStatuses(&statuses);
    }

    // The strip is given the addresses of the localizer and the model, so it is declared last and
    // is destroyed before them.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    Localizer texts{lookup};
    ActiveOperationStatusListModel statuses;
    GlobalActiveOperationStatusStripPresenter strip;
};

TEST_F(ActiveOperationStripPresenterTests, HiddenWhileNothingRuns) {
    EXPECT_FALSE(strip.isShown());
    EXPECT_FALSE(strip.showsStopButton());
    EXPECT_FALSE(strip.showsBadge());
    EXPECT_EQ(strip.badgeText(), "");
    // Stopping with no operation must be harmless: no cancel signal, instead of one with an empty
    // id.
    QSignalSpy cancels(&strip, &GlobalActiveOperationStatusStripPresenter::cancel);
    strip.stop();
    EXPECT_EQ(cancels.count(), 0);
}

TEST_F(ActiveOperationStripPresenterTests, FollowsTheListAndStopsTheFirstCancellable) {
    QSignalSpy changes(&strip, &GlobalActiveOperationStatusStripPresenter::outputsChanged);
    QSignalSpy cancels(&strip, &GlobalActiveOperationStatusStripPresenter::cancel);
    statuses.setStatuses({cleanupStatus});
    EXPECT_GE(changes.count(), 1);
    EXPECT_TRUE(strip.isShown());
    EXPECT_EQ(strip.title(), "Cleanup");
    EXPECT_EQ(strip.detail(), "Applying changes...");
    EXPECT_FALSE(strip.showsBadge());
    EXPECT_FALSE(strip.showsStopButton());

    statuses.setStatuses({postProcessingStatus, duplicateScanStatus, benchmarkStatus});
    EXPECT_EQ(strip.title(), "Disk map preparing");
    EXPECT_EQ(strip.detail(), "Writing nodes");
    EXPECT_TRUE(strip.showsBadge());
    EXPECT_EQ(strip.badgeText(), "+2");
    EXPECT_TRUE(strip.showsStopButton());
    EXPECT_EQ(strip.stopTitle(), "Stop");
    // The signal carries the id of the duplicate scan, although the title on show belongs to
    // post-processing.
    strip.stop();
    ASSERT_EQ(cancels.count(), 1);
    EXPECT_EQ(cancels.front().front().toString(), "duplicate_files_scan");

    // A changed row (the post-processing message) reaches the strip too.
    statuses.setStatuses({{"disk_post_processing", "Disk map preparing", "Indexing", false},
                          duplicateScanStatus,
                          benchmarkStatus});
    EXPECT_EQ(strip.detail(), "Indexing");

    statuses.setStatuses({});
    EXPECT_FALSE(strip.isShown());
}

TEST_F(ActiveOperationStripPresenterTests, BadgeFormatMayComeFromTheStringTable) {
    LocalizationLookup russian("ru_RU", [](std::string_view code) -> const LocalizationTable& {
        // The tables are static because the lambda returns a reference that must outlive the call.
        // The locale ru_RU is looked up under the code "ru".
        static const LocalizationTable table{{"+%lld", "ещё %lld"}};
        static const LocalizationTable none;
        return code == "ru" ? table : none;
    });
    Localizer russianTexts(russian);
    strip.setLocalization(&russianTexts);
    statuses.setStatuses({cleanupStatus, benchmarkStatus});
    // Two statuses leave one behind the first, so the translated format yields 1. "Stop" has no
    // row in this table and stays English.
    EXPECT_EQ(strip.badgeText(), QString::fromUtf8("ещё 1"));
    EXPECT_EQ(strip.stopTitle(), "Stop");
}

TEST_F(ActiveOperationStripPresenterTests, StopSymbolIsInTheIconTable) {
    EXPECT_EQ(themeIconName(strip.stopSymbolName()), "media-playback-stop-symbolic");
}

} // namespace
} // namespace kelvane
