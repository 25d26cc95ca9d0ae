/*
 * Feeds ScanEventConsumer scripted event streams and checks what reaches its sink and its log;
 * insertTopNode is also tested alone. A test queues events in a ScriptedScan, which pairs the
 * clock-reading ones with a moment. Its run() closes the channel, then lets the consumer drain it
 * on the calling thread, so no timing is real. RecordingScanRunSink keeps every callback for the
 * assertions that follow. Script calls must therefore come before run(), and sink and log are read
 * after it.
 */
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/ScanEventConsumer.h"
#include "Support/Concurrency/CancellationError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileNode;
using testing::pathsOf;

// Stores callback arguments in arrival order and reacts to nothing, so the consumer's decisions
// can be examined once the run is over.
struct RecordingScanRunSink : ScanRunSink {
    void scanStarted(const std::string& rootPath) override { started.push_back(rootPath); }
    void progressPublished(ScanProgressPublication publication) override {
        publications.push_back(std::move(publication));
    }
    void scanFinished(ScanFinishedHandOff handOff) override {
        finished.push_back(std::move(handOff));
    }
    void streamEndedWithoutFinished(ScanFallbackResult result) override {
        fallbacks.push_back(std::move(result));
    }
    void scanCancelled(ScanCancellation cancellation) override {
        cancellations.push_back(std::move(cancellation));
    }
    void scanFailed(std::exception_ptr error) override { failures.push_back(std::move(error)); }

    // Sums the four ways a scan can end. Tests compare it with 1 to show that a run reported one
    // ending and no second one of another kind.
    std::size_t endings() const {
        return finished.size() + fallbacks.size() + cancellations.size() + failures.size();
    }
    // The scanned count serves as a label for the progress event behind a publication, so
    // comparing this list shows which events were published and which were held back.
    std::vector<std::int64_t> publishedItems() const {
        std::vector<std::int64_t> items;
        for (const ScanProgressPublication& publication : publications)
            items.push_back(publication.progress.scannedItemsCount);
        return items;
    }

    std::vector<std::string> started;
    std::vector<ScanProgressPublication> publications;
    std::vector<ScanFinishedHandOff> finished;
    std::vector<ScanFallbackResult> fallbacks;
    std::vector<ScanCancellation> cancellations;
    std::vector<std::exception_ptr> failures;
};

// Every index entry must lead, position by position, to a node of its path, and every node
// must have an entry.
void expectIndexDescribesTree(const DiskMapPathIndex& index, const DiskMapNode& tree) {
    // Equal sizes complete the proof. The loop shows that an entry leads to a node carrying its
    // own path, so distinct paths reach distinct nodes; with as many entries as nodes, none is
    // left without an entry.
    EXPECT_EQ(index.size(), countDiskMapNodes(tree));
    for (const auto& [path, positions] : index) {
        const DiskMapNode* node = &tree;
        // The walk starts at the root, so an empty position list stands for the root itself, while
        // {1, 0} means the first child of the root's second child.
        for (const std::int64_t position : positions) {
            // The assertion guards the indexing below it. A negative position becomes a huge
            // unsigned value in the cast and fails here too. ASSERT_LT returns from this helper
            // only; the calling test carries on.
            ASSERT_LT(static_cast<std::size_t>(position), node->children.size()) << path;
            node = &node->children[static_cast<std::size_t>(position)];
        }
        EXPECT_EQ(node->path, path);
    }
}

// A scan of "/r" started at 0, scripted event by event. The loop reads the clock when it begins,
// on `started` and on each progress event: the script gives each of those readings its moment,
// and every later reading (the endings) the last one.
class ScriptedScan {
public:
    void started(std::string root, double at) {
        moments.push_back(at);
        send(ScanStarted{std::move(root), Date(at)});
    }
    // The event's path is fixed to "/r" even when the script started "/r/", which lets tests tell
    // whether a root came from progress or from the start. Note that bytes and estimate change
    // places between the parameters and ScanProgress.
    void progress(std::int64_t scanned, std::int64_t bytes, std::optional<std::int64_t> estimate,
                  double at) {
        moments.push_back(at);
        send(ScanProgress{"/r", scanned, estimate, bytes});
    }
    // Adds no moment, so it suits nodes, warnings and the finished session. A started or progress
    // event sent directly would read the clock without a moment of its own and shift all later
    // readings by one.
    void send(ScanEvent event) { channel.first.send(std::move(event)); }
    // Builds a finished event without sending it, so a test can adjust it or keep a copy to
    // compare with what is handed over.
    ScanSession session(std::int64_t scanned, std::int64_t discoveredBytes) {
        ScanSession scan;
        scan.id = UUID::random();
        scan.rootPath = "/r";
        scan.stats = {scanned, 0, discoveredBytes};
        return scan;
    }

