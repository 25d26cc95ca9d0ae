/*
 * Runs the post-processing of a finished scan on node files in a temporary home, and judges it by
 * the steps a recording sink saw, the log, the stored session and the files left on disk. Input is
 * resolved first, which yields the directory basis, and the run then takes that basis together
 * with the node file. The basis decides whether a prepared snapshot survives a later failure. The
 * disk map cache reports its writes through a callback that may come after the run has returned,
 * so those results are polled and guarded by a mutex.
 */
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ScanPipeline/PostProcessingInput.h"
#include "Kelvane/ScanPipeline/PreparedPostProcessing.h"
#include "Kelvane/ViewModelFixture.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/Paths.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <variant>

namespace kelvane {
namespace {

using testing::scannedNode;

/// What post-processing told the view model, in order.
class RecordingPostProcessingSink final : public PostProcessingSink {
public:
    struct Published {
        DeferredDiskMapArtifacts artifacts;
    };
    struct Stored {};
    struct Completed {
        ScanSession session;
    };
    struct Ended {};
    struct Failed {
        std::string description;
    };
    struct Resumed {
        std::string entriesFile;
        std::int64_t entryCount;
    };
    // The message is filled for every kind of failure. The other two fields tell the kinds apart:
    // an error for an exception, a key for a text of the app, and neither for a plain string.
    struct CaptureFailed {
        std::string message;
        /// The error handed over to be worded where it is shown; none for a text of the app.
        std::exception_ptr error;
        /// The key of a text of the app's own, worded where it is shown.
        std::string_view key;
    };
    using Step = std::variant<Published, Stored, Completed, Ended, Failed, Resumed, CaptureFailed>;

    void publishDeferredDiskMap(const UUID&, DeferredDiskMapArtifacts artifacts) override {
        steps.emplace_back(Published{std::move(artifacts)});
    }
    void sessionNodesStored(const UUID&) override { steps.emplace_back(Stored{}); }
    void completePostProcessing(const UUID&, ScanSession session) override {
        steps.emplace_back(Completed{std::move(session)});
    }
    void endPostProcessing(const UUID&) override { steps.emplace_back(Ended{}); }
    // The error is turned into its description at once, so tests compare text and not exception
    // objects.
    void failPostProcessing(const UUID&, std::exception_ptr error) override {
        steps.emplace_back(Failed{localizedDescription(error)});
    }
    void resumeQueuedSnapshotCapture(const UUID&, std::string entriesFile,
                                     std::int64_t entryCount) override {
        steps.emplace_back(Resumed{std::move(entriesFile), entryCount});
    }
    // Covers the alternatives of the failure in turn; the last branch uses std::get, which throws
    // if a further alternative is ever added. The stored key is a view, so the text it points to
    // has to outlive the record.
    void failQueuedSnapshotCapture(const UUID&, QueuedCaptureFailure failure) override {
        if (const auto* error = std::get_if<std::exception_ptr>(&failure))
            steps.emplace_back(CaptureFailed{localizedDescription(*error), *error, {}});
        else if (const auto* text = std::get_if<KeyedText>(&failure))
            steps.emplace_back(CaptureFailed{std::string(text->english), nullptr, text->key});
        else
            steps.emplace_back(CaptureFailed{std::get<std::string>(failure), nullptr, {}});
    }

    // Copies the steps of one kind in the order they came. Where the order between kinds matters,
    // tests look at the steps themselves.
    template <typename Kind>
    std::vector<Kind> all() const {
        std::vector<Kind> found;
        for (const Step& step : steps)
            if (const auto* kind = std::get_if<Kind>(&step))
                found.push_back(*kind);
        return found;
    }

    std::vector<Step> steps;
};

// The folder paths are built from the home of the inherited fixture, which exists before any
// member here is initialised.
class PostProcessingTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    // The cache folder is deliberately not created: one test fills it beforehand and another puts
    // a plain file in its place.
    PostProcessingTests() : viewModel(makeViewModel()) {
        session.id = UUID::random();
        session.rootPath = root;
        session.startedAt = Date(1000);
        session.finishedAt = Date(1010);
        session.stats = ScanStats{4, 0, 1000};
        std::filesystem::create_directories(nodeFolder);
    }

