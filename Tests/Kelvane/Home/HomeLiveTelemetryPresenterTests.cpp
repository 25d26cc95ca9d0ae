/*
 * Checks the five live scan figures twice: as the output of a plain function, then through the
 * presenter that publishes them. The function derives speed and elapsed time from the two
 * timestamps inside the runtime, not from a clock, which lets the tests fix exact results. The
 * presenter tests push runtimes into the scan slice and read the metrics straight afterwards, from
 * nothing shown, through two publications, back to nothing.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeLiveTelemetryPresenter.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Builds a runtime whose last update lies the given seconds after a fixed start at 1000. A
// negative or NaN argument passes straight into the timestamp, which is how the bad-clock cases
// are made. Bytes and blocked items are constant.
LiveScanRuntime runtimeOf(double elapsedSeconds, std::int64_t scanned) {
    LiveScanRuntime runtime;
    runtime.rootPath = "/home/user";
    runtime.startedAt = Date(1000);
    runtime.lastUpdatedAt = Date(1000 + elapsedSeconds);
    runtime.scannedItemsCount = scanned;
    runtime.discoveredBytes = 12'000'000'000;
    runtime.inaccessibleItemsCount = 1'234;
    return runtime;
}

std::vector<std::string> values(const std::vector<HomeMetric>& metrics) {
    std::vector<std::string> texts;
    for (const HomeMetric& metric : metrics)
        texts.push_back(metric.value.toStdString());
    return texts;
}

TEST(HomeLiveTelemetry, FiguresComeFromTheRuntimesOwnTimesAndNeverGoBelowZero) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    struct Case {
        double elapsed;
        std::int64_t scanned;
        std::string speed;
        std::string elapsedText;
    };
    // Speed is scanned items over elapsed seconds, rounded: 7 items in 2 seconds is 3.5 and shows
    // as 4. Minutes do not roll over into hours, so 3725 seconds is 62 * 60 + 5 and reads 62m 5s.
    // A zero, negative or NaN duration gives 0 for both figures instead of a division.
    const std::vector<Case> cases{
        // Published at the very start: no rate yet, the seconds text filled with 0.
        {0, 500, "0 items/s", "0s"},
        {3, 1'500, "500 items/s", "3s"},
        {2, 7, "4 items/s", "2s"},
        {3725, 3725, "1 items/s", "62m\u00a05s"},
        // A last update before the start counts as no time at all.
        {-5, 1'500, "0 items/s", "0s"},
        {std::numeric_limits<double>::quiet_NaN(), 10, "0 items/s", "0s"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.elapsed);
        const auto metrics = liveTelemetryMetrics(runtimeOf(entry.elapsed, entry.scanned), lookup,
                                                  ColorScheme::light);
        // Asserted and not just expected, because the lines below index into the vector and would
        // read past its end if it were shorter.
        ASSERT_EQ(metrics.size(), 5u);
        EXPECT_EQ(metrics[2].value.toStdString(), entry.speed);
        EXPECT_EQ(metrics[4].value.toStdString(), entry.elapsedText);
    }
}

TEST(HomeLiveTelemetry, MetricsStandInTheirOrderWithGroupedCountsAndTheByteFormat) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    const auto metrics = liveTelemetryMetrics(runtimeOf(10, 48'213), lookup, ColorScheme::dark);
    std::vector<std::string> titles;
    for (const HomeMetric& metric : metrics)
        titles.push_back(metric.title.toStdString());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Scanned", "Discovered", "Speed", "Blocked", "Elapsed"}));
    // The expected texts hold a non-breaking space (U+00A0) between number and unit, so an
    // ordinary space would fail. The speed is 48,213 / 10 = 4,821.3, shown without its fraction,
    // and 12,000,000,000 bytes read as 12 GB because the units are decimal.
    EXPECT_EQ(values(metrics),
              (std::vector<std::string>{"48,213", "12\u00a0GB", "4,821 items/s", "1,234", "10s"}));
    EXPECT_EQ(metrics[0].tint, systemColor(SystemColor::blue, ColorScheme::dark));
    EXPECT_EQ(metrics[3].tint, systemColor(SystemColor::orange, ColorScheme::dark));
}

class HomeLiveTelemetryPresenterTests : public ::testing::Test,
                                        protected testing::ViewModelFixture {
protected:
    HomeLiveTelemetryPresenterTests() {
        viewModel = makeViewModel();
        presenter.setLocalization(viewModel->localization());
        testing::setSlices(presenter, viewModel.get());
    }

    // Declared before the presenter so that it is destroyed after it: the presenter is wired to
    // slices this view model owns.
    std::unique_ptr<ShellViewModel> viewModel;
    HomeLiveTelemetryPresenter presenter;
};

TEST_F(HomeLiveTelemetryPresenterTests, ShowsNothingWithoutALiveRuntimeAndFollowsItsPublications) {
    EXPECT_FALSE(presenter.isShown());
    EXPECT_EQ(presenter.metrics()->count(), 0);

    viewModel->scan()->setLiveScanRuntime(runtimeOf(3, 1'500));
    EXPECT_TRUE(presenter.isShown());
    EXPECT_EQ(presenter.rootPath(), "/home/user");
    EXPECT_EQ(presenter.title(), "Live Scan Telemetry");
    ASSERT_EQ(presenter.metrics()->count(), 5);
    EXPECT_EQ(presenter.metrics()->metrics()[0].value, "1,500");

    // The rate covers the whole scan and not the time since the last publication: 6,000 / 6 =
    // 1,000. A rate taken between the two publications would be 4,500 / 3 = 1,500.
    viewModel->scan()->setLiveScanRuntime(runtimeOf(6, 6'000));
    EXPECT_EQ(presenter.metrics()->metrics()[0].value, "6,000");
    EXPECT_EQ(presenter.metrics()->metrics()[2].value, "1,000 items/s");

    // Clearing the runtime has to empty the model as well as hide the card, otherwise old figures
    // would stay in the list.
    viewModel->scan()->setLiveScanRuntime(std::nullopt);
    EXPECT_FALSE(presenter.isShown());
    EXPECT_EQ(presenter.metrics()->count(), 0);
}

} // namespace
} // namespace kelvane