    // A null ending closes the stream normally; an exception is delivered after the queued events.
    // Closing comes before consuming because the consumer runs on this same thread, and nobody
    // could close the channel while it waited for more. The channel is used up afterwards, so a
    // script runs once.
    void run(std::exception_ptr ending = nullptr, bool shouldBuffer = false) {
        channel.first.finish(std::move(ending));
        std::size_t readings = 0;
        ScanEventConsumer consumer(
            "/r", Date(0), shouldBuffer,
            [this, readings]() mutable {
                // The index stops at the last moment. With moments {0, 0.5, 1}, readings give 0,
                // 0.5, 1 and then 1 again for the ending.
                return Date(moments[std::min(readings++, moments.size() - 1)]);
            },
            [this](std::string_view line) { lines.emplace_back(line); });
        consumer.run(channel.second, stop.get_token(), sink);
    }

    // Needs the whole line to match. The consumer's lines carry a trailing newline, which is added
    // here so that tests can leave it out.
    bool logged(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), std::string(line) + "\n") != lines.end();
    }
    // Matches a prefix, for lines whose figures do not matter to the test.
    bool loggedLineStarting(std::string_view start) const {
        return std::any_of(lines.begin(), lines.end(),
                           [start](const std::string& line) { return line.starts_with(start); });
    }

    std::pair<AsyncChannel<ScanEvent>::Producer, AsyncChannel<ScanEvent>::Consumer> channel =
        AsyncChannel<ScanEvent>::make();
    std::stop_source stop;
    // The initial 0 answers the reading made when the loop begins. It also keeps the list
    // non-empty, which the size() - 1 in the clock depends on.
    std::vector<double> moments{0};
    RecordingScanRunSink sink;
    std::vector<std::string> lines;
};

// With a limit of 3, empty files and directories are refused while a symlink counts. Equal sizes
// are ordered by path, so /r/n (50) cannot displace /r/m (50), but /r/a (50) pushes it out. The
// return value tells whether the list changed.
TEST(InsertTopNodeTests, KeepsTheLargestFilesBySizeThenPath) {
    std::vector<FileNode> list;
    EXPECT_TRUE(insertTopNode(fileNode("/r/m", 50), list, 3));
    EXPECT_FALSE(insertTopNode(fileNode("/r/empty", 0), list, 3));
    EXPECT_FALSE(insertTopNode(fileNode("/r/dir", 900, FileNodeKind::directory), list, 3));
    EXPECT_TRUE(insertTopNode(fileNode("/r/link", 70, FileNodeKind::symlink), list, 3));
    EXPECT_TRUE(insertTopNode(fileNode("/r/b", 50), list, 3));
    EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"/r/link", "/r/b", "/r/m"}));

    EXPECT_FALSE(insertTopNode(fileNode("/r/n", 50), list, 3))
        << "ties the last with a greater path";
    EXPECT_FALSE(insertTopNode(fileNode("/r/small", 49), list, 3));
    EXPECT_TRUE(insertTopNode(fileNode("/r/a", 50), list, 3));
    EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"/r/link", "/r/a", "/r/b"}));
}

