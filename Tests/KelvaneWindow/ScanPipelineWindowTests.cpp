/*
 * Runs folder scans through the whole application, from the chosen folder to the map, the cache
 * and the list of largest files. The first test puts a gate around the container's scanner, so the
 * window can be examined while a scan is held just short of its end, and then cancels a second
 * scan with a real click. The second test keeps the container's own scanner and starts the
 * application twice over the same home folder and settings, so the second start can only show what
 * the first one stored. Work runs in the background, hence the waits on conditions before results
 * are read.
 */
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "KelvaneWindow/FixtureApplication.h"
#include "KelvaneWindow/TestScreen.h"
#include "Platform/FolderPicker.h"
#include "ReportsEngine/PreparedSnapshotStatus.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace kelvane {
namespace {

/// Forwards a real scanner's events but holds the finished session until released, so that a
/// test sees the scan running for as long as it needs.
class GatedScanner final : public ScannerEngine {
public:
    GatedScanner(std::shared_ptr<const ScannerEngine> inner, TaskPool& pool)
        : inner_(std::move(inner)), pool_(pool) {}

    ScanEventStream scan(const std::string& rootPath) const override {
        auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
        // The job takes its own shared references to the inner scanner and the flag, so it does
        // not rely on this object staying alive.
        pool_.submit([inner = inner_, released = released_, rootPath,
                      producer = std::move(producer)](std::stop_token stopToken) mutable {
            try {
                ScanEventStream events = inner->scan(rootPath);
                while (auto event = events.next(producer.stopToken())) {
                    // Other events pass at once; only the one carrying the finished session waits
                    // here. Either stop token ends the wait, so a cancelled scan does not keep a
                    // pool thread looping behind a closed gate.
                    if (std::holds_alternative<ScanSession>(*event))
                        while (!released->load() && !stopToken.stop_requested() &&
                               !producer.stopToken().stop_requested())
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    if (!producer.send(std::move(*event)))
                        return;
                }
                producer.finish();
            } catch (...) {
                // An exception from the inner scanner travels through the channel to whoever reads
                // the events, instead of escaping into the pool.
                producer.finish(std::current_exception());
            }
        });
        // The move is needed: a structured binding is not moved implicitly on return.
        return std::move(consumer);
    }

    void hold() { released_->store(false); }
    void release() { released_->store(true); }

private:
    std::shared_ptr<const ScannerEngine> inner_;
    TaskPool& pool_;
    // Starts closed, so the first scan is held without a call to `hold`. It is atomic because the
    // test thread sets it while a pool thread polls it.
    std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

/// The first folder of the map whose children were not loaded, breadth first; empty when none.
std::string firstCollapsedFolder(const DiskMapNode& root) {
    // Taking from the front and adding at the back visits the tree level by level. With a loaded
    // /a holding a collapsed /a/x, next to a collapsed /b, the answer is /b. The queue holds
    // pointers into `root`, so no subtree is copied.
    std::deque<const DiskMapNode*> queue{&root};
    while (!queue.empty()) {
        const DiskMapNode* node = queue.front();
        queue.pop_front();
        if (node->kind == FileNodeKind::directory && !node->childrenLoaded)
            return node->path;
        for (const DiskMapNode& child : node->children)
            queue.push_back(&child);
    }
    return {};
}

/// The tree as the cache file keeps it apart from dates, which it keeps in whole seconds.
DiskMapNode withoutDates(DiskMapNode node) {
    // The node arrives by value, so dates are cleared in a copy and the caller's map stays as it
    // was.
    node.modifiedAt.reset();
    for (DiskMapNode& child : node.children)
        child = withoutDates(std::move(child));
    return node;
}

// Answers every request with one fixed path, so choosing a folder needs no dialog.
class AnsweringFolderPicker final : public FolderPicker {
public:
    explicit AnsweringFolderPicker(std::string answer) : answer_(std::move(answer)) {}
    std::optional<std::string> chooseFolder(const FolderPickerRequest&) override { return answer_; }

private:
    std::string answer_;
};

class ScanPipelineWindowTests : public ::testing::Test {
protected:
    ScanPipelineWindowTests() {
        // Enough items for the walk to publish its count before the gate holds its end.
        for (int folder = 0; folder < 5; ++folder) {
            // Five folders of 500 files make 2500 files and 2505 items in all, the total the first
            // test expects; change the numbers together.
            const std::string path = scanned.path() + "/folder-" + std::to_string(folder);
            std::filesystem::create_directories(path);
            for (int file = 0; file < 500; ++file)
                std::ofstream(path + "/file-" + std::to_string(file) + ".txt") << "kelvane";
        }
    }

