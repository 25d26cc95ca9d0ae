/*
 * Walks the preset preview of a duplicate review through its whole life: built, then confirmed,
 * cancelled or dropped as out of date. A completed scan state goes into the slice first, because a
 * preview is built for one of that scan's groups and keeps a proposed selection beside the real
 * one. Confirming puts the proposal in place of the real selection, unless the group, its
 * selection or the scan no longer matches. The outcome is read from the slice's getters, from the
 * review log lines and from the analytics records saved in the fixture's settings.
 */
#include "Analytics/AnalyticsFallbackStore.h"
#include "Analytics/AnalyticsService.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::completedFileScan;
using testing::reviewGroup;
using testing::reviewMember;
using testing::ReviewMemberTraits;
using Preset = DuplicateReviewSelectionPreset;

/// An older and a newer local copy, so keep-newest selects the older one.
DuplicateReviewGroupPreview twoDatedCopies() {
    // The two dates differ, so neither date preset depends on a tie-break: keep-newest keeps
    // new.txt (200) and selects old.txt (100), and keep-oldest has the opposite pair to work on.
    return reviewGroup("g1", {reviewMember("/data/old.txt", {.modifiedAtSince1970 = 100}),
                              reviewMember("/data/new.txt", {.modifiedAtSince1970 = 200})});
}

// Inheriting the fixture puts slice(), settings and reviewLogLines() in direct reach of the test
// bodies, all of them bound to the one slice of that test.
class DuplicatesSlicePresetPreviewTests : public ::testing::Test,
                                          protected testing::DuplicatesSliceFixture {
protected:
    // Call this before building a preview, since storing a scan state drops a pending one. The
    // returned reference is to the fixture's own slice and must not outlive the fixture.
    DuplicatesSlice& reviewOf(std::vector<DuplicateReviewGroupPreview> groups) {
        DuplicatesSlice& review = slice();
        review.setDuplicateReviewScanState(completedFileScan(std::move(groups)));
        return review;
    }

    /// The properties of the tracked preset preview events, in order.
    std::vector<std::map<std::string, std::string>> presetEvents() const {
        // The records are loaded from settings again on each call, so the result holds what was
        // saved up to that moment, and a test can call this after each step.
        std::vector<std::map<std::string, std::string>> events;
        for (const AnalyticsRecord& record : AnalyticsFallbackStore(settings).load()) {
            // Other analytics records may sit in the same store; skipping them by prefix keeps the
            // indexes and counts in the tests tied to preview events alone.
            if (!record.event.starts_with("duplicate_review_preset_preview_"))
                continue;
            // The event's name goes into the same map under the key "event", so one lookup with
            // at() serves for the name and for the properties alike.
            std::map<std::string, std::string> properties{{"event", record.event}};
            // Text payloads alone are copied. get_if returns null for another payload type, so
            // such a property is absent from the map and at() throws for it.
            for (const auto& [key, value] : record.properties)
                if (const auto* text = std::get_if<std::string>(&value.payload))
                    properties[key] = *text;
            events.push_back(std::move(properties));
        }
        return events;
    }
};

