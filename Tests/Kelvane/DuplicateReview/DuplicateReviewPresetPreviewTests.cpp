/*
 * Checks what a selection preset would do to one duplicate group before anything is applied. A
 * preview is built from preset, group and baseline selection, plus a run ID, update time and
 * lookup that the fixture keeps fixed so that signatures can be repeated. It then either proposes
 * a next selection with its counts or hands back the baseline with a skip reason. Skipped rows are
 * collected in buckets by reason, which the later cases render as interface text and as log
 * metadata.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresetPreview.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::reviewGroup;
using testing::reviewMember;
using Eligibility = DuplicateReviewMemberSelectionEligibility::Kind;
using Preset = DuplicateReviewSelectionPreset;
using Buckets = DuplicateReviewSkippedReasonBuckets;

class DuplicateReviewPresetPreviewTests : public ::testing::Test {
protected:
    // Fills in the fixed run, time and lookup, so two previews can differ only through the three
    // arguments.
    DuplicateReviewPresetPreview preview(Preset preset, const DuplicateReviewGroupPreview& group,
                                         const DuplicateReviewGroupSelection& baseline) {
        return DuplicateReviewPresetPreview::make(preset, group, baseline, runID, updatedAt,
                                                  lookup);
    }

    // Starts from the empty selection of group "g", the ID that the groups in these cases also
    // use.
    static DuplicateReviewGroupSelection selecting(std::set<std::string> paths) {
        auto selection = DuplicateReviewGroupSelection::empty("g");
        selection.selectedRemovalPaths = std::move(paths);
        return selection;
    }

    // Two members that differ in path and modification time, so newest and oldest each have one
    // clear answer: "/b" and "/a".
    static DuplicateReviewGroupPreview safeishGroup() {
        return reviewGroup("g", {reviewMember("/a", {.modifiedAtSince1970 = 1}),
                                 reviewMember("/b", {.modifiedAtSince1970 = 2})});
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    // fromString gives an optional; the dereference relies on the literal being a well-formed
    // UUID.
    const UUID runID = *UUID::fromString("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    // The half second is exact in binary floating point, so no rounding can creep into the
    // signatures that depend on this time.
    const Date updatedAt = Date::fromSecondsSince1970(1'700'000'000.5);
};

TEST_F(DuplicateReviewPresetPreviewTests, SafeGroupTakesThePresetAndCountsTheOutcome) {
    // "/b" has time 2 and is kept, "/a" has time 1 and is selected. That makes one changed group,
    // one selected copy, one keeper, and 10 bytes of savings from the one removed copy.
    const auto result = preview(Preset::keepNewest, safeishGroup(), selecting({}));
    EXPECT_EQ(result.presetTitle, "Keep newest");
    EXPECT_EQ(result.reasonID, "keepNewest");
    EXPECT_EQ(result.changedGroupCount, 1);
    EXPECT_EQ(result.selectedFileCount, 1);
    EXPECT_EQ(result.keeperCount, 1);
    EXPECT_EQ(result.nextSelection.selectedRemovalPaths, std::set<std::string>{"/a"});
    EXPECT_EQ(result.nextSelection.explicitKeeperPath, "/b");
    EXPECT_EQ(result.savingsEstimate.potentialLogicalSavingsBytes, 10);
    EXPECT_TRUE(result.skippedReasonBuckets.empty());
    EXPECT_EQ(result.summaryText(lookup),
              "Keep newest will change 1 group, select 1 copy and keep 1 copy.");
}

TEST_F(DuplicateReviewPresetPreviewTests, RiskyGroupsAreSkippedExceptForClearing) {
    // A single caution member is enough to make the whole group high risk, although "/a" alone
    // would be ordinary.
    const auto risky = reviewGroup(
        "g", {reviewMember("/a"), reviewMember("/b", {.risk = DuplicateReviewRisk::caution})});
    const auto baseline = selecting({"/a"});
    const auto skipped = preview(Preset::keepNewest, risky, baseline);
    EXPECT_EQ(skipped.reasonID, "preset_skipped_highRisk");
    EXPECT_EQ(skipped.reasonText,
              "High Risk groups require manual review. Presets do not change their removal "
              "selection.");
    EXPECT_EQ(skipped.changedGroupCount, 0);
    // A skipped preset must return the earlier selection untouched, not an empty one, or
    // previewing would lose the user's choice.
    EXPECT_EQ(skipped.nextSelection, baseline);
    // Two spellings, two sources: "highRisk" is the group's label and counts both members, while
    // "high_risk" counts the one member that is risky itself.
    EXPECT_EQ(skipped.skippedReasonBuckets, (Buckets{{"highRisk", 2}, {"high_risk", 1}}));

    // Without proof the group is blocked for the other presets. Clearing still goes through,
    // because it only takes removals away, and it counts as a change because the baseline had "/a"
    // selected.
    const auto unproven = reviewGroup("g", {reviewMember("/a"), reviewMember("/b")}, std::nullopt);
    const auto cleared = preview(Preset::clearSelection, unproven, baseline);
    EXPECT_EQ(cleared.reasonID, "clear_selection");
    EXPECT_EQ(cleared.changedGroupCount, 1);
    EXPECT_TRUE(cleared.nextSelection.selectedRemovalPaths.empty());
}

TEST_F(DuplicateReviewPresetPreviewTests, BlockedGroupsAddTheMemberCountToTheMemberLevelKey) {
    // For blocked groups the group label and the member reason are the same word, so the counts
    // add up under one key: three members plus the one blocked member give 4. An empty group still
    // counts as 1, so the skip does not vanish from the totals.
    const struct {
        const char* name;
        DuplicateReviewGroupPreview group;
        Buckets buckets;
    } cases[] = {
        {"no members, no proof", reviewGroup("g", {}, std::nullopt), {{"blocked", 1}}},
        {"three members without proof, one blocked",
         reviewGroup("g",
                     {reviewMember("/a"), reviewMember("/b"),
                      reviewMember("/c", {.risk = DuplicateReviewRisk::blocked,
                                          .eligibility = Eligibility::blocked})},
                     std::nullopt),
         {{"blocked", 4}}},
    };
    for (const auto& testCase : cases) {
        const auto result = preview(Preset::selectCopiesInDownloads, testCase.group, selecting({}));
        EXPECT_EQ(result.reasonID, "preset_skipped_blocked") << testCase.name;
        EXPECT_EQ(result.skippedReasonBuckets, testCase.buckets) << testCase.name;
    }
}

TEST_F(DuplicateReviewPresetPreviewTests, SignaturesForAFixedRunAndUpdateTime) {
    const auto group = safeishGroup();
    const auto baseline = selecting({"/a"});
    const auto newest = preview(Preset::keepNewest, group, baseline);
    // The fixed digests pin the exact input to the hash. Adding, dropping or reordering a hashed
    // field changes them, even if previews still agree with each other.
    EXPECT_EQ(newest.scanSignature,
              "200e8cca16a1f399e40f086978e23272f13daf4c42fc2ff418427c4dda0b06a0");
    EXPECT_EQ(newest.baselineSelectionSignature,
              "94a1e8a97720f50c4f0c06da91b1b08fee9f323ab5d98601d5b7dc037c7b5dd2");
    EXPECT_EQ(preview(Preset::keepNewest, group, baseline), newest);

    const auto oldest = preview(Preset::keepOldest, group, baseline);
    // The preset enters only the preview's own signature. Scan and baseline signatures describe
    // what the preview was built on, so both presets share them.
    EXPECT_EQ(oldest.scanSignature, newest.scanSignature);
    EXPECT_EQ(oldest.baselineSelectionSignature, newest.baselineSelectionSignature);
    EXPECT_NE(oldest.signature, newest.signature);

    const auto unproven = reviewGroup("g", {reviewMember("/a"), reviewMember("/b")}, std::nullopt);
    // Missing proof has to hash to something stable too, so an unproven group gets its own fixed
    // value.
    EXPECT_EQ(duplicateReviewGroupScanSignature(unproven, runID, updatedAt),
              "db99650f7cf875cc9379635899cdad6fc148857d000e0f7c4e2fb5e6f3638784");
    // A later snapshot makes every earlier preview stale.
    EXPECT_NE(duplicateReviewGroupScanSignature(group, runID, updatedAt.addingSeconds(1)),
              newest.scanSignature);
}

TEST_F(DuplicateReviewPresetPreviewTests, TextsAndLogMetadataUseGroupingAndBuckets) {
    // Filled by hand instead of through make, so the texts can be checked with numbers that a
    // small group would not produce.
    DuplicateReviewPresetPreview result;
    result.presetTitle = "Keep oldest";
    result.changedGroupCount = 1;
    result.selectedFileCount = 1500;
    result.keeperCount = 2;
    // One group takes the singular and 1500 copies take the plural with a thousands separator, so
    // each count chooses its own form.
    EXPECT_EQ(result.summaryText(lookup),
              "Keep oldest will change 1 group, select 1,500 copies and keep 2 copies.");
    EXPECT_EQ(result.skippedSummaryText(lookup), "No rows skipped by safeguards.");
    auto metadata = result.logMetadata();
    // The size is taken before the lookups below, because operator[] on a map inserts a missing
    // key and would hide its absence.
    EXPECT_EQ(metadata.size(), 7u);
    EXPECT_EQ(metadata["selectedCountBucket"], "1k_to_10k");
    EXPECT_EQ(metadata["skippedReasonBuckets"], "none");
    EXPECT_EQ(metadata["physicalEstimateBucket"], "unknown");
    // The log names the preset by its enum value, still at its default here, and not by the title
    // set above.
    EXPECT_EQ(metadata["preset"], "clearSelection");

    result.skippedReasonBuckets = {{"package", 1}, {"high_risk", 2}};
    // A known saving of 0 must be logged as "zero"; "unknown" is kept for an estimate that is
    // absent.
    result.savingsEstimate.estimatedPhysicalSavingsBytes = 0;
    // The output is ordered by key, not by the order of insertion. The interface shows readable
    // labels, while the log line below keeps the raw keys.
    EXPECT_EQ(result.skippedSummaryText(lookup), "High Risk: 2 \u00B7 Package: 1");
    metadata = result.logMetadata();
    EXPECT_EQ(metadata["skippedReasonBuckets"], "high_risk:2|package:1");
    EXPECT_EQ(metadata["physicalEstimateBucket"], "zero");
}

// Every reason a safeguard records reads as a word of the interface language; a group that its
// risk label kept out counts with the members kept out for the same reason.
TEST(DuplicateReviewSkippedReasonsTests, EveryReasonReadsInTheInterfaceLanguage) {
    // Both spellings of a reason merge into one entry: 2 + 3 = 5 for high risk and 6 + 1'000 =
    // 1'006 for uncertain savings. The last sum also passes a thousand, so each language has to
    // show its own digit grouping.
    const Buckets buckets{{"blocked", 1},
                          {"high_risk", 2},
                          {"highRisk", 3},
                          {"package", 4},
                          {"provider_managed", 5},
                          {"uncertain_savings", 6},
                          {"uncertainSavings", 1'000}};
    const struct {
        std::string language;
        std::string text;
    } cases[] = {
        {"en", "Blocked: 1 \u00B7 High Risk: 5 \u00B7 Package: 4 \u00B7 Cloud: 5 \u00B7 Uncertain "
               "Savings: 1,006"},
        {"de", "Blockiert: 1 \u00B7 Hohes Risiko: 5 \u00B7 Paket: 4 \u00B7 Cloud: 5 \u00B7 "
               "Unsichere Ersparnis: 1.006"},
        {"fr", "Bloqué : 1 \u00B7 Risque élevé : 5 \u00B7 Paquet : 4 \u00B7 Cloud : 5 \u00B7 "
               "Gain incertain : 1\u202F006"},
    };
    for (const auto& example : cases) {
        // Built without a table function, so this lookup reads the real translations, unlike the
        // fixture's.
        LocalizationLookup lookup("en_US");
        lookup.applyInterfaceLanguage(example.language);
        EXPECT_EQ(skippedReasonsText(buckets, lookup), example.text) << example.language;
    }
    LocalizationLookup japanese("en_US");
    japanese.applyInterfaceLanguage("ja");
    // A reason without a known label is shown by its raw key, so its count is not silently lost.
    EXPECT_EQ(skippedReasonsText({{"someday_reason", 2}}, japanese), "someday_reason: 2");
}

} // namespace
} // namespace kelvane