    // Shares the pool, store and prepared snapshots of the view model's container, but makes a new
    // disk map cache on each call. A test that asks the cache for file paths afterwards therefore
    // keeps the returned value. The callbacks capture the fixture, so it must outlive any work
    // that still reports through them.
    PostProcessingServices services() {
        const AppContainer& container = viewModel->container();
        return {container.taskPool,
                container.store,
                container.preparedSnapshotStore,
                std::make_shared<const DiskMapCache>(cacheFolder, logSink()),
                DiskMapDiagnostics(testing::fakeEnvironment({}), container.settings, logSink()),
                {},
                logSink(),
                container.home.path(),
                [this](const UUID& sessionID, const SaveOutcome& outcome) {
                    // The save outcome can arrive on another thread while the test is polling for
                    // it.
                    const std::lock_guard lock(logMutex);
                    cacheSaves.emplace_back(sessionID, outcome);
                }};
    }

    // Returns a copy made under the lock, so the caller can inspect it while further saves are
    // reported.
    std::vector<std::pair<UUID, SaveOutcome>> recordedCacheSaves() {
        const std::lock_guard lock(logMutex);
        return cacheSaves;
    }

    LogSink logSink() {
        return [this](std::string_view line) {
            const std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        };
    }

    // Matches a fragment anywhere in any line, so it shows that something was logged, but not how
    // often or in which order.
    bool logged(std::string_view fragment) {
        const std::lock_guard lock(logMutex);
        return std::ranges::any_of(logLines, [fragment](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    }

    // The path is taken from finalize, which closes the stream; the file is not meant to be read
    // before that.
    std::string writeNodesFile(const std::vector<FileNode>& nodes) {
        NodeStreamWriter writer(nodeFolder, session.id, 2);
        for (const FileNode& item : nodes)
            writer.append(item);
        return writer.finalize().filePath;
    }

    // The folder "a" repeats the 900 bytes of the file inside it, so the scan's total is 900 + 60
    // + 40 = 1000, the figure in the session's stats. The folders sit at index 0 and 3, which
    // tests use to pick the directory nodes.
    std::vector<FileNode> scannedNodes() const {
        return {scannedNode(root + "/a", 900, FileNodeKind::directory),
                scannedNode(root + "/a/big.mov", 900), scannedNode(root + "/small.txt", 60),
                scannedNode(root + "/b", 40, FileNodeKind::directory)};
    }

    // Reads from the same store that services() hands to the run, so it shows what the run left
    // there.
    PreparedSnapshotStatus preparedStatus() {
        return viewModel->container().preparedSnapshotStore->status(session.id);
    }

    std::string root = home.path() + "/scanned";
    std::string nodeFolder = home.path() + "/scanner-nodes";
    std::string cacheFolder = home.path() + "/cache-files";
    std::unique_ptr<ShellViewModel> viewModel;
    ScanSession session;
    RecordingPostProcessingSink sink;
    std::vector<std::pair<UUID, SaveOutcome>> cacheSaves;
};

TEST_F(PostProcessingTests, IndexesTheSessionMakesItsSnapshotReadyAndPublishesAndCachesTheMap) {
    const std::vector<FileNode> nodes = scannedNodes();
    const std::string nodesFile = writeNodesFile(nodes);
    std::filesystem::create_directories(cacheFolder);
    // A cache file under an ID that belongs to no stored session, next to a file that is no cache
    // at all. The run should remove the first and leave the second.
    const UUID forgotten = UUID::random();
    std::ofstream(cacheFolder + "/" + forgotten.uuidString() + ".diskmap-cache.json") << "{}";
    std::ofstream(cacheFolder + "/notes.txt") << "kept";
    const PostProcessingServices shared = services();
    // Without a provider there is no cached snapshot to choose, so only the directory basis of the
    // two folders is used from this input. The node file goes to the run separately.
    const PostProcessingInput input = resolvePostProcessingInput(
        session, nullptr, 4, {nodes[0], nodes[3]}, [](const std::string&) {}, logSink());

    // The empty stop token can never request a stop, so this run goes through to its end.
    runPreparedPostProcessing({session, nodesFile, true, input.directoryBasis}, shared, sink, {});

    // The session can be queried as soon as the store holds it, before the map is built.
    ASSERT_EQ(sink.steps.size(), 5U);
    EXPECT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Stored>(sink.steps[0]));
    EXPECT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Resumed>(sink.steps[1]));
    ASSERT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Published>(sink.steps[2]));
    ASSERT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Completed>(sink.steps[3]));
    // A queued capture is served a second time after completion, in addition to the one before the
    // map was built.
    EXPECT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Resumed>(sink.steps[4]));
    const DeferredDiskMapArtifacts& map =
        std::get<RecordingPostProcessingSink::Published>(sink.steps[2]).artifacts;
    EXPECT_EQ(map.tree->path, root);
    // The largest file leads the list: 900 bytes against the 60 of small.txt.
    EXPECT_EQ(map.topFound.front().path, root + "/a/big.mov");
    const ScanSession& completed =
        std::get<RecordingPostProcessingSink::Completed>(sink.steps[3]).session;
    EXPECT_FALSE(completed.topCategories.empty());

    const AppContainer& container = viewModel->container();
    ASSERT_TRUE(container.store->latestSession());
    // The stored session must equal the completed one in full, including the categories worked out
    // during the run, and not just the session that was passed in.
    EXPECT_EQ(*container.store->latestSession(), completed);
    // The scanner's file is gone after indexing, while the store can name a node file for the
    // session. Code that runs later has to ask the store and not reuse the old path.
    EXPECT_FALSE(std::filesystem::exists(nodesFile));
    EXPECT_TRUE(container.store->nodesFileURL(session.id));
    EXPECT_EQ(preparedStatus().statusCase(), PreparedSnapshotStatus::Case::ready);
    // The cache is written in the background, so the file may appear only after the run has
    // returned.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::filesystem::exists(shared.diskMapCache->fileURL(session.id)); }));
    // Waited for separately, because the file can be on disk before its outcome has been reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordedCacheSaves().empty(); }));
    // An empty outcome stands for a save that worked; a failed one carries a reason.
    EXPECT_EQ(recordedCacheSaves(),
              (std::vector<std::pair<UUID, SaveOutcome>>{{session.id, std::nullopt}}));
    EXPECT_FALSE(std::filesystem::exists(shared.diskMapCache->fileURL(forgotten)));
    EXPECT_TRUE(std::filesystem::exists(cacheFolder + "/notes.txt"));
    EXPECT_TRUE(logged("[PostProc] PREPARED START session=" + session.id.uuidString() +
                       " fileURL=" + std::string(lastPathComponent(nodesFile)) +
                       " rebuildDiskMap=true"));
    EXPECT_TRUE(logged("[Scan] prepared postprocess finished session=" + session.id.uuidString()));
}

