/*
 * Checks the step that turns a scan state, with an optional live runtime, into calls on the dock
 * presenter. Its return value says whether the scan is still being tracked, and the caller hands
 * that value back on the next call. Scanning keeps tracking on, while an outcome or the idle state
 * ends it. Once it is off, later states no longer reach the tile.
 */
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/ScanPipeline/DockScanProgressSync.h"
#include "Kelvane/ScanPipeline/DockTileFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace kelvane {
namespace {

using testing::countingRuntime;
using testing::DockPresenterFixture;
using Outcome = DockScanProgressPresenter::Outcome;
using DockState = DockScanProgressPresenter::State;

// A fixed locale keeps the expected separators and units, as in "12,345 items", independent of the
// machine's settings.
const InterfaceLocale englishLocale("en_US");

ScanProgress dataProgress(std::int64_t scanned, std::optional<std::int64_t> estimated) {
    return {.rootPath = "/data",
            .scannedItemsCount = scanned,
            .estimatedItemsCount = estimated,
            .discoveredBytes = 0};
}

ScanState completedScanOf(std::int64_t discoveredBytes) {
    ScanSession session;
    session.stats.discoveredBytes = discoveredBytes;
    return {ScanState::Completed{session}};
}

TEST(SyncDockScanProgress, ScanningTakesTheRuntimeEstimateFirstAndKeepsTracking) {
    struct Case {
        const char* name;
        std::optional<LiveScanRuntime> live;
        ScanProgress progress;
        std::optional<double> fraction;
    };
    // The runtime is used when its estimate is at least 1: 30 / 100 = 0.3. Otherwise both numbers
    // come from the progress, 5 / 10 = 0.5, and the runtime's 30 is not mixed with the other
    // estimate. An estimate of 0 is passed over in the same way, so it is not divided by. The
    // results are clamped, so 150 of 100 gives 1.0 and -5 gives 0.0.
    const Case cases[] = {
        {"runtime first", countingRuntime(30, 100), dataProgress(5, 10), 0.3},
        {"runtime without estimate", countingRuntime(30, std::nullopt), dataProgress(5, 10), 0.5},
        {"runtime estimate below 1", countingRuntime(30, 0), dataProgress(5, 10), 0.5},
        {"no runtime", std::nullopt, dataProgress(1, 4), 0.25},
        {"no estimate anywhere", countingRuntime(30, std::nullopt), dataProgress(5, std::nullopt),
         std::nullopt},
        {"more than estimated", countingRuntime(150, 100), dataProgress(150, 100), 1.0},
        {"negative count", countingRuntime(-5, 100), dataProgress(-5, 100), 0.0},
    };
    for (const Case& example : cases) {
        DockPresenterFixture fixture;
        const bool tracking =
            syncDockScanProgress(*fixture.presenter, {ScanState::Scanning{example.progress}},
                                 example.live, true, englishLocale);
        EXPECT_TRUE(tracking) << example.name;
        ASSERT_TRUE(fixture.presenter->lastSnapshot()) << example.name;
        EXPECT_EQ(fixture.presenter->lastSnapshot()->fraction, example.fraction) << example.name;
        // The count comes from the progress even when the fraction comes from the runtime: the
        // first case shows 5, not 30. A negative count shows as 0.
        EXPECT_EQ(fixture.tile->updates.back().count,
                  std::max<std::int64_t>(example.progress.scannedItemsCount, 0))
            << example.name;
    }
}

TEST(SyncDockScanProgress, OutcomesCarryTheirDetailAndEndTracking) {
    // Well over the 64 characters kept of a failure message.
    const std::string longMessage(200, 'x');
    std::string accented;
    // The limit counts whole characters, not bytes: 64 of these 70 are kept, which is 64 * 3 = 192
    // bytes, and no accent is parted from its letter.
    for (int index = 0; index < 70; ++index)
        accented += "e\xCC\x81"; // "e" and a combining acute: one character, three bytes
    struct Case {
        const char* name;
        ScanState state;
        Outcome outcome;
        std::optional<std::string> detail;
    };
    // A detail with nothing to say is left out: a cancelled scan with 0 items and a message of
    // only whitespace both give none. Other messages lose the whitespace around them. Sizes use
    // decimal units, so 1,500,000 bytes is 1.5 MB, with a no-break space before the unit.
    const Case cases[] = {
        {"cancelled",
         {ScanState::Cancelled{dataProgress(12345, 20000)}},
         Outcome::cancelled,
         "12,345 items"},
        {"cancelled at 0",
         {ScanState::Cancelled{dataProgress(0, std::nullopt)}},
         Outcome::cancelled,
         std::nullopt},
        {"completed", completedScanOf(1'500'000), Outcome::completed, "1.5\u00a0MB"},
        {"long failure", {ScanState::Failed{longMessage}}, Outcome::failed, std::string(64, 'x')},
        {"blank failure", {ScanState::Failed{" \n\t\r\n "}}, Outcome::failed, std::nullopt},
        {"trimmed failure",
         {ScanState::Failed{"\n  Disk vanished.  \n"}},
         Outcome::failed,
         "Disk vanished."},
        {"clusters", {ScanState::Failed{accented}}, Outcome::failed, accented.substr(0, 64 * 3)},
    };
    for (const Case& example : cases) {
        DockPresenterFixture fixture;
        const bool tracking = syncDockScanProgress(*fixture.presenter, example.state, std::nullopt,
                                                   true, englishLocale);
        EXPECT_FALSE(tracking) << example.name;
        EXPECT_EQ(fixture.presenter->shownOutcome(),
                  (DockScanProgressPresenter::ShownOutcome{example.outcome, example.detail}))
            << example.name;
    }
}

TEST(SyncDockScanProgress, IdleResetsTheTileAndEndsTracking) {
    DockPresenterFixture fixture;
    fixture.presenter->showScanning(0.5, 3);
    // A default state is the idle one. It resets the tile although tracking was still on, and
    // turns tracking off.
    EXPECT_FALSE(syncDockScanProgress(*fixture.presenter, {}, std::nullopt, true, englishLocale));
    EXPECT_EQ(fixture.presenter->state(), DockState::idle);
    EXPECT_EQ(fixture.tile->updates.back(), DockTileUpdate{});
}

TEST(SyncDockScanProgress, ChangesAfterTheScanEndedLeaveTheTileAlone) {
    DockPresenterFixture fixture;
    bool tracking = true;
    tracking = syncDockScanProgress(*fixture.presenter, {ScanState::Scanning{dataProgress(1, 2)}},
                                    std::nullopt, tracking, englishLocale);
    tracking = syncDockScanProgress(*fixture.presenter, completedScanOf(10), std::nullopt, tracking,
                                    englishLocale);
    EXPECT_FALSE(tracking);
    // Taken after the outcome was drawn, so any update the later states cause would show as a
    // difference.
    const auto updatesAtTheEnd = fixture.tile->updates.size();

    // Each state would change the tile if tracking were on. With it off, even a scanning state
    // does not turn it on again, and the idle state does not clear the outcome that is still being
    // held.
    for (const ScanState& later : {ScanState{ScanState::Scanning{dataProgress(1, 2)}},
                                   ScanState{ScanState::Failed{"late"}}, ScanState{}}) {
        EXPECT_FALSE(
            syncDockScanProgress(*fixture.presenter, later, std::nullopt, tracking, englishLocale));
    }
    EXPECT_EQ(fixture.tile->updates.size(), updatesAtTheEnd);
    EXPECT_EQ(fixture.presenter->state(), DockState::outcome);
}

} // namespace
} // namespace kelvane
