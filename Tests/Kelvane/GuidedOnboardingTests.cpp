/*
 * Exercises the guided-onboarding record at three levels: the snapshot value itself, its storage
 * in a settings store, and the OnboardingSlice operations that change, announce, log and save it.
 * Snapshot setters take the time as an argument and report whether anything changed, and the slice
 * uses that answer to decide whether to save. The persistence tests write the settings key
 * directly or through save, then read it back with load. The slice tests drive the fixture's
 * shared settings, currentDate and logLines, so they clear the log or the key wherever leftovers
 * would distort a count.
 */
#include "Kelvane/Onboarding/GuidedOnboardingPersistence.h"
#include "Kelvane/OnboardingSliceFixture.h"
#include "Support/InMemorySettings.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// The two times are an hour apart. Records are stamped with one and loaded with the other, so
// updatedAt tells a record that was read back from a default made during the load.
const Date earlierTime = Date::fromSecondsSince1970(1'700'000'000);
const Date nowTime = earlierTime.addingSeconds(3'600);
constexpr std::string_view onboardingKey = GuidedOnboardingPersistence::defaultKey;

// Moves each field set here away from its default, so a field dropped on the way to or from
// storage breaks the equality checks. The time stays at earlierTime, which differs from the
// nowTime that most loads pass in.
GuidedOnboardingSnapshot progressedSnapshot() {
    GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(earlierTime);
    snapshot.isTipsEnabled = false;
    snapshot.seenScreenIDs = {GuidedOnboardingScreenID::home, GuidedOnboardingScreenID::reports};
    snapshot.seenStepIDs = {GuidedOnboardingStepID::welcome};
    snapshot.completedChecklistItemIDs = {GuidedOnboardingChecklistItemID::runFirstScan};
    snapshot.activeCoachMarkID = GuidedOnboardingCoachMarkID::homeStartScan;
    snapshot.activeTourStepID = GuidedOnboardingTourStepID::settingsReset;
    return snapshot;
}

class GuidedOnboardingPersistenceTests : public ::testing::Test {
protected:
    // Must be declared before persistence, because members are built in declaration order and
    // persistence is constructed from this store. Tests change the store directly and expect the
    // next load to see it.
    InMemorySettings settings;
    GuidedOnboardingPersistence persistence{settings};
};

// load reports how it arrived at its snapshot as well as the snapshot itself. Each row stores one
// value under the key, loads it, and checks both the status and that the stored value is left as
// it was.
TEST_F(GuidedOnboardingPersistenceTests, StoredRecordsLoadOrFallBackToTheDefault) {
    using Status = GuidedOnboardingPersistenceLoadStatus;
    // One record covers several tolerated oddities: the repeated "home" collapses to a single set
    // entry, the null coach mark reads as absent, activeTourStepID is left out altogether, and the
    // unknown key "ignored" does no harm.
    const std::string valid = R"({"schemaVersion":1,"isTipsEnabled":false,)"
                              R"("seenScreenIDs":["home","home"],"seenStepIDs":[],)"
                              R"("completedChecklistItemIDs":[],"activeCoachMarkID":null,)"
                              R"("updatedAt":10.5,"ignored":true})";
    struct Case {
        const char* name;
        // An empty optional means the key is removed before the load, not that an empty value is
        // stored.
        std::optional<SettingsValue> stored;
        Status status;
    };
    // The value's type matters: the same JSON text loads when held as Data but counts as a missing
    // key when held as a string. An unknown screen ID or a missing updatedAt rejects the whole
    // record, with no partial load. The schema 2 row is otherwise well formed, so the version
    // alone accounts for its separate status.
    const std::vector<Case> cases{
        {"nothing stored", std::nullopt, Status::missingKeyDefaulted},
        {"a string, not data", SettingsValue(valid), Status::missingKeyDefaulted},
        {"valid, repeated screen, null coach mark", SettingsValue::Data{valid}, Status::loaded},
        {"not JSON", SettingsValue::Data{"{"}, Status::corruptedDataDefaulted},
        {"unknown screen",
         SettingsValue::Data{R"({"schemaVersion":1,"isTipsEnabled":true,"seenScreenIDs":["attic"],)"
                             R"("seenStepIDs":[],"completedChecklistItemIDs":[],"updatedAt":0})"},
         Status::corruptedDataDefaulted},
        {"no updatedAt",
         SettingsValue::Data{R"({"schemaVersion":1,"isTipsEnabled":true,"seenScreenIDs":[],)"
                             R"("seenStepIDs":[],"completedChecklistItemIDs":[]})"},
         Status::corruptedDataDefaulted},
        {"schema 2",
         SettingsValue::Data{R"({"schemaVersion":2,"isTipsEnabled":true,"seenScreenIDs":[],)"
                             R"("seenStepIDs":[],"completedChecklistItemIDs":[],"updatedAt":0})"},
         Status::unsupportedSchemaDefaulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store, so each has to set or remove the key itself, or it would load
        // what the row before it left behind.
        if (c.stored)
            settings.set(std::string(onboardingKey), *c.stored);
        else
            settings.remove(std::string(onboardingKey));
        const auto result = persistence.load(nowTime);
        EXPECT_EQ(result.status, c.status);
        if (c.status == Status::loaded) {
            EXPECT_FALSE(result.snapshot.isTipsEnabled);
            EXPECT_EQ(result.snapshot.seenScreenIDs, std::set{GuidedOnboardingScreenID::home});
            EXPECT_FALSE(result.snapshot.activeCoachMarkID);
            EXPECT_EQ(result.snapshot.updatedAt, Date(10.5));
        } else {
            // A fallback is stamped with the time handed to load, so a default built with another
            // clock value would fail here.
            EXPECT_EQ(result.snapshot, GuidedOnboardingSnapshot::makeDefault(nowTime));
        }
        // Loading never rewrites what is stored.
        EXPECT_EQ(settings.value(std::string(onboardingKey)), c.stored);
    }
}

// Saves a default snapshot and then a progressed one over it. The first shows how absent optionals
// are written, the second that filled sets and optionals survive the round trip.
TEST_F(GuidedOnboardingPersistenceTests, SavedSnapshotsLoadEqualAndLeaveOutAbsentOptionals) {
    const GuidedOnboardingSnapshot fresh = GuidedOnboardingSnapshot::makeDefault(earlierTime);
    EXPECT_EQ(persistence.save(fresh), GuidedOnboardingPersistenceSaveStatus::saved);
    // Reads the raw record rather than a loaded snapshot, because an omitted key and an explicit
    // null would load alike.
    const std::string stored = *settings.dataForKey(std::string(onboardingKey));
    EXPECT_EQ(stored.find("activeCoachMarkID"), std::string::npos);
    EXPECT_EQ(stored.find("activeTourStepID"), std::string::npos);
    // The fresh snapshot carries earlierTime while the load gets nowTime, so a silent fallback
    // would differ in updatedAt as well as in status.
    EXPECT_EQ(persistence.load(nowTime),
              (GuidedOnboardingPersistenceLoadResult{
                  fresh, GuidedOnboardingPersistenceLoadStatus::loaded}));

    EXPECT_EQ(persistence.save(progressedSnapshot()), GuidedOnboardingPersistenceSaveStatus::saved);
    EXPECT_EQ(persistence.load(nowTime).snapshot, progressedSnapshot());
}

TEST_F(GuidedOnboardingPersistenceTests, AnUnencodableSnapshotLeavesTheStoredRecord) {
    persistence.save(progressedSnapshot());
    GuidedOnboardingSnapshot broken = progressedSnapshot();
    // JSON has no way to write NaN as a number, so this time makes the encoding fail while the
    // other fields stay valid.
    broken.updatedAt = Date(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(persistence.save(broken), GuidedOnboardingPersistenceSaveStatus::encodingFailed);
    // The failed save must not have cleared or cut short the earlier record. A change to save
    // therefore has to keep the encoding ahead of any write to the store.
    EXPECT_EQ(persistence.load(nowTime).snapshot, progressedSnapshot());
}

// Reset throws away progress but carries the tips switch over from the snapshot it is given. The
// result holds the new snapshot, stamped with the reset time, and a status saying that the old key
// was removed and a replacement saved.
TEST_F(GuidedOnboardingPersistenceTests, ResetKeepsOnlyTheTipsSwitch) {
    persistence.save(progressedSnapshot());
    const auto result = persistence.reset(progressedSnapshot(), nowTime);
    GuidedOnboardingSnapshot expected = GuidedOnboardingSnapshot::makeDefault(nowTime);
    expected.isTipsEnabled = false;
    EXPECT_EQ(
        result,
        (GuidedOnboardingPersistenceResetResult{
            expected, GuidedOnboardingPersistenceResetStatus::removedKeyAndSavedPreservedTips}));
    // Loading with earlierTime sets the saved reset apart from a fallback: the expected snapshot
    // is stamped nowTime and has tips off, while a default made here would have neither.
    EXPECT_EQ(persistence.load(earlierTime).snapshot, expected);

    // At this point the stored record has tips off, yet a reset without a snapshot turns them on.
    // The switch comes from the argument and is not looked up in the store.
    EXPECT_TRUE(persistence.reset(std::nullopt, nowTime).snapshot.isTipsEnabled);
}

// Every setter compares before it writes: it returns true and moves updatedAt for a real change,
// and returns false with updatedAt untouched otherwise. The slice relies on this result to skip
// needless saves.
TEST(GuidedOnboardingSnapshotTests, OnlyRealChangesReportAndStampTheTime) {
    GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(earlierTime);
    // A default snapshot has no active coach mark and has tips on, so both calls ask for what is
    // already there.
    EXPECT_FALSE(snapshot.setActiveCoachMarkID(std::nullopt, nowTime));
    EXPECT_FALSE(snapshot.setTipsEnabled(true, nowTime));
    EXPECT_EQ(snapshot.updatedAt, earlierTime);

    EXPECT_TRUE(snapshot.markStepSeen(GuidedOnboardingStepID::scan, nowTime));
    EXPECT_EQ(snapshot.updatedAt, nowTime);
    // Five seconds past nowTime, so a repeat that wrongly stamped the snapshot would be visible in
    // updatedAt.
    const Date later = nowTime.addingSeconds(5);
    EXPECT_FALSE(snapshot.markStepSeen(GuidedOnboardingStepID::scan, later));
    EXPECT_EQ(snapshot.updatedAt, nowTime);

    // Walks the optional through its transitions: none to scanStart is a change, scanStart again
    // is not, replacing it with homeChecklist is, and so is clearing it.
    EXPECT_TRUE(snapshot.setActiveCoachMarkID(GuidedOnboardingCoachMarkID::scanStart, later));
    EXPECT_FALSE(snapshot.setActiveCoachMarkID(GuidedOnboardingCoachMarkID::scanStart, later));
    EXPECT_TRUE(snapshot.setActiveCoachMarkID(GuidedOnboardingCoachMarkID::homeChecklist, later));
    EXPECT_TRUE(snapshot.setActiveCoachMarkID(std::nullopt, later));
    EXPECT_TRUE(
        snapshot.markChecklistItemCompleted(GuidedOnboardingChecklistItemID::runFirstScan, later));
    EXPECT_TRUE(snapshot.markScreenSeen(GuidedOnboardingScreenID::prototypeLab, later));
    EXPECT_TRUE(snapshot.setTipsEnabled(false, later));
    EXPECT_EQ(snapshot.updatedAt, later);
}

// A screen's tip is offered when tips are on, that screen has not been seen, and no different tip
// is active. Each row applies one change to a fresh default, so a wrong answer points at a single
// condition.
TEST(GuidedOnboardingSnapshotTests, AScreenOffersItsTipOnlyWhileNothingElseHasTheStage) {
    using Screen = GuidedOnboardingScreenID;
    using Tip = GuidedOnboardingCoachMarkID;
    struct Case {
        const char* name;
        std::function<void(GuidedOnboardingSnapshot&)> change;
        bool offered;
    };
    // The last two rows differ only in which tip is active. Another tip blocks the offer, but the
    // screen's own tip does not, so a tip that is already showing is not withdrawn by its own
    // activation.
    const std::vector<Case> cases = {
        {"fresh", [](auto&) {}, true},
        {"tips off", [](auto& s) { s.setTipsEnabled(false, nowTime); }, false},
        {"screen seen", [](auto& s) { s.markScreenSeen(Screen::appUninstaller, nowTime); }, false},
        {"another screen seen", [](auto& s) { s.markScreenSeen(Screen::reports, nowTime); }, true},
        {"another tip active",
         [](auto& s) { s.setActiveCoachMarkID(Tip::reportsSnapshot, nowTime); }, false},
        {"its own tip active",
         [](auto& s) { s.setActiveCoachMarkID(Tip::appUninstallerReviewPlan, nowTime); }, true},
    };
    for (const Case& c : cases) {
        GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(earlierTime);
        c.change(snapshot);
        EXPECT_EQ(snapshot.offersScreenTip(Screen::appUninstaller, Tip::appUninstallerReviewPlan),
                  c.offered)
            << c.name;
    }
}

class GuidedOnboardingActionsTests : public testing::OnboardingSliceFixture {
protected:
    // Reads through a new persistence object on the same settings, so the answer comes from the
    // store and not from the slice's memory. Anything but a loaded status becomes nullopt, which
    // keeps a fallback default from passing for a saved record; Date(0) could show up only in such
    // a discarded default.
    std::optional<GuidedOnboardingSnapshot> storedSnapshot() {
        const auto result = GuidedOnboardingPersistence(settings).load(Date(0));
        if (result.status != GuidedOnboardingPersistenceLoadStatus::loaded)
            return std::nullopt;
        return result.snapshot;
    }
};

TEST_F(GuidedOnboardingActionsTests, AChangeIsStampedLoggedAndSavedARepeatOnlyLogged) {
    const auto slice = makeSlice();
    slice->restoreGuidedOnboardingSnapshot(Date(1));
    // Drops whatever the restore logged, and the spy is created after the restore too, so the
    // counts below belong to the operation alone.
    logLines.clear();
    QSignalSpy notified(slice.get(), &OnboardingSlice::guidedOnboardingSnapshotChanged);

    slice->completeChecklistItem(GuidedOnboardingChecklistItemID::runFirstScan);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(slice->guidedOnboardingSnapshot().updatedAt, currentDate);
    EXPECT_EQ(storedSnapshot(), slice->guidedOnboardingSnapshot());
    // A change logs two lines in order: the action with changed=true, then the save with its
    // status. Both describe the state after the change, hence checklistCompleted=1 in the first
    // line already.
    EXPECT_EQ(logLines,
              (std::vector<std::string>{
                  "[ShellVM.Onboarding] level=DEBUG action=checklist.markCompleted "
                  "schemaVersion=1 tipsEnabled=true seenScreens=0 seenSteps=0 "
                  "checklistCompleted=1 id=runFirstScan changed=true\n",
                  "[ShellVM.Onboarding] level=DEBUG action=persist.checklist.markCompleted "
                  "schemaVersion=1 tipsEnabled=true seenScreens=0 seenSteps=0 "
                  "checklistCompleted=1 id=runFirstScan status=saved\n"}));

    const Date firstChange = currentDate;
    // Moves the clock by a minute so that a repeat which restamped or resaved the snapshot would
    // leave a different time behind.
    currentDate = currentDate.addingSeconds(60);
    const auto storedBefore = stored(GuidedOnboardingPersistence::defaultKey);
    logLines.clear();
    slice->completeChecklistItem(GuidedOnboardingChecklistItemID::runFirstScan);
    // The signal fires for the repeat too, so listeners cannot take a notification as proof of a
    // change. Only the stamp and the save depend on one.
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(slice->guidedOnboardingSnapshot().updatedAt, firstChange);
    EXPECT_EQ(stored(GuidedOnboardingPersistence::defaultKey), storedBefore);
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "[ShellVM.Onboarding] level=DEBUG action=checklist.markCompleted "
                            "schemaVersion=1 tipsEnabled=true seenScreens=0 seenSteps=0 "
                            "checklistCompleted=1 id=runFirstScan changed=false\n"}));
}

// Runs each operation twice on a new slice. The first call must change and save, the second must
// find nothing to do, which gives three log lines per row.
TEST_F(GuidedOnboardingActionsTests, EachOperationLogsItsActionAndIdAndSavesOnlyAChange) {
    struct Case {
        const char* name;
        std::function<void(OnboardingSlice&)> operation;
        std::string expectedLine; // up to the changed flag
    };
    const std::vector<Case> cases{
        {"checklist",
         [](OnboardingSlice& s) {
             s.completeChecklistItem(GuidedOnboardingChecklistItemID::optionalCaptureSnapshot);
         },
         "level=DEBUG action=checklist.markCompleted schemaVersion=1 tipsEnabled=true "
         "seenScreens=0 seenSteps=0 checklistCompleted=1 id=optionalCaptureSnapshot"},
        {"tips off", [](OnboardingSlice& s) { s.setTipsEnabled(false); },
         "level=INFO action=tips.disable schemaVersion=1 tipsEnabled=false seenScreens=0 "
         "seenSteps=0 checklistCompleted=0"},
        {"screen", [](OnboardingSlice& s) { s.markScreenSeen(GuidedOnboardingScreenID::reports); },
         "level=DEBUG action=screen.markSeen schemaVersion=1 tipsEnabled=true seenScreens=1 "
         "seenSteps=0 checklistCompleted=0 id=reports"},
        {"step",
         [](OnboardingSlice& s) { s.markOnboardingStepSeen(GuidedOnboardingStepID::diskMap); },
         "level=DEBUG action=step.markSeen schemaVersion=1 tipsEnabled=true seenScreens=0 "
         "seenSteps=1 checklistCompleted=0 id=diskMap"},
        {"coach mark",
         [](OnboardingSlice& s) {
             s.setActiveCoachMark(GuidedOnboardingCoachMarkID::homeStartScan);
         },
         "level=DEBUG action=coachMark.setActive schemaVersion=1 tipsEnabled=true "
         "seenScreens=0 seenSteps=0 checklistCompleted=0 id=homeStartScan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive each row's slice. Without the removal the restore would bring back
        // earlier progress, and the tips row, for one, would log checklistCompleted=1 instead of
        // 0.
        settings.remove(std::string(GuidedOnboardingPersistence::defaultKey));
        const auto slice = makeSlice();
        slice->restoreGuidedOnboardingSnapshot(Date(1));
        logLines.clear();
        QSignalSpy notified(slice.get(), &OnboardingSlice::guidedOnboardingSnapshotChanged);

        c.operation(*slice);
        c.operation(*slice);
        EXPECT_EQ(notified.count(), 2);
        EXPECT_EQ(slice->guidedOnboardingSnapshot().updatedAt, currentDate);
        EXPECT_EQ(storedSnapshot(), slice->guidedOnboardingSnapshot());
        // The active coach mark is logged after the changed flag, and only while one is set, so
        // the last row alone needs the suffix.
        const std::string suffix = slice->guidedOnboardingSnapshot().activeCoachMarkID
                                       ? " activeCoachMark=homeStartScan"
                                       : "";
        // Stops here on a wrong count, because the checks below index the lines directly.
        ASSERT_EQ(logLines.size(), 3U);
        EXPECT_EQ(logLines[0],
                  "[ShellVM.Onboarding] " + c.expectedLine + " changed=true" + suffix + "\n");
        EXPECT_NE(logLines[1].find(" status=saved"), std::string::npos);
        EXPECT_EQ(logLines[2],
                  "[ShellVM.Onboarding] " + c.expectedLine + " changed=false" + suffix + "\n");
    }
}

TEST_F(GuidedOnboardingActionsTests, CallsThatChangeNothingSaveNothing) {
    const auto slice = makeSlice();
    QSignalSpy notified(slice.get(), &OnboardingSlice::guidedOnboardingSnapshotChanged);
    slice->setTipsEnabled(true);
    slice->setActiveCoachMark(std::nullopt);
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(stored(GuidedOnboardingPersistence::defaultKey), std::nullopt);
    ASSERT_EQ(logLines.size(), 2U);
    EXPECT_TRUE(logLines[0].starts_with("[ShellVM.Onboarding] level=INFO action=tips.enable "));
    EXPECT_TRUE(logLines[0].ends_with(" changed=false\n"));
    EXPECT_NE(logLines[1].find("action=coachMark.setActive "), std::string::npos);
    EXPECT_TRUE(logLines[1].ends_with(" id=none changed=false\n"));

    // A mark has to be active first, since clearing is a change only then. The cleared state must
    // reach the store as well as memory.
    slice->setActiveCoachMark(GuidedOnboardingCoachMarkID::scanStart);
    logLines.clear();
    slice->setActiveCoachMark(std::nullopt);
    EXPECT_EQ(storedSnapshot()->activeCoachMarkID, std::nullopt);
    EXPECT_NE(logLines[0].find(" id=none changed=true"), std::string::npos);
}

// Marking a screen logs at DEBUG and is filtered out. Switching tips off is a real change that
// also logs a save line, so the count of one shows that a successful save stays below the info
// level too.
TEST_F(GuidedOnboardingActionsTests, TheDefaultMinimumLevelPrintsOnlyTheTipsLines) {
    const auto slice = makeSlice(LogLevel::info);
    slice->markScreenSeen(GuidedOnboardingScreenID::home);
    slice->setTipsEnabled(false);
    ASSERT_EQ(logLines.size(), 1U);
    EXPECT_TRUE(logLines[0].starts_with("[ShellVM.Onboarding] level=INFO action=tips.disable "));
}

TEST_F(GuidedOnboardingActionsTests, AnUnencodableChangeStaysInMemoryAndLogsTheFailedSave) {
    const auto slice = makeSlice();
    // Saves one good record while the clock is still valid; this is what must survive the failed
    // save below.
    slice->markScreenSeen(GuidedOnboardingScreenID::home);
    const auto storedBefore = stored(GuidedOnboardingPersistence::defaultKey);
    // The slice stamps changes with currentDate, so the next change carries a time that cannot be
    // encoded.
    currentDate = Date(std::numeric_limits<double>::quiet_NaN());
    logLines.clear();
    slice->markScreenSeen(GuidedOnboardingScreenID::settings);
    // The change is not rolled back when saving fails: memory holds both screens while the store
    // still holds the first alone. The save line rises to WARN and its seenScreens=2 counts the
    // state in memory.
    EXPECT_EQ(slice->guidedOnboardingSnapshot().seenScreenIDs.size(), 2U);
    EXPECT_EQ(stored(GuidedOnboardingPersistence::defaultKey), storedBefore);
    ASSERT_EQ(logLines.size(), 2U);
    EXPECT_EQ(logLines[1], "[ShellVM.Onboarding] level=WARN action=persist.screen.markSeen "
                           "schemaVersion=1 tipsEnabled=true seenScreens=2 seenSteps=0 "
                           "checklistCompleted=0 id=settings status=encodingFailed\n");
}

} // namespace
} // namespace kelvane
