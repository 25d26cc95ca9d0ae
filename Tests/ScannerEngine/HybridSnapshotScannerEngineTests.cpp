/*
 * Runs the hybrid engine over real temporary folders and checks its events, node files and log
 * lines. Harness connects the parts: a bulk walker reads through SortingReaderWithReadHook, the
 * hybrid engine wraps that walker, and inotify monitors report each callback to ChangeSignal. A
 * scan either walks in full or replays the stored node file, and `noCacheLine` in the log tells
 * which. Only a walk begun after the monitor watched the root can be replayed later, so tests call
 * watch before the scan they want cached. Scripted base engines and monitors supply errors,
 * refusals and delays on demand.
 */
#include "NodeStream/NodeStreamReader.h"
#include "Platform/InotifyPathMonitor.h"
#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "ScannerEngine/PrototypeScannerEngine.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "ScannerEngine/SizedFiles.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/ScanEventLog.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::describe;
using testing::readWholeStream;
using testing::writeFile;
using Lines = std::vector<std::string>;

// An upper bound only: a wait ends as soon as the callback comes, so a passing test does not spend
// this time.
constexpr auto monitorTimeout = 5s;

/// The system's reader with entries sorted by name, so expected orders can be written down;
/// chosen folders fail to open, and `beforeReading` runs before each folder is read.
class SortingReaderWithReadHook : public DirectoryReader {
public:
    // Full paths. Walker threads read this set and the hook without a lock, so change them only
    // while no scan is reading folders.
    std::set<std::string> unreadable;
    std::function<void(const std::string& path)> beforeReading;
    // Mutable because read is const, and atomic because the walker may read folders on two workers
    // at once.
    mutable std::atomic<int> reads = 0;

    DirectoryListing read(const DirectoryRequest& directory,
                          const DirectoryReadOptions& options) const override {
        const std::string& path = directory.path;
        // Counts failed folders too, so an unchanged count proves that no folder was even tried.
        ++reads;
        // Runs on the walker's thread and before the listing, so a hook that blocks holds up the
        // walk at this folder.
        if (beforeReading)
            beforeReading(path);
        // Fails in the reader instead of through permission bits, which would not stop a test run
        // as root. EACCES is what the events show as "Permission denied".
        if (unreadable.contains(path))
            return {EACCES, 0, {}};
        DirectoryListing listing = system_.read(directory, options);
        // The system returns entries in no set order; sorting by name makes the walk order, and
        // with it the progress totals, predictable.
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const auto& lhs, const auto& rhs) { return lhs.name < rhs.name; });
        return listing;
    }

private:
    LinuxDirectoryReader system_;
};

/// Log lines without their newline, from any thread; `onLine` sees each as it comes.
class LineLog {
public:
    std::function<void(const std::string&)> onLine;

