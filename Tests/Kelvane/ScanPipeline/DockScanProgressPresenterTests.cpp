/*
 * Checks how scan progress and outcomes are drawn on the dock tile, using a fixture with a
 * recording tile, a clock moved by hand and a timer fired by hand. Scanning updates are throttled
 * by percent and elapsed time. An outcome is drawn at once and held until the timer resets the
 * tile to idle, unless a new scan or an explicit reset comes first. Counting the recorded updates
 * shows whether a call was drawn or dropped, so an extra call in a test changes the later counts.
 */
#include "Kelvane/ScanPipeline/DockScanProgressPresenter.h"
#include "Kelvane/ScanPipeline/DockTileFakes.h"
#include "TestSupport/FakeEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace kelvane {
namespace {

using testing::DockPresenterFixture;
using Outcome = DockScanProgressPresenter::Outcome;
using DockState = DockScanProgressPresenter::State;
using Snapshot = DockScanProgressPresenter::ScanningSnapshot;

// The default update has nothing visible; it is what a reset sends.
constexpr DockTileUpdate hiddenTile{};
// An outcome fills the bar whatever fraction was reached, so a scan cancelled at 0.4 shows this as
// well.
constexpr DockTileUpdate fullWithoutCount{
    .progress = 1, .progressVisible = true, .count = 0, .countVisible = false};

TEST(DockScanProgressPresenter, ScanningShowsTheClampedFractionAndTheCount) {
    struct Case {
        std::optional<double> fraction;
        std::int64_t scanned;
        DockTileUpdate sent;
        Snapshot snapshot;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The percent is rounded, so 0.125 gives 13. Finite fractions are clamped to 0 through 1, but
    // NaN and infinity count as unknown and hide the bar; infinity is not treated as 1. A negative
    // count is shown as 0.
    const Case cases[] = {
        {0.25, 42, {0.25, true, 42, true}, {0.25, 25, 42}},
        {0.125, 1, {0.125, true, 1, true}, {0.125, 13, 1}},
        {1.7, 5, {1, true, 5, true}, {1.0, 100, 5}},
        {-0.3, 5, {0, true, 5, true}, {0.0, 0, 5}},
        {std::nullopt, 0, {0, false, 0, true}, {std::nullopt, std::nullopt, 0}},
        {nan, 7, {0, false, 7, true}, {std::nullopt, std::nullopt, 7}},
        {infinity, 7, {0, false, 7, true}, {std::nullopt, std::nullopt, 7}},
        {0.5, -4, {0.5, true, 0, true}, {0.5, 50, 0}},
    };
    for (const Case& example : cases) {
        // A fresh presenter for each case keeps the throttle and the snapshot of one case from
        // affecting the next.
        DockPresenterFixture fixture;
        fixture.presenter->showScanning(example.fraction, example.scanned);
        ASSERT_EQ(fixture.tile->updates.size(), 1u);
        EXPECT_EQ(fixture.tile->updates[0], example.sent) << example.scanned;
        EXPECT_EQ(fixture.presenter->lastSnapshot(), example.snapshot) << example.scanned;
        EXPECT_EQ(fixture.presenter->lastUpdateAt(), fixture.now);
        EXPECT_EQ(fixture.presenter->state(), DockState::scanning);
    }
}

TEST(DockScanProgressPresenter, SamePercentWithinTheIntervalIsNotRedrawnEvenWithANewCount) {
    DockPresenterFixture fixture;
    fixture.presenter->showScanning(0.50, 10);
    fixture.advance(0.1);
    // 0.504 still rounds to 50 percent and only 0.1 has passed, so the call is dropped. The
    // snapshot keeps the count of 10, because it describes what was last drawn and not what was
    // last reported.
    fixture.presenter->showScanning(0.504, 900);
    EXPECT_EQ(fixture.tile->updates.size(), 1u);
    EXPECT_EQ(fixture.presenter->lastSnapshot()->scannedItemsCount, 10);

    // 51 percent differs from the 50 last drawn, so this is drawn without waiting for the
    // interval.
    fixture.presenter->showScanning(0.51, 950);
    ASSERT_EQ(fixture.tile->updates.size(), 2u);
    EXPECT_EQ(fixture.tile->updates[1].count, 950);

    fixture.advance(0.2);
    // The percent is unchanged, but with 0.2 passed since the last drawing the new count may
    // appear.
    fixture.presenter->showScanning(0.51, 990);
    EXPECT_EQ(fixture.tile->updates.size(), 3u);
}

TEST(DockScanProgressPresenter, UnknownPercentsCountAsEqualForTheThrottle) {
    DockPresenterFixture fixture;
    fixture.presenter->showScanning(std::nullopt, 1);
    fixture.advance(0.19);
    fixture.presenter->showScanning(std::nullopt, 2);
    EXPECT_EQ(fixture.tile->updates.size(), 1u);
    // Unknown and 0 percent are different values, so going from one to the other is drawn at once.
    fixture.presenter->showScanning(0.0, 3);
    EXPECT_EQ(fixture.tile->updates.size(), 2u);
}

TEST(DockScanProgressPresenter, OutcomeIsHeldThenResetToNothing) {
    DockPresenterFixture fixture;
    fixture.presenter->showScanning(0.4, 10);
    fixture.presenter->showTerminal(Outcome::cancelled, "10 items");
    EXPECT_EQ(fixture.tile->updates.back(), fullWithoutCount);
    EXPECT_EQ(fixture.presenter->state(), DockState::outcome);
    EXPECT_EQ(fixture.presenter->shownOutcome(),
              (DockScanProgressPresenter::ShownOutcome{Outcome::cancelled, "10 items"}));
    EXPECT_TRUE(fixture.presenter->isHoldPending());
    // The hold is only requested from the fake timer, so the outcome stays until the test fires
    // it.
    EXPECT_EQ(fixture.timer->pendingSeconds, 1.4);

    fixture.timer->fire();
    EXPECT_EQ(fixture.tile->updates.back(), hiddenTile);
    EXPECT_EQ(fixture.tile->updates.size(), 3u);
    EXPECT_EQ(fixture.presenter->state(), DockState::idle);
    EXPECT_FALSE(fixture.presenter->isHoldPending());
    EXPECT_FALSE(fixture.presenter->lastSnapshot());
    EXPECT_FALSE(fixture.presenter->shownOutcome());
    // Going back to the distant past, along with the cleared snapshot, leaves nothing for the
    // throttle to compare the next scan with.
    EXPECT_EQ(fixture.presenter->lastUpdateAt(), DockScanProgressPresenter::distantPast);
}

// Both outcomes arrive with no time between them and both are drawn. The second replaces the first
// and leaves a hold pending, so it is not cut short by having followed another outcome.
TEST(DockScanProgressPresenter, OutcomesAreNeverThrottledAndRestartTheHold) {
    DockPresenterFixture fixture;
    fixture.presenter->showTerminal(Outcome::completed, "1\u00a0MB");
    fixture.presenter->showTerminal(Outcome::failed, std::nullopt);
    EXPECT_EQ(fixture.tile->updates.size(), 2u);
    EXPECT_EQ(fixture.presenter->shownOutcome()->outcome, Outcome::failed);
    EXPECT_TRUE(fixture.timer->isPending());
}

TEST(DockScanProgressPresenter, ANewScanDuringTheHoldCancelsTheResetAtOnce) {
    DockPresenterFixture fixture;
    fixture.presenter->showScanning(std::nullopt, 300);
    fixture.advance(0.05);
    fixture.presenter->showTerminal(Outcome::cancelled, "300 items");
    fixture.advance(0.05);
    // The same unknown percent as the last scanning update, well within the interval.
    fixture.presenter->showScanning(std::nullopt, 0);

    ASSERT_EQ(fixture.tile->updates.size(), 3u);
    EXPECT_EQ(fixture.tile->updates.back(), (DockTileUpdate{0, false, 0, true}));
    EXPECT_EQ(fixture.presenter->state(), DockState::scanning);
    EXPECT_FALSE(fixture.presenter->isHoldPending());
    EXPECT_FALSE(fixture.timer->isPending());
    EXPECT_FALSE(fixture.presenter->shownOutcome());
}

TEST(DockScanProgressPresenter, ResetClearsTheSnapshotSoTheNextScanIsDrawnAtOnce) {
    DockPresenterFixture fixture;
    fixture.presenter->showScanning(0.3, 5);
    fixture.presenter->showTerminal(Outcome::completed, "2\u00a0KB");
    fixture.presenter->reset();
    EXPECT_FALSE(fixture.timer->isPending());
    EXPECT_EQ(fixture.tile->updates.back(), hiddenTile);

    fixture.presenter->showScanning(0.3, 5);
    // Scan, outcome, reset and scan again make four. The last call repeats the first at the same
    // clock time, so it would be dropped if the reset had kept the snapshot.
    EXPECT_EQ(fixture.tile->updates.size(), 4u);
}

TEST(DockScanProgressPresenter, TheSuppressionVariableKeepsEveryEntryPointAway) {
    DockPresenterFixture fixture(
        testing::fakeEnvironment({{"XCTestConfigurationFilePath", "/tmp/anything"}}));
    // With the variable set, even the reset sends nothing, although it normally draws the hidden
    // tile. No timer is started and the state stays idle.
    fixture.presenter->showScanning(0.5, 5);
    fixture.presenter->showTerminal(Outcome::failed, "disk gone");
    fixture.presenter->reset();
    EXPECT_TRUE(fixture.tile->updates.empty());
    EXPECT_FALSE(fixture.timer->isPending());
    EXPECT_EQ(fixture.presenter->state(), DockState::idle);
    EXPECT_FALSE(fixture.presenter->lastSnapshot());
}

} // namespace
} // namespace kelvane
