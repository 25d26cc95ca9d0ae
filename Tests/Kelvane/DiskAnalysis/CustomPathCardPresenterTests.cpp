/*
 * Drives the custom path card against a view model built by the shared fixture, with real folders
 * and files under that fixture's home. A path gets in either through the scan slice, by way of
 * store(), or through the presenter and the fixture's picker. Results are then read back from the
 * presenter's outputs, from the slice and from the settings. The presenter needs its localization
 * and slices before a test reads it, so the constructor hands both over.
 */
#include "Kelvane/DiskAnalysis/CustomPathCardPresenter.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace kelvane {
namespace {

using Tone = KLFeedbackTone;

// The ViewModelFixture base is built before the members, so makeViewModel() can already run in the
// initialiser list. The home, settings and picker used below come from that base.
class CustomPathCardPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    CustomPathCardPresenterTests() : viewModel(makeViewModel()) {
        presenter.setLocalization(viewModel->localization());
        testing::setSlices(presenter, viewModel.get());
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    void store(const std::optional<std::string>& path) {
        // The explicit std::optional gives both arms of the conditional a common type, since a
        // QString and std::nullopt have none.
        scan().setHomeCustomScanPath(path ? std::optional(QString::fromStdString(*path))
                                          : std::nullopt);
        scan().persistHomeCustomScanPath();
    }
    // Reads the settings directly rather than through the slice, so a path that is merely held in
    // memory does not pass as stored.
    std::optional<std::string> persisted() const {
        return settings->stringForKey(std::string(ScanSlice::homeCustomScanPathDefaultsKey));
    }
    // An existing folder is accepted, so a test may call this again. The returned path has no
    // trailing slash; tests that need one append it.
    std::string folder(const std::string& name) const {
        const std::string path = home.path() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }
    std::string file(const std::string& name) const {
        const std::string path = home.path() + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the path is returned.
        std::ofstream(path) << "notes\n";
        return path;
    }