    LogSink sink() {
        return [this](std::string_view line) {
            // For "abc\n" the last other character is at 2, so 3 characters are kept. For an empty
            // line or one of newlines only, npos + 1 wraps to 0 and the text is empty.
            std::string text(line.substr(0, line.find_last_not_of('\n') + 1));
            // Called before the lock is taken, so a hook may cancel a stream or call take without
            // deadlocking on the mutex.
            if (onLine)
                onLine(text);
            const std::lock_guard lock(mutex_);
            lines_.push_back(std::move(text));
        };
    }
    /// The lines logged since the last call.
    Lines take() {
        const std::lock_guard lock(mutex_);
        // Leaves an empty list behind, so each line is handed out once.
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    Lines lines_;
};

/// Counts the callbacks of the monitors and lets the test wait for the next one.
class ChangeSignal {
public:
    void notify() {
        const std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    /// True once a callback came that no earlier wait consumed; false after the timeout.
    bool waitForChange() {
        std::unique_lock lock(mutex_);
        // The predicate is checked before waiting, so a callback that came before this call counts
        // and is not lost.
        if (!changed_.wait_for(lock, monitorTimeout, [this] { return count_ > consumed_; }))
            return false;
        // Consumes all callbacks so far: after three of them one wait succeeds, and the next wait
        // needs a fourth.
        consumed_ = count_;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
    int consumed_ = 0;
};

// Stands for a monitor that cannot be set up, so no snapshot ever gets coverage.
class RefusingMonitor final : public PathMonitor {
public:
    bool start() override { return false; }
    void stop() override {}
    bool isWatching() const override { return false; }
};

/// A monitor whose start ends once the test releases it (watching) or it is stopped (not).
class HeldMonitor final : public PathMonitor {
public:
    explicit HeldMonitor(std::shared_future<void> released) : released_(std::move(released)) {}

    bool start() override {
        // Polls in steps of a millisecond because stop cannot fulfil the shared future; it only
        // sets a flag that this loop has to notice.
        while (!stopped_ &&
               released_.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        // If the release and a stop both came, the stop decides and start reports failure.
        return watching_ = !stopped_;
    }
    void stop() override {
        stopped_ = true;
        watching_ = false;
    }
    bool isWatching() const override { return watching_; }

private:
    std::shared_future<void> released_;
    std::atomic<bool> stopped_ = false;
    std::atomic<bool> watching_ = false;
};

/// A base engine that sends the given events, then ends with `error` (or normally).
class ScriptedEngine final : public ScannerEngine {
public:
    std::vector<ScanEvent> events;
    // Null ends the stream normally.
    std::exception_ptr error;

    ScanEventStream scan(const std::string&) const override {
        // The whole script is sent before the caller gets the consumer, so sending must not wait
        // for a reader.
        auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
        for (const auto& event : events)
            producer.send(event);
        producer.finish(error);
        // A structured binding is not moved implicitly on return, so the move has to be written
        // out.
        return std::move(consumer);
    }
};

/// One creation event and nothing after it, unlike writing a file, whose events a monitor may
/// report in two batches.
void createEmptyFile(const std::string& path) {
    // mknod makes a regular file without opening it, so no open or close event follows the
    // creation.
    ASSERT_EQ(::mknod(path.c_str(), S_IFREG | 0644, 0), 0);
}

FileNode scriptedNode(const std::string& path, FileNodeKind kind, std::int64_t size) {
    return {UUID::random(), std::nullopt, path,         fs::path(path).filename().string(),
            size,           kind,         std::nullopt, {true, false}};
}

// In the lines expected here the first number is the sum of the others: each source node is a
// streamed folder, a streamed file or a suppressed one. The golden scan has 11 = 4 + 6 + 1.
std::string closingFilterLine(std::int64_t source, std::int64_t dirs, std::int64_t largest,
                              std::int64_t suppressed) {
    return fmt::format("[HybridScanner] STREAM FILTER sourceNodes={} streamedDirs={} "
                       "streamedLargestFiles={} suppressedFiles={}",
                       source, dirs, largest, suppressed);
}

// The zeros for drops are fixed in the text, so comparing with these lines also checks that
// nothing was dropped, and the integrity total must repeat the enqueued nodes.
Lines closingLines(std::int64_t enqueued, std::int64_t progress) {
    return {fmt::format("[HybridScanner] STREAM METRICS nodeEnqueued={} nodeDropped=0 "
                        "progressEnqueued={} progressDropped=0 otherDropped=0",
                        enqueued, progress),
            fmt::format("[HybridScanner] STREAM INTEGRITY OK totalNodeEvents={}", enqueued)};
}

const std::string noCacheLine = "[HybridScanner] NO CACHE - performing full scan";

Lines nodeLines(const std::vector<FileNode>& nodes) {
    Lines lines;
    for (const auto& node : nodes)
        lines.push_back(describe(node));
    return lines;
}

bool containsLine(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// A fixture root and a node folder in one temporary folder, the bulk walker over a sorting
/// reader as base engine, and the hybrid engine over it with inotify monitors that signal each
/// callback. A fresh one per table row keeps monitors and caches apart.
struct Harness {
    // Declared first, so the folders are removed only after the engine and the pool are gone, and
    // the paths below can be built from it.
    testing::TemporaryFolder temporary{"kelvane-hybrid"};
    const std::string root = temporary.path() + "/root";
    const std::string otherRoot = temporary.path() + "/other";
    const std::string nodeFolder = temporary.path() + "/nodes";
    LineLog walkerLog;
    LineLog hybridLog;
    ChangeSignal changes;
    std::atomic<int> monitorsMade = 0;
    // Shared with the walker, so a test can still change the hook and the unreadable folders after
    // the engine is made.
    std::shared_ptr<SortingReaderWithReadHook> reader =
        std::make_shared<SortingReaderWithReadHook>();
    std::unique_ptr<HybridSnapshotScannerEngine> engine;
    // Last, so it goes first: its shutdown waits for the scans still using the engine.
    TaskPool pool;

    Harness() {
        fs::create_directory(root);
        fs::create_directory(otherRoot);
    }

    // The cadence of 2 is the hybrid engine's own and shows in replays as a progress event after
    // every second node; the walker has a separate one.
    HybridSnapshotScannerEngine::Options options(std::int64_t progressCadence = 2,
                                                 std::int64_t largestFilesLimit = 512) {
        HybridSnapshotScannerEngine::Options options;
        options.progressCadence = progressCadence;
        options.streamedLargestFilesLimit = largestFilesLimit;
        options.temporaryFolder = nodeFolder;
        options.makeMonitor = [this](const std::string& rootPath,
                                     HybridSnapshotCoordinator::OnChange onChange) {
            // Counts each request for a monitor, whether or not its start succeeds later.
            ++monitorsMade;
            InotifyPathMonitor::Options monitorOptions;
            monitorOptions.excludedFolders = {nodeFolder};
            return std::make_unique<InotifyPathMonitor>(
                rootPath,
                [this, onChange = std::move(onChange)] {
                    // The engine is told before the test is: once waitForChange returns, the root
                    // is already marked as changed and the next scan cannot miss it.
                    onChange();
                    changes.notify();
                },
                monitorOptions);
        };
        options.log = hybridLog.sink();
        return options;
    }

    // The walker's cadence of 3 gives the golden scan its progress events at 3, 6 and 9 entries,
    // followed by the last one at 10.
    std::shared_ptr<const ScannerEngine> walker() {
        return std::make_shared<PrototypeScannerEngine>(
            ScannerPrototypeConfiguration::preset(
                ScanPrototype::bulkGetattrlist,
                {.maxParallelWorkers = 2, .progressCadence = 3, .directoryEmissionMaxDepth = 5}),
            pool, reader, walkerLog.sink());
    }

    HybridSnapshotScannerEngine& makeEngine(HybridSnapshotScannerEngine::Options options,
                                            std::shared_ptr<const ScannerEngine> base = nullptr) {
        // Without a base the real walker is used. Replacing an engine destroys the former one with
        // its cache and invalidates references returned earlier.
        engine = std::make_unique<HybridSnapshotScannerEngine>(base ? base : walker(), pool,
                                                               std::move(options));
        return *engine;
    }
    HybridSnapshotScannerEngine& makeEngine() { return makeEngine(options()); }

    testing::ScanRun scan(const std::string& path) {
        // Emptying both logs first means that what they hold afterwards belongs to this scan.
        hybridLog.take();
        walkerLog.take();
        return readWholeStream(engine->scan(path));
    }
    /// Scans and expects the run to end without error; the hybrid engine's log lines.
    Lines scanLogging(const std::string& path) {
        const auto run = scan(path);
        EXPECT_FALSE(run.error);
        return hybridLog.take();
    }
    // Not a mere query: it runs a scan, and a full one stores a new snapshot. Two calls in a row
    // can therefore differ, true for the walk and false for the replay of its result.
    bool nextScanIsFull(const std::string& path) {
        const auto lines = scanLogging(path);
        return containsLine(lines, noCacheLine);
    }
    /// Sets up the monitor of `path` and waits for it: the next scan's snapshot is one a later
    /// scan may replay.
    void watch(const std::string& path) { ASSERT_TRUE(engine->watch(path)); }

    std::set<std::string> nodeFiles() const { return testing::folderEntries(nodeFolder); }
};

/// The fixture of the golden scan: files of several sizes, an empty file, a link, a tie of
/// sizes whose walk order differs from its path order, and a folder that cannot be read.
void writeGoldenTree(const std::string& root) {
    // The sizes add up to 67: 3 + 40 + 0 + 7 in the root, 5 for the link, whose size is the length
    // of its target "a.txt", then 5 and 7 under sub.
    writeFile(root + "/a.txt", 3);
    writeFile(root + "/big.bin", 40);
    writeFile(root + "/empty", 0);
    // Ties with sub/deep/c at 7 bytes. The walk meets z7 first, but by path sub/deep/c comes
    // first, so the streamed order shows which rule breaks the tie.
    writeFile(root + "/z7", 7);
    fs::create_symlink("a.txt", root + "/link");
    fs::create_directories(root + "/sub/deep");
    fs::create_directory(root + "/locked");
    writeFile(root + "/sub/b.txt", 5);
    writeFile(root + "/sub/deep/c", 7);
}

class HybridSnapshotScannerEngineTests : public ::testing::Test {
protected:
    Harness harness;
    // Refers into `harness`, so it must be declared after it.
    const std::string& root = harness.root;

    void SetUp() override {
        writeGoldenTree(root);
        // The folder itself can be opened; the reader fails it, which gives the scans their one
        // inaccessible entry.
        harness.reader->unreadable.insert(root + "/locked");
    }
};

// Folders come children first, as a folder's size sums what lies below: deep has 7, sub 5 + 7 =
// 12, the root 67. Files follow by falling size, ties by path. The empty file is not streamed but
// is kept in the node file.
TEST_F(HybridSnapshotScannerEngineTests,
       AFullScanStreamsFoldersThenTheLargestFilesAndFilesTheRest) {
    auto& engine = harness.makeEngine();
    const auto run = harness.scan(root);
    ASSERT_FALSE(run.error);
    const std::string r = root;
    // Progress follows the sorted names without counting the root: a.txt, big.bin and empty make 3
    // entries and 43 bytes, link, locked and sub 6 and 48, z7, b.txt and deep 9 and 60, and c ends
    // at 10 and 67. The two starts come from the hybrid engine and from its base.
    EXPECT_EQ(describe(run.events), (Lines{
                                        "started " + r,
                                        "started " + r,
                                        "progress 3 -1 43",
                                        "progress 6 -1 48",
                                        "inaccessible " + r + "/locked: Permission denied",
                                        "progress 9 -1 60",
                                        "progress 10 10 67",
                                        "node directory " + r + "/sub/deep deep 7",
                                        "node directory " + r + "/locked locked 0",
                                        "node directory " + r + "/sub sub 12",
                                        "node directory " + r + " root 67",
                                        "node file " + r + "/big.bin big.bin 40",
                                        "node file " + r + "/sub/deep/c c 7",
                                        "node file " + r + "/z7 z7 7",
                                        "node symlink " + r + "/link link 5",
                                        "node file " + r + "/sub/b.txt b.txt 5",
                                        "node file " + r + "/a.txt a.txt 3",
                                        "finished " + r + " 10 1 67",
                                    }));

    const auto snapshot = engine.latestSnapshot(root);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->session, std::get<ScanSession>(run.events.back()));
    EXPECT_EQ(fs::path(snapshot->nodesFilePath).parent_path(), harness.nodeFolder);
    // Counts the six files and the link; folders are not written to the node file.
    EXPECT_EQ(snapshot->nodeCount, 7);
    EXPECT_EQ(harness.nodeFiles(), std::set{fs::path(snapshot->nodesFilePath).filename().string()});
    // The file keeps the walk's order and not the streamed order by size, so z7 comes before
    // sub/deep/c here.
    EXPECT_EQ(nodeLines(snapshot->loadNodes()), (Lines{
                                                    "node file " + r + "/a.txt a.txt 3",
                                                    "node file " + r + "/big.bin big.bin 40",
                                                    "node file " + r + "/empty empty 0",
                                                    "node symlink " + r + "/link link 5",
                                                    "node file " + r + "/z7 z7 7",
                                                    "node file " + r + "/sub/b.txt b.txt 5",
                                                    "node file " + r + "/sub/deep/c c 7",
                                                }));

    const auto log = harness.hybridLog.take();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], noCacheLine);
    EXPECT_THAT(log[1],
                ::testing::MatchesRegex(
                    R"(\[HybridScanner\] SCAN COMPLETE nodes=7 duration=[0-9]+\.[0-9]{2}s)"));
    const Lines closing(log.begin() + 2, log.end());
    // Four folders and six files were enqueued as nodes, along with the four progress events
    // listed above.
    auto expectedClosing = closingLines(4 + 6, 4);
    expectedClosing.push_back(closingFilterLine(11, 4, 6, 1));
    EXPECT_EQ(closing, expectedClosing);
}

TEST_F(HybridSnapshotScannerEngineTests, AnUnchangedRootIsReplayedFromItsNodeFile) {
    auto& engine = harness.makeEngine();
    // Has to come before the first scan: a snapshot whose walk began unwatched would not be
    // replayed.
    harness.watch(root);
    const auto first = harness.scan(root);
    ASSERT_FALSE(first.error);
    const auto snapshot = engine.latestSnapshot(root);
    ASSERT_TRUE(snapshot);
    const int readsOfFirstScan = harness.reader->reads;

    // The same root in other spellings shares the entry.
    for (const std::string& spelling : {root, root + "/", root + "//./"}) {
        SCOPED_TRACE(spelling);
        const auto replay = harness.scan(spelling);
        ASSERT_FALSE(replay.error);
        const std::string r = root;
        // Seven nodes at a cadence of 2 give progress after nodes 2, 4, 6 and, as the remainder,
        // 7, each with the final totals of the stored scan. There is one start because the base
        // engine is not run, and no folder nodes because the file has none.
        EXPECT_EQ(describe(replay.events), (Lines{
                                               "started " + r,
                                               "node file " + r + "/a.txt a.txt 3",
                                               "node file " + r + "/big.bin big.bin 40",
                                               "progress 10 10 67",
                                               "node file " + r + "/empty empty 0",
                                               "node symlink " + r + "/link link 5",
                                               "progress 10 10 67",
                                               "node file " + r + "/z7 z7 7",
                                               "node file " + r + "/sub/b.txt b.txt 5",
                                               "progress 10 10 67",
                                               "node file " + r + "/sub/deep/c c 7",
                                               "progress 10 10 67",
                                               "finished " + r + " 10 1 67",
                                           }));
        std::vector<FileNode> replayed;
        for (const auto& event : replay.events)
            if (const auto* node = std::get_if<FileNode>(&event))
                replayed.push_back(*node);
        // Compares whole nodes, ids included, which the described lines do not show.
        EXPECT_EQ(replayed, snapshot->loadNodes());

        const auto& session = std::get<ScanSession>(replay.events.back());
        // A replay is a session of its own with a new id and start; only the statistics are taken
        // from the stored one.
        EXPECT_NE(session.id, snapshot->session.id);
        EXPECT_EQ(session.stats, snapshot->session.stats);
        EXPECT_EQ(session.startedAt, std::get<ScanStarted>(replay.events.front()).at);
        EXPECT_TRUE(session.topCategories.empty() && session.topExtensions.empty() &&
                    session.topFolders.empty() && session.topOwners.empty() &&
                    session.histogramBuckets.empty());

        // These counters stay at zero in a replay even though seven nodes were sent: they cover
        // nodes coming from the base engine.
        auto expectedLog = closingLines(0, 0);
        expectedLog.insert(expectedLog.begin(),
                           "[HybridScanner] REPLAYING CACHED SNAPSHOT nodeCount=7");
        expectedLog.push_back(closingFilterLine(0, 0, 0, 0));
        EXPECT_EQ(harness.hybridLog.take(), expectedLog);
        // Replaying leaves the stored snapshot as it was; the replay's own session does not
        // replace it.
        EXPECT_EQ(engine.latestSnapshot(spelling), snapshot);
    }
    // Covers all three spellings, while the walker's log, emptied at the start of each scan,
    // speaks for the last one only.
    EXPECT_EQ(harness.reader->reads, readsOfFirstScan);
    EXPECT_TRUE(harness.walkerLog.take().empty());
}

TEST(HybridSnapshotScannerEngineChangeTests, AChangeUnderTheRootAfterItsScanMakesTheNextScanFull) {
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> change;
    };
    const std::vector<Case> cases{
        {"touch",
         [](const std::string& folder) {
             // Changes the timestamps alone; name, size and content stay, so the monitor has to
             // report changes of attributes too.
             const timespec times[2]{{1'000'000, 0}, {1'000'000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "/f").c_str(), times, 0), 0);
         }},
        {"create", [](const std::string& folder) { createEmptyFile(folder + "/new"); }},
        {"rename", [](const std::string& folder) { fs::rename(folder + "/f", folder + "/g"); }},
        {"delete", [](const std::string& folder) { fs::remove(folder + "/f"); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Harness harness;
        // Two levels below the root, so the monitor must cover nested folders and not just the
        // root's own entries.
        const std::string folder = harness.root + "/one/two";
        fs::create_directories(folder);
        writeFile(folder + "/f", 4);
        auto& engine = harness.makeEngine();
        harness.watch(harness.root);
        ASSERT_TRUE(harness.nextScanIsFull(harness.root));
        change(folder);
        // Inotify reports asynchronously. Without this wait the next scan could start before the
        // callback and rightly replay the old snapshot.
        ASSERT_TRUE(harness.changes.waitForChange());
        EXPECT_TRUE(engine.latestSnapshot(harness.root)) << "a change keeps the snapshot";
        EXPECT_TRUE(harness.nextScanIsFull(harness.root));
    }
}

TEST_F(HybridSnapshotScannerEngineTests, InvalidatingARootMakesItsNextScanFull) {
    auto& engine = harness.makeEngine();
    harness.watch(root);
    ASSERT_TRUE(harness.nextScanIsFull(root));
    // The trailing slash checks that invalidating normalizes the path as scanning does.
    engine.invalidateSnapshot(root + "/");
    EXPECT_TRUE(harness.nextScanIsFull(root));
    // The monitor survives the invalidation, so the full scan in between is enough to make a
    // snapshot that can be replayed.
    EXPECT_FALSE(harness.nextScanIsFull(root));
}

TEST_F(HybridSnapshotScannerEngineTests, AChangeDuringTheWalkStoresTheSnapshotAsChanged) {
    auto& engine = harness.makeEngine();
    harness.watch(root);
    // The change is seen before the walk ends, so only the walk's own watch can catch it.
    harness.reader->beforeReading = [this](const std::string& path) {
        // Acts when sub is about to be read, before the walk can know of deep. The new file may
        // thus even be in the snapshot, which must count as changed all the same.
        if (path != root + "/sub")
            return;
        createEmptyFile(root + "/sub/deep/during");
        // Blocks the walk until the callback has come, so the change is certain to be reported
        // before the snapshot is stored.
        EXPECT_TRUE(harness.changes.waitForChange());
    };
    ASSERT_TRUE(harness.nextScanIsFull(root));
    // The later scans must run without the hook, or each full one would try to create the same
    // file again.
    harness.reader->beforeReading = nullptr;
    EXPECT_TRUE(engine.latestSnapshot(root));
    EXPECT_TRUE(harness.nextScanIsFull(root));
    EXPECT_FALSE(harness.nextScanIsFull(root));
}

TEST_F(HybridSnapshotScannerEngineTests, WithoutAWorkingMonitorEveryScanIsFull) {
    auto options = harness.options();
    options.makeMonitor = [](const std::string&, HybridSnapshotCoordinator::OnChange) {
        return std::make_unique<RefusingMonitor>();
    };
    auto& engine = harness.makeEngine(std::move(options));
    // Each scan stores its snapshot, but with no coverage none is clean, so the second and third
    // walk again. The snapshot can still be read afterwards.
    for (int scan = 0; scan < 3; ++scan)
        EXPECT_TRUE(harness.nextScanIsFull(root)) << scan;
    EXPECT_TRUE(engine.latestSnapshot(root));
}

TEST_F(HybridSnapshotScannerEngineTests, TheWalkRunsWhileTheMonitorIsStillBeingSetUp) {
    std::promise<void> release;
    auto options = harness.options();
    // The promise's future can be taken once, so it is taken here and shared by every monitor this
    // factory makes.
    options.makeMonitor = [released = release.get_future().share()](
                              const std::string&, HybridSnapshotCoordinator::OnChange) {
        return std::make_unique<HeldMonitor>(released);
    };
    auto& engine = harness.makeEngine(std::move(options));
    // Runs on its own thread so that a scan stuck behind the setup shows as a timeout and not as a
    // hanging test.
    auto scanning = std::async(std::launch::async, [this] { return harness.scan(root); });
    const bool endedDuringSetup =
        scanning.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Released before the assertion: leaving the test with the setup still held would block in the
    // future's destructor if the scan were waiting for it.
    release.set_value();
    ASSERT_TRUE(endedDuringSetup) << "the walk waited for the monitor's setup";
    const auto duringSetup = scanning.get();
    ASSERT_FALSE(duringSetup.error);
    EXPECT_TRUE(std::holds_alternative<ScanSession>(duringSetup.events.back()));
    EXPECT_TRUE(
        containsLine(describe(duringSetup.events), "node file " + root + "/big.bin big.bin 40"));
    // Waits until the released setup has ended, so the next walk begins under a working monitor.
    ASSERT_TRUE(engine.watch(root));
    EXPECT_TRUE(harness.nextScanIsFull(root)) << "a walk begun before the watch is not replayed";
    EXPECT_FALSE(harness.nextScanIsFull(root));
}

TEST(HybridSnapshotScannerEngineLargestFilesTests, AtMostTheLimitIsSentAndEmptyFilesNever) {
    // `sent` is the smaller of the limit and 600, the number of files that are not empty.
    struct Case {
        std::int64_t limit;
        std::size_t sent;
    };
    // 600 files of sizes 1 to 300, each size twice, and two empty files.
    for (const auto& [limit, sent] : {Case{512, 512}, Case{0, 0}, Case{1000, 600}}) {
        SCOPED_TRACE(limit);
        Harness harness;
        struct Written {
            std::int64_t size;
            std::string path;
        };
        std::vector<Written> files;
        // Index 0 and index 300 both give size 1, and 299 and 599 both give 300, so each size is a
        // tie that only the path can order.
        for (int index = 0; index < 600; ++index) {
            const std::string path = harness.root + fmt::format("/f{:03}", index);
            files.push_back({index % 300 + 1, path});
            writeFile(path, static_cast<std::size_t>(index % 300 + 1));
        }
        writeFile(harness.root + "/empty1", 0);
        writeFile(harness.root + "/empty2", 0);
        // The engine's expected order: larger first, equal sizes by path. With a limit of 512 that
        // takes both files of each size from 300 down to 45.
        std::sort(files.begin(), files.end(), [](const auto& lhs, const auto& rhs) {
            return lhs.size != rhs.size ? lhs.size > rhs.size : lhs.path < rhs.path;
        });
        Lines expected;
        for (std::size_t index = 0; index < sent; ++index)
            expected.push_back(fmt::format("node file {} {} {}", files[index].path,
                                           fs::path(files[index].path).filename().string(),
                                           files[index].size));

        auto& engine = harness.makeEngine(harness.options(2, limit));
        const auto run = harness.scan(harness.root);
        ASSERT_FALSE(run.error);
        Lines fileNodes;
        for (const auto& line : describe(run.events))
            if (line.starts_with("node file"))
                fileNodes.push_back(line);
        EXPECT_EQ(fileNodes, expected);
        EXPECT_EQ(engine.latestSnapshot(harness.root)->nodeCount, 602);
        // The 603 source nodes are 602 files and the root folder. At a limit of 512 that leaves 90
        // suppressed, at 0 all 602, and at 1000 just the two empty files.
        EXPECT_EQ(harness.hybridLog.take().back(),
                  closingFilterLine(603, 1, static_cast<std::int64_t>(sent),
                                    602 - static_cast<std::int64_t>(sent)));
    }
}

TEST_F(HybridSnapshotScannerEngineTests, AReplayWhoseNodeFileIsGoneWalksInstead) {
    auto& engine = harness.makeEngine();
    harness.watch(root);
    const auto first = harness.scan(root);
    // The root is unchanged and its snapshot still clean, so the next scan does choose to replay
    // and finds the file gone only then.
    fs::remove(engine.latestSnapshot(root)->nodesFilePath);

    const auto second = harness.scan(root);
    EXPECT_FALSE(second.error);
    // Equal event lists show that the attempted replay sent nothing before the engine turned to
    // walking.
    EXPECT_EQ(describe(second.events), describe(first.events));
    EXPECT_EQ(harness.hybridLog.take().front(), noCacheLine);
    const auto snapshot = engine.latestSnapshot(root);
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(fs::exists(snapshot->nodesFilePath));
    // The walk replaced the entry under the same working monitor, so its new file can be replayed
    // at once.
    EXPECT_FALSE(harness.nextScanIsFull(root));
}

TEST_F(HybridSnapshotScannerEngineTests, AReplayThatCannotDecodeItsFileFailsAndForgetsIt) {
    auto& engine = harness.makeEngine();
    harness.watch(root);
    ASSERT_TRUE(harness.nextScanIsFull(root));
    // Well-formed JSON that is not a node, so opening the file succeeds and decoding fails.
    testing::writeRawFile(engine.latestSnapshot(root)->nodesFilePath, "[{\"id\":1}]");

    const auto replay = harness.scan(root);
    EXPECT_TRUE(replay.error);
    // Unlike a file that is gone, this failure comes after the start was sent, so the stream ends
    // with the error instead of changing to a walk.
    EXPECT_EQ(describe(replay.events), Lines{"started " + root});
    // Forgetting the entry keeps the same broken file from failing each later scan.
    EXPECT_FALSE(engine.latestSnapshot(root));
    EXPECT_TRUE(harness.nextScanIsFull(root));
}

TEST_F(HybridSnapshotScannerEngineTests, ClearingForgetsSnapshotsAndMonitorsButKeepsNodeFiles) {
    auto& engine = harness.makeEngine();
    harness.watch(root);
    ASSERT_TRUE(harness.nextScanIsFull(root));
    // Copied before clearing, since the path cannot be asked for once the entry is forgotten.
    const auto nodeFile = engine.latestSnapshot(root)->nodesFilePath;
    ASSERT_EQ(harness.monitorsMade, 1);

    engine.clearCachedSnapshots();
    EXPECT_FALSE(engine.latestSnapshot(root));
    EXPECT_TRUE(fs::exists(nodeFile));
    harness.watch(root);
    EXPECT_EQ(harness.monitorsMade, 2) << "the dropped entry's monitor is not reused";
    EXPECT_TRUE(harness.nextScanIsFull(root));
    EXPECT_FALSE(harness.nextScanIsFull(root));
}

TEST_F(HybridSnapshotScannerEngineTests, StoringAnotherRootEvictsTheFirstAndDeletesItsNodeFile) {
    writeFile(harness.otherRoot + "/only", 1);
    auto& engine = harness.makeEngine();
    harness.watch(root);
    harness.watch(harness.otherRoot);
    ASSERT_TRUE(harness.nextScanIsFull(root));
    const auto nodeFileOfRoot = engine.latestSnapshot(root)->nodesFilePath;

    // Storing this scan's snapshot is what evicts the first root; watching both roots beforehand
    // did not.
    const auto log = harness.scanLogging(harness.otherRoot);
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "[HybridScanner] evicted snapshot cache for path=" + root),
              1);
    EXPECT_FALSE(engine.latestSnapshot(root));
    EXPECT_FALSE(fs::exists(nodeFileOfRoot));
    const auto other = engine.latestSnapshot(harness.otherRoot);
    ASSERT_TRUE(other);
    EXPECT_EQ(harness.nodeFiles(), std::set{fs::path(other->nodesFilePath).filename().string()});
    // Must come before the scan of `root` below, which stores its own snapshot and evicts this one
    // in turn.
    EXPECT_FALSE(harness.nextScanIsFull(harness.otherRoot));
    EXPECT_TRUE(harness.nextScanIsFull(root));
}