TEST_F(PostProcessingTests, ACacheWriteThatFailsIsReportedWithItsSession) {
    const std::vector<FileNode> nodes = scannedNodes();
    const std::string nodesFile = writeNodesFile(nodes);
    // A file where the cache's folder should be: every write of the cache fails.
    std::ofstream(cacheFolder) << "not a folder";
    const PostProcessingServices shared = services();
    const PostProcessingInput input = resolvePostProcessingInput(
        session, nullptr, 4, {nodes[0], nodes[3]}, [](const std::string&) {}, logSink());

    runPreparedPostProcessing({session, nodesFile, true, input.directoryBasis}, shared, sink, {});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordedCacheSaves().empty(); }));
    const std::vector<std::pair<UUID, SaveOutcome>> saves = recordedCacheSaves();
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(saves[0].first, session.id);
    // Here the outcome holds a value, which means the write failed.
    ASSERT_TRUE(saves[0].second);
    EXPECT_FALSE(saves[0].second->reason.empty());
    // The scan's result itself is kept.
    EXPECT_EQ(sink.all<RecordingPostProcessingSink::Completed>().size(), 1U);
}

TEST_F(PostProcessingTests, WithoutRebuildingOnlyTheAggregatesAreKeptAndNothingIsCached) {
    const std::string nodesFile = writeNodesFile(scannedNodes());
    const PostProcessingServices shared = services();

    // Neither a map rebuild nor a directory basis is requested, though the node file is there to
    // be indexed.
    runPreparedPostProcessing({session, nodesFile, false, std::nullopt}, shared, sink, {});

    EXPECT_TRUE(sink.all<RecordingPostProcessingSink::Published>().empty());
    ASSERT_EQ(sink.all<RecordingPostProcessingSink::Completed>().size(), 1U);
    // The extensions are worked out from the nodes even when no map is built.
    EXPECT_FALSE(
        sink.all<RecordingPostProcessingSink::Completed>()[0].session.topExtensions.empty());
    EXPECT_FALSE(logged("applyDiskMapTree DONE"));
    // No directory basis: the prepared snapshot was never made ready, so a queued capture fails.
    ASSERT_EQ(sink.all<RecordingPostProcessingSink::CaptureFailed>().size(), 1U);
    // Compares the key and not the wording, since a text of the app is worded only where it is
    // shown.
    EXPECT_EQ(sink.all<RecordingPostProcessingSink::CaptureFailed>()[0].key,
              post_processing_text::preparedFileMissing.key);
    EXPECT_FALSE(std::filesystem::exists(shared.diskMapCache->fileURL(session.id)));
}

