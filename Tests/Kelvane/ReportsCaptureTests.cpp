/*
 * Drives the Reports slice of a view model through capturing prepared scans, failing captures and
 * choosing the baseline and target snapshots, and checks the label given to a session. A capture
 * needs its capturing flag set first. It then ends asynchronously, so the tests wait for the flag
 * to drop before they read the list, the selection or the messages. Failures arrive either for a
 * queued session, matched by its ID, or for the capture as a whole. Localized tests reuse the same
 * fixture with a real catalogue and switch the language while an error is on show.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Core/KeyedTextError.h"
#include "Kelvane/Reports/SessionDisplayLabel.h"
#include "Kelvane/ScanPipeline/PreparedPostProcessing.h"
#include "Kelvane/ViewModelFixture.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/FileSystemError.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cerrno>

namespace kelvane {
namespace {

// Each call draws a new random ID, so two sessions of the same root still count as different
// scans. The finish time is fixed, which lets the label tests spell out the exact text.
ScanSession scanSessionOf(const std::string& rootPath) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = rootPath;
    // 2024-03-05 14:07:00 UTC.
    session.finishedAt = Date(731'340'420.0);
    session.stats.scannedItemsCount = 42;
    session.stats.discoveredBytes = 9000;
    return session;
}

class ReportsCaptureTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The fixture base is built first, because makeViewModel() relies on it. The table source is a
    // parameter so that a derived fixture can bring in real translations.
    explicit ReportsCaptureTests(
        LocalizationLookup::CatalogueSource tables = testing::noLocalizationTable)
        : ViewModelFixture(std::move(tables)), viewModel(makeViewModel()),
          reports(*viewModel->reports()) {}

    const AppContainer& container() const { return viewModel->container(); }

    /// The prepared entries file of `session`, with two rows.
    std::string preparedEntriesFile(const ScanSession& session) {
        // The two rows add up to 1000 bytes. Tests pass the row count 2 to the capture separately,
        // so a change here must be made there too.
        container().preparedSnapshotStore->saveEntries(
            session.id, {{session.rootPath + "/a", 700}, {session.rootPath + "/b", 300}});
        // value() throws when the store has no file for the session, which fails the test here
        // instead of handing on an empty path.
        return container().preparedSnapshotStore->entriesFileURL(session.id).value();
    }

    /// Queues a capture of `session` as the Reports screen does while it is being prepared.
    void queueCapture(const ScanSession& session) {
        // Both parts are needed: the flag is what waitUntilCaptureEnded() watches, and the ID is
        // what a failure for a queued session is matched against.
        reports.setIsReportSnapshotCapturing(true);
        reports.setQueuedReportSnapshotSessionID(session.id);
    }

    // Runs the event loop until the flag drops, so work posted back to this thread can finish. It
    // returns false on a timeout, hence the ASSERT_TRUE around the calls.
    bool waitUntilCaptureEnded() {
        return QTest::qWaitFor([this] { return !reports.isReportSnapshotCapturing(); });
    }

    // Must stay declared before `reports`: members are initialised in declaration order, and the
    // reference is taken from this view model.
    std::unique_ptr<ShellViewModel> viewModel;
    ReportsSlice& reports;
};

// Captures the same prepared file twice. The first snapshot has nothing to be compared with, the
// second takes over as target and pushes the first into the baseline.
TEST_F(ReportsCaptureTests, APreparedCaptureBecomesTheTargetWithTheEarlierCaptureAsBaseline) {
    const ScanSession session = scanSessionOf("/Volumes/Data/Projects");
    const std::string entriesFile = preparedEntriesFile(session);
    // Built with the same function and locale as the expected label, so the check does not depend
    // on the time zone of the machine.
    const std::string label = sessionDisplayLabel(session, localization.interfaceLocale());

    queueCapture(session);
    EXPECT_TRUE(reports.isQueuedReportSnapshotCapture(session.id));
    reports.capturePreparedReportSnapshot(session, entriesFile, 2, container().snapshotStore);
    ASSERT_TRUE(waitUntilCaptureEnded());
    ASSERT_EQ(reports.reportSnapshots()->snapshots().size(), 1U);
    // A copy, because the second capture changes the list while the ID of this snapshot is still
    // needed for the comparisons below.
    const SnapshotSession first = reports.reportSnapshots()->snapshots()[0];
    EXPECT_EQ(first.sourceScanSessionID, session.id);
    EXPECT_EQ(first.label, label);
    EXPECT_EQ(first.capturedAt, now);
    EXPECT_EQ(first.scannedItemsCount, 42);
    EXPECT_EQ(first.discoveredBytes, 9000);
    EXPECT_EQ(first.footprintEntriesCount, 2);
    EXPECT_EQ(container().snapshotStore->entries(first.id)->size(), 2U);
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), first.id);
    // With one snapshot in the list there is no other to serve as baseline.
    EXPECT_EQ(reports.selectedReportBaselineSnapshotID(), std::nullopt);
    EXPECT_FALSE(reports.queuedReportSnapshotSessionID());
    EXPECT_FALSE(reports.isQueuedReportSnapshotCapture(session.id));
    // The comparison built after the capture says what is missing for a pair.
    EXPECT_EQ(reports.reportsStatusMessage(), "Select baseline and target snapshots.");

    // A later clock gives the second capture a later capturedAt than the first, which settles
    // their order in the list.
    now = now.addingSeconds(60);
    // No session is queued this time: a capture also completes with just the flag set.
    reports.setIsReportSnapshotCapturing(true);
    reports.capturePreparedReportSnapshot(session, entriesFile, 2, container().snapshotStore);
    ASSERT_TRUE(waitUntilCaptureEnded());
    ASSERT_EQ(reports.reportSnapshots()->snapshots().size(), 2U);
    // The newest snapshot comes first, so index 0 now holds the second capture.
    const SnapshotSession second = reports.reportSnapshots()->snapshots()[0];
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), second.id);
    EXPECT_EQ(reports.selectedReportBaselineSnapshotID(), first.id);
    EXPECT_FALSE(reports.reportsErrorMessage());

    const auto events = viewModel->settings()->analyticsDiagnosticsSnapshot().events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().event, "report_snapshot_captured");
    // The event carries a bucket for the row count and not the count itself, so the expected value
    // goes through countBucket() as well.
    EXPECT_EQ(events.back().properties.at("entries_bucket"),
              AnalyticsPropertyValue(AnalyticsService::countBucket(2)));
    // Counts the lines that contain the text at any position, so a prefix added by the logger does
    // not matter. The lock keeps the lines from changing while they are counted.
    const auto logged = [this](std::string_view start) {
        const std::lock_guard lock(logMutex);
        return std::ranges::count_if(logLines, [&](const std::string& line) {
            return line.find(start) != std::string::npos;
        });
    };
    // One line for each of the two captures, both of the same session.
    EXPECT_EQ(logged("[Snapshot] prepared capture START session=" + session.id.uuidString()), 2);
    EXPECT_EQ(logged("[Snapshot] prepared capture DONE total="), 2);
}

// The entries file does not exist, so the capture fails after it was started. Flags and queue must
// still be released, or the screen would stay busy.
TEST_F(ReportsCaptureTests, AFailingStoreFailsTheCaptureAndKeepsTheList) {
    const ScanSession session = scanSessionOf("/Volumes/Data/Projects");
    queueCapture(session);
    // Set beforehand so that the check below proves the failure clears the refreshing flag too.
    reports.setIsReportsRefreshing(true);

    reports.capturePreparedReportSnapshot(session, home.path() + "/missing.json", 2,
                                          container().snapshotStore);
    ASSERT_TRUE(waitUntilCaptureEnded());
    EXPECT_FALSE(reports.queuedReportSnapshotSessionID());
    EXPECT_FALSE(reports.isReportsRefreshing());
    ASSERT_TRUE(reports.reportsErrorMessage());
    EXPECT_TRUE(reports.reportsErrorMessage()->startsWith("Snapshot capture failed: "))
        << reports.reportsErrorMessage()->toStdString();
    // The reason after the prefix comes from the store, so the test asks for some text there
    // without fixing its wording.
    EXPECT_GT(reports.reportsErrorMessage()->size(), QString("Snapshot capture failed: ").size());
    EXPECT_EQ(reports.reportsStatusMessage(), "Snapshot capture failed.");
    // Neither the slice's list nor the store itself may keep a half-made snapshot.
    EXPECT_TRUE(reports.reportSnapshots()->snapshots().empty());
    EXPECT_TRUE(container().snapshotStore->listSnapshots().empty());
}

// Reports three failures in turn: for an unrelated session, for the queued one, and for the same
// one again after it has left the queue. Just the second may change anything.
TEST_F(ReportsCaptureTests, FailingAQueuedCaptureOnlyTouchesTheQueuedSession) {
    const ScanSession queued = scanSessionOf("/Volumes/Data/Projects");
    queueCapture(queued);
    reports.setReportsStatusMessage("Preparing scan data for snapshot...");

    // A random ID cannot match the queued session, so the flag, the queue and both messages stay
    // as they were.
    reports.failQueuedSnapshotCapture(UUID::random(), "elsewhere");
    EXPECT_TRUE(reports.isReportSnapshotCapturing());
    EXPECT_EQ(reports.queuedReportSnapshotSessionID(), queued.id);
    EXPECT_FALSE(reports.reportsErrorMessage());
    EXPECT_EQ(reports.reportsStatusMessage(), "Preparing scan data for snapshot...");

    // The message is not a format: its own "%@" and "%d" stay as they are.
    reports.failQueuedSnapshotCapture(queued.id, "disk %@ at 100%d");
    EXPECT_FALSE(reports.isReportSnapshotCapturing());
    EXPECT_FALSE(reports.queuedReportSnapshotSessionID());
    EXPECT_EQ(reports.reportsErrorMessage(), "Snapshot preparation failed: disk %@ at 100%d");
    EXPECT_EQ(reports.reportsStatusMessage(), "Snapshot capture failed.");

    // The old error is cleared first, as otherwise a second failure that was wrongly accepted
    // could not be told from the first.
    reports.setReportsErrorMessage(std::nullopt);
    reports.failQueuedSnapshotCapture(queued.id, "again");
    EXPECT_FALSE(reports.reportsErrorMessage());
}

// Unlike failQueuedSnapshotCapture(), this call takes no session ID and ends whatever capture is
// running. The text shown holds the path and the reason of the error, not its "write" operation.
TEST_F(ReportsCaptureTests, FailReportSnapshotCaptureShowsTheErrorAfterItsPrefix) {
    queueCapture(scanSessionOf("/"));
    // The description is put in as it is, never read as a pattern.
    reports.failReportSnapshotCapture(
        std::make_exception_ptr(FileSystemError("write", "/disk %@/at 100%d", EIO)));
    EXPECT_FALSE(reports.isReportSnapshotCapturing());
    EXPECT_FALSE(reports.queuedReportSnapshotSessionID());
    EXPECT_EQ(reports.reportsErrorMessage(),
              "Snapshot capture failed: /disk %@/at 100%d — I/O error.");
    EXPECT_EQ(reports.reportsStatusMessage(), "Snapshot capture failed.");
}

// A small concrete error that carries a text key next to its own message, standing for what
// post-processing throws.
class PostProcessingError : public KeyedTextError {
public:
    using KeyedTextError::KeyedTextError;
    std::string typeName() const override { return "Kelvane.PostProcessingTest(1)"; }
};

// The language is applied in the constructor body, when the base has already built the view model,
// so the tests also rely on the slice following a later language change.
class ReportsCaptureInRussianTests : public ReportsCaptureTests {
protected:
    ReportsCaptureInRussianTests() : ReportsCaptureTests(installedLocalizationCatalogue) {
        localization.applyInterfaceLanguage("ru");
    }
};

// Post-processing hands over its error, whose own message is English whatever the interface
// says, and the keys of its own texts: the queued capture's failure is worded in the interface
// language, and again when it changes; a prepared snapshot's stored message stays as it is.
TEST_F(ReportsCaptureInRussianTests, AQueuedCaptureFailsInTheInterfaceLanguage) {
    const std::string index = "/home/mira/.local/share/Kelvane/index.sqlite";
    // A failure can be an exception, a text key or plain text. A full disk (ENOSPC) names the
    // folder of the index and not the file. The keyed error shows the text of its key, so "worded
    // where it was met" must not turn up. Plain text is appended unchanged.
    const struct {
        QueuedCaptureFailure failure;
        std::string russian;
    } cases[] = {
        {std::make_exception_ptr(FileSystemError("write", index, EIO)),
         "Не удалось подготовить снимок: " + index + " — ошибка ввода-вывода."},
        {std::make_exception_ptr(FileSystemError("write", index, ENOSPC)),
         "Не удалось подготовить снимок: В /home/mira/.local/share/Kelvane недостаточно "
         "свободного места."},
        {std::make_exception_ptr(PostProcessingError(post_processing_text::noPersistedNodesFile,
                                                     std::string("worded where it was met"))),
         "Не удалось подготовить снимок: Данные сканирования сохранены без файла узлов."},
        {post_processing_text::preparationCancelled,
         "Не удалось подготовить снимок: Подготовка снимка отменена."},
        {std::string("уже по-русски"), "Не удалось подготовить снимок: уже по-русски"},
    };
    // Every round queues a new session, because a failure empties the queue and a second one for
    // the same ID would be ignored.
    for (const auto& testCase : cases) {
        const ScanSession queued = scanSessionOf("/home/mira");
        queueCapture(queued);
        reports.failQueuedSnapshotCapture(queued.id, testCase.failure);
        ASSERT_TRUE(reports.reportsErrorMessage());
        EXPECT_EQ(reports.reportsErrorMessage()->toStdString(), testCase.russian);
    }

    // The error on show is from the last case, which was plain text: the prefix changes to English
    // while the Russian detail stays.
    localization.applyInterfaceLanguage("en");
    ASSERT_TRUE(reports.reportsErrorMessage());
    EXPECT_EQ(reports.reportsErrorMessage()->toStdString(),
              "Snapshot preparation failed: уже по-русски");
    // With a key in place of plain text, both the prefix and the detail follow the switch from
    // English to Russian.
    queueCapture(scanSessionOf("/home/mira"));
    reports.failQueuedSnapshotCapture(*reports.queuedReportSnapshotSessionID(),
                                      post_processing_text::preparationCancelled);
    localization.applyInterfaceLanguage("ru");
    EXPECT_EQ(reports.reportsErrorMessage()->toStdString(),
              "Не удалось подготовить снимок: Подготовка снимка отменена.");
}

// Sets just the fields that pairing looks at: the ID, the root and the capture time in seconds.
SnapshotSession listedSnapshot(double capturedAt, const std::string& rootPath) {
    SnapshotSession snapshot;
    snapshot.id = UUID::random();
    snapshot.rootPath = rootPath;
    snapshot.capturedAt = Date(capturedAt);
    return snapshot;
}

// Snapshot a is the newest (30) but alone in its root. The roots of b (20) and c (10) differ by a
// trailing slash and count as one, so b becomes the target and c its baseline. The list is handed
// over out of order on purpose.
TEST_F(ReportsCaptureTests, AppliedListsPairTheNewestRootWithTwoSnapshotsAndRepairTheBaseline) {
    const SnapshotSession a = listedSnapshot(30, "/Users/a");
    const SnapshotSession b = listedSnapshot(20, "/Users/b/");
    const SnapshotSession c = listedSnapshot(10, "/Users/b");
    reports.applyReportSnapshots({c, a, b});
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), b.id);
    EXPECT_EQ(reports.selectedReportBaselineSnapshotID(), c.id);

    // The baseline is gone: the newest other snapshot of the target's root replaces it.
    const SnapshotSession d = listedSnapshot(5, "/Users/b");
    reports.applyReportSnapshots({a, b, d});
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), b.id);
    EXPECT_EQ(reports.selectedReportBaselineSnapshotID(), d.id);

    // No root has two snapshots: the newest is the target, alone.
    reports.applyReportSnapshots({a, b});
    // The earlier target is still listed, so it is kept although a is newer.
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), b.id);
    EXPECT_EQ(reports.selectedReportBaselineSnapshotID(), std::nullopt);
    // With no target left to keep, the choice starts over and falls on a, captured at 30 against
    // 20 for b.
    reports.setSelectedReportTargetSnapshotID(std::nullopt);
    reports.applyReportSnapshots({b, a});
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), a.id);

    // An empty list must clear both selections, or they would point at snapshots that are gone.
    reports.applyReportSnapshots({});
    EXPECT_EQ(reports.selectedReportTargetSnapshotID(), std::nullopt);
    EXPECT_EQ(reports.selectedReportBaselineSnapshotID(), std::nullopt);
}

// A trailing slash does not change the name, and "/" has no last component and stands for itself.
// The 14:07 finish reads 2:07 PM in en_US, with a narrow no-break space before PM, and 14:07 in
// de_DE.
TEST(SessionDisplayLabel, NamesTheRootsLastComponentAndTheFinishInTheLocale) {
    const struct {
        std::string rootPath;
        std::string locale;
        std::string expected;
    } cases[] = {
        {"/Volumes/Data/Projects", "en_US", "Projects \u00B7 3/5/2024, 2:07\u202FPM"},
        {"/Volumes/Data/Projects/", "en_US", "Projects \u00B7 3/5/2024, 2:07\u202FPM"},
        {"/", "en_US", "/ \u00B7 3/5/2024, 2:07\u202FPM"},
        {"/", "de_DE", "/ \u00B7 5.3.2024, 14:07"},
    };
    // The zone is passed as UTC, so the expected times hold on any machine.
    for (const auto& example : cases) {
        EXPECT_EQ(sessionDisplayLabel(scanSessionOf(example.rootPath),
                                      InterfaceLocale(example.locale), "UTC"),
                  example.expected)
            << example.rootPath << " " << example.locale;
    }
}

} // namespace
} // namespace kelvane
