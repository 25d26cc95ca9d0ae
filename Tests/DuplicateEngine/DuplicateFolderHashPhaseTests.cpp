/*
 * Runs the folder hash phase against real temporary files, with a recording store, a fake cloud
 * resolver and a captured log around it. Each test first turns files into records, then often
 * changes the disk or the resolver, and only then hashes, so the phase meets files that differ
 * from what their records say. The results are checked in several places at once: the returned
 * batch, the progress calls, the saved hash records and the log. The last test fills the store
 * through the file engine's overload of the phase and reads it back through the folder one.
 */
#include "DuplicateEngine/DuplicateFolderHashPhase.h"
#include "DuplicateEngine/DuplicateHashPhase.h"
#include "FileScanFixtures.h"
#include "FolderScanFixtures.h"
#include "RecordingIndexStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <utility>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using duplicateengine::runHashPhase;

// Holds what one run needs. GoogleTest builds a new fixture for each test, so a changed
// configuration, resolver state or progress list does not reach the next test.
class DuplicateFolderHashPhaseTests : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& content) {
        const std::string path = folder.path() + "/" + name;
        writeRawFile(path, content);
        return path;
    }

    // Calls the overload that takes the configuration, store and pool one by one, and appends each
    // progress pair to the fixture's list. The list is not cleared between calls, so a test that
    // runs the phase several times sees all the pairs together. A null store runs the phase
    // without a cache.
    DuplicateFolderHashBatchResult run(const std::vector<DuplicateFileRecord>& records,
                                       DuplicateHashPhase phase,
                                       duplicateindex::DuplicateIndexStoreType* store,
                                       std::stop_token stop = {}) {
        return runHashPhase(records, phase, configuration, store, pool, std::move(stop),
                            [this](std::int64_t completed, std::int64_t total) {
                                // The callback may come from pool threads, and appending to a
                                // vector from two threads at once would be a data race.
                                std::lock_guard lock(mutex);
                                progress.emplace_back(completed, total);
                            });
    }

    TaskPool pool;
    TemporaryFolder folder{"kelvane-folder-hash-phase"};
    ScanLog log;
    std::shared_ptr<FakeCloudResolver> resolver = std::make_shared<FakeCloudResolver>();
    // Member initialisers run in declaration order, so log and resolver must stay above this
    // member, which reads both. The resolver is shared, which lets a test add states to it after
    // the configuration was built.
    DuplicateFolderScanConfiguration configuration = folderConfiguration(
        log.logger(), DuplicateFolderPackagePolicy::boundary, {}, std::nullopt, resolver);
    std::mutex mutex;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
};

// Even with a store at hand, an empty input leaves no trace: no save, no progress pair and no
// completion entry in the log.
TEST_F(DuplicateFolderHashPhaseTests, NoRecordsGiveTheEmptyResultWithoutLogStoreOrProgress) {
    RecordingIndexStore store;
    const DuplicateFolderHashBatchResult result = run({}, DuplicateHashPhase::full, &store);

    EXPECT_TRUE(result.hashesByPath.empty());
    EXPECT_TRUE(result.failureIssues.empty());
    EXPECT_EQ(result.cacheTelemetry, DuplicateCacheTelemetry{});
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(store.hashRecordSaves().empty());
    EXPECT_TRUE(log.find("folder hash phase completed").empty());
}

