/*
 * Checks how review decisions about duplicate groups are kept: in memory, in the index's
 * review-state file, and in a later view model over the same home. A test shows the groups in a
 * slice, acts on one by its ID and reads the state back through that group's preview. Loads and
 * saves finish in the event loop, so the helpers wait for a loaded flag or for log lines before
 * anything is compared. Analytics events, status messages and revision counters show side effects
 * which the stored states alone would not.
 */
#include "Analytics/AnalyticsRecords.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Platform/AppDirectories.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

// Error types at global scope, so that their names carry no namespaces.
struct Inner {};
// A template, so that its type name holds a nested name, which the error kind has to join with an
// underscore.
template <typename T>
struct Wrapper : std::exception {};

namespace kelvane {
namespace {

using duplicateindex::DuplicateReviewGroupUserState;
using duplicateindex::DuplicateReviewQueueState;
using testing::completedState;
using testing::fileContents;
using testing::reviewGroup;
using testing::reviewMember;

// Actions on the slice take the plain IDs "a", "b" and "c", while state look-ups take the whole
// preview, so both forms appear side by side in the tests.
class DuplicatesSliceReviewStateTests : public ::testing::Test,
                                        protected testing::DuplicatesSliceFixture {
protected:
    // Two proven groups and one whose proof covers only part of the content.
    const DuplicateReviewGroupPreview groupA =
        reviewGroup("a", {reviewMember("/h/Documents/a.txt"), reviewMember("/h/Downloads/a.txt")});
    const DuplicateReviewGroupPreview groupB =
        reviewGroup("b", {reviewMember("/h/Pictures/b.jpg"), reviewMember("/h/Downloads/b.jpg")});
    // The partial hash scope is what makes this group one whose state cannot be stored, although
    // actions on it still find the group.
    const DuplicateReviewGroupPreview unproven =
        reviewGroup("c", {reviewMember("/h/Music/c.mp3"), reviewMember("/h/Backup/c.mp3")},
                    DuplicateHashScope::partial);

    // Uses the fixture's home and an empty fake environment, so a test can find the index folder
    // without a slice and plant or hold files there before the first load.
    std::string indexFolder() const {
        return duplicateindex::defaultDuplicateIndexFolder(
            AppDirectories(HomeDirectory(home.path()), testing::fakeEnvironment({})));
    }

    /// A new view model over the same home, after the previous one let go of the index.
    DuplicatesSlice& reopen() {
        // The reset has to come first: while the old view model holds the index folder, a second
        // holder gets it read-only and its saves fail. References to the earlier slice must not be
        // used after this line.
        viewModel.reset();
        return slice();
    }

    /// The slice showing the three groups, with the saved states loaded.
    DuplicatesSlice& loadedSlice() {
        // The scan state is set before the load, so the load already sees three groups; the
        // damaged-file test finds that number in its event as the bucket 2_to_5.
        DuplicatesSlice& duplicates = slice();
        duplicates.setDuplicateReviewScanState(completedState({groupA, groupB, unproven}));
        duplicates.hydrateDuplicateReviewUserStates(false);
        // An EXPECT, because the ASSERT macros need a function that returns void. If the load
        // times out, the failure is recorded and the test carries on.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return duplicates.hasLoadedDuplicateReviewUserStates(); }));
        return duplicates;
    }

    // The count covers the whole test, not the time since the last call, and the log outlives
    // reopen(). A test that has waited for one save must therefore ask for two to see the next.
    bool waitForSaves(std::size_t count) {
        return QTest::qWaitFor(
            [&] { return reviewLogLines("review-state persisted").size() >= count; });
    }

    // Keeps the order of the snapshot, which lets a test take back() as the latest event of that
    // name.
    std::vector<AnalyticsRecord> events(std::string_view name) {
        std::vector<AnalyticsRecord> found;
        for (const AnalyticsRecord& record :
             viewModel->settings()->analyticsDiagnosticsSnapshot().events)
            if (record.event == name)
                found.push_back(record);
        return found;
    }

    // An empty result means that nothing is stored for the group, which differs from a stored
    // state of unreviewed.
    std::optional<DuplicateReviewQueueState> storedState(DuplicatesSlice& duplicates,
                                                         const DuplicateReviewGroupPreview& group) {
        const auto state = duplicates.duplicateReviewUserState(group);
        return state ? std::optional(state->queueState) : std::nullopt;
    }
};

// Saves two decisions through one view model, then replaces it and expects the same decisions and
// the pinned keeper from the file.
TEST_F(DuplicatesSliceReviewStateTests, DecisionsSurviveANewViewModelAndLoadOnce) {
    DuplicatesSlice& first = loadedSlice();
    // The states are loaded by now, so neither this call nor the repeated hydration may start
    // another load. One log line and revision 1 are left by the load in loadedSlice().
    first.prepareDuplicateReviewWorkspace();
    first.hydrateDuplicateReviewUserStates(false);
    EXPECT_EQ(reviewLogLines("review-state hydration started").size(), 1U);
    EXPECT_EQ(first.duplicateReviewReviewStateRevision(), 1U);

    ASSERT_TRUE(first.markDuplicateReviewGroupReviewed("a"));
    first.applyDuplicateReviewQueueState(groupB, DuplicateReviewQueueState::ignored,
                                         "/h/Pictures/b.jpg", "pin_keeper", "pin_keeper");
    ASSERT_TRUE(waitForSaves(1));
    // Asks the store itself and not the slice's memory. Both decisions must have arrived before
    // reopen() destroys the view model, and a single persisted line does not prove that.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->container().duplicateIndex->reviewStates().size() == 2; }));

    DuplicatesSlice& second = reopen();
    second.setDuplicateReviewScanState(completedState({groupA, groupB}));
    EXPECT_EQ(storedState(second, groupA), std::nullopt); // nothing until the load
    // Nothing has asked the second slice to hydrate, so preparing the workspace must start the
    // load by itself.
    second.prepareDuplicateReviewWorkspace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.hasLoadedDuplicateReviewUserStates(); }));
    EXPECT_EQ(storedState(second, groupA), DuplicateReviewQueueState::reviewed);
    EXPECT_EQ(second.duplicateReviewQueueState(groupB), DuplicateReviewQueueState::ignored);
    EXPECT_EQ(second.duplicateReviewUserState(groupB)->pinnedKeeperPath, "/h/Pictures/b.jpg");
    EXPECT_EQ(second.duplicateReviewReviewStateStatusMessage(), std::nullopt);
}