TEST_F(PostProcessingTests, WithoutANodeFileThePreparedSnapshotFailsAndNothingIsIndexed) {
    // The basis is missing as well as the node file, so nothing is left from which a snapshot
    // could be prepared.
    runPreparedPostProcessing({session, std::nullopt, true, std::nullopt}, services(), sink, {});

    const std::string noFile = "Scan data file is unavailable for snapshot preparation.";
    EXPECT_EQ(preparedStatus(), PreparedSnapshotStatus::failed(noFile));
    ASSERT_EQ(sink.steps.size(), 2U);
    // With no node file the run ends first and then fails the queued capture. A cancelled run
    // reports the two in the opposite order.
    EXPECT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Ended>(sink.steps[0]));
    EXPECT_EQ(std::get<RecordingPostProcessingSink::CaptureFailed>(sink.steps[1]).message, noFile);
    EXPECT_FALSE(viewModel->container().store->latestSession());
    EXPECT_TRUE(logged("fileURL=nil rebuildDiskMap=true"));
}

TEST_F(PostProcessingTests, AFailureAfterTheDirectoryBasisKeepsThePreparedSnapshotReady) {
    const std::string nodesFile = nodeFolder + "/broken.nodes-stream.json";
    // This is well-formed JSON, but the path is a number where a string is needed, so the failure
    // comes from reading the node.
    std::ofstream(nodesFile) << "[{\"path\": 12}]";
    // The basis is made from the streamed folder and does not depend on the broken file, which is
    // why the snapshot can be ready before indexing fails.
    const PostProcessingInput input = resolvePostProcessingInput(
        session, nullptr, 0, {scannedNode(root + "/a", 10, FileNodeKind::directory)},
        [](const std::string&) {}, logSink());

    runPreparedPostProcessing({session, nodesFile, true, input.directoryBasis}, services(), sink,
                              {});

    EXPECT_EQ(preparedStatus().statusCase(), PreparedSnapshotStatus::Case::ready);
    ASSERT_EQ(sink.all<RecordingPostProcessingSink::Failed>().size(), 1U);
    EXPECT_FALSE(sink.all<RecordingPostProcessingSink::Failed>()[0].description.empty());
    // The failure has to be the last step, after the queued capture has been served for the second
    // time.
    EXPECT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Failed>(sink.steps.back()));
    // Once before the build and once at the end, a queued capture is served from the basis.
    EXPECT_EQ(sink.all<RecordingPostProcessingSink::Resumed>().size(), 2U);
    EXPECT_TRUE(logged("preserving prepared snapshot for session=" + session.id.uuidString() +
                       " despite post-processing failure"));
    EXPECT_TRUE(sink.all<RecordingPostProcessingSink::Completed>().empty());
}

// The error's own message is English whatever the interface says: the queued capture is handed
// the error, to be worded where it is shown, while the prepared snapshot's file keeps the message.
TEST_F(PostProcessingTests, AFailureBeforeTheBasisHandsItsErrorToTheQueuedCapture) {
    const std::string nodesFile = nodeFolder + "/broken.nodes-stream.json";
    std::ofstream(nodesFile) << "[{\"path\": 12}]";

    // The same broken file as in the test above, but without a basis, so the failure also takes
    // the prepared snapshot with it.
    runPreparedPostProcessing({session, nodesFile, true, std::nullopt}, services(), sink, {});

    ASSERT_EQ(sink.all<RecordingPostProcessingSink::Failed>().size(), 1U);
    const std::string description = sink.all<RecordingPostProcessingSink::Failed>()[0].description;
    // The prepared snapshot keeps the same text that the sink received for the failed run.
    EXPECT_EQ(preparedStatus(), PreparedSnapshotStatus::failed(description));
    ASSERT_EQ(sink.all<RecordingPostProcessingSink::CaptureFailed>().size(), 1U);
    const auto captureFailed = sink.all<RecordingPostProcessingSink::CaptureFailed>()[0];
    EXPECT_TRUE(captureFailed.error);
    EXPECT_EQ(captureFailed.message, description);
}

