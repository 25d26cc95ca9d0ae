/*
 * Prepares the Reports screen's data by two routes. Snapshots are saved straight to the
 * container's store and then loaded through the reports slice, while the latest scan and the
 * duplicate report are set on their slices directly. All snapshots and the scan share one root
 * folder, so they describe the same place. Since loading may still be running when a method
 * returns, a test can poll `isIdle` before it looks at the screen.
 */
#include "KelvaneQuick/ReportsFixture.h"

#include "Kelvane/App/AppContainer.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "ReportsEngine/SnapshotStoreType.h"

#include <string>

namespace kelvane::testing {
namespace {

constexpr std::int64_t megabytes = 1'000'000;
const std::string root = "/data/Projects";

} // namespace

void ReportsFixture::storeSnapshots(ShellViewModel* viewModel, int count) const {
    SnapshotStoreType& store = *viewModel->container().snapshotStore;
    for (int index = 0; index < count; ++index) {
        // Growth over the first snapshot. At index 1 it is 900 MB, so the root has 4,900 MB,
        // `node_modules` 2,400 MB, its cache 1,250 MB and its loose files 300 MB, while `build`
        // shrinks from 900 to 600 MB.
        const std::int64_t grown = index * 900 * megabytes;
        SnapshotSession snapshot;
        snapshot.id = UUID::random();
        snapshot.sourceScanSessionID = UUID::random();
        snapshot.rootPath = root;
        snapshot.label = "Projects \u00b7 " + std::to_string(index + 1) + "/5/2024, 2:07 PM";
        // Captures lie one day (86,400 seconds) apart, oldest first.
        snapshot.capturedAt = Date(731'340'420.0 + index * 86'400.0);
        snapshot.scannedItemsCount = 12'345 + index;
        snapshot.discoveredBytes = 4'000 * megabytes + grown;
        std::vector<SnapshotFootprintEntry> entries{
            {root, 4'000 * megabytes + grown},
            {root + "/node_modules", 1'500 * megabytes + grown},
            {root + "/node_modules/cache", 800 * megabytes + grown / 2},
            {PreparedSnapshotBuilder::directFilesPath(root + "/node_modules"),
             200 * megabytes + index * 100 * megabytes, SnapshotFootprintEntryKind::directFiles},
            {root + "/build", 900 * megabytes - index * 300 * megabytes},
        };
        // Comparing the first snapshot with a later one thus finds one folder gone and another
        // new, besides those that grew or shrank.
        if (index == 0)
            entries.push_back({root + "/old-logs", 400 * megabytes});
        else
            entries.push_back({root + "/videos", 2'000 * megabytes});
        store.save(snapshot, entries);
    }
    // The saves above bypass the slice, so it has to be told to read the store again.
    viewModel->reports()->refreshReportSnapshots();
}

void ReportsFixture::storeCapturesOfOneScan(ShellViewModel* viewModel, int count) const {
    SnapshotStoreType& store = *viewModel->container().snapshotStore;
    // Drawn once outside the loop, so that all captures name the same source scan; each still gets
    // an id of its own.
    const UUID scan = UUID::random();
    for (int index = 0; index < count; ++index) {
        SnapshotSession snapshot;
        snapshot.id = UUID::random();
        snapshot.sourceScanSessionID = scan;
        snapshot.rootPath = root;
        snapshot.label = "Projects \u00b7 1/5/2024, 2:07 PM";
        // Three captures fall at 0, 7 and 14 seconds, so the time tells them apart where label and
        // sizes do not.
        snapshot.capturedAt = Date(731'340'420.0 + index * 7.0);
        snapshot.scannedItemsCount = 12'345;
        snapshot.discoveredBytes = 4'000 * megabytes;
        store.save(snapshot, {{root, 4'000 * megabytes}, {root + "/build", 900 * megabytes}});
    }
    viewModel->reports()->refreshReportSnapshots();
}

void ReportsFixture::showLatestScan(ShellViewModel* viewModel) const {
    ScanSession session;
    // A new id, so the scan is not the source of any stored snapshot, though its time, item count
    // and size equal those of the first one from `storeSnapshots`.
    session.id = UUID::random();
    session.rootPath = root;
    session.finishedAt = Date(731'340'420.0);
    session.stats.scannedItemsCount = 12'345;
    session.stats.discoveredBytes = 4'000 * megabytes;
    viewModel->scan()->setLatestSession(session);
}

void ReportsFixture::showDuplicateReport(ShellViewModel* viewModel) const {
    DuplicateReport report;
    report.summary.groupsCount = 42;
    report.summary.logicalReclaimableBytes = 3'200 * megabytes;
    report.summary.savingsEstimate.estimatedPhysicalSavingsBytes = 2'900 * megabytes;
    report.summary.savingsEstimate.confidence = DuplicateSavingsConfidence::medium;
    report.summary.ignoredGroupsCount = 3;
    // The locations add up to the summary: 1,800 + 900 + 500 MB is 3,200 MB, and 20 + 12 + 10 is
    // 42 groups.
    report.topLocations = {{"/data/Photos/2023", 1'800 * megabytes, 20, 44},
                           {"/data/Downloads", 900 * megabytes, 12, 25},
                           {"/data/Projects/assets", 500 * megabytes, 10, 21}};
    report.delta = DuplicateReportDelta{
        UUID::random(), 4, 300 * megabytes, 250 * megabytes, std::nullopt, std::nullopt};
    viewModel->reports()->setLatestDuplicateReport(report);
}

void ReportsFixture::hideTips(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setTipsEnabled(false);
}

bool ReportsFixture::isIdle(ShellViewModel* viewModel) const {
    const ReportsSlice& reports = *viewModel->reports();
    // A comparison counts as running while its request id is set; a running duplicate report
    // refresh also makes this false.
    return !reports.isReportsRefreshing() && !reports.reportsDiffRequestID() &&
           !reports.isReportSnapshotCapturing() && !reports.isReportExportRunning() &&
           !reports.isDuplicateReportRefreshing();
}

int ReportsFixture::storedSnapshotCount(ShellViewModel* viewModel) const {
    // Asks the store, not the list loaded in the slice, so it also counts snapshots the screen has
    // not loaded yet.
    return static_cast<int>(viewModel->container().snapshotStore->listSnapshots().size());
}

} // namespace kelvane::testing
