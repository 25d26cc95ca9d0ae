/*
 * Checks the strip of running operations that the shell view model derives from its slices. Each
 * test sets flags, messages or scan states on the slices and then reads the list model's rows, so
 * it covers the path from a slice's setter to the displayed row. A table of cases covers the
 * operations that share the pattern of a flag plus a message; the disk scan and its
 * post-processing have rules of their own and separate tests. The last tests cover row order,
 * language changes and the routing of a stop request.
 */
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

namespace kelvane {
namespace {

using OperationStatus = ActiveOperationStatus;

class ActiveOperationsTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    // The base class is constructed before this object's own members exist, which works because
    // tables is static and needs no instance.
    ActiveOperationsTests() : ViewModelFixture(tables) {}

    // The tables are function-local statics because the function hands out references, which must
    // stay valid after it returns. Codes other than "ru" get an empty table, and the tests then
    // expect English words.
    static const LocalizationTable& tables(std::string_view code) {
        static const LocalizationTable russian{
            {"active_operation.disk_post_processing.title", "Карта диска готовится"}};
        static const LocalizationTable none;
        return code == "ru" ? russian : none;
    }

    // What the strip shows: the list model's rows.
    static const std::vector<OperationStatus>& shown(ShellViewModel& viewModel) {
        // Rows change with the slices, so the tests call this again after each step and do not
        // hold on to an earlier answer.
        return viewModel.activeOperations()->activeOperationStatusModel()->statuses();
    }