// The damaged file is in place before the slice exists, so the first load meets it. The load still
// ends as loaded, or loadedSlice() would time out; only the notice and the event tell of the
// failure.
TEST_F(DuplicatesSliceReviewStateTests,
       ADamagedFileShowsTheNoticeAndIsSetAsideRatherThanOverwritten) {
    // Cut off inside the word true, so it is not valid JSON.
    const std::string damaged = "{\"schemaVersion\": 1, \"states\": [tru";
    testing::writeDuplicateFixtureFile(indexFolder() + "/review-state.json", damaged);

    DuplicatesSlice& duplicates = loadedSlice();
    EXPECT_EQ(duplicates.duplicateReviewReviewStateStatusMessage(),
              "Saved review state could not be loaded. Current review changes stay available in "
              "memory.");
    const auto fallbacks = events("duplicate_review_persistence_fallback");
    ASSERT_EQ(fallbacks.size(), 1U);
    EXPECT_EQ(fallbacks[0].properties.at("action"), AnalyticsPropertyValue("load_review_state"));
    EXPECT_EQ(fallbacks[0].properties.at("error_kind"),
              AnalyticsPropertyValue("review_state_diagnostics_warn"));
    EXPECT_EQ(fallbacks[0].properties.at("group_count_bucket"), AnalyticsPropertyValue("2_to_5"));

    // A decision made after the failed load must still be saved, in a new file beside the damaged
    // one.
    ASSERT_TRUE(duplicates.markDuplicateReviewGroupReviewed("a"));
    ASSERT_TRUE(waitForSaves(1));
    std::vector<std::string> setAside;
    for (const auto& entry : std::filesystem::directory_iterator(indexFolder()))
        if (entry.path().filename().string().starts_with("review-state.json.corrupt-"))
            setAside.push_back(entry.path());
    // Exactly one file carries the prefix, and its bytes equal the planted text, so nothing of the
    // damaged content was lost or rewritten.
    ASSERT_EQ(setAside.size(), 1U);
    EXPECT_EQ(fileContents(setAside[0]), damaged);
    // A successful save takes the load notice away again.
    EXPECT_EQ(duplicates.duplicateReviewReviewStateStatusMessage(), std::nullopt);
}