    KelvaneApp::Configuration configuration() {
        KelvaneApp::Configuration configuration =
            testing::fixtureApplication(home.path(), settings, localization);
        configuration.viewModelEnvironment.folderPicker =
            std::make_shared<AnsweringFolderPicker>(scanned.path());
        // The hook wraps the scanner the container already has, so the events stay real. `gate` is
        // null until the application has run it.
        configuration.adjustContainer = [this](AppContainer& container) {
            gate = std::make_shared<GatedScanner>(container.scanner, *container.taskPool);
            container.scanner = gate;
        };
        return configuration;
    }

    // Items a Loader made have no object parent chain from the window: search the visual tree.
    static QQuickItem* item(QQuickItem* root, const QString& name) {
        // Depth first, returning the first item with the name, or null when the subtree has none.
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = item(child, name))
                return found;
        return nullptr;
    }
    static QQuickItem* item(QQuickWindow& window, const char* name) {
        return item(window.contentItem(), QString::fromLatin1(name));
    }

    // The strip slides and fades in; the offscreen window animates only as it draws frames.
    static void waitForTheStripToSettle(QQuickWindow& window, QQuickItem& strip) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // Requests a frame on each poll, as otherwise the animation being waited for might
            // never advance.
            window.update();
            return strip.opacity() >= 1.0 && strip.y() >= 0;
        }));
        QTest::qWait(50);
    }

    static void saveScreenshot(QQuickWindow& window, const QString& name) {
        // Saving does not create missing folders, so the folder is made first.
        QDir().mkpath(KELVANE_SCREENSHOT_FOLDER);
        EXPECT_TRUE(window.grabWindow().save(QString(KELVANE_SCREENSHOT_FOLDER) + "/" + name));
    }

    // `home` and `settings` belong to the fixture, not to an application, so a second application
    // in the same test finds what the first one left.
    testing::TemporaryFolder home;
    testing::TemporaryFolder scanned;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    std::shared_ptr<GatedScanner> gate;
};

