/*
 * Runs the duplicate scan's hash phase over small real files in a temporary folder and checks its
 * batch result, its events and its log entries together. Three of the tests go through the
 * fixture's run helper, which sets up the channel and the limiter, hashes in the full phase and
 * then drains the events. The other two need an observer or a cloud resolver, so they build their
 * own configuration. Records are taken from the files first, and a test then deletes or rewrites
 * the files to make record and disk disagree. The log is shared by all runs within a test, so
 * later lookups may find entries of earlier runs.
 */
#include "DuplicateEngine/DuplicateHashPhase.h"
#include "FileScanFixtures.h"
#include "RecordingIndexStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;

// Events are kept as described strings, so that one comparison checks their number, order and
// content at once.
struct PhaseRun {
    HashBatchResult result;
    std::vector<std::string> events;
};

class DuplicateHashPhaseTests : public ::testing::Test {
protected:
    // A null store runs the phase without a cache. Each call gets its own channel and limiter,
    // while pool, folder and log carry over to the next call of the same test.
    PhaseRun run(const std::vector<DuplicateFileRecord>& records,
                 duplicateindex::DuplicateIndexStoreType* store, std::int64_t workers = 2) {
        auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();
        const auto configuration = scanConfiguration(folder.path(), log.logger(), 1, 4, 8, workers);
        SkippedEventLimiter limiter({}, std::nullopt);
        PhaseRun phaseRun;
        phaseRun.result = runHashPhase(records, DuplicateHashPhase::full,
                                       {configuration, store, limiter, producer, pool, {}});
        // Finishing comes before the draining loop, since the loop ends only when next has no
        // further event to give.
        producer.finish();
        while (auto event = consumer.next())
            phaseRun.events.push_back(describe(*event));
        return phaseRun;
    }

    // Returns the full path so that the call can be nested in scannedRecord. Calling it again with
    // the same name gives the file new content.
    std::string file(const std::string& name, const std::string& content) {
        writeRawFile(folder.path() + "/" + name, content);
        return folder.path() + "/" + name;
    }

    // GoogleTest builds a new fixture for each test, so files and log entries never pass from one
    // test to another.
    TaskPool pool;
    TemporaryFolder folder{"kelvane-duplicate-hash"};
    ScanLog log;
};