// Covers a decision taken while the saved states are still unknown to the slice. Saving only what
// is in memory at that moment would erase the decision on group a.
TEST_F(DuplicatesSliceReviewStateTests, AChangeBeforeTheLoadIsMergedIntoTheSavedStates) {
    DuplicatesSlice& first = loadedSlice();
    now = Date(100);
    ASSERT_TRUE(first.blockDuplicateReviewGroup("a"));
    ASSERT_TRUE(waitForSaves(1));

    DuplicatesSlice& second = reopen();
    second.setDuplicateReviewScanState(completedState({groupA, groupB}));
    ASSERT_TRUE(second.markDuplicateReviewGroupReviewed("b")); // starts the load itself
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.hasLoadedDuplicateReviewUserStates(); }));
    EXPECT_EQ(storedState(second, groupA), DuplicateReviewQueueState::blocked);
    EXPECT_EQ(storedState(second, groupB), DuplicateReviewQueueState::reviewed);

    // The first line comes from the earlier view model and the second from this one. The store
    // must then hold both groups, not just b.
    ASSERT_TRUE(waitForSaves(2));
    const auto saved = viewModel->container().duplicateIndex->reviewStates();
    ASSERT_EQ(saved.size(), 2U);
}

// Runs four queue actions in turn on one group and checks the state, message and selection after
// each.
TEST_F(DuplicatesSliceReviewStateTests,
       QueueActionsKeepThePinnedKeeperAndOnlyIgnoreAndBlockDropTheSelection) {
    DuplicatesSlice& duplicates = loadedSlice();
    // Pins the keeper once, before the loop. The rows share this stored state, so each action has
    // to carry the pin over to the next.
    duplicates.applyDuplicateReviewQueueState(groupA, DuplicateReviewQueueState::unreviewed,
                                              "/h/Downloads/a.txt", "pin_keeper", "pin_keeper");
    struct Row {
        // A pointer to member lets one loop call the different actions, all of which take the
        // group ID.
        bool (DuplicatesSlice::*action)(const std::string&);
        DuplicateReviewQueueState state;
        std::string message;
        bool dropsSelection;
    };
    // The order matters: restore follows ignore and so has a state to undo, and block comes last,
    // which the check of the newest event after the loop depends on.
    const std::vector<Row> rows = {
        {&DuplicatesSlice::markDuplicateReviewGroupReviewed, DuplicateReviewQueueState::reviewed,
         "Group marked reviewed.", false},
        {&DuplicatesSlice::ignoreDuplicateReviewGroup, DuplicateReviewQueueState::ignored,
         "Group ignored. It remains available through the Ignored filter.", true},
        {&DuplicatesSlice::restoreDuplicateReviewGroup, DuplicateReviewQueueState::unreviewed,
         "Group restored to the review queue.", false},
        {&DuplicatesSlice::blockDuplicateReviewGroup, DuplicateReviewQueueState::blocked,
         "Group marked blocked for manual follow-up.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Set anew for each row, because ignoring the group dropped the selection of the row
        // before.
        DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("a");
        selection.selectedRemovalPaths = {"/h/Documents/a.txt"};
        duplicates.setDuplicateReviewSelectionsByGroupID({{"a", selection}});

        EXPECT_TRUE((duplicates.*row.action)("a"));
        const auto state = duplicates.duplicateReviewUserState(groupA);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->queueState, row.state);
        EXPECT_EQ(state->pinnedKeeperPath, "/h/Downloads/a.txt");
        EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), row.message);
        const auto& selections = duplicates.duplicateReviewSelectionsByGroupID();
        // Accepts either way of dropping a selection: the entry is gone, or it is still there
        // without removal paths.
        const bool kept =
            selections.contains("a") && !selections.at("a").selectedRemovalPaths.empty();
        EXPECT_EQ(kept, !row.dropsSelection);
    }
    const auto changes = events("duplicate_review_queue_state_changed");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().properties.at("queue_state"), AnalyticsPropertyValue("blocked"));
    EXPECT_EQ(changes.back().properties.at("target_count_bucket"), AnalyticsPropertyValue("one"));
}