// The main path: building proposes, confirming applies. Between the two the real selection has to
// stay empty, and afterwards the preview must be used up, so that a second confirmation finds
// nothing to apply.
TEST_F(DuplicatesSlicePresetPreviewTests, BuildingAndConfirmingAppliesThePreviewedSelection) {
    DuplicatesSlice& review = reviewOf({twoDatedCopies()});
    // Read before the build, so that the later check for revision + 1 shows that building and
    // confirming together count as a single change of the selection.
    const quint64 revision = review.duplicateReviewSelectionRevision();

    ASSERT_TRUE(review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest));
    ASSERT_TRUE(review.duplicateReviewPresetPreview().has_value());
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "Keep newest will change 1 group, select 1 copy and keep 1 copy.");
    // The status already speaks of one selected copy, yet that is the proposal: nothing is marked
    // for removal until the confirmation.
    EXPECT_TRUE(review.duplicateReviewSelection("g1").selectedRemovalPaths.empty());
    // A copy and not a reference, because confirming clears the stored preview and the checks
    // below still need its selection, reason text and reason ID.
    const DuplicateReviewPresetPreview preview = *review.duplicateReviewPresetPreview();

    EXPECT_TRUE(review.confirmDuplicateReviewPresetPreview());

    EXPECT_EQ(review.duplicateReviewSelection("g1"), preview.nextSelection);
    EXPECT_EQ(review.duplicateReviewSelection("g1").selectedRemovalPaths,
              std::set<std::string>{"/data/old.txt"});
    EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision + 1);
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(), preview.reasonText);
    // The assertion stops the test before front() is called on an empty trail, which would be
    // undefined behaviour.
    ASSERT_EQ(review.duplicateReviewSelectionAuditTrail().size(), 1u);
    const DuplicateReviewSelectionAuditEntry& entry =
        review.duplicateReviewSelectionAuditTrail().front();
    EXPECT_EQ(entry.action, "preset_preview_confirmed");
    EXPECT_EQ(entry.reasonID, preview.reasonID);
    // The counts are those of the group's selected copies on either side of the confirmation: none
    // before, then old.txt alone.
    EXPECT_EQ(entry.beforeSelectedCount, 0);
    EXPECT_EQ(entry.afterSelectedCount, 1);

    // Two events are expected in the order they happened, so index 0 is the build and index 1 the
    // confirmation.
    const auto events = presetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("event"), "duplicate_review_preset_preview_built");
    EXPECT_EQ(events[0].at("result"), "built");
    EXPECT_EQ(events[1].at("event"), "duplicate_review_preset_preview_confirmed");
    EXPECT_EQ(events[1].at("result"), "changed");
    // The analytics service keeps texts as snake-case tokens.
    EXPECT_EQ(events[1].at("preset"), "keep_newest");
    // The expected reason goes through the same sanitizing as the stored one, since the raw ID
    // need not be a valid token and could differ from what was saved.
    EXPECT_EQ(events[1].at("reason"), AnalyticsService::sanitizedToken(preview.reasonID));
    // Figures are tracked as buckets and not as numbers. Here one group changes, one copy is
    // selected and one is kept, so all three buckets read "one".
    EXPECT_EQ(events[1].at("changes_bucket"), "one");
    EXPECT_EQ(events[1].at("selected_count_bucket"), "one");
    EXPECT_EQ(events[1].at("keeper_count_bucket"), "one");
    EXPECT_EQ(events[1].at("skipped_reason_buckets"), "none");
    EXPECT_EQ(events[1].at("reclaim_bytes_bucket"), "lt_100mb");
    EXPECT_EQ(reviewLogLines("debug preset preview built").size(), 1u);
    EXPECT_EQ(reviewLogLines("info preset preview confirmed").size(), 1u);

    // A second confirmation finds no preview.
    EXPECT_FALSE(review.confirmDuplicateReviewPresetPreview());
    // The refused confirmation leaves one debug line, which tells it apart from a confirmation
    // that ran but changed nothing.
    EXPECT_EQ(
        reviewLogLines("debug preset preview confirm ignored because no preview is active").size(),
        1u);
}

// A false result has two meanings. Here the preview was valid and is used up, but its selection
// equals the current one, so there is no new revision and no audit entry, while the status and the
// analytics event are still written.
TEST_F(DuplicatesSlicePresetPreviewTests, ConfirmingAnUnchangedSelectionStoresItWithoutARevision) {
    DuplicatesSlice& review = reviewOf({twoDatedCopies()});
    review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest);
    review.confirmDuplicateReviewPresetPreview();
    // Taken after the first confirmation, so the increase that one caused is already included and
    // any further increase would show up below.
    const quint64 revision = review.duplicateReviewSelectionRevision();
    const std::size_t auditCount = review.duplicateReviewSelectionAuditTrail().size();

    ASSERT_TRUE(review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest));
    // The text is copied out because the confirmation on the next line drops the preview it
    // belongs to.
    const std::string reasonText = review.duplicateReviewPresetPreview()->reasonText;
    EXPECT_FALSE(review.confirmDuplicateReviewPresetPreview());

    EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision);
    EXPECT_EQ(review.duplicateReviewSelectionAuditTrail().size(), auditCount);
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(), reasonText);
    // The last event carries "unchanged", so the record shows that a confirmation took place
    // although the function returned false.
    EXPECT_EQ(presetEvents().back().at("result"), "unchanged");
}