TEST_F(ScanPipelineWindowTests, ACustomFolderScanShowsItsLiveCountThenItsMapAndStopCancelsIt) {
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    QQuickWindow& window = *app.window();
    // The usual size, on a screen that holds it: the first offscreen screen would scroll the
    // header's strip away.
    ASSERT_TRUE(testing::showAtTheUsualSize(window));
    ScanSlice& scan = *app.viewModel().scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));

    ASSERT_TRUE(scan.chooseCustomScanFolder());
    ASSERT_TRUE(scan.startCustomFolderScan());
    // 1500 is well below the 2505 items of the folder, so the count can be reached while the gate
    // still holds the session.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scan.liveScanRuntime() && scan.liveScanRuntime()->scannedItemsCount >= 1500; },
        10'000));
    QQuickItem* strip = item(window, "activeOperationStrip");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible(); }));
    const QString detail = item(window, "stripDetail")->property("text").toString();
    EXPECT_TRUE(detail.contains(" items · ")) << detail.toStdString();
    EXPECT_FALSE(detail.startsWith("0 items")) << detail.toStdString();
    QQuickItem* stop = item(window, "stripStopButton");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isVisible());
    EXPECT_EQ(stop->property("text").toString(), "Stop");
    waitForTheStripToSettle(window, *strip);
    saveScreenshot(window, "ScanPipeline-running-light.png");
    app.viewModel().settings()->setAppAppearancePreference(AppAppearancePreference::dark);
    waitForTheStripToSettle(window, *strip);
    saveScreenshot(window, "ScanPipeline-running-dark.png");

    gate->release();
    // Once the gate opens, the held session goes through; the run ID clears when the scan is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.activeScanRunID(); }, 10'000));
    ASSERT_TRUE(std::holds_alternative<ScanState::Completed>(scan.scanState().value));
    EXPECT_EQ(scan.latestSession()->stats.scannedItemsCount, 2505);
    ASSERT_TRUE(scan.diskMapRootNode());
    EXPECT_EQ(scan.diskMapRootNode()->path, scanned.path());
    EXPECT_EQ(scan.diskMapRootNode()->children.size(), 5U);
    // The index needs exactly one entry per map node; a missing node or two nodes with one path
    // would make the sizes differ.
    EXPECT_EQ(scan.diskMapIndexByPath()->size(),
              static_cast<std::size_t>(countDiskMapNodes(*scan.diskMapRootNode())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->isVisible(); }));

    // A second scan, stopped from the strip before it ends.
    gate->hold();
    // The gate was closed again just before, so this scan cannot complete ahead of the click.
    ASSERT_TRUE(scan.startCustomFolderScan());
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible() && stop->isVisible(); }));
    // It slides down into the header row; a click on the way could land on the menu bar.
    waitForTheStripToSettle(window, *strip);
    // The button's centre is converted to scene coordinates and clicked through the window, so the
    // click also shows that nothing covers the button.
    QTest::mouseClick(&window, Qt::LeftButton, {},
                      stop->mapToScene(QPointF(stop->width() / 2, stop->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::holds_alternative<ScanState::Cancelled>(scan.scanState().value); }));
    EXPECT_FALSE(scan.activeScanRunID());
    // Gives late events of the stopped scan time to arrive; they must not replace the cancelled
    // state.
    QTest::qWait(50);
    EXPECT_TRUE(std::holds_alternative<ScanState::Cancelled>(scan.scanState().value));
}