// Marks the same group at 1000 and again at 2000. The creation date must stay 1000 while the
// update date moves to 2000.
TEST_F(DuplicatesSliceReviewStateTests, ASecondDecisionKeepsTheCreationDate) {
    DuplicatesSlice& duplicates = loadedSlice();
    now = Date(1000);
    duplicates.markDuplicateReviewGroupReviewed("a");
    now = Date(2000);
    duplicates.markDuplicateReviewGroupReviewed("a");
    const auto state = duplicates.duplicateReviewUserState(groupA);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->createdAt, Date(1000));
    EXPECT_EQ(state->updatedAt, Date(2000));
    EXPECT_EQ(state->lastReasonID, "mark_reviewed");
}

TEST_F(DuplicatesSliceReviewStateTests, MissingAndUnprovenGroupsStoreNothing) {
    DuplicatesSlice& duplicates = loadedSlice();
    // Read after the load, so a higher value at the end could only come from a change made in this
    // test.
    const std::uint64_t revision = duplicates.duplicateReviewReviewStateRevision();

    // An unknown ID gives false and a warning in the log, and sets no message for the user.
    EXPECT_FALSE(duplicates.ignoreDuplicateReviewGroup("gone"));
    EXPECT_EQ(reviewLogLines("warn review-state action ignored for missing group").size(), 1U);
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), std::nullopt);

    // The action succeeds because the group exists, yet nothing is stored. The refusal shows only
    // in the review-state message and in the event, while the state map and the revision stay as
    // they were.
    EXPECT_TRUE(duplicates.markDuplicateReviewGroupReviewed("c"));
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), "Group marked reviewed.");
    EXPECT_EQ(duplicates.duplicateReviewReviewStateStatusMessage(),
              "Review state for this group cannot be saved because full proof is unavailable.");
    EXPECT_TRUE(duplicates.duplicateReviewUserStatesByKey().empty());
    EXPECT_EQ(duplicates.duplicateReviewReviewStateRevision(), revision);
    const auto fallbacks = events("duplicate_review_persistence_fallback");
    ASSERT_EQ(fallbacks.size(), 1U);
    EXPECT_EQ(fallbacks[0].properties.at("result"), AnalyticsPropertyValue("missing_group_key"));

    // Reset treats the unproven group like an absent one: both calls give false and write the same
    // warning, hence two lines.
    EXPECT_FALSE(duplicates.resetDuplicateReviewState("c"));
    EXPECT_FALSE(duplicates.resetDuplicateReviewState("gone"));
    EXPECT_EQ(reviewLogLines("warn review-state reset ignored for missing group").size(), 2U);
}

TEST_F(DuplicatesSliceReviewStateTests, UnpinningClearsTheKeeperOfStateAndSelection) {
    DuplicatesSlice& duplicates = loadedSlice();
    // With no stored state there is no pin to remove, so the call gives false and explains itself
    // in the message.
    EXPECT_FALSE(duplicates.unpinDuplicateReviewKeeper("a"));
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(),
              "No pinned keeper is saved for this group.");

    // Stored as reviewed, not unreviewed, so that an unpin which also reset the queue state would
    // be noticed.
    duplicates.applyDuplicateReviewQueueState(groupA, DuplicateReviewQueueState::reviewed,
                                              "/h/Downloads/a.txt", "pin_keeper", "pin_keeper");
    DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("a");
    selection.explicitKeeperPath = "/h/Downloads/a.txt";
    selection.selectedRemovalPaths = {"/h/Documents/a.txt"};
    duplicates.setDuplicateReviewSelectionsByGroupID({{"a", selection}});
    // Read after the selection was set, so that the increase by one below belongs to the unpin
    // alone.
    const std::uint64_t selectionRevision = duplicates.duplicateReviewSelectionRevision();

    EXPECT_TRUE(duplicates.unpinDuplicateReviewKeeper("a"));
    const auto state = duplicates.duplicateReviewUserState(groupA);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->queueState, DuplicateReviewQueueState::reviewed);
    EXPECT_EQ(state->pinnedKeeperPath, std::nullopt);
    // Only the keeper leaves the selection; the path chosen for removal stays.
    const DuplicateReviewGroupSelection& after =
        duplicates.duplicateReviewSelectionsByGroupID().at("a");
    EXPECT_EQ(after.explicitKeeperPath, std::nullopt);
    EXPECT_EQ(after.selectedRemovalPaths, std::set<std::string>{"/h/Documents/a.txt"});
    EXPECT_EQ(after.lastReasonID, "reconcile");
    EXPECT_EQ(duplicates.duplicateReviewSelectionRevision(), selectionRevision + 1);
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(),
              "Pinned keeper removed. Smart Review will fall back to advisory heuristics.");
}

