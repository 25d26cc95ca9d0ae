/*
 * Exercises the decision logic behind the home screen without a presenter, settings store or
 * scanner. The mode, the progress fraction and the home folder check are plain functions, so they
 * are run over tables of inputs and expected results. The first-session reveal keeps state between
 * calls, so its tests replay event sequences: seed once the restore has ended, then report each
 * change of the latest session id together with the scan state of that moment. What is compared
 * there is the returned set of effects and the id remembered for the next call.
 */
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/Home/HomeDashboardMode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::countingRuntime;
using testing::sessionOf;
using DashboardMode = HomeDashboardMode;

constexpr std::string_view homeFolderPath = "/home/ada";

// The expected modes fit one order: a scan without a session, a session with a pending reveal, any
// other session, an unfinished restore, an open welcome, then returning. Two rules can hold at
// once, so the order matters: scanning before the restore has ended gives firstScanRunning, not
// loading.
TEST(HomeDashboardModeTests, TheFirstOfTheSixRulesThatHoldsDecides) {
    struct Case {
        const char* name;
        HomeDashboardModeInputs inputs;
        DashboardMode mode;
    };
    // The positional values mean, in order: restore ended, session present, scanning, reveal
    // pending, welcome dismissed. They are all plain booleans, so reordering the fields of the
    // inputs would still compile here and silently change what each case tests.
    const std::vector<Case> cases{
        {"restore pending", {}, DashboardMode::loading},
        {"restore pending, dismissed",
         {.hasDismissedFirstRunWelcome = true},
         DashboardMode::loading},
        {"scan started before the restore ended",
         {.isScanning = true},
         DashboardMode::firstScanRunning},
        {"first scan", {true, false, true, false, false}, DashboardMode::firstScanRunning},
        {"first scan after skipping the welcome",
         {true, false, true, false, true},
         DashboardMode::firstScanRunning},
        {"reveal pending", {true, true, false, true, true}, DashboardMode::firstResultReveal},
        {"session arrives during the restore",
         {false, true, false, false, false},
         DashboardMode::returning},
        {"stored session", {true, true, false, false, false}, DashboardMode::returning},
        {"rescan with an earlier session",
         {true, true, true, false, true},
         DashboardMode::returning},
        {"no session, welcome open", {true, false, false, false, false}, DashboardMode::firstRun},
        {"no session, welcome dismissed",
         {true, false, false, false, true},
         DashboardMode::returning},
        // The reveal flag alone, without a session, does not reveal anything.
        {"reveal flag without session", {true, false, false, true, false}, DashboardMode::firstRun},
    };
    for (const Case& entry : cases) {
        // All cases share this one line, so the name is what tells which of them failed.
        EXPECT_EQ(homeDashboardMode(entry.inputs), entry.mode) << entry.name;
    }
}

ScanState scanningState(std::int64_t scanned, std::optional<std::int64_t> estimate) {
    return ScanState{ScanState::Scanning{{"/home/ada", scanned, estimate, 0}}};
}

TEST(HomeDashboardModeTests, ProgressFractionPrefersTheRuntimeEstimateAndStaysWithinZeroAndOne) {
    struct Case {
        const char* name;
        ScanState state;
        std::optional<LiveScanRuntime> live;
        std::optional<double> fraction;
    };
    const std::vector<Case> cases{
        {"not scanning", ScanState{}, countingRuntime(5, 10), std::nullopt},
        {"cancelled", ScanState{ScanState::Cancelled{{"/", 5, 10, 0}}}, std::nullopt, std::nullopt},
        {"runtime estimate", scanningState(1, 100), countingRuntime(25, 100), 0.25},
        {"runtime count above its estimate", scanningState(0, 100), countingRuntime(150, 100), 1.0},
        {"runtime estimate 0 falls back to the progress", scanningState(3, 4),
         countingRuntime(9, 0), 0.75},
        {"runtime without estimate falls back", scanningState(1, 2),
         countingRuntime(9, std::nullopt), 0.5},
        {"runtime estimate 0, progress without estimate", scanningState(3, std::nullopt),
         countingRuntime(9, 0), std::nullopt},
        {"no runtime, progress estimate", scanningState(1, 3), std::nullopt, 1.0 / 3.0},
        {"no runtime, progress estimate 0", scanningState(1, 0), std::nullopt, std::nullopt},
        {"negative count", scanningState(-5, 10), std::nullopt, 0.0},
        {"huge counts", scanningState(INT64_MAX, INT64_MAX - 1), std::nullopt, 1.0},
    };
    for (const Case& entry : cases) {
        const std::optional<double> fraction = liveScanProgressFraction(entry.state, entry.live);
        // Stops the test on a mismatch, because the comparison below dereferences both optionals
        // and an empty one must not be read.
        ASSERT_EQ(fraction.has_value(), entry.fraction.has_value()) << entry.name;
        if (fraction) {
            EXPECT_DOUBLE_EQ(*fraction, *entry.fraction) << entry.name;
        }
    }
}

TEST(HomeDashboardModeTests, HomeFolderSessionComparesStandardisedDirectoryPaths) {
    struct Case {
        std::string root;
        bool isHome;
    };
    // Repeated slashes, "." and ".." are resolved before comparing, so "/home/bob/../ada" is home.
    // The match is on the whole path and on case: a subfolder, a parent, "/home/adam" and
    // "/home/Ada" all fail.
    const std::vector<Case> cases{
        {"/home/ada", true},        {"/home/ada/", true},
        {"/home/./ada", true},      {"/home/ada/.", true},
        {"/home//ada", true},       {"/home/bob/../ada", true},
        {"/home/ada/Music", false}, {"/home/adam", false},
        {"/home", false},           {"/", false},
        {"/home/Ada", false},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(isHomeFolderSession(sessionOf(entry.root), homeFolderPath), entry.isHome)
            << entry.root;
    }
    // The home path is standardised too, not just the session's root.
    EXPECT_TRUE(isHomeFolderSession(sessionOf("/home/ada"), "/home/ada/"));
}

