/*
 * Drives a real radar view, fed by a view model's list of found nodes, and reads back its blips,
 * beam angle, frame timer and texts. Nodes enter through the scan slice and come out as blips
 * placed by path, sized by bytes and lit by the beam. Time comes from a clock the tests set by
 * hand, so a beam position is a matter of arithmetic, not of waiting. The activity, motion and
 * visibility settings together decide whether frames run.
 */
#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/ScanRadarView.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <array>

namespace kelvane {
namespace {

using testing::fileNode;

class ScanRadarViewTest : public ::testing::Test {
protected:
    // The size must match the 400 by 220 that the placement test passes to scanRadarScope. The
    // clock reads clockSeconds at each call, so a test moves the beam by assigning to that field.
    ScanRadarViewTest() {
        testing::setSlices(radar, viewModel.get());
        radar.setLocalization(&texts);
        radar.setSize(QSizeF(400, 220));
        radar.setClock([this] { return clockSeconds; });
    }

    void setTopFoundNodes(std::vector<FileNode> nodes) {
        viewModel->scan()->scanTopFoundNodes()->setNodes(std::move(nodes));
    }

    // Members are destroyed in reverse order, so the radar goes before the localizer and the view
    // model it was given, and the fixture they were built from goes last.
    testing::ViewModelFixture fixture;
    std::unique_ptr<ShellViewModel> viewModel = fixture.makeViewModel();
    Localizer texts{fixture.localization};
    ScanRadarView radar;
    double clockSeconds = 819'000'004;
};

TEST_F(ScanRadarViewTest, BlipsAreTheVisibleTopFoundNodesFollowedAsTheyChange) {
    EXPECT_EQ(radar.blipCount(), 0);
    QSignalSpy blipsChanged(&radar, &ScanRadarView::blipsChanged);
    // Four nodes give two blips: the bracketed summary entry and the empty file are left out. The
    // single byte of notes.txt adds only 4/24,000,000 to the minimum radius of 2, which the 1e-6
    // tolerance covers.
    setTopFoundNodes({fileNode("/Users/ana/Movies", 24'000'000),
                      fileNode("/Users/ana/[Summary]", 900), fileNode("/Users/ana/empty.txt", 0),
                      fileNode("/Users/ana/notes.txt", 1)});
    EXPECT_GE(blipsChanged.count(), 1);
    ASSERT_EQ(radar.blipCount(), 2);
    const std::vector<ScanRadarBlip> blips = radar.blips();
    EXPECT_EQ(blips[0].radius, 6);
    EXPECT_NEAR(blips[1].radius, 2, 1e-6);

    std::vector<FileNode> many;
    // Fourteen nodes of equal size show that the number of blips stops at ten.
    for (int index = 0; index < 14; ++index)
        many.push_back(fileNode("/data/item" + std::to_string(index), 1000));
    setTopFoundNodes(many);
    EXPECT_EQ(radar.blipCount(), 10);
    setTopFoundNodes({});
    EXPECT_EQ(radar.blipCount(), 0);
}

// A blip's place depends on its path alone: a reordered or refreshed list leaves it in place.
TEST_F(ScanRadarViewTest, BlipsKeepTheirPlaceByPath) {
    const FileNode movies = fileNode("/Users/ana/Movies", 5'000'000);
    const FileNode music = fileNode("/Users/ana/Music", 7'000'000);
    setTopFoundNodes({movies, music});
    const std::vector<ScanRadarBlip> before = radar.blips();
    // The nodes are built afresh in swapped order, so index 0 now has to match the former index 1.
    // Placement by index or by node identity would fail here.
    setTopFoundNodes(
        {fileNode("/Users/ana/Music", 7'000'000), fileNode("/Users/ana/Movies", 5'000'000)});
    const std::vector<ScanRadarBlip> after = radar.blips();
    ASSERT_EQ(after.size(), 2U);
    EXPECT_EQ(after[0].x, before[1].x);
    EXPECT_EQ(after[0].y, before[1].y);
    EXPECT_EQ(after[1].x, before[0].x);

    const ScanRadarBlipPlacement placement = scanRadarBlipPlacement(movies.path);
    const ScanRadarScope scope = scanRadarScope(400, 220);
    EXPECT_DOUBLE_EQ(before[0].x, scope.centreX + scope.radius * placement.radiusFraction *
                                                      std::cos(placement.angle));
}

TEST_F(ScanRadarViewTest, BeamTurnsAndFramesRunOnlyWhileActiveWithMotion) {
    struct Case {
        bool active;
        bool reduceMotion;
        double angle;
        bool framesRun;
    };
    // 819,000,004 seconds is half a turn into the current one.
    const std::array cases{
        Case{true, false, scanRadarPi, true},
        Case{true, true, 3 * scanRadarPi / 4, false},
        Case{false, false, 3 * scanRadarPi / 4, false},
        Case{false, true, 3 * scanRadarPi / 4, false},
    };
    // The view is reused from case to case, so both settings are written each time and nothing
    // carries over.
    for (const Case& entry : cases) {
        SCOPED_TRACE(::testing::Message() << entry.active << entry.reduceMotion);
        radar.setIsActive(entry.active);
        radar.setReduceMotion(entry.reduceMotion);
        EXPECT_EQ(radar.isAnimating(), entry.framesRun);
        EXPECT_NEAR(radar.sweepAngle(), entry.angle, 1e-9);
        EXPECT_EQ(radar.isFrameTimerRunning(), entry.framesRun);
    }
    radar.setIsActive(true);
    radar.setReduceMotion(false);
    // Hiding the view stops the frames even though it is still active with motion allowed; showing
    // it again restarts them without another setIsActive call.
    radar.setVisible(false);
    EXPECT_FALSE(radar.isFrameTimerRunning());
    radar.setVisible(true);
    EXPECT_TRUE(radar.isFrameTimerRunning());
}

TEST_F(ScanRadarViewTest, BlipOnTheBeamGlows) {
    const FileNode movies = fileNode("/Users/ana/Movies", 100);
    setTopFoundNodes({movies});
    radar.setIsActive(true);
    // The clock that puts the beam on the blip's angle.
    clockSeconds = 819'000'000 + scanRadarBlipPlacement(movies.path).angle / (2 * scanRadarPi) * 8;
    // The clock now gives the beam exactly the blip's angle, so the opacity peaks. A double near
    // 819,000,000 resolves only about 1e-7 seconds, hence a wider tolerance than in pure geometry.
    EXPECT_NEAR(radar.blips().front().opacity, 0.9, 1e-6);
    // Moves the beam on by 0.9 radians, about 1.15 seconds, which is where the glow has just run
    // out.
    clockSeconds += 0.9 / (2 * scanRadarPi) * 8;
    EXPECT_NEAR(radar.blips().front().opacity, 0.28, 1e-6);
}

TEST_F(ScanRadarViewTest, CentreAndAccessibilityTexts) {
    radar.setScannedItemsCount(12345);
    EXPECT_EQ(radar.progressText(), "READY");
    EXPECT_EQ(radar.itemsCountText(), "12,345 items");
    EXPECT_EQ(radar.accessibilityLabel(), "Scan radar");
    EXPECT_EQ(radar.accessibilityValue(), "12,345 items scanned");
    EXPECT_EQ(radar.accessibilityHint(), "Radar is idle until scan starts.");
    EXPECT_EQ(radar.accessibilityDescription(),
              "12,345 items scanned. Radar is idle until scan starts.");

    // The text turns to LIVE with activity alone; reduced motion stops the beam but not the
    // wording.
    radar.setIsActive(true);
    radar.setReduceMotion(true);
    EXPECT_EQ(radar.progressText(), "LIVE");
    EXPECT_EQ(radar.accessibilityHint(), "Live scan progress visualization.");

    struct Case {
        double fraction;
        const char* text;
    };
    radar.setHasProgressFraction(true);
    // The view is still active, and a known fraction takes the place of LIVE. It is rounded to
    // whole percent, 42.6 giving 43, and held between 0 and 100.
    for (const Case& entry : {Case{0.426, "43%"}, Case{1.7, "100%"}, Case{-0.2, "0%"}}) {
        radar.setProgressFraction(entry.fraction);
        EXPECT_EQ(radar.progressText(), entry.text);
    }
}

TEST_F(ScanRadarViewTest, TextsFollowTheInterfaceLocale) {
    // There is no translation table, so the word stays English while the digit grouping already
    // follows German.
    LocalizationLookup german("de_DE", testing::noLocalizationTable);
    Localizer germanTexts(german);
    radar.setLocalization(&germanTexts);
    radar.setScannedItemsCount(12345);
    EXPECT_EQ(radar.itemsCountText(), "12.345 items");
    // Without a localizer the text is empty. This also drops the pointer to germanTexts, a local
    // that is destroyed before the radar.
    radar.setLocalization(nullptr);
    EXPECT_EQ(radar.itemsCountText(), "");
}

} // namespace
} // namespace kelvane