    // The item count comes before the byte count. Both are plain integers, so swapped arguments
    // would compile and show up just as a wrong detail text.
    static ScanState scanning(std::int64_t items, std::int64_t bytes) {
        return {ScanState::Scanning{{"/data", items, std::nullopt, bytes}}};
    }
};

// One operation running; `start` sets its flag and its message, in that order, so the list
// must follow a message written while the operation already runs.
struct RowCase {
    std::string name;
    std::function<void(ShellViewModel&, const QString& message)> start;
    // The row expected once the message has text; its detail is that text without the surrounding
    // white space.
    OperationStatus withMessage;
    // The row expected while the message is white space; its detail is the operation's default
    // text.
    OperationStatus withBlankMessage;
};

std::vector<RowCase> rowCases() {
    // Builds both expected rows of an operation, which differ in the detail alone. "Step 3 of 7"
    // has to match the text that the row test passes to start, once trimmed.
    const auto flagged = [](std::string id, std::string title, std::string defaultDetail,
                            bool cancellable) {
        return std::pair{OperationStatus{id, title, "Step 3 of 7", cancellable},
                         OperationStatus{id, title, defaultDetail, cancellable}};
    };
    std::vector<RowCase> cases;
    // The start lambdas have different types, so this takes them as auto and lets the
    // std::function in RowCase hold them.
    const auto add = [&](std::string name, auto start,
                         std::pair<OperationStatus, OperationStatus> expected) {
        cases.push_back({std::move(name), start, expected.first, expected.second});
    };
    add(
        "duplicate preview",
        [](ShellViewModel& model, const QString& message) {
            model.duplicates()->setIsDuplicateApplyPreviewRunning(true);
            model.duplicates()->setDuplicateApplyStatusMessage(message);
        },
        flagged("duplicate_apply_preview", "Duplicate preview", "Preparing...", false));
    add(
        "folder duplicate preview",
        [](ShellViewModel& model, const QString& message) {
            model.duplicates()->setIsDuplicateFolderApplyPreviewRunning(true);
            model.duplicates()->setDuplicateFolderApplyStatusMessage(message);
        },
        flagged("duplicate_folder_apply_preview", "Folder duplicate preview", "Preparing...",
                false));
    // Cleanup writes to the same message as the duplicate preview above. The flag alone decides
    // which row appears and which default it falls back to: "Applying changes..." here,
    // "Preparing..." for the preview. The folder pair and the uninstall pair work the same way.
    add(
        "duplicate cleanup",
        [](ShellViewModel& model, const QString& message) {
            model.duplicates()->setIsDuplicateApplyRunning(true);
            model.duplicates()->setDuplicateApplyStatusMessage(message);
        },
        flagged("duplicate_apply", "Duplicate cleanup", "Applying changes...", false));
    add(
        "folder duplicate cleanup",
        [](ShellViewModel& model, const QString& message) {
            model.duplicates()->setIsDuplicateFolderApplyRunning(true);
            model.duplicates()->setDuplicateFolderApplyStatusMessage(message);
        },
        flagged("duplicate_folder_apply", "Folder duplicate cleanup", "Applying changes...",
                false));
    add(
        "cleanup",
        [](ShellViewModel& model, const QString& message) {
            model.cleanup()->setIsCleanupRunning(true);
            model.cleanup()->setCleanupStatusMessage(message);
        },
        flagged("cleanup_apply", "Cleanup", "Applying changes...", false));
    add(
        "uninstall preview",
        [](ShellViewModel& model, const QString& message) {
            model.uninstaller()->setIsAppUninstallDryRunRunning(true);
            model.uninstaller()->setAppUninstallStatusMessage(message);
        },
        flagged("app_uninstall_dry_run", "Uninstall preview", "Preparing...", false));
    add(
        "uninstall cleanup",
        [](ShellViewModel& model, const QString& message) {
            model.uninstaller()->setIsAppUninstallApplyRunning(true);
            model.uninstaller()->setAppUninstallStatusMessage(message);
        },
        flagged("app_uninstall_apply", "Uninstall cleanup", "Applying changes...", false));
    // The one case in this table whose row can be cancelled; the stop test at the end relies on
    // the same operation.
    add(
        "benchmark",
        [](ShellViewModel& model, const QString& message) {
            model.frame()->setIsBenchmarkRunning(true);
            model.frame()->setBenchmarkStatusMessage(message);
        },
        flagged("prototype_benchmark", "Prototype benchmark", "Running...", true));
    add(
        "hybrid probe",
        [](ShellViewModel& model, const QString& message) {
            model.frame()->setIsHybridProbeRunning(true);
            model.frame()->setHybridProbeMessage(message);
        },
        flagged("hybrid_probe", "Hybrid probe", "Running...", false));
    add(
        "hybrid FSEvents probe",
        [](ShellViewModel& model, const QString& message) {
            model.frame()->setIsHybridFSEventsProbeRunning(true);
            model.frame()->setHybridFSEventsProbeMessage(message);
        },
        flagged("hybrid_fsevents_probe", "Hybrid FSEvents probe", "Running...", false));
    add(
        "turbo probe",
        [](ShellViewModel& model, const QString& message) {
            model.frame()->setIsTurboProbeRunning(true);
            model.frame()->setTurboProbeMessage(message);
        },
        flagged("turbo_probe", "Turbo probe", "Running...", false));
    // Its detail is fixed: no message is read.
    const OperationStatus profiles{"dev_profiles_refresh", "Dev cleanup scan",
                                   "Refreshing profiles...", false};
    // The lambda leaves its message unnamed and unused, so the same row is expected for both the
    // blank and the filled message.
    add(
        "dev profiles",
        [](ShellViewModel& model, const QString&) {
            model.devCleanup()->setIsDevProfilesRefreshing(true);
        },
        std::pair{profiles, profiles});
    return cases;
}

TEST_F(ActiveOperationsTests, EachRunningOperationShowsItsTitleAndItsTrimmedMessageOrDefault) {
    for (const RowCase& row : rowCases()) {
        SCOPED_TRACE(row.name);
        // A new view model for each case keeps the flags of earlier cases from adding rows, which
        // the check for an empty strip confirms.
        const auto viewModel = makeViewModel();
        EXPECT_TRUE(shown(*viewModel).empty());
        row.start(*viewModel, " \n\t");
        EXPECT_EQ(shown(*viewModel), std::vector{row.withBlankMessage});
        // The flag is already true from the first call, so the new detail can reach the row
        // through the message change alone.
        row.start(*viewModel, "  Step 3 of 7\n");
        EXPECT_EQ(shown(*viewModel), std::vector{row.withMessage});
        // The statuses offered by the operations object and the rows of its list model must agree,
        // since both present the same list.
        EXPECT_EQ(viewModel->activeOperations()->activeOperationStatuses(), shown(*viewModel));
    }
}

// Sizes use decimal units: 1,500,000 bytes read as 1.5 MB, and 2,000,000 as 2 MB without a
// trailing zero. A no-break space joins number and unit, so an ordinary space in the expected text
// would fail. The count is grouped by thousands and has a singular form for 1.
TEST_F(ActiveOperationsTests, DiskScanShowsItsCountsAndFollowsTheScanState) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.setScanState(scanning(1234, 1'500'000));
    EXPECT_EQ(shown(*viewModel),
              (std::vector<OperationStatus>{
                  {"disk_scan", "Disk scan", "1,234 items · 1.5\u00a0MB", true}}));
    scan.setScanState(scanning(7000, 2'000'000));
    EXPECT_EQ(shown(*viewModel).at(0).detail, "7,000 items · 2\u00a0MB");
    scan.setScanState(scanning(1, 2'000'000));
    EXPECT_EQ(shown(*viewModel).at(0).detail, "1 item · 2\u00a0MB");
    // A cancelled scan still carries its counts, but the row belongs to the scanning state and
    // must vanish with it.
    scan.setScanState({ScanState::Cancelled{{"/data", 1300, std::nullopt, 2'000'000}}});
    EXPECT_TRUE(shown(*viewModel).empty());
}