// The preview was worked out from the selection as it stood. Once the user toggles a copy,
// applying it would overwrite that choice, so the toggle itself drops the preview, without waiting
// for a confirmation.
TEST_F(DuplicatesSlicePresetPreviewTests, AToggledCopyDropsThePendingPreview) {
    DuplicatesSlice& review = reviewOf({twoDatedCopies()});
    review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest);

    review.toggleDuplicateReviewSelection("g1", "/data/new.txt");

    EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
    const auto lines = reviewLogLines("warn preset preview invalidated");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reason=selection_changed"), std::string::npos);
    // One is the count of the current selection, which now holds new.txt. The dropped preview had
    // picked one copy as well, so it is the stale cases in the next test, where the bucket is
    // zero, that show which selection is counted.
    EXPECT_NE(lines[0].find("selectedCountBucket=one"), std::string::npos);
    EXPECT_FALSE(review.confirmDuplicateReviewPresetPreview());
    // Just the toggled copy is selected: old.txt, which the preview had proposed, was not merged
    // in.
    EXPECT_EQ(review.duplicateReviewSelection("g1").selectedRemovalPaths,
              std::set<std::string>{"/data/new.txt"});
}

// Covers changes that do not drop the preview by themselves. Confirming then has to notice the
// mismatch, drop the preview, leave the selections as they are and ask for a rebuild.
TEST_F(DuplicatesSlicePresetPreviewTests, AStalePreviewIsDroppedAndTheSelectionKept) {
    struct Case {
        std::string name;
        // Runs between build and confirmation and brings about the situation that makes the
        // pending preview out of date.
        std::function<void(DuplicatesSlice&)> overtake;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"the group's selection changed without invalidation",
         [](DuplicatesSlice& review) {
             auto selection = DuplicateReviewGroupSelection::empty("g1");
             // No copy is selected here, just a keeper is named, and that alone has to be enough
             // for a signature mismatch.
             selection.explicitKeeperPath = "/data/old.txt";
             review.setDuplicateReviewSelectionsByGroupID({{"g1", selection}});
         },
         "signature_mismatch"},
        {"the preview was made from another scan state",
         [](DuplicatesSlice& review) {
             auto preview = *review.duplicateReviewPresetPreview();
             // The groups and the selection are untouched, so the scan signature is the single
             // thing that gives this preview away.
             preview.scanSignature = "older scan";
             review.setDuplicateReviewPresetPreview(preview);
         },
         "signature_mismatch"},
        {"the group is gone",
         [](DuplicatesSlice& review) {
             auto preview = *review.duplicateReviewPresetPreview();
             // With an unknown group there is no selection to compare signatures with, which is
             // why this case has a reason of its own.
             preview.groupID = "gone";
             review.setDuplicateReviewPresetPreview(preview);
         },
         "missing_group_or_snapshot"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fixture of its own, so the check for exactly one log line is not
        // disturbed by lines from the cases before it.
        testing::DuplicatesSliceFixture fixture;
        DuplicatesSlice& review = fixture.slice();
        review.setDuplicateReviewScanState(completedFileScan({twoDatedCopies()}));
        ASSERT_TRUE(review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest));
        test.overtake(review);
        // Taken after overtake, because the first case changes the selections itself. What matters
        // is that the refused confirmation does not change them further.
        const auto selectionsBefore = review.duplicateReviewSelectionsByGroupID();

        EXPECT_FALSE(review.confirmDuplicateReviewPresetPreview());

        EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
        EXPECT_EQ(review.duplicateReviewSelectionsByGroupID(), selectionsBefore);
        EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
                  "Preset preview is stale. Rebuild the preview before applying it.");
        const auto lines = fixture.reviewLogLines("warn preset preview invalidated");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("reason=" + test.reason), std::string::npos);
        // Compares two truths: the line names a zero bucket exactly when the reason is a signature
        // mismatch. Those cases still have a group, with nothing selected in it; for the missing
        // group no such zero is logged.
        EXPECT_EQ(lines[0].find("selectedCountBucket=zero") != std::string::npos,
                  test.reason == "signature_mismatch");
        // No level is given in the search text, so a confirmation logged at whatever level would
        // be found.
        EXPECT_TRUE(fixture.reviewLogLines("preset preview confirmed").empty());
    }
}

