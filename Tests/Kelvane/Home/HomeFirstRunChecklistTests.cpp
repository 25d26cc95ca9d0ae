/*
 * Checks the four rows that firstRunChecklistItems builds from a HomeTextInputs value: their
 * status, texts and action buttons. Each test starts from inputs with or without a displayed
 * session, changes one signal such as access, ticks, profiles or snapshot count, and builds the
 * rows again. Rows are addressed by position: access, first scan, review, then an optional row
 * whose identity depends on the developer signal. The rows are plain results of the inputs, so a
 * changed input shows only after another call.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeFirstRunChecklist.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kelvane {
namespace {

using ChecklistStatus = HomeFirstRunChecklistStatus;
using Target = HomeFirstRunChecklistActionTarget;
using ItemID = GuidedOnboardingChecklistItemID;

// An empty root leaves displayedSession unset, which is the state before any scan. The home path
// is fixed to /home/ana, and the session roots used in the tests are judged against it.
HomeTextInputs inputsWithSession(std::optional<std::string> rootPath) {
    HomeTextInputs inputs;
    inputs.realHomePath = "/home/ana";
    if (rootPath) {
        ScanSession session;
        session.rootPath = *rootPath;
        inputs.displayedSession = session;
    }
    return inputs;
}

// Reduces a row to its targets in button order, for checks that do not care about titles and
// symbols.
std::vector<Target> targetsOf(const HomeFirstRunChecklistItemDescriptor& row) {
    std::vector<Target> targets;
    for (const HomeFirstRunChecklistActionDescriptor& action : row.actions)
        targets.push_back(action.target);
    return targets;
}

TEST(HomeFirstRunChecklist, BeforeAnyScan) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    const std::vector<HomeFirstRunChecklistItemDescriptor> rows =
        firstRunChecklistItems(inputsWithSession(std::nullopt), lookup);
    // The fixed indexes below are valid only with four rows, so a different count ends the test.
    ASSERT_EQ(rows.size(), 4u);

    EXPECT_EQ(rows[0].id, ItemID::reviewPermissionsIfNeeded);
    EXPECT_EQ(rows[0].title, "Understand access");
    EXPECT_EQ(rows[0].message, "Home Folder access is ready for the safest first scan.");
    // Completed without a tick, because untouched inputs count as having Home Folder access. The
    // row keeps its button even so.
    EXPECT_EQ(rows[0].status, ChecklistStatus::completed);
    EXPECT_EQ(rows[0].tint, HomeFirstRunTint::orange);
    EXPECT_EQ(rows[0].actions, (std::vector<HomeFirstRunChecklistActionDescriptor>{
                                   {Target::permissions, "Open Permissions", "lock.shield"}}));

    EXPECT_EQ(rows[1].id, ItemID::runFirstScan);
    EXPECT_EQ(rows[1].status, ChecklistStatus::available);
    EXPECT_EQ(rows[1].badge, "Recommended");
    EXPECT_EQ(rows[1].tint, HomeFirstRunTint::homeSource);
    EXPECT_EQ(rows[1].actions, (std::vector<HomeFirstRunChecklistActionDescriptor>{
                                   {Target::selectHomeScanSource, "Select Home", "house.fill"}}));

    EXPECT_EQ(rows[2].id, ItemID::reviewDiskAnalysis);
    EXPECT_EQ(rows[2].status, ChecklistStatus::locked);
    EXPECT_EQ(checklistStatusTitle(rows[2].status, lookup), "After scan");
    EXPECT_EQ(rows[2].message,
              "The review workspaces become useful after the first scan completes.");
    // A locked row offers no buttons; they appear once a session is displayed.
    EXPECT_TRUE(rows[2].actions.empty());

    // With neither a developer profile nor a developer root, the fourth row is the report one.
    EXPECT_EQ(rows[3].id, ItemID::optionalCaptureSnapshot);
    EXPECT_EQ(rows[3].title, "Optionally capture a report");
    EXPECT_EQ(rows[3].status, ChecklistStatus::available);
    EXPECT_EQ(targetsOf(rows[3]), std::vector{Target::reports});
}

TEST(HomeFirstRunChecklist, HomeScanRowIsCompletedOnlyForTheHomeFolderItself) {
    struct Case {
        const char* root;
        bool isHomeScan;
    };
    // Paths are compared by the folder they mean, not by their letters: a trailing slash or a "."
    // part still matches. A subfolder, a parent and the near-namesake /home/anna do not, so a
    // plain prefix test would be wrong.
    const std::array cases{
        Case{"/home/ana", true},           Case{"/home/ana/", true},  Case{"/home/./ana", true},
        Case{"/home/ana/Projects", false}, Case{"/home/anna", false}, Case{"/", false},
    };
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.root);
        const HomeTextInputs inputs = inputsWithSession(entry.root);
        EXPECT_EQ(isDisplayedSessionHomeScan(inputs), entry.isHomeScan);
        // Copied out on purpose: the vector is a temporary, and a reference to its element would
        // dangle after this statement.
        const HomeFirstRunChecklistItemDescriptor row = firstRunChecklistItems(inputs, lookup)[1];
        EXPECT_EQ(row.status,
                  entry.isHomeScan ? ChecklistStatus::completed : ChecklistStatus::available);
        // Unlike the access row, this one drops its button when completed. For /home/ana/Projects
        // it stays available and still offers selectHomeScanSource.
        EXPECT_EQ(targetsOf(row), entry.isHomeScan ? std::vector<Target>{}
                                                   : std::vector{Target::selectHomeScanSource});
    }
    // Having no session must not count as a home scan.
    EXPECT_FALSE(isDisplayedSessionHomeScan(inputsWithSession(std::nullopt)));
}

TEST(HomeFirstRunChecklist, AfterAScanTheReviewRowOffersBothWorkspaces) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // A scan of a subfolder is enough to unlock the review row, though it does not complete the
    // first-scan row.
    HomeTextInputs inputs = inputsWithSession("/home/ana/Projects");
    HomeFirstRunChecklistItemDescriptor review = firstRunChecklistItems(inputs, lookup)[2];
    EXPECT_EQ(review.status, ChecklistStatus::available);
    EXPECT_EQ(review.message,
              "Inspect the biggest folders and files before collecting anything for cleanup.");
    EXPECT_EQ(review.actions,
              (std::vector<HomeFirstRunChecklistActionDescriptor>{
                  {Target::diskMap, "Disk Map", "chart.pie"},
                  {Target::largest, "Large Files", "list.bullet.rectangle.portrait"}}));

    // Showing a session only makes the row available; the tick is what completes it.
    inputs.completedChecklistItems = {ItemID::reviewDiskAnalysis};
    review = firstRunChecklistItems(inputs, lookup)[2];
    EXPECT_EQ(review.status, ChecklistStatus::completed);
    EXPECT_EQ(checklistStatusTitle(review.status, lookup), "Done");
    // The tick outranks the lock: with the session gone the row stays completed instead of falling
    // back to locked.
    inputs.displayedSession.reset();
    EXPECT_EQ(firstRunChecklistItems(inputs, lookup)[2].status, ChecklistStatus::completed);
}

TEST(HomeFirstRunChecklist, WithoutHomeFolderAccessTheAccessRowWaitsForTheOnboardingTick) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    HomeTextInputs inputs = inputsWithSession(std::nullopt);
    // Without access the row is only available, and its message changes from "ready" to an
    // invitation to check. The tick below then completes it with access still missing.
    inputs.hasHomeFolderAccess = false;
    HomeFirstRunChecklistItemDescriptor access = firstRunChecklistItems(inputs, lookup)[0];
    EXPECT_EQ(access.status, ChecklistStatus::available);
    EXPECT_EQ(checklistStatusTitle(access.status, lookup), "Ready");
    EXPECT_EQ(access.message,
              "Check why the system may ask for folder access before the first scan.");
    inputs.completedChecklistItems = {ItemID::reviewPermissionsIfNeeded};
    EXPECT_EQ(firstRunChecklistItems(inputs, lookup)[0].status, ChecklistStatus::completed);
}

TEST(HomeFirstRunChecklist, OptionalRowFollowsTheDeveloperSignal) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // Two independent signals swap the report row for the cleanup one: a detected profile with no
    // session at all, and a session root below Library/Developer with no profile.
    HomeTextInputs profiles = inputsWithSession(std::nullopt);
    profiles.detectedProfiles = {"Xcode"};
    HomeTextInputs developerRoot = inputsWithSession("/home/ana/Library/Developer/Xcode");
    // The braced list copies both inputs, so changing profiles after the loop does not touch what
    // was checked here.
    for (const HomeTextInputs& inputs : {profiles, developerRoot}) {
        const HomeFirstRunChecklistItemDescriptor row = firstRunChecklistItems(inputs, lookup)[3];
        EXPECT_EQ(row.id, ItemID::previewCleanupPlan);
        EXPECT_EQ(row.title, "Optionally preview Dev Cleanup");
        EXPECT_EQ(row.tint, HomeFirstRunTint::purple);
        EXPECT_EQ(row.status, ChecklistStatus::available);
        EXPECT_EQ(row.actions,
                  (std::vector<HomeFirstRunChecklistActionDescriptor>{
                      {Target::devCleanup, "Open Dev Cleanup", "wrench.and.screwdriver"}}));
    }
    profiles.completedChecklistItems = {ItemID::previewCleanupPlan};
    EXPECT_EQ(firstRunChecklistItems(profiles, lookup)[3].status, ChecklistStatus::completed);
}

TEST(HomeFirstRunChecklist, ReportRowIsCompletedByASnapshotOrTheTick) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    HomeTextInputs inputs = inputsWithSession("/home/ana");
    // One snapshot completes the row without any tick.
    inputs.reportSnapshotsCount = 1;
    EXPECT_EQ(firstRunChecklistItems(inputs, lookup)[3].status, ChecklistStatus::completed);
    // Back to zero first, so that the completion checked last can come only from the tick. It also
    // shows that the row follows the present count and does not remember an earlier snapshot.
    inputs.reportSnapshotsCount = 0;
    EXPECT_EQ(firstRunChecklistItems(inputs, lookup)[3].status, ChecklistStatus::available);
    inputs.completedChecklistItems = {ItemID::optionalCaptureSnapshot};
    EXPECT_EQ(firstRunChecklistItems(inputs, lookup)[3].status, ChecklistStatus::completed);
}

TEST(HomeFirstRunChecklist, RussianTexts) {
    LocalizationLookup russian("ru_RU");
    const std::vector<HomeFirstRunChecklistItemDescriptor> rows =
        firstRunChecklistItems(inputsWithSession("/home/ana/Projects"), russian);
    EXPECT_EQ(rows[0].title, "Разобраться с доступом");
    EXPECT_EQ(rows[0].actions[0].title, "Открыть «Разрешения»");
    EXPECT_EQ(rows[1].title, "Запустить первое сканирование домашней папки");
    EXPECT_EQ(rows[1].badge, "Рекомендуется");
    EXPECT_EQ(rows[1].actions[0].title, "Выбрать домашнюю папку");
    EXPECT_EQ(rows[2].actions[0].title, "Карта диска");
    EXPECT_EQ(rows[3].title, "По желанию: сохранить отчёт");
    EXPECT_EQ(rows[3].actions[0].title, "Открыть «Отчёты»");
    EXPECT_EQ(checklistStatusTitle(ChecklistStatus::completed, russian), "Готово");
    EXPECT_EQ(checklistStatusTitle(ChecklistStatus::available, russian), "Можно начинать");
    EXPECT_EQ(checklistStatusTitle(ChecklistStatus::locked, russian), "После сканирования");

    LocalizationLookup withTable("ru_RU");
    // The review row has its title even while it is locked, so no session is needed for this
    // check.
    EXPECT_EQ(firstRunChecklistItems(inputsWithSession(std::nullopt), withTable)[2].title,
              "Просмотреть «Карту диска» и «Большие файлы»");
}

} // namespace
} // namespace kelvane
