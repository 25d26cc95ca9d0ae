/*
 * Checks values the slices derive from their lists: the byte total of a CleanupSlice's collector,
 * and the order and id lookup of a ReportsSlice's snapshots. The fixture builds one hub for each
 * test. The cleanup tests make slices of their own from the hub's container and scan slice, while
 * the report tests use the hub's own reports slice. Either way a test fills a list model through
 * its setter, then reads the result back from the slice or the model.
 */
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <limits>

namespace kelvane {
namespace {

class ViewModelAccessorsTests : public ::testing::Test {
protected:
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    testing::ViewModelFixture viewModels;
    // Declared after `viewModels`, so destroyed before it: the hub is given a pointer to the
    // fixture's localization and callbacks that capture the fixture.
    std::unique_ptr<ShellViewModel> hub = viewModels.makeViewModel();

    // A cleanup slice of the test's own over the hub's engines and scan slice.
    CleanupSlice::Dependencies cleanupDependencies() {
        const AppContainer& container = hub->container();
        return {localization,          container.taskPool,
                container.actions,     container.operationLogStore,
                container.home.path(), {}};
    }
    CleanupSlice::Peers cleanupPeers() {
        // The hub is a fixture member, so its scan slice outlives the cleanup slices that stand as
        // locals in the test bodies.
        return {*hub->scan(), {}, {}, {}, {}, {}, AppleDistributionChannel::direct};
    }
};

// The random id keeps nodes of equal size distinct.
FileNode nodeOfSize(std::int64_t sizeInBytes) {
    FileNode made;
    made.id = UUID::random();
    made.sizeInBytes = sizeInBytes;
    return made;
}

SnapshotSession snapshot(double capturedAt, std::string label) {
    SnapshotSession made;
    made.id = UUID::random();
    made.capturedAt = Date(capturedAt);
    made.label = std::move(label);
    return made;
}

// Keeps the model's own order, so a comparison with the result checks the sorting too.
std::vector<std::string> labels(const ReportsSlice& reports) {
    std::vector<std::string> result;
    for (const SnapshotSession& listed : reports.reportSnapshots()->snapshots())
        result.push_back(listed.label);
    return result;
}

TEST_F(ViewModelAccessorsTests, CollectorTotalCountsNegativesAsZeroAndSaturates) {
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    struct Case {
        std::vector<std::int64_t> sizes;
        qint64 expected;
    };
    // Sizes are added one by one, a negative one as zero. {largest - 1, -3, 1, largest} goes
    // largest - 1, the same again, largest, and stays there; {largest - 10, 10} meets the limit
    // exactly without passing it.
    const std::vector<Case> cases{
        {{}, 0},
        {{-5, 100}, 100},
        {{std::numeric_limits<std::int64_t>::min(), 7}, 7},
        {{largest, 1}, largest},
        {{largest - 1, -3, 1, largest}, largest},
        {{largest - 10, 10}, largest},
    };
    for (const Case& testCase : cases) {
        CleanupSlice cleanup(cleanupDependencies(), cleanupPeers());
        std::vector<FileNode> nodes;
        for (const std::int64_t size : testCase.sizes)
            nodes.push_back(nodeOfSize(size));
        cleanup.collectorNodes()->setNodes(nodes);
        EXPECT_EQ(cleanup.collectorTotalBytes(), testCase.expected)
            << ::testing::PrintToString(testCase.sizes);
    }
}

TEST_F(ViewModelAccessorsTests, CollectorTotalIsSignalledWhenItChanges) {
    CleanupSlice cleanup(cleanupDependencies(), cleanupPeers());
    // Attached before the first change; its count runs on through the whole test, so the numbers
    // expected below are cumulative.
    QSignalSpy total(&cleanup, &CleanupSlice::collectorTotalBytesChanged);
    std::vector<FileNode> nodes{nodeOfSize(40), nodeOfSize(2)};
    cleanup.collectorNodes()->setNodes(nodes);
    EXPECT_EQ(cleanup.collectorTotalBytes(), 42);
    EXPECT_EQ(total.count(), 1);

    // The same nodes in another order still add up to 42, so no further signal may come.
    std::ranges::reverse(nodes);
    cleanup.collectorNodes()->setNodes(nodes);
    EXPECT_EQ(total.count(), 1);

    // After the reversal the first node is the one of 2 bytes: 10 + 40 = 50.
    nodes[0].sizeInBytes = 10;
    cleanup.collectorNodes()->setNodes(nodes);
    EXPECT_EQ(cleanup.collectorTotalBytes(), 50);
    EXPECT_EQ(total.count(), 2);

    cleanup.collectorNodes()->setNodes({});
    EXPECT_EQ(cleanup.collectorTotalBytes(), 0);
    EXPECT_EQ(total.count(), 3);
}

TEST_F(ViewModelAccessorsTests, ReportSnapshotsStayNewestFirstAcrossChanges) {
    ReportsSlice& reports = *hub->reports();
    const SnapshotSession old = snapshot(10, "old");
    const SnapshotSession middle = snapshot(20, "middle");
    const SnapshotSession latest = snapshot(30, "latest");
    reports.reportSnapshots()->setSnapshots({old, latest, middle});
    EXPECT_EQ(labels(reports), (std::vector<std::string>{"latest", "middle", "old"}));

    const SnapshotSession captured = snapshot(40, "captured");
    // Starts from the list as the model sorted it and puts the newest snapshot at the end, so the
    // model has to move it to the front.
    std::vector<SnapshotSession> afterCapture = reports.reportSnapshots()->snapshots();
    afterCapture.push_back(captured);
    reports.reportSnapshots()->setSnapshots(afterCapture);
    EXPECT_EQ(labels(reports), (std::vector<std::string>{"captured", "latest", "middle", "old"}));

    // The setter replaces the list rather than merging into it: "latest" is not passed and
    // disappears.
    reports.reportSnapshots()->setSnapshots({old, captured, middle});
    EXPECT_EQ(labels(reports), (std::vector<std::string>{"captured", "middle", "old"}));
    EXPECT_EQ(
        reports.reportSnapshots()->data(reports.reportSnapshots()->index(0),
                                        static_cast<int>(SnapshotSessionListModel::Role::label)),
        QVariant(QStringLiteral("captured")));
}

TEST_F(ViewModelAccessorsTests, ReportSnapshotLookupByID) {
    ReportsSlice& reports = *hub->reports();
    const SnapshotSession first = snapshot(10, "first");
    const SnapshotSession second = snapshot(20, "second");
    reports.reportSnapshots()->setSnapshots({first, second});

    EXPECT_EQ(reports.reportSnapshotWithID(first.id), first);
    EXPECT_EQ(reports.reportSnapshotWithID(second.id), second);
    // An id that no snapshot has and no id at all both give an empty result.
    EXPECT_EQ(reports.reportSnapshotWithID(UUID::random()), std::nullopt);
    EXPECT_EQ(reports.reportSnapshotWithID(std::nullopt), std::nullopt);
}

} // namespace
} // namespace kelvane