// Cancelling is silent when there is nothing to cancel, so a repeated cancel must not write a
// second status, event or log line.
TEST_F(DuplicatesSlicePresetPreviewTests, CancellingDropsThePreviewOnce) {
    DuplicatesSlice& review = reviewOf({twoDatedCopies()});
    review.cancelDuplicateReviewPresetPreview();
    EXPECT_FALSE(review.duplicateReviewLastSelectionStatusMessage().has_value());

    review.buildDuplicateReviewPresetPreview("g1", Preset::keepOldest);
    review.cancelDuplicateReviewPresetPreview();
    review.cancelDuplicateReviewPresetPreview();

    EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
    // The map is empty, so the cancelled preview has not even left an empty entry for g1.
    EXPECT_TRUE(review.duplicateReviewSelectionsByGroupID().empty());
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "Preset preview cancelled. Current selection was not changed.");
    const auto events = presetEvents();
    // Three cancels and one build give two events: the build and the one cancel that had a preview
    // to drop.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].at("event"), "duplicate_review_preset_preview_cancelled");
    EXPECT_EQ(events[1].at("result"), "cancelled");
    EXPECT_EQ(reviewLogLines("info preset preview cancelled").size(), 1u);
}

// A failed build must not cost the user the preview that is already on screen. The pending one
// stays while the status line and the log report the refusal.
TEST_F(DuplicatesSlicePresetPreviewTests, BuildingForAMissingGroupKeepsThePendingPreview) {
    DuplicatesSlice& review = reviewOf({twoDatedCopies()});
    review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest);
    // A copy of the optional, so that the comparison below is with the earlier value and not with
    // the slice's own current one.
    const auto pending = review.duplicateReviewPresetPreview();

    EXPECT_FALSE(review.buildDuplicateReviewPresetPreview("gone", Preset::keepOldest));

    EXPECT_EQ(review.duplicateReviewPresetPreview(), pending);
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "The duplicate group is no longer available.");
    const auto lines = reviewLogLines("warn selection preset ignored for missing group");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("preset=keepOldest"), std::string::npos);
    // The one event belongs to the first build; the refused build tracks none.
    EXPECT_EQ(presetEvents().size(), 1u);
}

// Storing a scan state invalidates a pending preview on its own. The status line is left alone,
// since the user did nothing to the selection.
TEST_F(DuplicatesSlicePresetPreviewTests, ANewScanStateDropsThePreviewWithoutChangingTheStatus) {
    DuplicatesSlice& review = reviewOf({twoDatedCopies()});
    // Invalidating without a pending preview must leave no log line, as this call is made for each
    // new scan state, whether or not there is a preview.
    review.invalidateDuplicateReviewPresetPreview("scan_state_changed");
    EXPECT_TRUE(reviewLogLines("preset preview invalidated").empty());

    review.buildDuplicateReviewPresetPreview("g1", Preset::keepNewest);
    const auto status = review.duplicateReviewLastSelectionStatusMessage();
    // The groups are the same as before, yet the preview still goes: a stored scan state counts as
    // new whatever it holds.
    review.setDuplicateReviewScanState(completedFileScan({twoDatedCopies()}));

    EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(), status);
    const auto lines = reviewLogLines("warn preset preview invalidated");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reason=scan_state_changed"), std::string::npos);
    // The build is the single event here, so an invalidation is logged but not tracked.
    EXPECT_EQ(presetEvents().size(), 1u);
}

TEST(DuplicatesSlicePresetPreviewText, SkippedReasonsReadAsReasonAndCountByReason) {
    // An empty map gives the word "none" and not an empty text, so the analytics property has a
    // value in that case too.
    EXPECT_EQ(DuplicatesSlice::duplicateReviewSkippedReasonBucketsText({}), "none");
    // The parts come out sorted by reason, whatever order they are written in: package with 2 and
    // blocked with 1 become "blocked_1_package_2". The same counts thus give the same text.
    EXPECT_EQ(
        DuplicatesSlice::duplicateReviewSkippedReasonBucketsText({{"package", 2}, {"blocked", 1}}),
        "blocked_1_package_2");
}

} // namespace
} // namespace kelvane