    // Declared before the presenter so that it is built first and destroyed last; the presenter is
    // given a raw pointer to it.
    std::unique_ptr<ShellViewModel> viewModel;
    CustomPathCardPresenter presenter;
};

TEST_F(CustomPathCardPresenterTests, BannerAndFieldFollowTheStoredFolder) {
    const std::string projects = folder("Projects");
    const std::string notes = file("notes.txt");
    struct Case {
        std::optional<std::string> stored;
        QString pathText;
        bool showsClear;
        Tone tone;
        QString title;
        QString message;
    };
    const std::vector<Case> cases{
        {std::nullopt, "Not selected", false, Tone::warning, "Custom path is required",
         "Choose a folder in the file manager before starting custom scan."},
        // The field shows the path as stored, the banner its standardised form.
        {projects + "/./", QString::fromStdString(projects + "/./"), true, Tone::success,
         "Custom path is ready", QString::fromStdString(projects)},
        {notes, QString::fromStdString(notes), true, Tone::error, "Custom path is unavailable",
         QString::fromStdString(notes + " no longer exists or is not a directory.")},
        {home.path() + "/missing", QString::fromStdString(home.path() + "/missing"), true,
         Tone::error, "Custom path is unavailable",
         QString::fromStdString(home.path() + "/missing no longer exists or is not a directory.")},
    };
    for (const Case& entry : cases) {
        // One presenter serves all cases and no event loop runs in between, so its outputs must
        // follow the stored path at once.
        store(entry.stored);
        const std::string name = entry.stored.value_or("none");
        EXPECT_EQ(presenter.pathText(), entry.pathText) << name;
        EXPECT_EQ(presenter.showsClear(), entry.showsClear) << name;
        EXPECT_EQ(presenter.bannerTone(), entry.tone) << name;
        EXPECT_EQ(presenter.bannerTitle(), entry.title) << name;
        EXPECT_EQ(presenter.bannerMessage(), entry.message) << name;
    }
    EXPECT_EQ(presenter.title(), "Custom Path");
    EXPECT_EQ(presenter.chooseTitle(), "Choose…");
    EXPECT_EQ(presenter.clearTitle(), "Clear");
}

TEST_F(CustomPathCardPresenterTests, TheCardIsToldWhenTheStoredFolderGoesOrComesBack) {
    const std::string projects = folder("Projects");
    store(projects);
    ASSERT_EQ(presenter.bannerTone(), Tone::success);
    // Created after store(), so the signals of that first change are not recorded.
    QSignalSpy changed(&presenter, &CustomPathCardPresenter::outputsChanged);
    std::filesystem::remove(projects);
    // wait() runs the event loop and returns at the first new signal, or false after five seconds.
    ASSERT_TRUE(changed.wait(5000)) << "a card that is not told keeps calling the folder ready";
    EXPECT_EQ(presenter.bannerTone(), Tone::error);
    EXPECT_EQ(presenter.bannerTitle(), "Custom path is unavailable");
    // Replaced by a file: still not a folder.
    file("Projects");
    // Needs no wait: the title is the same whether or not the card has heard of the new file yet.
    EXPECT_EQ(presenter.bannerTitle(), "Custom path is unavailable");
    // The file has to go first, because a folder cannot be created under a name that a file holds.
    std::filesystem::remove(projects);
    folder("Projects");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(presenter.bannerTitle(), "Custom path is ready");
}

TEST_F(CustomPathCardPresenterTests, FieldFillFollowsTheScheme) {
    // The tolerance leaves room for colour channels stored as integers: 0.12 in 8 bits is 31/255,
    // about 0.1216.
    EXPECT_NEAR(presenter.fieldFillColor().alphaF(), 0.4, 0.005);
    // rgb() reports full opacity whatever the alpha is, so this compares the hue alone.
    EXPECT_EQ(presenter.fieldFillColor().rgb(), QColor(Qt::white).rgb());
    presenter.setDark(true);
    EXPECT_NEAR(presenter.fieldFillColor().alphaF(), 0.12, 0.005);
}

TEST_F(CustomPathCardPresenterTests, ChoosingStoresTheFolderAndProducesNoFeedback) {
    const std::string projects = folder("Projects");
    // The trailing slash is deliberate: the path is expected back without it, both in the slice
    // and in the settings.
    picker->answer = projects + "/";
    QSignalSpy cleared(&presenter, &CustomPathCardPresenter::feedbackCleared);
    presenter.choose();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(scan().homeCustomScanPath(), QString::fromStdString(projects));
    // The test never calls persistHomeCustomScanPath() here, so choose() itself must lead to the
    // write.
    EXPECT_EQ(persisted(), projects);
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_FALSE(picker->requests[0].startFolder.has_value());
    EXPECT_FALSE(scan().scanState().isScanning()) << "choosing starts no scan";
}

TEST_F(CustomPathCardPresenterTests, ACancelledChoiceWarnsAndKeepsTheStoredFolder) {
    const std::string projects = folder("Projects");
    store(projects);
    QSignalSpy produced(&presenter, &CustomPathCardPresenter::feedbackProduced);
    // No answer was given to the picker, which counts as a cancelled choice. This method returns
    // its feedback, while choose() delivers it as a signal.
    const std::optional<HomeLauncherActionFeedback> feedback = presenter.chooseCustomPath();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->tone, Tone::warning);
    EXPECT_EQ(feedback->title, "Folder selection cancelled");
    EXPECT_EQ(feedback->message, "Pick a folder to start a custom scan.");
    // A second cancel has the same text but a new id, so the two can be told apart.
    EXPECT_NE(presenter.chooseCustomPath()->id, feedback->id);
    EXPECT_EQ(scan().homeCustomScanPath(), QString::fromStdString(projects));

    presenter.choose();
    // The count of one also shows that the two direct calls above emitted nothing.
    ASSERT_EQ(produced.count(), 1);
    EXPECT_EQ(produced.at(0).at(0).value<Tone>(), Tone::warning);
    EXPECT_EQ(produced.at(0).at(1).toString(), "Folder selection cancelled");
}

TEST_F(CustomPathCardPresenterTests, ClearForgetsThePathThenACancelledChoiceLeavesNone) {
    store(folder("Projects"));
    QSignalSpy pathChanged(&scan(), &ScanSlice::homeCustomScanPathChanged);
    presenter.clearCustomPath();
    EXPECT_EQ(scan().homeCustomScanPath(), std::nullopt);
    EXPECT_EQ(persisted(), std::nullopt);
    EXPECT_EQ(pathChanged.count(), 1);
    presenter.clearCustomPath();
    EXPECT_EQ(pathChanged.count(), 1) << "clearing nothing notifies nobody";

    // With the path cleared, a cancelled choice has no earlier folder to keep, so the card stays
    // in its required state.
    const auto feedback = presenter.chooseCustomPath();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->title, "Folder selection cancelled");
    EXPECT_EQ(presenter.bannerTitle(), "Custom path is required");
    EXPECT_FALSE(presenter.showsClear());
}

} // namespace
} // namespace kelvane
