#include "Kelvane/Onboarding/GuidedOnboardingPersistence.h"
#include "Support/InMemorySettings.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

const Date earlier = Date::fromSecondsSince1970(1'700'000'000);
const Date now = earlier.addingSeconds(3'600);
constexpr std::string_view key = GuidedOnboardingPersistence::defaultKey;

GuidedOnboardingSnapshot progressedSnapshot() {
    GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(earlier);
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
    InMemorySettings settings;
    GuidedOnboardingPersistence persistence{settings};
};

TEST_F(GuidedOnboardingPersistenceTests, StoredRecordsLoadOrFallBackToTheDefault) {
    using Status = GuidedOnboardingPersistenceLoadStatus;
    const std::string valid = R"({"schemaVersion":1,"isTipsEnabled":false,)"
                              R"("seenScreenIDs":["home","home"],"seenStepIDs":[],)"
                              R"("completedChecklistItemIDs":[],"activeCoachMarkID":null,)"
                              R"("updatedAt":10.5,"ignored":true})";
    struct Case {
        const char* name;
        std::optional<SettingsValue> stored;
        Status status;
    };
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
        if (c.stored)
            settings.set(std::string(key), *c.stored);
        else
            settings.remove(std::string(key));
        const auto result = persistence.load(now);
        EXPECT_EQ(result.status, c.status);
        if (c.status == Status::loaded) {
            EXPECT_FALSE(result.snapshot.isTipsEnabled);
            EXPECT_EQ(result.snapshot.seenScreenIDs, std::set{GuidedOnboardingScreenID::home});
            EXPECT_FALSE(result.snapshot.activeCoachMarkID);
            EXPECT_EQ(result.snapshot.updatedAt, Date(10.5));
        } else {
            EXPECT_EQ(result.snapshot, GuidedOnboardingSnapshot::makeDefault(now));
        }
        // Loading never rewrites what is stored.
        EXPECT_EQ(settings.value(std::string(key)), c.stored);
    }
}

TEST_F(GuidedOnboardingPersistenceTests, SavedSnapshotsLoadEqualAndLeaveOutAbsentOptionals) {
    const GuidedOnboardingSnapshot fresh = GuidedOnboardingSnapshot::makeDefault(earlier);
    EXPECT_EQ(persistence.save(fresh), GuidedOnboardingPersistenceSaveStatus::saved);
    const std::string stored = *settings.dataForKey(std::string(key));
    EXPECT_EQ(stored.find("activeCoachMarkID"), std::string::npos);
    EXPECT_EQ(stored.find("activeTourStepID"), std::string::npos);
    EXPECT_EQ(persistence.load(now), (GuidedOnboardingPersistenceLoadResult{
                                         fresh, GuidedOnboardingPersistenceLoadStatus::loaded}));

    EXPECT_EQ(persistence.save(progressedSnapshot()), GuidedOnboardingPersistenceSaveStatus::saved);
    EXPECT_EQ(persistence.load(now).snapshot, progressedSnapshot());
}

TEST_F(GuidedOnboardingPersistenceTests, AnUnencodableSnapshotLeavesTheStoredRecord) {
    persistence.save(progressedSnapshot());
    GuidedOnboardingSnapshot broken = progressedSnapshot();
    broken.updatedAt = Date(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(persistence.save(broken), GuidedOnboardingPersistenceSaveStatus::encodingFailed);
    EXPECT_EQ(persistence.load(now).snapshot, progressedSnapshot());
}

TEST_F(GuidedOnboardingPersistenceTests, ResetKeepsOnlyTheTipsSwitch) {
    persistence.save(progressedSnapshot());
    const auto result = persistence.reset(progressedSnapshot(), now);
    GuidedOnboardingSnapshot expected = GuidedOnboardingSnapshot::makeDefault(now);
    expected.isTipsEnabled = false;
    EXPECT_EQ(
        result,
        (GuidedOnboardingPersistenceResetResult{
            expected, GuidedOnboardingPersistenceResetStatus::removedKeyAndSavedPreservedTips}));
    EXPECT_EQ(persistence.load(earlier).snapshot, expected);

    EXPECT_TRUE(persistence.reset(std::nullopt, now).snapshot.isTipsEnabled);
}

TEST(GuidedOnboardingSnapshotTests, OnlyRealChangesReportAndStampTheTime) {
    GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(earlier);
    EXPECT_FALSE(snapshot.setActiveCoachMarkID(std::nullopt, now));
    EXPECT_FALSE(snapshot.setTipsEnabled(true, now));
    EXPECT_EQ(snapshot.updatedAt, earlier);

    EXPECT_TRUE(snapshot.markStepSeen(GuidedOnboardingStepID::scan, now));
    EXPECT_EQ(snapshot.updatedAt, now);
    const Date later = now.addingSeconds(5);
    EXPECT_FALSE(snapshot.markStepSeen(GuidedOnboardingStepID::scan, later));
    EXPECT_EQ(snapshot.updatedAt, now);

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

} // namespace
} // namespace kelvane