TEST_F(DuplicatesSliceReviewStateTests, ResetRemovesTheSavedStateAndSavesOnlyWhenThereWasOne) {
    DuplicatesSlice& duplicates = loadedSlice();
    // The message confirms the reset even though there was nothing to remove; the false result and
    // the log line carry the difference.
    EXPECT_FALSE(duplicates.resetDuplicateReviewState("a"));
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(),
              "Saved review state reset for this group.");
    EXPECT_EQ(reviewLogLines("review-state reset changed=false").size(), 1U);

    duplicates.markDuplicateReviewGroupReviewed("a");
    ASSERT_TRUE(waitForSaves(1));
    EXPECT_TRUE(duplicates.resetDuplicateReviewState("a"));
    EXPECT_EQ(duplicates.duplicateReviewUserState(groupA), std::nullopt);
    // One save for the mark and one for the reset. The earlier reset changed nothing and must not
    // have saved, which is why its reason appears just once below.
    ASSERT_TRUE(waitForSaves(2));
    EXPECT_EQ(reviewLogLines("reason=reset_review_state").size(), 1U);
    EXPECT_TRUE(viewModel->container().duplicateIndex->reviewStates().empty());
}

// The second change follows while the first save may still be under way, and the store must not
// end up with only one of them.
TEST_F(DuplicatesSliceReviewStateTests, QuickSuccessiveChangesEndWithTheCompleteSetSaved) {
    DuplicatesSlice& duplicates = loadedSlice();
    duplicates.markDuplicateReviewGroupReviewed("a");
    duplicates.ignoreDuplicateReviewGroup("b");
    ASSERT_TRUE(waitForSaves(1));
    EXPECT_EQ(viewModel->container().duplicateIndex->reviewStates().size(), 2U);
    // Keeps the event loop running a little longer, so that a late failure of an overtaken save
    // would still reach the message or the log.
    QTest::qWait(50);
    EXPECT_EQ(duplicates.duplicateReviewReviewStateStatusMessage(), std::nullopt);
    EXPECT_TRUE(reviewLogLines("review-state persistence failed").empty());
}

TEST_F(DuplicatesSliceReviewStateTests, AFailedSaveKeepsTheChangeAndShowsTheNotice) {
    // Another holder of the index folder makes this view model's index read-only.
    duplicateindex::FileBackedDuplicateIndexStore holder(
        indexFolder(), 10, 100,
        duplicateindex::duplicateIndexLoggerFromEnvironment("DuplicateIndex",
                                                            testing::fakeEnvironment({})));
    // Uses the store before the slice is created, so that this holder comes first. It lives until
    // the end of the test and keeps the folder taken.
    holder.reviewStates();

    DuplicatesSlice& duplicates = loadedSlice();
    ASSERT_TRUE(duplicates.markDuplicateReviewGroupReviewed("a"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !reviewLogLines("review-state persistence failed").empty(); }));
    EXPECT_EQ(duplicates.duplicateReviewReviewStateStatusMessage(),
              "Review state could not be saved. Current changes remain available until this "
              "session ends.");
    EXPECT_EQ(storedState(duplicates, groupA), DuplicateReviewQueueState::reviewed);
    // A single event, from the save: loading from the read-only index raised none.
    const auto fallbacks = events("duplicate_review_persistence_fallback");
    ASSERT_EQ(fallbacks.size(), 1U);
    EXPECT_EQ(fallbacks[0].properties.at("action"), AnalyticsPropertyValue("save_review_state"));
    EXPECT_EQ(fallbacks[0].properties.at("reason"), AnalyticsPropertyValue("mark_reviewed"));
    EXPECT_EQ(fallbacks[0].properties.at("error_kind"),
              AnalyticsPropertyValue("duplicateindexstoreerror"));
}

// Template brackets become an underscore, so Wrapper<Inner> gives wrapper_inner. Capitals do not
// split a word: CancellationError gives cancellationerror.
TEST(DuplicatesSliceErrorKindTests, NamesTheErrorTypeInLowerCaseWords) {
    EXPECT_EQ(DuplicatesSlice::duplicateReviewErrorKind(Wrapper<Inner>()), "wrapper_inner");
    EXPECT_EQ(DuplicatesSlice::duplicateReviewErrorKind(CancellationError()), "cancellationerror");
}

} // namespace
} // namespace kelvane