// ---- The first-session reveal, driven by event sequences

class HomeFirstSessionRevealTests : public ::testing::Test {
protected:
    static ScanState completed(const ScanSession& session) {
        return ScanState{ScanState::Completed{session}};
    }
    // Fixes the home folder for the whole fixture, so a test varies only the id and the scan
    // state.
    HomeSessionRevealEffects changed(const std::optional<UUID>& id, const ScanState& state) {
        return reveal.latestSessionIDChanged(id, state, homeFolderPath);
    }

    static constexpr HomeSessionRevealEffects none{};
    static constexpr HomeSessionRevealEffects revealed{true, true, false};
    // Differs from the plain reveal in the last flag alone, the one that completes the checklist
    // item for a scan of the home folder.
    static constexpr HomeSessionRevealEffects revealedHome{true, true, true};
    HomeFirstSessionReveal reveal;
};

TEST_F(HomeFirstSessionRevealTests, NothingHappensBeforeTheRestoreEnds) {
    const ScanSession session = sessionOf("/home/ada");
    EXPECT_EQ(reveal.seedIfNeeded(false, std::nullopt), none);
    // Before seeding, even a completed scan is neither revealed nor remembered. Otherwise a
    // session loaded by the restore could pass for a first result.
    EXPECT_EQ(changed(session.id, completed(session)), none);
    EXPECT_FALSE(reveal.hasSeededInitialSessionState());
    EXPECT_FALSE(reveal.previousLatestSessionID());
}

TEST_F(HomeFirstSessionRevealTests, EmptyStoreThenAFirstHomeScanIsRevealedAndCompletesTheItem) {
    EXPECT_EQ(reveal.seedIfNeeded(true, std::nullopt), none);
    EXPECT_TRUE(reveal.hasSeededInitialSessionState());
    const ScanSession session = sessionOf("/home/ada/");
    EXPECT_EQ(changed(session.id, completed(session)), revealedHome);
    EXPECT_EQ(reveal.previousLatestSessionID(), session.id);
    // Seeding runs once only; the next scan is no first scan.
    EXPECT_EQ(reveal.seedIfNeeded(true, std::nullopt), none);
    const ScanSession next = sessionOf("/home/ada");
    // The first scan's id is now the previous one, so this completed scan has a predecessor and
    // yields no effects.
    EXPECT_EQ(changed(next.id, completed(next)), none);
}

TEST_F(HomeFirstSessionRevealTests, AFirstScanOfAnotherFolderIsRevealedWithoutTheChecklistItem) {
    reveal.seedIfNeeded(true, std::nullopt);
    const ScanSession session = sessionOf("/home/ada/Projects");
    EXPECT_EQ(changed(session.id, completed(session)), revealed);
}

TEST_F(HomeFirstSessionRevealTests, AStoredSessionDismissesTheWelcomeAndIsNeverRevealed) {
    const ScanSession stored = sessionOf("/home/ada");
    // Seeding with a stored id records it as the previous session. That record is what keeps the
    // next completed scan from counting as a first one.
    EXPECT_EQ(reveal.seedIfNeeded(true, stored.id),
              (HomeSessionRevealEffects{.dismissFirstRunWelcome = true}));
    EXPECT_EQ(reveal.previousLatestSessionID(), stored.id);
    const ScanSession next = sessionOf("/home/ada");
    EXPECT_EQ(changed(next.id, completed(next)), none);
    EXPECT_EQ(reveal.previousLatestSessionID(), next.id);
}

TEST_F(HomeFirstSessionRevealTests, ASessionNotCompletedWhileWatchedIsOnlyRemembered) {
    reveal.seedIfNeeded(true, std::nullopt);
    const ScanSession session = sessionOf("/home/ada");
    const ScanSession other = sessionOf("/home/ada");
    // The last state is completed, but for another session. Both sessions have the same root, so
    // only the ids tell them apart.
    for (const ScanState& state : {ScanState{}, ScanState{ScanState::Failed{"gone"}},
                                   scanningState(1, 2), completed(other)}) {
        // Each state needs its own instance: the first call stores the session's id, after which
        // no later call could be a first session, whatever its state.
        HomeFirstSessionReveal fresh;
        fresh.seedIfNeeded(true, std::nullopt);
        EXPECT_EQ(fresh.latestSessionIDChanged(session.id, state, homeFolderPath), none);
        EXPECT_EQ(fresh.previousLatestSessionID(), session.id);
    }
}

TEST_F(HomeFirstSessionRevealTests, ASessionThatGoesMakesTheNextCompletedScanAFirstOneAgain) {
    const ScanSession stored = sessionOf("/home/ada");
    reveal.seedIfNeeded(true, stored.id);
    // Losing the session clears the remembered id while the seeding stays done, so the next
    // completed scan meets the same conditions as after an empty store.
    EXPECT_EQ(changed(std::nullopt, ScanState{}), none);
    EXPECT_FALSE(reveal.previousLatestSessionID());
    const ScanSession next = sessionOf("/srv/data");
    EXPECT_EQ(changed(next.id, completed(next)), revealed);
}

} // namespace
} // namespace kelvane
