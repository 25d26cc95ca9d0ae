/*
 * Drives a folder presence watch through real changes on disk and counts its signals: one when the
 * folder goes or comes back, none for changes beside or inside it. The steps share one folder tree
 * and run in order, each starting from what the previous one left.
 */
#include "Kelvane/ScanPipeline/FolderPresenceWatch.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(FolderPresenceWatchTests, SignalsEachTimeTheFolderGoesOrComesBackAndNothingElse) {
    testing::TemporaryFolder home;
    const std::string work = home.path() + "/Work";
    const std::string projects = work + "/Projects";
    fs::create_directories(projects);
    FolderPresenceWatch watch;
    watch.watch(projects);
    QSignalSpy changed(&watch, &FolderPresenceWatch::presenceChanged);

    struct Step {
        const char* name;
        std::function<void()> change;
        bool signals;
    };
    const std::vector<Step> steps{
        {"a file beside it", [&] { std::ofstream(work + "/notes.txt") << "x"; }, false},
        {"a file inside it", [&] { std::ofstream(projects + "/a.txt") << "x"; }, false},
        {"removed", [&] { fs::remove_all(projects); }, true},
        {"made again", [&] { fs::create_directories(projects); }, true},
        {"its parent removed", [&] { fs::remove_all(work); }, true},
        {"made again with its parent", [&] { fs::create_directories(projects); }, true},
        {"renamed away", [&] { fs::rename(projects, work + "/Old"); }, true},
    };
    for (const Step& step : steps) {
        changed.clear();
        step.change();
        // An expected signal ends the wait as soon as it comes. Where none is expected, the test
        // has to sit out 300 ms before a count of zero means something.
        if (step.signals)
            EXPECT_TRUE(changed.wait(5000)) << step.name;
        else
            QTest::qWait(300);
        EXPECT_EQ(changed.count(), step.signals ? 1 : 0) << step.name;
    }

    watch.watch(std::nullopt);
    changed.clear();
    // The last step left the folder at Old, so this rename brings the watched path back, a change
    // that signalled while the watch was on.
    fs::rename(work + "/Old", projects);
    QTest::qWait(300);
    EXPECT_EQ(changed.count(), 0) << "a watch that was stopped tells nothing";
}

} // namespace
} // namespace kelvane