TEST_F(DuplicateHashPhaseTests, VanishedFilesBecomeFailuresInPathOrderAndSuccessesComeSorted) {
    std::vector<DuplicateFileRecord> records;
    // Created from e down to a, so that sorted results cannot come from simply keeping the input
    // order.
    for (const char* name : {"e", "d", "c", "b", "a"})
        records.push_back(scannedRecord(file(name, std::string(20, name[0]))));
    // Removed after the records were made: the phase still gets five records, but two of them name
    // no file.
    std::filesystem::remove(folder.path() + "/d");
    std::filesystem::remove(folder.path() + "/b");

    // Zero workers are asked for, and the log entry checked at the end shows that the phase runs
    // with one.
    const PhaseRun phaseRun = run(records, nullptr, 0);

    std::vector<std::string> successes;
    for (const DuplicateHashOutput& output : phaseRun.result.successes)
        successes.push_back(output.record.name);
    EXPECT_EQ(successes, (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(phaseRun.result.failureCount, 2);
    ASSERT_EQ(phaseRun.result.failedRecords.size(), 2U);
    EXPECT_EQ(phaseRun.result.failedRecords[0].name, "b");
    // Failed files count as processed too, so progress reaches 5 of 5. The two failures follow
    // after the last progress event, b before d although d came first in the input. Their reason
    // is read from the log, which ties each event to the log entry of the same failure.
    EXPECT_EQ(phaseRun.events, (std::vector<std::string>{
                                   "progress fullHashing 5 5 0 1", "progress fullHashing 5 5 0 2",
                                   "progress fullHashing 5 5 0 3", "progress fullHashing 5 5 0 4",
                                   "progress fullHashing 5 5 0 5",
                                   "inaccessible hashFailed " + folder.path() +
                                       "/b | Unable to hash file during duplicate scan. | " +
                                       log.find("hash file failed").at(0).at("reason"),
                                   "inaccessible hashFailed " + folder.path() +
                                       "/d | Unable to hash file during duplicate scan. | " +
                                       log.find("hash file failed").at(1).at("reason")}));
    EXPECT_EQ(log.find("hash phase started").at(0).at("workers"), "1");
    EXPECT_EQ(log.find("hash file failed").at(0).at("path"), folder.path() + "/b");
}

TEST_F(DuplicateHashPhaseTests, CacheHitsCountTowardsProgressAndOnlyNewHashesAreSaved) {
    // The three files have the same content but different paths, and the cache is expected to tell
    // them apart by path.
    const std::vector<DuplicateFileRecord> records = {scannedRecord(file("x", "12345")),
                                                      scannedRecord(file("y", "12345")),
                                                      scannedRecord(file("z", "12345"))};
    RecordingIndexStore store;
    // The hit lies between the files hashed now, which take its sides in the path order.
    run({records[1]}, &store);
    ASSERT_EQ(store.hashRecordSaves().size(), 1U);

    // Here y comes from the cache, and x and z are hashed. Four workers are asked for but two are
    // logged, one for each file left to hash. The hit already counts as 1 of 3 in progress, and
    // the two new hashes bring it to 2 and 3.
    const PhaseRun again = run(records, &store, 4);

    EXPECT_EQ(again.events, (std::vector<std::string>{"progress fullHashing 3 3 0 1",
                                                      "progress fullHashing 3 3 0 2",
                                                      "progress fullHashing 3 3 0 3"}));
    // The last entry is the one wanted, because the run that filled the cache logged its own start
    // before.
    EXPECT_EQ(log.find("hash phase started").back().at("workers"), "2");
    // Each element is one save call with its records: first the single record of y, then x and z
    // together.
    const auto saves = store.hashRecordSaves();
    ASSERT_EQ(saves.size(), 2U);
    ASSERT_EQ(saves[1].size(), 2U);
    for (const auto& saved : saves[1])
        EXPECT_NE(saved.key.path, records[1].path) << "a trusted hit is not saved again";
    EXPECT_EQ(again.result.hashRecordsByPath.size(), 3U);
    EXPECT_EQ(again.result.cacheTelemetry.fullHits, 1);
    EXPECT_EQ(again.result.cacheTelemetry.fullMisses, 2);
    std::vector<std::string> successes;
    for (const DuplicateHashOutput& output : again.result.successes)
        successes.push_back(output.record.name);
    EXPECT_EQ(successes, (std::vector<std::string>{"x", "y", "z"}));

    // With every record cached there is nothing to hash: progress jumps to 3 in a single event,
    // and the store gets no further save.
    const PhaseRun fromCache = run(records, &store);
    EXPECT_EQ(fromCache.events, std::vector<std::string>{"progress fullHashing 3 3 0 3"});
    EXPECT_EQ(store.hashRecordSaves().size(), 2U);
    EXPECT_EQ(log.find("hash phase completed from cache").back().at("successes"), "3");
}

TEST_F(DuplicateHashPhaseTests, AFileThatBecameACloudPlaceholderIsSkippedWithoutBeingOpened) {
    // The file on disk is an ordinary one with five bytes; only the resolver's answer makes it a
    // placeholder.
    const DuplicateFileRecord record = scannedRecord(file("placeholder", "12345"));
    auto resolver = std::make_shared<FakeCloudResolver>();
    resolver->states[record.path] = DuplicateCloudProviderState::providerManaged(
        DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::cloudOnly,
        DuplicateCloudDetectionConfidence::injected, "test", "Download it first.");
    int opened = 0;
    // The first callback is called when hashing of a file starts, so a count of zero shows that
    // the item was turned away before that.
    const DuplicateHashObserver observer{
        [&](DuplicateHashPhase, const DuplicateFileRecord&) { ++opened; }, {}};
    const auto configuration =
        scanConfiguration(folder.path(), log.logger(), 1, 4, 8, 1, observer, resolver);

    const HashWorkOutcome outcome =
        hashWorkItem(record, DuplicateHashPhase::full, configuration, {});

    // get_if gives null for any other outcome, so the assertion also guards the dereferences
    // below.
    const auto* skipped = std::get_if<HashWorkOutcome::Skipped>(&outcome.value);
    ASSERT_NE(skipped, nullptr);
    EXPECT_EQ(skipped->reason, DuplicatePathIssueReason::cloudOnlyPlaceholder);
    EXPECT_EQ(skipped->message, "Dropbox placeholder skipped before hashing. Download it first.");
    EXPECT_EQ(skipped->record.cloudProviderState, resolver->states[record.path]);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(log.find("hash skipped by defensive cloud policy").at(0).at("providerKind"),
              "dropbox");
}

TEST_F(DuplicateHashPhaseTests, AFullRunReadsOnlyTheFilesThePartialRunDidNotProve) {
    // Chunk 4: files of at most 64 bytes are read whole by the partial run; "long" is not, and
    // "resized" no longer has the size whose bytes the partial run read.
    std::vector<DuplicateFileRecord> records;
    // The long file has 100 bytes and the others 20, which puts only the long one above the 64
    // bytes.
    for (const char* name : {"e", "long", "resized", "b", "a"})
        records.push_back(scannedRecord(
            file(name, std::string(std::string_view(name) == "long" ? 100 : 20, name[0]))));
    std::vector<std::string> fullReads;
    // Two workers may call the observer at the same time, and both would append to the same
    // vector.
    std::mutex readsMutex;
    const DuplicateHashObserver observer{
        [&](DuplicateHashPhase phase, const DuplicateFileRecord& record) {
            const std::lock_guard lock(readsMutex);
            if (phase == DuplicateHashPhase::full)
                fullReads.push_back(record.name);
        },
        {}};
    const auto configuration = scanConfiguration(folder.path(), log.logger(), 1, 4, 8, 2, observer);
    auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();
    SkippedEventLimiter limiter({}, std::nullopt);
    HashBatchResult partial = runHashPhase(records, DuplicateHashPhase::partial,
                                           {configuration, nullptr, limiter, producer, pool, {}});
    std::vector<std::string> proven;
    // The proofs come in path order, not in the order of the records. At this point "resized" is
    // among them, because its 20 bytes were read whole.
    for (const HashBatchResult::ProvenFullHash& entry : partial.provenFullHashes)
        proven.push_back(std::string(lastPathComponent(entry.path.view())));
    EXPECT_EQ(proven, (std::vector<std::string>{"a", "b", "e", "resized"}));

    // Growing from 20 to 30 bytes makes the proof outdated. The record is made anew as well, since
    // a record with the old size would fail as a changed identity instead of being hashed. Index 2
    // is the place of "resized" in the name list above.
    file("resized", std::string(30, 'r'));
    records[2] = scannedRecord(folder.path() + "/resized");
    // The context points into the partial result, which therefore has to live until the full run
    // is over.
    HashPhaseContext context{
        configuration, nullptr, limiter, producer, pool, {}, &partial.provenFullHashes};
    context.hashHeads = &partial.hashHeads;
    const HashBatchResult full = runHashPhase(records, DuplicateHashPhase::full, context);

    // The order in which two workers start their files is not fixed, so the names are sorted
    // before comparing.
    std::sort(fullReads.begin(), fullReads.end());
    EXPECT_EQ(fullReads, (std::vector<std::string>{"long", "resized"}));
    ASSERT_EQ(full.successes.size(), records.size());
    // Proven hashes and newly read ones must equal a direct full hash; which way a hash was
    // obtained must not show in the result.
    for (const DuplicateHashOutput& output : full.successes)
        EXPECT_EQ(output.hash, DuplicateHasher::fullHash(output.record, 8).hash)
            << output.record.name;
}

TEST_F(DuplicateHashPhaseTests, AnEmptyListDoesNothingButSayItWasSkipped) {
    RecordingIndexStore store;
    // A store is passed on purpose: the missing lookup entry then shows that the phase ends before
    // it asks the cache.
    const PhaseRun phaseRun = run({}, &store);
    EXPECT_TRUE(phaseRun.events.empty());
    EXPECT_TRUE(phaseRun.result.successes.empty());
    EXPECT_EQ(log.find("hash phase skipped").size(), 1U);
    EXPECT_TRUE(log.find("hash cache lookup completed").empty());
}

} // namespace
} // namespace kelvane::duplicateengine