/// Scans `root`, then starts a scan of the other root that the test cancels; the cached
/// snapshot of `root` must come through untouched.
class CancelledScanTests : public HybridSnapshotScannerEngineTests {
protected:
    std::optional<ScannerSnapshot> cached;

    void scanFirstRoot() {
        writeFile(harness.otherRoot + "/only", 1);
        auto& engine = harness.makeEngine();
        // No monitor is needed: these tests compare the stored entry itself and never replay it.
        ASSERT_TRUE(harness.nextScanIsFull(root));
        cached = engine.latestSnapshot(root);
        harness.hybridLog.take();
    }

    void expectFirstRootUntouched() {
        // Waits for the cancelled scan to leave the pool. Checking earlier could pass while a late
        // store was still to come.
        harness.pool.shutdown();
        EXPECT_EQ(harness.engine->latestSnapshot(root), cached);
        EXPECT_FALSE(harness.engine->latestSnapshot(harness.otherRoot));
        EXPECT_EQ(harness.nodeFiles(),
                  std::set{fs::path(cached->nodesFilePath).filename().string()});
        for (const auto& line : harness.hybridLog.take())
            EXPECT_FALSE(line.find("evicted") != std::string::npos) << line;
    }
};

TEST_F(CancelledScanTests, CancellingDuringTheWalkStoresAndDeletesNothing) {
    scanFirstRoot();
    std::latch cancelled(1);
    // Holds the walk at its first folder until the cancellation has been made. The latch is
    // captured by reference, so the pool has to be shut down before the test returns, as the last
    // call does.
    harness.reader->beforeReading = [&](const std::string&) { cancelled.wait(); };
    auto stream = harness.engine->scan(harness.otherRoot);
    // Taking the first event proves that the scan is under way, so it is not cancelled before it
    // began.
    ASSERT_TRUE(stream.next());
    stream.cancel();
    cancelled.count_down();
    expectFirstRootUntouched();
}