TEST_F(PostProcessingTests, ACancellationBeforeTheBasisDeletesTheNodeFileAndLeavesItPreparing) {
    const std::string nodesFile = writeNodesFile(scannedNodes());
    std::stop_source stop;
    // Stopped before the run begins, so the outcome does not depend on timing.
    stop.request_stop();

    runPreparedPostProcessing({session, nodesFile, true, std::nullopt}, services(), sink,
                              stop.get_token());

    EXPECT_FALSE(std::filesystem::exists(nodesFile));
    // A cancellation is not recorded as a failure: the status stays at preparing, although the
    // queued capture is told that it failed.
    EXPECT_EQ(preparedStatus(), PreparedSnapshotStatus::preparing());
    ASSERT_EQ(sink.steps.size(), 2U);
    EXPECT_EQ(std::get<RecordingPostProcessingSink::CaptureFailed>(sink.steps[0]).message,
              "Snapshot preparation was cancelled.");
    EXPECT_TRUE(std::holds_alternative<RecordingPostProcessingSink::Ended>(sink.steps[1]));
    EXPECT_FALSE(viewModel->container().store->latestSession());
}

/// A scanner cache whose answers the test sets, counting the questions.
class FakeSnapshotProvider final : public ScannerSnapshotProviding {
public:
    std::optional<ScannerSnapshot> latestSnapshot(const std::string&) const override {
        ++queries;
        return answer;
    }
    void clearCachedSnapshots() const override { ++clears; }

    std::optional<ScannerSnapshot> answer;
    mutable int queries = 0;
    mutable int clears = 0;
};

TEST_F(PostProcessingTests, InputChoiceTakesOnlyTheSnapshotOfThisScan) {
    // Allows four queries with no pause between them, so the refused cases retry without slowing
    // the test.
    const SnapshotQueryPolicy noPause{4, std::chrono::nanoseconds(0)};
    struct Case {
        std::int64_t bytesOffset;
        std::int64_t nodeCount;
        bool accepted;
    };
    // Six streamed nodes less two folders leave four that the snapshot must hold at least. With
    // equal bytes, 4 and 9 nodes are accepted and 3 are too few. The bytes must match exactly: one
    // more or one less is refused even with enough nodes.
    for (const Case& example : {Case{0, 4, true}, Case{0, 9, true}, Case{1, 4, false},
                                Case{-1, 4, false}, Case{0, 3, false}}) {
        FakeSnapshotProvider provider;
        ScanSession cached = session;
        cached.stats.discoveredBytes += example.bytesOffset;
        provider.answer = ScannerSnapshot{cached, nodeFolder + "/cached.json", example.nodeCount};
        std::optional<std::string> remembered;
        // Six streamed nodes, two of them folders, which the scanner's node file does not hold.
        const PostProcessingInput input = resolvePostProcessingInput(
            session, &provider, 6,
            {scannedNode(root + "/a", 10, FileNodeKind::directory),
             scannedNode(root + "/b", 10, FileNodeKind::directory)},
            [&](const std::string& file) { remembered = file; }, logSink(), noPause);
        EXPECT_EQ(input.nodesFile.has_value(), example.accepted);
        // The callback must receive the very file that was chosen. For a refused snapshot both
        // sides are empty, which shows that it was not called.
        EXPECT_EQ(remembered, input.nodesFile);
        // An accepted snapshot ends the search at the first query, while a refused one uses up all
        // four.
        EXPECT_EQ(provider.queries, example.accepted ? 1 : 4);
        // The provider's cache is cleared once per resolution, whether or not the snapshot was
        // accepted.
        EXPECT_EQ(provider.clears, 1);
        EXPECT_STREQ(input.sourceLabel(), example.accepted ? "snapshot" : "no-snapshot");
    }
    // This line comes from the case with 9 nodes: 6 / 9 = 66.7%. The streamed count here includes
    // the folders, unlike the count used for acceptance.
    EXPECT_TRUE(logged("[Scan] stream-delivery nodeEvents=6 snapshotNodes=9 countCoverage=66.7% "
                       "(filtered stream can be <100%)"));

    // Without directory nodes the basis holds the root's rows alone, so the prepared snapshot
    // still becomes ready.
    const PostProcessingInput withoutProvider = resolvePostProcessingInput(
        session, nullptr, 4, {}, [](const std::string&) { FAIL(); }, logSink());
    // No provider means no file, and the callback above fails the test if it is called all the
    // same.
    EXPECT_FALSE(withoutProvider.nodesFile);
    ASSERT_TRUE(withoutProvider.directoryBasis);
    // Each row of the basis must lie at or below the scanned root, even when no folder was
    // streamed.
    for (const SnapshotFootprintEntry& entry : *withoutProvider.directoryBasis)
        EXPECT_TRUE(entry.path.starts_with(root)) << entry.path;
    EXPECT_TRUE(logged("[Scan] prepared directory basis unavailable; no streamed directory nodes"));
}

} // namespace
} // namespace kelvane