TEST_F(ActiveOperationsTests, PostProcessingShowsWhileItRunsAndAWhitespaceMessageShowsNothing) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    // The message is set before the flag here, the reverse of the table's cases: a message without
    // a running operation must not create a row.
    scan.setScanPostProcessingMessage("  Building disk map ");
    EXPECT_TRUE(shown(*viewModel).empty());
    scan.setIsScanPostProcessing(true);
    EXPECT_EQ(shown(*viewModel).at(0).detail, "You can keep working. Building disk map");
    // A blank message hides this row although the flag is still on. The operations in the table
    // fall back to a default text instead, so the two rules must not be merged.
    scan.setScanPostProcessingMessage(" \n ");
    EXPECT_TRUE(shown(*viewModel).empty());
    // A failed post-processing ends, leaving its message for the scan's result.
    scan.setScanPostProcessingMessage("Post-processing failed: disk full");
    // Ending the run must remove the row even though a message with text remains, so the flag and
    // the message are both required.
    scan.setIsScanPostProcessing(false);
    EXPECT_TRUE(shown(*viewModel).empty());
}

// The expected order belongs to the strip and is not that of rowCases: the profile refresh stands
// before the benchmark here but last in that table. Post-processing needs its message as well as
// its flag to be listed.
TEST_F(ActiveOperationsTests, SeveralOperationsAppearInTheTableOrder) {
    const auto viewModel = makeViewModel();
    // Started in another order than the strip lists them.
    viewModel->frame()->setIsTurboProbeRunning(true);
    viewModel->cleanup()->setIsCleanupRunning(true);
    viewModel->frame()->setIsBenchmarkRunning(true);
    viewModel->scan()->setIsScanPostProcessing(true);
    viewModel->scan()->setScanPostProcessingMessage("Indexing");
    viewModel->duplicates()->setIsDuplicateFolderApplyRunning(true);
    viewModel->scan()->setScanState(scanning(1, 1));
    viewModel->devCleanup()->setIsDevProfilesRefreshing(true);
    std::vector<std::string> ids;
    for (const OperationStatus& status : shown(*viewModel))
        ids.push_back(status.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"disk_scan", "disk_post_processing",
                                             "duplicate_folder_apply", "cleanup_apply",
                                             "dev_profiles_refresh", "prototype_benchmark",
                                             "turbo_probe"}));
    // Ending an operation from the middle of the list removes its row alone, so six of the seven
    // remain.
    viewModel->cleanup()->setIsCleanupRunning(false);
    EXPECT_EQ(shown(*viewModel).size(), 6U);
}

TEST_F(ActiveOperationsTests, TitlesFollowTheInterfaceLanguage) {
    const auto viewModel = makeViewModel();
    viewModel->scan()->setIsScanPostProcessing(true);
    viewModel->scan()->setScanPostProcessingMessage("Indexing");
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::ru);
    // Pending events are run before the title is checked after a change of the language setting.
    // The direct change of the lookup further down is checked without this step.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(*viewModel).at(0).title, "Карта диска готовится");
    // A switch of the lookup alone writes a running scan's line again at once, here in the
    // German locale (the test's tables hold no German words).
    viewModel->scan()->setScanState(scanning(1234, 1'500'000));
    // The running scan is listed before post-processing, so row 0 is now the scan. Its numbers
    // take German separators, 1.234 and 1,5, while "items" stays English because the table for
    // "de" is empty.
    viewModel->localization()->lookup().applyInterfaceLanguage("de");
    EXPECT_EQ(shown(*viewModel).at(0).detail, "1.234 items · 1,5\u00a0MB");
}

TEST_F(ActiveOperationsTests, StopIsRoutedToTheDiskScanAndTheBenchmarkOnly) {
    const auto viewModel = makeViewModel();
    ActiveOperations& operations = *viewModel->activeOperations();
    viewModel->scan()->setScanState(scanning(5, 10));
    viewModel->frame()->setIsBenchmarkRunning(true);
    viewModel->cleanup()->setIsCleanupRunning(true);
    viewModel->duplicates()->setIsDuplicateApplyRunning(true);

    // The first two ids belong to operations that are running, yet a stop request must leave them
    // alone. "Disk_Scan" shows that ids are compared with case, as it must not stop the running
    // scan. All four rows therefore survive the loop.
    for (const char* unrouted : {"cleanup_apply", "duplicate_apply", "duplicate_files_scan",
                                 "disk_post_processing", "Disk_Scan", ""})
        operations.cancelActiveOperation(unrouted);
    EXPECT_EQ(shown(*viewModel).size(), 4U);

    operations.cancelActiveOperation("disk_scan");
    // Stopping the scan returns its state to idle, whereas stopping the benchmark clears its flag
    // and leaves a closing message. That message has text, but with the flag off it does not bring
    // the row back.
    EXPECT_TRUE(viewModel->scan()->scanState().isIdle());
    operations.cancelActiveOperation("prototype_benchmark");
    EXPECT_FALSE(viewModel->frame()->isBenchmarkRunning());
    EXPECT_EQ(viewModel->frame()->benchmarkStatusMessage(), "Benchmark cancelled.");
    std::vector<std::string> ids;
    for (const OperationStatus& status : shown(*viewModel))
        ids.push_back(status.id);
    // The two operations without a stop route remain, in the strip's order and not in the order
    // they were started: cleanup was started first but is listed second.
    EXPECT_EQ(ids, (std::vector<std::string>{"duplicate_apply", "cleanup_apply"}));
}

} // namespace
} // namespace kelvane