// Both sides of each threshold are tried, measured from the last publication and not from the last
// event. The event at 2900 is 1400 items and 2^28 - 1 bytes past it, so it waits; 2950 adds one
// byte and goes out. At 0.47 only 0.34 s have passed since 0.13, so 3000 waits as well.
TEST(ScanEventConsumerTests, ProgressIsPublishedByItemsBytesOrTime) {
    ScriptedScan scan;
    scan.progress(1000, 0, std::nullopt, 0.10);
    scan.progress(1500, 0, std::nullopt, 0.11); // 1500 items since the last publication
    scan.progress(2900, 268'435'455, std::nullopt, 0.12);
    scan.progress(2950, 268'435'456, std::nullopt, 0.13); // more than 2^28 - 1 bytes
    scan.progress(3000, 268'435'456, std::nullopt, 0.47);
    scan.progress(3050, 268'435'456, std::nullopt, 0.49); // 0.36 s since the last publication
    // A new file changes the lists and shortens the wait: 0.19 s after the publication at 0.49 is
    // still too soon, 0.21 s is enough. Without a change, 0.34 s was not.
    scan.send(fileNode("/r/f", 10));
    scan.progress(3100, 268'435'456, std::nullopt, 0.68);
    scan.progress(3150, 268'435'456, std::nullopt, 0.70); // a list changed, 0.21 s since
    scan.progress(3200, 268'435'456, std::nullopt, 0.80);
    scan.run();

    const std::vector<ScanProgressPublication>& publications = scan.sink.publications;
    EXPECT_EQ(scan.sink.publishedItems(), (std::vector<std::int64_t>{1500, 2950, 3050, 3150}));
    for (const ScanProgressPublication& publication : publications)
        EXPECT_FALSE(publication.progress.estimatedItemsCount);
    // The file arrives after the third publication, so that one carries no list and the fourth
    // does. Warnings stay absent there because none was sent.
    EXPECT_FALSE(publications[2].topFoundNodes);
    ASSERT_TRUE(publications[3].topFoundNodes);
    EXPECT_EQ(pathsOf(*publications[3].topFoundNodes), std::vector<std::string>{"/r/f"});
    EXPECT_TRUE(publications[3].previewNodes);
    EXPECT_FALSE(publications[3].warnings);
}