TEST_F(ScanPipelineWindowTests, AFinishedScanIsIndexedAndTheNextStartRestoresItsMapFromTheCache) {
    // Most bytes lie deeper than the live map's five levels, so post-processing rebuilds the map
    // from the node file, with collapsed folders at its depth limit.
    testing::TemporaryFolder deepScanned;
    for (int file = 0; file < 30; ++file)
        std::ofstream(deepScanned.path() + "/small-" + std::to_string(file) + ".txt") << "kelvane";
    std::string deep = deepScanned.path() + "/deep";
    for (int level = 0; level < 7; ++level) {
        // The path grows with each pass, giving deep/level-0/level-1 and so on down to level-6.
        // Every level holds one file, 100 bytes each except for 2,000,000 at the bottom.
        deep += "/level-" + std::to_string(level);
        std::filesystem::create_directories(deep);
        std::ofstream(deep + "/file.bin") << std::string(level == 6 ? 2'000'000 : 100, 'x');
    }
    std::vector<std::string> lines;
    std::mutex linesMutex;
    // The container's own scanner, whose node file post-processing takes over.
    const auto capturingConfiguration = [&] {
        KelvaneApp::Configuration configuration = this->configuration();
        // Drops the gate that `configuration` sets up; nothing in this test releases it, so the
        // scan would never finish.
        configuration.adjustContainer = nullptr;
        configuration.viewModelEnvironment.folderPicker =
            std::make_shared<AnsweringFolderPicker>(deepScanned.path());
        // Lines may come from worker threads, hence the mutex. Both it and `lines` are captured by
        // reference and are declared before the applications, so they outlive them.
        configuration.viewModelEnvironment.logSink = [&](std::string_view line) {
            const std::lock_guard lock(linesMutex);
            lines.emplace_back(line);
        };
        return configuration;
    };
    const auto logged = [&](std::string_view fragment) {
        const std::lock_guard lock(linesMutex);
        return std::ranges::any_of(lines, [fragment](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    };

    // These outlive the first application; the shared pointer keeps its map alive for the
    // comparison with the restored one.
    std::shared_ptr<const DiskMapNode> shownMap;
    ScanSession session;
    std::string cacheFile;
    {
        // The inner scope closes the first application before the second opens the same home
        // folder.
        KelvaneApp app(capturingConfiguration());
        ASSERT_TRUE(app.launch());
        ScanSlice& scan = *app.viewModel().scan();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));
        ASSERT_TRUE(scan.chooseCustomScanFolder());
        ASSERT_TRUE(scan.startCustomFolderScan());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The scan state can be completed while post-processing still runs, so both
                // conditions are needed before the stored results are read.
                return std::holds_alternative<ScanState::Completed>(scan.scanState().value) &&
                       !scan.isScanPostProcessing();
            },
            20'000));
        EXPECT_EQ(scan.scanPostProcessingMessage(), "");
        session = *scan.latestSession();
        const AppContainer& container = app.viewModel().container();
        ASSERT_TRUE(container.store->latestSession());
        EXPECT_EQ(container.store->latestSession()->id, session.id);
        EXPECT_FALSE(session.topCategories.empty());
        EXPECT_EQ(container.preparedSnapshotStore->status(session.id).statusCase(),
                  PreparedSnapshotStatus::Case::ready);
        cacheFile = scan.diskMapCache().fileURL(session.id);
        // The cache file may appear after post-processing ends, and it has to be there before this
        // application closes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(cacheFile); }));
        shownMap = scan.diskMapRootNode();
    }
    {
        const std::lock_guard lock(linesMutex);
        // Forgets the first run, so the log searches below match only lines of the second one.
        lines.clear();
    }

    KelvaneApp app(capturingConfiguration());
    ScanSlice& scan = *app.viewModel().scan();
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));
    ASSERT_TRUE(scan.latestSession());
    EXPECT_EQ(scan.latestSession()->id, session.id);
    ASSERT_TRUE(std::holds_alternative<ScanState::Completed>(scan.scanState().value));
    ASSERT_TRUE(scan.diskMapRootNode());
    // Restoring brings back the session with a bare root only; its children come with
    // `prepareDiskMapIfNeeded`.
    EXPECT_FALSE(scan.diskMapRootNode()->hasChildren());

    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scan.isScanPostProcessing() && scan.diskMapRootNode()->hasChildren(); }));
    EXPECT_TRUE(logged("[DiskMapCache] LOAD HIT session=" + session.id.uuidString()));
    EXPECT_FALSE(logged("source=file"));
    EXPECT_EQ(withoutDates(*scan.diskMapRootNode()), withoutDates(*shownMap));

    const std::string collapsed = firstCollapsedFolder(*scan.diskMapRootNode());
    ASSERT_FALSE(collapsed.empty());
    const auto position = scan.diskMapIndexByPath()->find(collapsed);
    ASSERT_TRUE(position);
    bool expanded = false;
    // The callback writes to a local variable, so the test waits for it before going on.
    scan.expandDiskMapNodeIfNeeded(collapsed, [&] { expanded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return expanded; }));
    // Looked up again instead of reusing `position`, because expanding the folder changes the map.
    const DiskMapNode* folder = scan.diskMapNode(*scan.diskMapIndexByPath()->find(collapsed));
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->childrenLoaded);
    EXPECT_TRUE(folder->hasChildren());

    // With pages of 20, the 37 files take two loads: `reloadLargest(true)` starts the list with 20
    // rows and `reloadLargest(false)` appends the other 17.
    scan.setLargestPageSize(20);
    scan.reloadLargest(true);
    std::set<std::string> paths;
    std::size_t rows = 0;
    while (true) {
        // `largestHasMore` is read only after loading has ended, so that it describes the page
        // just added.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.largestIsLoading(); }));
        rows = scan.largestNodes()->nodes().size();
        if (!scan.largestHasMore())
            break;
        scan.reloadLargest(false);
    }
    for (const FileNode& node : scan.largestNodes()->nodes())
        paths.insert(node.path);
    // The set merges equal paths, so matching sizes prove that no file was listed twice across the
    // pages.
    EXPECT_EQ(paths.size(), rows);
    // Every file of the scan: 30 small ones and one per deep level.
    EXPECT_EQ(rows, 37U);
}

} // namespace
} // namespace kelvane
