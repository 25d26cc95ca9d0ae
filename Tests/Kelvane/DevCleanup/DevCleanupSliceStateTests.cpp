/*
 * Drives the dev cleanup slice directly, with no presenter in between, by writing detections,
 * readiness states, preflights and selections through its setters and reading back what it derives
 * from them. Each setter replaces the whole stored value, so a test lists everything that should
 * still hold after the call. Results are read straight after the write, without running the event
 * loop.
 */
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane::testing {
namespace {

class DevCleanupSliceStateTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // The fixture base is constructed before this member, so makeSlice() can be called here. Each
    // test gets a slice of its own.
    DevCleanupSlice& slice = makeSlice();
};

TEST_F(DevCleanupSliceStateTests, TheReclaimableStatusCountsReadySafeProfilesWithBytesOnly) {
    EXPECT_FALSE(slice.devCleanupReclaimableStatus());
    EXPECT_EQ(slice.measuredDevProfileCount(), 0);

    DevProfileDetection disabled = detectionOf(DevProfileID::pythonPipCache, {"/p"}, 9);
    disabled.profile.cleanupEnabled = false;
    // Only npm can qualify. The others fall out by risk, by having no paths, by zero bytes or by
    // disabled cleanup.
    slice.setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"}, 5),
                                   detectionOf(DevProfileID::xcodeArchives, {"/a"}, 7),
                                   detectionOf(DevProfileID::dockerData, {"/d"}, 7),
                                   detectionOf(DevProfileID::gradleCaches, {}, 7),
                                   detectionOf(DevProfileID::yarnCache, {"/y"}, 0), disabled});
    slice.setDevProfileReadinessStates(
        {{DevProfileID::npmCache, DevProfileReadinessState::sizing}});
    EXPECT_FALSE(slice.devCleanupReclaimableStatus());

    QSignalSpy statusChanges(&slice, &DevCleanupSlice::devCleanupReclaimableStatusChanged);
    slice.setDevProfileReadinessStates({{DevProfileID::npmCache, DevProfileReadinessState::ready}});
    EXPECT_EQ(slice.devCleanupReclaimableStatus(), (DevCleanupReclaimableStatus{5, 1}));
    EXPECT_EQ(statusChanges.count(), 1);
    // A state change that leaves the total as it was does not notify.
    slice.setDevProfileReadinessStates(
        {{DevProfileID::npmCache, DevProfileReadinessState::ready},
         {DevProfileID::xcodeArchives, DevProfileReadinessState::sizing}});
    EXPECT_EQ(statusChanges.count(), 1);
    // Six detections less the one still sizing. Entries with no paths, zero bytes or disabled
    // cleanup are still measured.
    EXPECT_EQ(slice.measuredDevProfileCount(), 5);
}

TEST_F(DevCleanupSliceStateTests, TheLookupFollowsTheIndexAndRefusesAStaleEntry) {
    // npm appears twice, and the lookup gives the later entry.
    slice.setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/first"}),
                                   detectionOf(DevProfileID::yarnCache, {"/y"}),
                                   detectionOf(DevProfileID::npmCache, {"/second"})});
    ASSERT_TRUE(slice.devProfileDetection(DevProfileID::npmCache));
    EXPECT_EQ(slice.devProfileDetection(DevProfileID::npmCache)->existingPaths,
              std::vector<std::string>{"/second"});
    EXPECT_FALSE(slice.devProfileDetection(DevProfileID::gradleCaches));

    // Index 7 is past the three entries, and index 0 holds npm rather than yarn. Both lookups must
    // come back empty instead of giving another profile's detection.
    slice.overrideDevProfileDetectionIndexForTesting(
        {{DevProfileID::npmCache, 7}, {DevProfileID::yarnCache, 0}});
    EXPECT_FALSE(slice.devProfileDetection(DevProfileID::npmCache));
    EXPECT_FALSE(slice.devProfileDetection(DevProfileID::yarnCache));
}

TEST_F(DevCleanupSliceStateTests, SelectedRemovalPathsFollowTheItemsWhollyInTheSelection) {
    constexpr DevProfileID id = DevProfileID::xcodeArchives;
    slice.setDevProfileDetections({detectionOf(id, {"/A/x/../Archives/"})});
    // Without a preflight the detection's paths are returned exactly as spelled.
    EXPECT_EQ(slice.selectedGuidedRemovalPaths(id), std::vector<std::string>{"/A/x/../Archives/"});
    EXPECT_TRUE(slice.selectedGuidedRemovalPaths(DevProfileID::npmCache).empty());

    DevProfileGuidedPreflight preflight;
    preflight.profileID = id;
    preflight.reviewItems = {reviewItem("one", {"/A/one", "/A/shared/"}),
                             reviewItem("two", {"/A/./shared", "/A/two"}),
                             reviewItem("half", {"/A/h1", "/A/h2"}), reviewItem("none", {})};
    slice.setDevProfileGuidedPreflight({{id, preflight}});
    // No stored selection means every item counts. Paths are normalized and repeats dropped, so
    // "/A/shared/" and "/A/./shared" give one entry at its first position.
    EXPECT_EQ(slice.selectedGuidedRemovalPaths(id),
              (std::vector<std::string>{"/A/one", "/A/shared", "/A/two", "/A/h1", "/A/h2"}));

    // "/A/h2" is missing, so the item "half" drops out whole and "/A/h1" is not removed either.
    slice.setDevProfileSelectedPaths({{id, {"/A/one", "/A/shared", "/A/two", "/A/h1"}}});
    EXPECT_EQ(slice.selectedGuidedRemovalPaths(id),
              (std::vector<std::string>{"/A/one", "/A/shared", "/A/two"}));

    // A stored empty selection differs from no stored selection: it removes nothing.
    slice.setDevProfileSelectedPaths({{id, {}}});
    EXPECT_TRUE(slice.selectedGuidedRemovalPaths(id).empty());
}

TEST_F(DevCleanupSliceStateTests, DockerModesReadTheirTitlesAndSummaries) {
    EXPECT_EQ(slice.dockerCleanupPresetTitle(DockerCleanupPreset::balanced), "Balanced");
    EXPECT_EQ(slice.dockerCleanupPresetSummary(DockerCleanupPreset::conservative),
              "Prunes build cache and unused networks only. Keeps images and stopped containers.");
    EXPECT_NE((DockerCleanupPlanSignature{DockerCleanupPreset::balanced, true, false}),
              (DockerCleanupPlanSignature{DockerCleanupPreset::balanced, false, false}));
}

} // namespace
} // namespace kelvane::testing