TEST_F(CancelledScanTests, CancellingAfterTheWalkButBeforeTheStoreStoresAndDeletesNothing) {
    scanFirstRoot();
    std::latch started(1);
    std::atomic<ScanEventStream*> target = nullptr;
    // Keeps the walk from finishing before `target` is set; otherwise the hook below could use a
    // null pointer.
    harness.reader->beforeReading = [&](const std::string&) { started.wait(); };
    // Installed after scanFirstRoot, whose own completion line would otherwise call it with no
    // target. It cancels from within the log call, so the scan goes on from that line already
    // cancelled.
    harness.hybridLog.onLine = [&](const std::string& line) {
        if (line.starts_with("[HybridScanner] SCAN COMPLETE"))
            target.load()->cancel();
    };
    auto stream = harness.engine->scan(harness.otherRoot);
    target = &stream;
    started.count_down();
    // Drains the stream so the scan can reach its completion line. Whether it then ends or throws
    // the cancellation is left open; what was stored is checked below.
    try {
        while (stream.next()) {
        }
    } catch (const CancellationError&) {
    }
    expectFirstRootUntouched();
}

TEST_F(HybridSnapshotScannerEngineTests, ABaseStreamWithoutFinishedOrWithAnErrorLeavesNoNodeFile) {
    const std::string r = root;
    // Has no closing session, the event a snapshot is stored on.
    const std::vector<ScanEvent> walk{
        ScanStarted{r, Date::now()},
        scriptedNode(r + "/sub", FileNodeKind::directory, 0),
        scriptedNode(r + "/file", FileNodeKind::file, 9),
    };
    // The folder is passed on as it comes, but files are held back until the walk finishes, so
    // /file does not appear.
    const Lines walkLines{"started " + r, "started " + r, "node directory " + r + "/sub sub 0"};
    struct Case {
        const char* name;
        std::exception_ptr error;
    };
    for (const auto& [name, error] :
         {Case{"ends", nullptr},
          Case{"throws", std::make_exception_ptr(ScannerEngineError::pathDoesNotExist(r))}}) {
        SCOPED_TRACE(name);
        auto base = std::make_shared<ScriptedEngine>();
        base->events = walk;
        base->error = error;
        auto& engine = harness.makeEngine(harness.options(), base);
        const auto run = harness.scan(root);
        EXPECT_EQ(describe(run.events), walkLines);
        // The run must fail exactly when the base did: a base that merely ends early is not turned
        // into an error.
        EXPECT_EQ(run.error == nullptr, error == nullptr);
        if (run.error) {
            try {
                std::rethrow_exception(run.error);
            } catch (const ScannerEngineError& thrown) {
                EXPECT_EQ(thrown.kind(), ScannerEngineError::Kind::pathDoesNotExist);
            }
        }
        EXPECT_FALSE(engine.latestSnapshot(root));
        // Nodes were received, yet whatever was written for them must be gone once the stream ends
        // without a session.
        EXPECT_TRUE(harness.nodeFiles().empty());
        // Two source nodes: one streamed folder and one file counted as suppressed because it was
        // never sent.
        EXPECT_EQ(harness.hybridLog.take().back(), closingFilterLine(2, 1, 0, 1));
    }
}