// Four records name three paths, and each path has a different outcome: one hash, one read failure
// and one cloud skip.
TEST_F(DuplicateFolderHashPhaseTests, HashesEachPathOnceAndReportsVanishedAndClosedFilesByPath) {
    const DuplicateFileRecord kept = scannedRecord(file("b-kept", "0123456789abcdef"));
    const DuplicateFileRecord vanished = scannedRecord(file("a-vanished", "gone soon"));
    const DuplicateFileRecord placeholder = scannedRecord(file("c-placeholder", "cloud"));
    // The record was taken while the file still existed, so the phase learns of the loss when it
    // tries to hash it.
    std::filesystem::remove(vanished.path.str());
    resolver->states[placeholder.path] = DuplicateCloudProviderState::providerManaged(
        DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::cloudOnly,
        DuplicateCloudDetectionConfidence::injected, "test", "Download it first.");

    // The input is out of path order and names kept twice. The issues still come back with
    // a-vanished before c-placeholder, and the total below is 3, not 4.
    const DuplicateFolderHashBatchResult result =
        run({placeholder, kept, vanished, kept}, DuplicateHashPhase::full, nullptr);

    ASSERT_EQ(result.hashesByPath.size(), 1U);
    // The content has 16 characters, so a full hash covers 16 bytes.
    EXPECT_EQ(result.hashesByPath.at(kept.path).bytesHashed, 16U);
    ASSERT_EQ(result.failureIssues.size(), 2U);
    EXPECT_EQ(result.failureIssues[0].path, vanished.path);
    EXPECT_EQ(result.failureIssues[0].reason, DuplicatePathIssueReason::hashFailed);
    EXPECT_EQ(result.failureIssues[0].message, "Unable to hash file for exact folder scan.");
    EXPECT_TRUE(result.failureIssues[0].underlyingDescription.has_value());
    EXPECT_EQ(result.failureIssues[1].path, placeholder.path);
    EXPECT_EQ(result.failureIssues[1].reason, DuplicatePathIssueReason::cloudOnlyPlaceholder);
    EXPECT_EQ(result.failureIssues[1].message,
              "Dropbox placeholder skipped before hashing. Download it first.");
    // The placeholder has its own count and is not a hash failure: hashFailures in the log is 1,
    // for the vanished file alone.
    EXPECT_EQ(result.skippedCloudOnlyCount, 1);
    EXPECT_EQ(result.cacheTelemetry, DuplicateCacheTelemetry{});
    // The placeholder settles before hashing, then one call per hashed file, in any order.
    ASSERT_EQ(progress.size(), 3U);
    // The first pair already shows 1 of 3, as the placeholder counts towards the total though it
    // is not read.
    EXPECT_EQ(progress.front(), std::make_pair(std::int64_t{1}, std::int64_t{3}));
    EXPECT_EQ(progress.back(), std::make_pair(std::int64_t{3}, std::int64_t{3}));
    const LogMetadata completion = log.find("folder hash phase completed").at(0);
    EXPECT_EQ(completion.at("mode"), "exact_folder");
    // A failed file is left out of uniqueFilesHashed, so vanished adds to the first number and
    // kept to the second.
    EXPECT_EQ(completion.at("hashFailures"), "1");
    EXPECT_EQ(completion.at("uniqueFilesHashed"), "1");
    EXPECT_EQ(log.find("folder hash file failed").at(0).at("path"), vanished.path);
}

// Three runs over the same records: the first fills the store, the second is served from it, and
// the third follows a change to two of the files.
TEST_F(DuplicateFolderHashPhaseTests, TheCacheServesUnchangedFilesOnlyAndNeverAFileThatIsGone) {
    RecordingIndexStore store;
    const DuplicateFileRecord same = scannedRecord(file("same", "unchanged content"));
    const DuplicateFileRecord touched = scannedRecord(file("touched", "touched content"));
    const DuplicateFileRecord removed = scannedRecord(file("removed", "removed content"));
    const std::vector<DuplicateFileRecord> records{same, touched, removed};
    const DuplicateFolderHashBatchResult first = run(records, DuplicateHashPhase::full, &store);
    // The three new hashes reach the store as one batch, not as three saves.
    ASSERT_EQ(store.hashRecordSaves().size(), 1U);
    ASSERT_EQ(store.hashRecordSaves()[0].size(), 3U);

    const DuplicateFolderHashBatchResult fromCache = run(records, DuplicateHashPhase::full, &store);
    EXPECT_EQ(fromCache.hashesByPath, first.hashesByPath);
    EXPECT_EQ(fromCache.cacheTelemetry.fullHits, 3);
    // A run made up of hits has nothing new to store, so the count of saves stays at 1.
    EXPECT_EQ(store.hashRecordSaves().size(), 1U);
    EXPECT_EQ(log.find("folder hash phase completed").back().at("uniqueFilesHashed"), "0");

    // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
    // modification time. The content stays the same, so what makes the cached record stale is the
    // file's status.
    const timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, touched.path.c_str(), later, AT_SYMLINK_NOFOLLOW), 0);
    std::filesystem::remove(removed.path.str());
    const DuplicateFolderHashBatchResult afterChanges =
        run(records, DuplicateHashPhase::full, &store);

    // Of the three cached records, same is a hit and touched is stale. The removed file ends as a
    // failure although its hash is still in the store, so a cached record alone is not enough to
    // return a hash.
    EXPECT_EQ(afterChanges.cacheTelemetry.fullHits, 1);
    EXPECT_EQ(afterChanges.cacheTelemetry.fullStales, 1);
    EXPECT_EQ(afterChanges.hashesByPath.count(removed.path), 0U);
    ASSERT_EQ(afterChanges.failureIssues.size(), 1U);
    EXPECT_EQ(afterChanges.failureIssues[0].path, removed.path);
    // The touched file was read again but keyed by the walk's status, which it no longer has.
    EXPECT_EQ(afterChanges.hashesByPath.at(touched.path), first.hashesByPath.at(touched.path));
    EXPECT_EQ(store.hashRecordSaves().size(), 1U);
}

