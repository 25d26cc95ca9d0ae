#include "Kelvane/PresenterSlices.h"
#include "Kelvane/Reports/ReportsWorkspacePresenter.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

namespace kelvane {
namespace {

std::string discoveredCard(ReportsWorkspacePresenter& presenter) {
    const auto& cards = presenter.latestScanMetrics()->cards();
    const auto card = std::find_if(cards.begin(), cards.end(), [](const ReportsCardRow& row) {
        return row.id == "discovered";
    });
    return card == cards.end() ? std::string() : card->value.toStdString();
}

// After a cleanup the scan shows its totals without the cleaned items (Home, Disk Analysis);
// the Reports screen's "Discovered" card of the same scan reads the same figure, also when the
// cleanup happens while the screen is open.
TEST(ReportsLatestScanMetricsTests, DiscoveredReadsTheTotalsShownAfterACleanup) {
    testing::ViewModelFixture fixture;
    const auto viewModel = fixture.makeViewModel();
    ScanSession scanned;
    scanned.id = UUID::random();
    scanned.rootPath = "/home/user";
    scanned.stats.scannedItemsCount = 12;
    scanned.stats.discoveredBytes = 3'000'000;
    viewModel->scan()->setLatestSession(scanned);
    viewModel->scan()->setScanState({ScanState::Completed{scanned}});

    ReportsWorkspacePresenter presenter;
    testing::setSlices(presenter, viewModel.get());
    presenter.setLocalization(viewModel->localization());
    const InterfaceLocale locale = viewModel->localization()->lookup().interfaceLocale();
    EXPECT_EQ(discoveredCard(presenter), fileByteCountFormatter(3'000'000, locale));

    ScanSession shown = scanned;
    shown.stats.discoveredBytes = 2'000'000;
    viewModel->scan()->setScanState({ScanState::Completed{shown}});
    EXPECT_EQ(discoveredCard(presenter), fileByteCountFormatter(2'000'000, locale));

    // A new scan's progress steps leave the screen alone once it shows the scan's own totals.
    viewModel->scan()->setScanState({ScanState::Scanning{{"/home/user", 1, {}, 10}}});
    EXPECT_EQ(discoveredCard(presenter), fileByteCountFormatter(3'000'000, locale));
    QSignalSpy rebuilt(&presenter, &ReportsWorkspacePresenter::outputsChanged);
    for (std::int64_t step = 2; step <= 50; ++step)
        viewModel->scan()->setScanState({ScanState::Scanning{{"/home/user", step, {}, step * 10}}});
    EXPECT_EQ(rebuilt.count(), 0);
}

} // namespace
} // namespace kelvane