TEST_F(HybridSnapshotScannerEngineTests, AnErrorAfterFinishedKeepsTheStoredSnapshot) {
    const std::string r = root;
    auto base = std::make_shared<ScriptedEngine>();
    const ScanSession session{
        UUID::random(), r, Date::now(), Date::now(), {1, 0, 9}, {}, {}, {}, {}, {}};
    // The session completes the walk and stores the snapshot; the error sent after it still
    // reaches the reader but undoes nothing.
    base->events = {ScanStarted{r, Date::now()}, scriptedNode(r + "/file", FileNodeKind::file, 9),
                    session};
    base->error = std::make_exception_ptr(ScannerEngineError::unableToEnumerateRoot(r));
    auto& engine = harness.makeEngine(harness.options(), base);
    const auto run = harness.scan(root);
    EXPECT_TRUE(run.error);
    EXPECT_EQ(describe(run.events),
              (Lines{"started " + r, "started " + r, "node file " + r + "/file file 9",
                     "finished " + r + " 1 0 9"}));
    const auto snapshot = engine.latestSnapshot(root);
    ASSERT_TRUE(snapshot);
    // Id and statistics are compared instead of the whole session, because the engine replaces the
    // start time with its own.
    EXPECT_EQ(snapshot->session.id, session.id);
    EXPECT_EQ(snapshot->session.stats, session.stats);
    EXPECT_TRUE(fs::exists(snapshot->nodesFilePath));
}