// The caller still gets the hash of a file that changed during the read, but it is not saved,
// because a later run could take it for the hash of the recorded state.
TEST_F(DuplicateFolderHashPhaseTests, AFileChangedWhileItIsReadKeepsItsHashOutOfTheCache) {
    RecordingIndexStore store;
    const DuplicateFileRecord steady = scannedRecord(file("steady", "steady content"));
    const DuplicateFileRecord moving = scannedRecord(file("moving", "moving content"));
    // The observer runs while the phase is hashing, which puts the change after the record was
    // taken and before the hash could be saved. It holds moving by reference, so it must not be
    // called once this test has returned.
    configuration.hashObserver = DuplicateHashObserver{
        {}, [&](DuplicateHashPhase, const DuplicateFileRecord& record, std::int64_t) {
            const timespec rewritten[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
            if (record.path == moving.path)
                ::utimensat(AT_FDCWD, moving.path.c_str(), rewritten, AT_SYMLINK_NOFOLLOW);
        }};

    const DuplicateFolderHashBatchResult result =
        run({steady, moving}, DuplicateHashPhase::partial, &store);

    EXPECT_EQ(result.hashesByPath.size(), 2U);
    ASSERT_EQ(store.hashRecordSaves().size(), 1U);
    // Both files have a hash in the result, yet the one batch holds a single record, that of
    // steady.
    ASSERT_EQ(store.hashRecordSaves()[0].size(), 1U);
    EXPECT_EQ(store.hashRecordSaves()[0][0].key.path, steady.path);
}

TEST_F(DuplicateFolderHashPhaseTests, AStoppedRunWithFilesToHashThrowsAndSavesNothing) {
    RecordingIndexStore store;
    const DuplicateFileRecord record = scannedRecord(file("one", "content"));
    // The stop is requested before the run starts, so the outcome does not depend on how fast the
    // file is hashed.
    std::stop_source stop;
    stop.request_stop();

    EXPECT_THROW(run({record}, DuplicateHashPhase::full, &store, stop.get_token()),
                 CancellationError);
    EXPECT_TRUE(store.hashRecordSaves().empty());
    EXPECT_TRUE(log.find("folder hash phase completed").empty());
}

// Both engines must build the same cache key for the same file and phase, otherwise the folder run
// would miss and save a second record.
TEST_F(DuplicateFolderHashPhaseTests, EachEngineFindsTheOtherEnginesRecordsInTheCache) {
    RecordingIndexStore store;
    const DuplicateFileRecord record = scannedRecord(file("shared", "shared content"));
    TaskPool filePool;
    auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();
    const DuplicateScanConfiguration fileConfiguration =
        scanConfiguration(folder.path(), log.logger(), 1, 4, 8, 1, std::nullopt, resolver);
    SkippedEventLimiter limiter({}, std::nullopt);
    const duplicateengine::HashPhaseContext context{fileConfiguration, &store,   limiter,
                                                    producer,          filePool, {}};
    // This is the overload that takes a context, the file engine's phase. It fills the store with
    // the one record that the folder run then finds.
    duplicateengine::runHashPhase({record}, DuplicateHashPhase::full, context);
    ASSERT_EQ(store.hashRecordSaves().size(), 1U);

    const DuplicateFolderHashBatchResult result = run({record}, DuplicateHashPhase::full, &store);

    EXPECT_EQ(result.cacheTelemetry.fullHits, 1);
    EXPECT_EQ(store.hashRecordSaves().size(), 1U);
}

} // namespace
} // namespace kelvane