// No estimate is published until one has been reported. From then on it is at least the scanned
// count plus 128 or 2 percent, whichever is larger, and a lower report does not pull it down: 200
// gives 328, 50'000 gives 51'000, and 20'000 survives a report of 15'000. The two margins meet at
// 6400, where 2 percent is 128.
TEST(ScanEventConsumerTests, PublishedEstimateKeepsItsMarginAboveTheScannedItems) {
    struct Step {
        std::int64_t scanned;
        std::optional<std::int64_t> reported;
        std::optional<std::int64_t> published;
    };
    const std::vector<Step> steps{
        {100, std::nullopt, std::nullopt},
        {200, 50, 328},
        {300, std::nullopt, 428},
        {6399, 0, 6527},
        {6400, std::nullopt, 6528},
        {10'000, 20'000, 20'000},
        {12'000, 15'000, 20'000},
        {50'000, 0, 51'000},
        {1'199'999, std::nullopt, 1'223'998},
        {1'200'000, std::nullopt, 1'224'000},
    };
    ScriptedScan scan;
    double at = 0;
    // Events lie a full second apart, so time alone publishes every step and results line up with
    // steps by position.
    for (const Step& step : steps)
        scan.progress(step.scanned, 0, step.reported, at += 1);
    scan.run();

    ASSERT_EQ(scan.sink.publications.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(scan.sink.publications[i].progress.estimatedItemsCount, steps[i].published)
            << steps[i].scanned;
}

// The first event goes out because an estimate appears, although 1000 items in 0.1 s would not be
// enough. After that the estimate stays the same: 2000 is 1000 items past the last publication and
// waits, 3000 is 2000 past it and is published.
TEST(ScanEventConsumerTests, StableEstimatePublishesAtEverySecondEventOrByTime) {
    ScriptedScan scan;
    for (int step = 1; step <= 6; ++step)
        scan.progress(step * 1000, 0, 10'000'000, step * 0.1);
    // Steps of 100 items are too small for the item rule, so these three are published by their
    // 0.4 s spacing.
    for (int step = 1; step <= 3; ++step)
        scan.progress(6000 + step * 100, 0, 10'000'000, 0.6 + step * 0.4);
    scan.run();

    EXPECT_EQ(scan.sink.publishedItems(),
              (std::vector<std::int64_t>{1000, 3000, 5000, 6100, 6200, 6300}));
}

// The 9000 from before the start must not leak into the next publication, which would otherwise
// show an estimate although none was reported since. The sink receives the root as the event
// spelled it, trailing slash included.
TEST(ScanEventConsumerTests, StartedResetsTheFiguresAndTheEstimate) {
    ScriptedScan scan;
    scan.progress(500, 10, 9000, 1);
    scan.started("/r/", 2);
    scan.progress(600, 20, std::nullopt, 3);
    scan.run();

    EXPECT_EQ(scan.sink.started, std::vector<std::string>{"/r/"});
    ASSERT_EQ(scan.sink.publications.size(), 2u);
    EXPECT_EQ(scan.sink.publications[1].progress, (ScanProgress{"/r", 600, std::nullopt, 20}));
}

// The lists drop from different ends. The preview keeps the first 250 nodes, so /r/f250 is missing
// from it yet leads the 15 largest files with its 251 bytes. Warnings keep the latest 12, losing
// /r/locked1, while the count still says 13.
TEST(ScanEventConsumerTests, ListsKeepTheirWindows) {
    ScriptedScan scan;
    for (int i = 0; i < 251; ++i)
        scan.send(fileNode("/r/f" + std::to_string(i), 1 + i));
    for (int i = 1; i <= 13; ++i)
        scan.send(ScanInaccessible{"/r/locked" + std::to_string(i), EACCES, true});
    scan.progress(300, 0, std::nullopt, 1);
    scan.progress(301, 0, std::nullopt, 2);
    scan.run();

    ASSERT_EQ(scan.sink.publications.size(), 2u);
    const ScanProgressPublication& first = scan.sink.publications[0];
    ASSERT_TRUE(first.previewNodes && first.topFoundNodes && first.warnings);
    EXPECT_EQ(first.previewNodes->size(), 250u);
    EXPECT_EQ(first.previewNodes->back().path, "/r/f249");
    EXPECT_EQ(first.topFoundNodes->size(), 15u);
    EXPECT_EQ(first.topFoundNodes->front().path, "/r/f250");
    EXPECT_EQ(first.warnings->size(), 12u);
    EXPECT_EQ(first.warnings->front(), (ScanInaccessible{"/r/locked2", EACCES, true}));
    EXPECT_EQ(first.inaccessibleItemsCount, 13);
    const ScanProgressPublication& second = scan.sink.publications[1];
    // Nothing changed between the two events, so the second publication omits the lists instead of
    // repeating them.
    EXPECT_FALSE(second.previewNodes || second.topFoundNodes || second.warnings);
}

// A line is written when the count reaches or passes a multiple of 50'000: 50'500 and 100'000 do,
// 49'000 and 99'999 do not. 4.25 is exact in binary, and the expected text shows that tie as 4.2.
TEST(ScanEventConsumerTests, ProgressLogMarksEachFiftyThousandItems) {
    ScriptedScan scan;
    scan.progress(49'000, 7, std::nullopt, 1);
    scan.progress(50'500, 8, std::nullopt, 2);
    scan.progress(99'999, 9, std::nullopt, 3);
    scan.progress(100'000, 9, std::nullopt, 4.25);
    scan.run();

    EXPECT_EQ(
        std::count_if(scan.lines.begin(), scan.lines.end(),
                      [](const std::string& line) { return line.starts_with("[Scan] PROGRESS"); }),
        2);
    EXPECT_TRUE(scan.logged("[Scan] PROGRESS scanned=50500 bytes=8 elapsed=2.0s"));
    EXPECT_TRUE(scan.logged("[Scan] PROGRESS scanned=100000 bytes=9 elapsed=4.2s"));
}

// Coverage is tree bytes divided by discovered bytes, and 85.0% is the lowest share tried that
// still shows the map; 84.9% yields a synthetic tree without children. A shown map that falls
// short gains a third root child for the missing bytes. Zero discovered bytes count as full
// coverage, not as a division by zero.
TEST(ScanEventConsumerTests, IncrementalMapIsShownWhenItCoversEnoughOfTheBytes) {
    struct Case {
        std::int64_t treeBytes;
        std::int64_t discoveredBytes;
        bool shown;
        std::size_t rootChildren;
        std::string coverageLine;
    };
    for (const Case& each : std::vector<Case>{
             {900, 900, true, 2, "[Scan] byteCoverage=100.0% incrementalSufficient=true"},
             {900, 1000, true, 3, "[Scan] byteCoverage=90.0% incrementalSufficient=true"},
             {850, 1000, true, 3, "[Scan] byteCoverage=85.0% incrementalSufficient=true"},
             {849, 1000, false, 0, "[Scan] byteCoverage=84.9% incrementalSufficient=false"},
             {900, 1800, false, 0, "[Scan] byteCoverage=50.0% incrementalSufficient=false"},
             {900, 0, true, 2, "[Scan] byteCoverage=100.0% incrementalSufficient=true"},
         }) {
        SCOPED_TRACE(each.coverageLine + " of " + std::to_string(each.discoveredBytes));
        ScriptedScan scan;
        scan.send(fileNode("/r/a", 600));
        // Together with /r/a this makes the files add up to treeBytes, so treeBytes has to stay
        // above 600 for /r/b to have a size.
        scan.send(fileNode("/r/b", each.treeBytes - 600));
        scan.send(scan.session(2, each.discoveredBytes));
        scan.run();

        ASSERT_EQ(scan.sink.finished.size(), 1u);
        const ScanFinishedHandOff& handOff = scan.sink.finished.front();
        EXPECT_TRUE(scan.logged(each.coverageLine));
        EXPECT_EQ(handOff.tree->isSynthetic, !each.shown);
        // The root takes the larger figure, so bytes known from the session but not from the nodes
        // still count, and a session reporting 0 does not shrink the tree.
        EXPECT_EQ(handOff.tree->sizeInBytes, std::max(each.treeBytes, each.discoveredBytes));
        EXPECT_EQ(handOff.tree->children.size(), each.rootChildren);
        expectIndexDescribesTree(*handOff.indexByPath, *handOff.tree);
        EXPECT_EQ(scan.loggedLineStarting("[DiskMap] incremental tree coverage is low"),
                  handOff.byteCoverage < 0.99);
        EXPECT_EQ(
            scan.logged("[DiskMap] incremental tree hidden until post-processing (coverage=50.0%)"),
            each.discoveredBytes == 1800);
        EXPECT_EQ(scan.loggedLineStarting("[Scan] incrementalDiskMap.delta"),
                  each.discoveredBytes != 0 && each.discoveredBytes != each.treeBytes);
    }
}

// The finished event ends the run: neither the late node nor the error behind it may change the
// result or cause a second ending.
TEST(ScanEventConsumerTests, FinishedHandsOverWhatTheLoopGatheredOnce) {
    ScriptedScan scan;
    scan.started("/r", 0.5);
    scan.send(fileNode("/r/d", 0, FileNodeKind::directory));
    scan.send(fileNode("/r/d/f", 700));
    scan.send(fileNode("/r/g", 200));
    // Only folders are handed on to be probed, the outermost ones, by path.
    scan.send(ScanInaccessible{"/r/x", EACCES, true});
    scan.send(ScanInaccessible{"/r/x/y", EACCES, true});
    scan.send(ScanInaccessible{"/r/a-b", EIO, true});
    scan.send(ScanInaccessible{"/r/item", EACCES, false});
    scan.progress(3, 900, std::nullopt, 1);
    const ScanSession finishedSession = scan.session(3, 1000);
    scan.send(finishedSession);
    scan.send(fileNode("/r/late", 5000));
    scan.run(std::make_exception_ptr(std::runtime_error("after the end")));

    ASSERT_EQ(scan.sink.endings(), 1u);
    ASSERT_EQ(scan.sink.finished.size(), 1u);
    const ScanFinishedHandOff& handOff = scan.sink.finished.front();
    EXPECT_EQ(handOff.session, finishedSession);
    EXPECT_DOUBLE_EQ(handOff.byteCoverage, 0.9);
    EXPECT_EQ(pathsOf(handOff.previewNodes), (std::vector<std::string>{"/r/d", "/r/d/f", "/r/g"}));
    EXPECT_EQ(pathsOf(handOff.topFoundNodes), (std::vector<std::string>{"/r/d/f", "/r/g"}));
    EXPECT_EQ(handOff.warnings, (std::vector<ScanInaccessible>{{"/r/x", EACCES, true},
                                                               {"/r/x/y", EACCES, true},
                                                               {"/r/a-b", EIO, true},
                                                               {"/r/item", EACCES, false}}));
    // /r/x/y is dropped because /r/x already covers it, and /r/item because it is no folder.
    // Sorting puts /r/a-b first although it arrived later, whereas the warnings above keep their
    // order of arrival.
    EXPECT_EQ(handOff.unreadableFolders, (std::vector<std::string>{"/r/a-b", "/r/x"}));
    EXPECT_EQ(handOff.streamedNodeCount, 3);
    EXPECT_EQ(pathsOf(FolderNodeBatches(handOff.directoryNodes).joined()),
              std::vector<std::string>{"/r/d"});
    EXPECT_EQ(handOff.inaccessibleItemsCount, 4);
    // The nodes add up to 900 of the session's 1000 bytes; this entry stands for the other 100,
    // the same gap the delta line logs as -100 and -10.0%.
    EXPECT_EQ(handOff.tree->children.back().name, "Other (not expanded)");
    EXPECT_TRUE(scan.logged("[Scan] incrementalDiskMap.delta bytes=-100 percent=-10.0% "
                            "stream(files=2,dirs=1,dirBytes=0)"));
    // Elapsed is 1.00s because it counts from 0; counted from the started event at 0.5 it would be
    // 0.50s.
    EXPECT_TRUE(scan.logged("[Scan] finished root=/r items=3 streamedNodes=3 bufferedNodes=0 "
                            "previewCount=3 topFound=2 incremental=1 elapsed=1.00s"));
}

TEST(ScanEventConsumerTests, FinishedSessionKeepsTheSpanTheStoreReadsBack) {
    // A 19 ms scan measured to the microsecond: the store keeps whole milliseconds, so the speed
    // worked out from the span would read 472 512 items/s now and 466 633 after a restart.
    const auto stored = [](const char* text) {
        return *Date::fromISO8601(text, Date::FractionalSeconds::accepted);
    };
    ScriptedScan scan;
    scan.started("/r", 0.5);
    ScanSession finishedSession = scan.session(8866, 1000);
    // This start lies at .3996, which rounding would turn into .400. Expecting .399 below shows
    // that fractions of a millisecond are cut off.
    finishedSession.startedAt = stored("2026-12-31T13:14:14.399Z").addingSeconds(0.0006);
    finishedSession.finishedAt = stored("2026-12-31T13:14:14.418Z").addingSeconds(0.0003);
    scan.send(finishedSession);
    scan.run();

    ASSERT_EQ(scan.sink.finished.size(), 1u);
    const ScanSession& handedOn = scan.sink.finished.front().session;
    EXPECT_EQ(handedOn.startedAt, stored("2026-12-31T13:14:14.399Z"));
    EXPECT_EQ(handedOn.finishedAt, stored("2026-12-31T13:14:14.418Z"));
    EXPECT_EQ(handedOn.stats, finishedSession.stats);
}

// A stream that closes without an error or a finished event still gives a result, built from the
// last progress. The tree's size is therefore 5000 and not the 300 bytes seen in nodes. With
// buffering its children come from the kept nodes; without it the root stands alone.
TEST(ScanEventConsumerTests, StreamWithoutFinishedFallsBackToTheLatestFigures) {
    for (const bool shouldBuffer : {false, true}) {
        SCOPED_TRACE(shouldBuffer);
        ScriptedScan scan;
        scan.send(fileNode("/r/d", 0, FileNodeKind::directory));
        scan.send(fileNode("/r/d/f", 300));
        scan.progress(2, 5000, 10, 2);
        scan.run(nullptr, shouldBuffer);

        ASSERT_EQ(scan.sink.endings(), 1u);
        ASSERT_EQ(scan.sink.fallbacks.size(), 1u);
        const ScanFallbackResult& fallback = scan.sink.fallbacks.front();
        EXPECT_EQ(fallback.session.rootPath, "/r");
        EXPECT_EQ(fallback.session.startedAt, Date(0));
        EXPECT_EQ(fallback.session.finishedAt, Date(2));
        EXPECT_EQ(fallback.session.stats, (ScanStats{2, 0, 5000}));
        EXPECT_EQ(fallback.summaryNode.name, "[Summary] r");
        EXPECT_EQ(pathsOf(fallback.topFoundNodes), std::vector<std::string>{"/r/d/f"});
        EXPECT_EQ(fallback.tree->path, "/r");
        EXPECT_EQ(fallback.tree->sizeInBytes, 5000);
        EXPECT_EQ(fallback.tree->children.empty(), !shouldBuffer);
        if (shouldBuffer) {
            // /r/d is the root's second child and /r/d/f the first child of /r/d.
            EXPECT_EQ(fallback.indexByPath->at("/r/d/f"), (DiskMapPathIndex::Positions{1, 0}));
        }
        expectIndexDescribesTree(*fallback.indexByPath, *fallback.tree);
        EXPECT_TRUE(
            scan.logged("[Scan] stream ended without .finished root=/r scanned=2 bytes=5000"));
    }
}

// The reported 30 lies below the 40 scanned items, so the estimate is raised to 40 + 128 = 168, as
// in a publication.
TEST(ScanEventConsumerTests, CancellationReportsTheLatestFigures) {
    ScriptedScan scan;
    scan.send(ScanInaccessible{"/r/x", EACCES, true});
    scan.send(fileNode("/r/f", 10));
    scan.progress(40, 900, 30, 1);
    scan.run(std::make_exception_ptr(CancellationError()));

    ASSERT_EQ(scan.sink.endings(), 1u);
    ASSERT_EQ(scan.sink.cancellations.size(), 1u);
    const ScanCancellation& cancellation = scan.sink.cancellations.front();
    EXPECT_EQ(cancellation.progress, (ScanProgress{"/r", 40, 168, 900}));
    EXPECT_EQ(cancellation.inaccessibleItemsCount, 1);
    EXPECT_EQ(cancellation.warnings, (std::vector<ScanInaccessible>{{"/r/x", EACCES, true}}));
    EXPECT_EQ(pathsOf(cancellation.topFoundNodes), std::vector<std::string>{"/r/f"});
}

// Two roots tell the cases apart. A stop requested before run() ends the loop before the queued
// start is applied, leaving the constructor's "/r". A cancellation carried by the channel arrives
// after the start, so "/r/" is reported.
TEST(ScanEventConsumerTests, CancellationBeforeAnyProgressTakesTheRootOfTheStart) {
    ScriptedScan stopped;
    stopped.started("/r/", 1);
    stopped.stop.request_stop();
    stopped.run();
    ASSERT_EQ(stopped.sink.cancellations.size(), 1u);
    EXPECT_EQ(stopped.sink.cancellations.front().progress,
              (ScanProgress{"/r", 0, std::nullopt, 0}));

    ScriptedScan cancelled;
    cancelled.started("/r/", 1);
    cancelled.run(std::make_exception_ptr(CancellationError()));
    ASSERT_EQ(cancelled.sink.cancellations.size(), 1u);
    EXPECT_EQ(cancelled.sink.cancellations.front().progress,
              (ScanProgress{"/r/", 0, std::nullopt, 0}));
}

// An exception other than CancellationError ends the scan as a failure.
TEST(ScanEventConsumerTests, StreamErrorIsReportedAsTheFailure) {
    ScriptedScan scan;
    scan.progress(40, 900, std::nullopt, 1);
    scan.run(std::make_exception_ptr(std::runtime_error("device went away")));

    ASSERT_EQ(scan.sink.endings(), 1u);
    ASSERT_EQ(scan.sink.failures.size(), 1u);
    try {
        // An exception_ptr cannot be inspected directly, so it is rethrown to check type and text.
        // An error of another type would leave the test uncaught, which GoogleTest reports as a
        // failure by default.
        std::rethrow_exception(scan.sink.failures.front());
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "device went away");
    }
}

} // namespace
} // namespace kelvane