// The base walks only once the monitor watches the root, which on a large tree takes longer than
// the walk itself: the base's own start would leave that wait out of the session.
TEST_F(HybridSnapshotScannerEngineTests, TheSessionStartsWhenTheScanStartedNotWhenItsWalkDid) {
    const std::string r = root;
    // Lies 17 seconds ahead of now, so it cannot be mistaken for the scan's own start.
    const Date walkStartedAt(Date::now().secondsSinceReferenceDate() + 17);
    const Date walkFinishedAt(walkStartedAt.secondsSinceReferenceDate() + 9);
    auto base = std::make_shared<ScriptedEngine>();
    base->events = {
        ScanStarted{r, walkStartedAt},
        ScanSession{
            UUID::random(), r, walkStartedAt, walkFinishedAt, {0, 0, 0}, {}, {}, {}, {}, {}}};
    auto& engine = harness.makeEngine(harness.options(), base);
    const auto run = harness.scan(root);
    ASSERT_FALSE(run.error);

    const Date scanStartedAt = std::get<ScanStarted>(run.events.front()).at;
    const auto& session = std::get<ScanSession>(run.events.back());
    // The start comes from the hybrid engine's first event while the finish is kept from the base,
    // so the session spans the whole scan.
    EXPECT_EQ(session.startedAt, scanStartedAt);
    EXPECT_EQ(session.finishedAt, walkFinishedAt);
    // The stored session carries the corrected start too, the same as the one sent to the reader.
    EXPECT_EQ(engine.latestSnapshot(root)->session, session);
}

} // namespace
} // namespace kelvane
