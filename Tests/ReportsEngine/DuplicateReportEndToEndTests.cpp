/*
 * Runs the real duplicate engine over a temporary folder and builds a report from the sessions it
 * saved. Each scan has to be saved before the next step: the first gives the state to compare
 * with, then a copy is added, and the second gives the latest session. Engine and builder meet
 * only in the shared store.
 */
#include "DuplicateEngine/DefaultDuplicateEngine.h"
#include "DuplicateEngine/FileScanFixtures.h"
#include "DuplicateEngine/RecordingIndexStore.h"
#include "DuplicateReportFixtures.h"
#include "ReportsEngine/DuplicateReportBuilder.h"
#include "Support/Concurrency/TaskPool.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using namespace kelvane::testing;

// `folder` has to be declared before `root` and `home`, because members are initialised in
// declaration order and both paths are made from it.
class DuplicateReportEndToEndTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root + "/photos");
        std::filesystem::create_directories(root + "/backup");
        std::filesystem::create_directories(root + "/notes");
        // The home folder lies beside the scanned root, not in it, so nothing in it adds to the
        // counts.
        std::filesystem::create_directories(home);
        writeRawFile(root + "/photos/beach.jpg", "the same picture bytes");
        writeRawFile(root + "/backup/beach.jpg", "the same picture bytes");
        // This file has 21 bytes and the pictures 22, so the size alone tells the two groups apart
        // later. With one copy it forms no group in the first scan.
        writeRawFile(root + "/notes/todo.txt", "a note kept only once");
    }

    // `savedSessions` is the total number of saves since the fixture was made, not those of this
    // scan, hence 1 and then 2.
    void scanAndWaitForTheSave(std::size_t savedSessions) {
        DefaultDuplicateEngine engine(pool, store);
        const ScanRun run =
            readAll(engine.scan(root, scanConfiguration(home, DuplicateScanLogger::disabled())));
        ASSERT_FALSE(run.error) << errorText(run.error);
        store->waitForSessionSaves(savedSessions);
    }

    TaskPool pool;
    TemporaryFolder folder{"kelvane-duplicate-report"};
    std::string root = folder.path() + "/root";
    std::string home = folder.path() + "/home";
    std::shared_ptr<RecordingIndexStore> store = std::make_shared<RecordingIndexStore>();
    ReportLog log;
};

TEST_F(DuplicateReportEndToEndTests, ACopyAddedBetweenTwoScansShowsAsOneMoreGroupInItsFolder) {
    scanAndWaitForTheSave(1);
    std::filesystem::create_directories(root + "/archive");
    writeRawFile(root + "/archive/todo copy.txt", "a note kept only once");
    scanAndWaitForTheSave(2);

    const DuplicateReport report =
        DuplicateReportBuilder(store, log.logger(), Date::now).build(20, 12);
    ASSERT_TRUE(report.previousSession);
    ASSERT_TRUE(report.delta);
    EXPECT_EQ(report.latestSession.rootPath, root);
    EXPECT_EQ(report.delta->previousSessionID, report.previousSession->id);
    EXPECT_EQ(report.delta->groupsDelta, 1);
    // The new group holds two notes of 21 bytes, one of which is reclaimable. The pictures are
    // unchanged and cancel out.
    EXPECT_EQ(report.delta->logicalDuplicateBytesDelta, 2 * 21);
    EXPECT_EQ(report.delta->logicalReclaimableBytesDelta, 21);
    // Checks only that a figure is present, not its amount.
    EXPECT_TRUE(report.delta->estimatedPhysicalSavingsDelta);
    EXPECT_EQ(report.summary.groupsCount, 2);
    EXPECT_EQ(report.summary.filesCount, 4);

    const std::vector<std::string> keys = keysOf(report.topLocations);
    EXPECT_NE(std::find(keys.begin(), keys.end(), root + "/archive"), keys.end())
        << ::testing::PrintToString(keys);
    ASSERT_EQ(report.topGroups.size(), 2U);
    // Looks the group up by size so that the checks do not depend on its rank.
    const DuplicateReportGroup& notes =
        report.topGroups[0].fileSizeBytes == 21 ? report.topGroups[0] : report.topGroups[1];
    EXPECT_EQ(keysOf(notes.locations),
              (std::vector<std::string>{root + "/archive", root + "/notes"}));
    EXPECT_EQ(notes.savingsEstimate.logicalReclaimableBytes, 21);
}

} // namespace
} // namespace kelvane
