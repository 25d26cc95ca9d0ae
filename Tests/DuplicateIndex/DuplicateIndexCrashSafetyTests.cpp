/*
 * Kills a pair of saves at the first file operation, then at the second, and so on until both
 * saves finish unharmed, and after each kill opens the folder again as a restarted process would.
 * The reopened index must show the state before or after the interrupted session save, with
 * nothing between them, and what was saved earlier must still be there.
 */
#include "DuplicateIndexFixtures.h"
#include "TestSupport/FileFaults.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateindex::testing {
namespace {

using kelvane::testing::FileFaults;
using kelvane::testing::SimulatedKill;

std::vector<UUID> sessionIDs(DuplicateIndexStoreType& store) {
    std::vector<UUID> ids;
    for (const auto& session : store.sessions())
        ids.push_back(session.id);
    return ids;
}

TEST(DuplicateIndexCrashSafety, AKillAtAnyFileOperationLosesNothingAcknowledged) {
    const auto state = reviewStateOf("k", DuplicateReviewQueueState::reviewed);
    // There is no upper bound, because the number of file operations is not known here. The loop
    // ends with the first round in which both saves complete.
    for (std::size_t killAt = 1;; ++killAt) {
        // A new folder for each round keeps one kill's leftovers out of the next.
        StoreFixture fixture;
        {
            // With room for two sessions, the save of session 3 below also has to retire session
            // 1, so kills fall into the deletion as well.
            auto store = fixture.makeStore(2);
            store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {groupOf("g")});
            store->saveSession(sessionOf(uuid(2)), {fileRecordOf("/data/b")}, {groupOf("g")});
            store->saveHashRecords({hashRecordOf("/data/a")});
            store->saveReviewStates({state});
        }
        bool completed = false;
        {
            auto store = fixture.makeStore(2);
            // Declared after the store, so it is destroyed first and the store closes with no
            // fault active.
            FileFaults faults;
            faults.killAfter(killAt);
            try {
                store->saveSession(sessionOf(uuid(3)), {fileRecordOf("/data/c")}, {groupOf("g")});
                store->saveHashRecords({hashRecordOf("/data/c")});
                completed = true;
            } catch (const SimulatedKill&) {
            }
        }
        auto restarted = fixture.makeStore(2);
        const std::vector<UUID> ids = sessionIDs(*restarted);
        // Sessions 1 and 3 together, or one session alone, would mean that the retention and the
        // new session were not taken as one step.
        const bool before = ids == std::vector{uuid(1), uuid(2)};
        const bool after = ids == std::vector{uuid(2), uuid(3)};
        EXPECT_TRUE(before || after) << "killed after operation " << killAt;
        for (const UUID& id : ids)
            EXPECT_EQ(restarted->records(id).size(), 1u) << "killed after operation " << killAt;
        const auto hashRecords = restarted->allHashRecords();
        // A kill can fall after the session save and before the new hash record lands, so one
        // record or two are both right. None would mean that an acknowledged one was lost.
        EXPECT_TRUE(hashRecords.size() == 1 || hashRecords.size() == 2) << killAt;
        EXPECT_EQ(restarted->reviewStates(), std::vector{state}) << killAt;
        // A warning would mean that the load met a file it could not decode, such as a
        // half-written one. Lower levels are allowed.
        for (const auto& diagnostic : restarted->diagnostics())
            EXPECT_NE(diagnostic.level, DuplicateIndexDiagnosticLevel::warn)
                << diagnostic.message << " after a kill at operation " << killAt;
        if (completed)
            break;
    }
}

} // namespace
} // namespace kelvane::duplicateindex::testing
