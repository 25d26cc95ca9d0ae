/*
 * Checks how cached hashes are used and saved during a duplicate scan, with real files in a
 * temporary folder and a recording store in place of the index. A lookup splits the eligible files
 * into hits, which are served from the store, and a queue of files to hash, while telemetry counts
 * hits, misses and stale entries. Other tests call the recheck of a single hit and the saving of
 * new hashes directly. The last one compares a lookup on a task pool with one on the calling
 * thread. Most tests save a record first, then change the file or the form of its path.
 */
#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "FileScanFixtures.h"
#include "RecordingIndexStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateStaleReason;

class DuplicateHashCacheUseTests : public ::testing::Test {
protected:
    // The key is built from the metadata in the given record, so the entry matches only while the
    // file still has that status. The digest is a filler of 64 characters, and the byte count is
    // what a hit later adds to bytesAvoided.
    DuplicateHashRecord cached(const DuplicateFileRecord& record, std::uint64_t bytes) {
        return DuplicateHashRecord::make(
            makeHashCacheKey(hashCacheMetadata(record), DuplicateHashPhase::partial, configuration),
            "sha256", std::string(64, 'a'), bytes, Date(0), Date(0));
    }

    // No pool is passed, so this is the single-threaded lookup with which the last test compares
    // its pooled runs.
    CacheStepResult lookUp(const std::vector<DuplicateFileRecord>& eligible) {
        return applyHashCache(eligible, DuplicateHashPhase::partial, configuration, store,
                              producer);
    }

    TemporaryFolder folder{"kelvane-duplicate-cache"};
    ScanLog log;
    DuplicateScanConfiguration configuration = scanConfiguration(folder.path(), log.logger());
    RecordingIndexStore store;
    // The channel must be declared before the reference below, which is bound to its first half.
    std::pair<AsyncChannel<DuplicateScanEvent>::Producer,
              AsyncChannel<DuplicateScanEvent>::Consumer>
        channel = AsyncChannel<DuplicateScanEvent>::make();
    AsyncChannel<DuplicateScanEvent>::Producer& producer = channel.first;
};

// A hit is judged on the walk's status of the file: a file changed since its hash was cached is
// walked with its new status, which its cached key no longer matches.
TEST_F(DuplicateHashCacheUseTests, AnUnchangedFileIsServedFromTheCacheAndAChangedOneIsHashedAgain) {
    const std::string kept = folder.path() + "/kept";
    const std::string changed = folder.path() + "/changed";
    const std::string absent = folder.path() + "/absent";
    writeRawFile(kept, "12345678");
    writeRawFile(changed, "12345678");
    writeRawFile(absent, "12345678");
    const auto keptRecord = scannedRecord(kept);
    const auto absentRecord = scannedRecord(absent);
    // Nothing is saved for the absent file, which gives one hit, one stale entry and one miss in a
    // single lookup.
    store.saveHashRecords({cached(keptRecord, 8), cached(scannedRecord(changed), 8)});
    writeRawFile(changed, "1234567890");
    // The access time is left alone and the modification time is set to a fixed moment. It
    // therefore differs from the cached one even if both writes fall within one clock tick.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1'000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, changed.c_str(), times, 0), 0);
    // The changed file is scanned again only after its time was set. The lookup relies on this
    // record, so an earlier one would still match the cached key.
    const auto changedRecord = scannedRecord(changed);

    const CacheStepResult result = lookUp({keptRecord, changedRecord, absentRecord});

    ASSERT_EQ(result.cacheHitOutputs.size(), 1U);
    EXPECT_EQ(result.cacheHitOutputs[0].record, keptRecord);
    EXPECT_EQ(
        result.cacheHitOutputs[0].hash,
        (DuplicateContentHash{"sha256", DuplicateHashScope::partial, std::string(64, 'a'), 8}));
    EXPECT_EQ(result.hashRecordsByPath.at(kept).id, cached(keptRecord, 8).id);
    EXPECT_EQ(result.hashRecordsByPath.at(kept).key, cached(keptRecord, 8).key);
    EXPECT_EQ(result.hashRecordsByPath.at(kept).createdAt, cached(keptRecord, 8).createdAt);
    EXPECT_EQ(result.hashRecordsByPath.size(), 1U);
    // The queue holds both the stale and the missing file, in the order in which they were passed
    // in.
    ASSERT_EQ(result.queue.size(), 2U);
    EXPECT_EQ(result.queue[0], changedRecord);
    EXPECT_EQ(result.queue[1], absentRecord);
    EXPECT_EQ(result.telemetry.partialHits, 1);
    // A path with no entry is a miss, while a path whose entry has another key is stale. Each file
    // is counted under one heading only.
    EXPECT_EQ(result.telemetry.partialMisses, 1);
    EXPECT_EQ(result.telemetry.partialStales, 1);
    EXPECT_EQ(result.telemetry.bytesAvoided, 8U);
    EXPECT_EQ(log.find("hash cache lookup completed").at(0).at("queuedForHash"), "2");
    producer.finish();
    EXPECT_EQ(describe(*channel.second.next()), "progress partialHashing 3 3 0 1");
}

// Only a record whose path the walk did not give standardised has its file examined again.
TEST_F(DuplicateHashCacheUseTests, AHitUnderAnotherFormOfThePathIsCheckedOnTheFileNow) {
    const std::string path = folder.path() + "/changed";
    writeRawFile(path, "12345678");
    // The record is taken while the file still has 8 bytes, so its metadata matches the cached key
    // and the lookup starts out as a hit. Only the recheck on disk can notice the rewrite that
    // follows.
    const auto roundabout = scannedRecord(folder.path() + "/./changed");
    store.saveHashRecords({cached(scannedRecord(path), 8)});
    writeRawFile(path, "1234567890");

    const CacheStepResult result = lookUp({roundabout});

    EXPECT_TRUE(result.cacheHitOutputs.empty());
    ASSERT_EQ(result.queue.size(), 1U);
    // The queued record carries the fresh size of 10, not the 8 of the record passed in.
    EXPECT_EQ(result.queue[0].sizeInBytes, 10) << "hashed in its current state";
    // One file is rejected for two reasons, its size and its modification time, and rejectedHits
    // reads 2 here.
    EXPECT_EQ(log.find("hash cache hits rejected by fresh metadata"),
              (std::vector<LogMetadata>{{{"phase", "partial"},
                                         {"rejectedHits", "2"},
                                         {"reasons", "modifiedAtChanged=1|sizeChanged=1"}}}));
}

TEST_F(DuplicateHashCacheUseTests, APathListedTwiceKeepsItsWholeRecordAndCountsOnce) {
    const std::string path = folder.path() + "/twice";
    writeRawFile(path, "12345678");
    const auto record = scannedRecord(path);
    store.saveHashRecords({cached(record, 8)});

    const CacheStepResult result = lookUp({record, record});

    // Both listings get an output, but the map has one entry for the path, and the telemetry
    // counts one hit and 8 bytes, not 16.
    EXPECT_EQ(result.cacheHitOutputs.size(), 2U);
    ASSERT_EQ(result.hashRecordsByPath.size(), 1U);
    const DuplicateHashRecord& kept = result.hashRecordsByPath.at(path);
    // The id, key and digest are checked one by one because handling the second listing must not
    // leave the stored entry emptied or half filled.
    EXPECT_EQ(kept.id, cached(record, 8).id);
    EXPECT_EQ(kept.key, cached(record, 8).key);
    EXPECT_EQ(kept.hexDigest, std::string(64, 'a'));
    EXPECT_EQ(result.telemetry.partialHits, 1);
    EXPECT_EQ(result.telemetry.bytesAvoided, 8U);
}

TEST_F(DuplicateHashCacheUseTests, APathWrittenAnotherWayIsLookedUpInItsStandardForm) {
    const std::string path = folder.path() + "/kept";
    writeRawFile(path, "12345678");
    const auto record = scannedRecord(path);
    store.saveHashRecords({cached(record, 8)});
    const auto roundabout = scannedRecord(folder.path() + "/./kept");

    const CacheStepResult result = lookUp({roundabout});

    ASSERT_EQ(result.cacheHitOutputs.size(), 1U);
    // The output keeps the path as the caller wrote it, while the map of hash records uses the
    // standard form. Code that goes from one to the other has to standardise the path first.
    EXPECT_EQ(result.cacheHitOutputs[0].record, roundabout);
    EXPECT_TRUE(result.queue.empty());
    EXPECT_EQ(result.hashRecordsByPath.at(path).key, cached(record, 8).key);
}

TEST_F(DuplicateHashCacheUseTests, AHitWhosePathVanishedOrBecameAFolderIsRejected) {
    const std::string path = folder.path() + "/file";
    writeRawFile(path, "abc");
    const DuplicateFileRecord record = scannedRecord(path);
    const auto key =
        makeHashCacheKey(hashCacheMetadata(record), DuplicateHashPhase::partial, configuration);
    // The untouched file is confirmed first, so the rejections that follow can only come from the
    // changes made on disk.
    EXPECT_TRUE(std::holds_alternative<CacheHitRevalidationResult::Valid>(
        revalidateCacheHit(record, key, DuplicateHashPhase::partial,
                           configuration.partialChunkSizeBytes)
            .value));

    std::filesystem::remove(path);
    auto missing = revalidateCacheHit(record, key, DuplicateHashPhase::partial,
                                      configuration.partialChunkSizeBytes);
    // The pointer refers into the named result, which therefore has to stay alive while stale is
    // read.
    auto* stale = std::get_if<CacheHitRevalidationResult::Stale>(&missing.value);
    ASSERT_NE(stale, nullptr);
    EXPECT_EQ(stale->reasons, std::vector<DuplicateStaleReason>{DuplicateStaleReason::pathMissing});
    // Without a file there is no fresh status to take, so the record passed in comes back
    // unchanged.
    EXPECT_EQ(stale->recordForHash, record);

    // The path exists again but is no regular file, which is reported as unreadable and not as
    // missing.
    std::filesystem::create_directory(path);
    auto folderNow = revalidateCacheHit(record, key, DuplicateHashPhase::partial,
                                        configuration.partialChunkSizeBytes);
    stale = std::get_if<CacheHitRevalidationResult::Stale>(&folderNow.value);
    ASSERT_NE(stale, nullptr);
    EXPECT_EQ(stale->reasons,
              std::vector<DuplicateStaleReason>{DuplicateStaleReason::unreadableFile});
}

TEST_F(DuplicateHashCacheUseTests, AFailedSaveIsCountedAndLoggedOnly) {
    const std::string path = folder.path() + "/file";
    writeRawFile(path, "abc");
    const DuplicateFileRecord record = scannedRecord(path);
    // The store now fails on saving. The call below must not let that error out, since the test
    // has no handler for it.
    store.failsHashRecordSaves = true;
    DuplicateCacheTelemetry telemetry;
    HashRecordsByPath byPath;
    storeNewHashRecords({{record, {"sha256", DuplicateHashScope::full, std::string(64, 'b'), 3}}},
                        DuplicateHashPhase::full, configuration, &store, telemetry, byPath);
    EXPECT_EQ(telemetry.cacheWriteFailures, 1);
    // The new hash stays available to the running scan even though the store did not take it.
    ASSERT_EQ(byPath.size(), 1U);
    // The phase is part of the algorithm version, which keeps full hashes apart from partial ones
    // in the cache.
    EXPECT_EQ(byPath.at(path).key.hashAlgorithmVersion.rawValue, "sha256-full-v1");
    EXPECT_EQ(log.find("hash cache save failed"),
              (std::vector<LogMetadata>{
                  {{"phase", "full"}, {"records", "1"}, {"error", "system_error"}}}));
}

// A new hash is saved under the very key its file's metadata gives, whatever the form of its
// path, and a digest the cache refuses is kept for the scan but not saved.
TEST_F(DuplicateHashCacheUseTests, NewHashesAreSavedUnderTheKeysOfTheirFilesMetadata) {
    const std::string path = folder.path() + "/new";
    const std::string other = folder.path() + "/other";
    writeRawFile(path, "12345678");
    writeRawFile(other, "12345678");
    const std::vector<DuplicateFileRecord> records{scannedRecord(path),
                                                   scannedRecord(folder.path() + "/./other")};
    for (const DuplicateHashPhase phase : {DuplicateHashPhase::partial, DuplicateHashPhase::full}) {
        // Each phase gets an empty store, so the single record expected below cannot be left over
        // from the phase before.
        RecordingIndexStore saved;
        const DuplicateHashScope scope = phase == DuplicateHashPhase::full
                                             ? DuplicateHashScope::full
                                             : DuplicateHashScope::partial;
        DuplicateCacheTelemetry telemetry;
        HashRecordsByPath byPath;
        storeNewHashRecords({{records[0], {"sha256", scope, std::string(64, 'b'), 8}},
                             {records[1], {"sha256", scope, "ABC", 8}}},
                            phase, configuration, &saved, telemetry, byPath);
        for (const auto& [record, standardPath] :
             {std::pair(records[0], path), std::pair(records[1], other)}) {
            const auto key = makeHashCacheKey(hashCacheMetadata(record), phase, configuration);
            EXPECT_EQ(byPath.at(standardPath).key, key) << standardPath;
            EXPECT_EQ(byPath.at(standardPath).id, key.canonicalString()) << standardPath;
        }
        EXPECT_EQ(byPath.at(other).hexDigest, "ABC");
        const auto cachedRecords = saved.allHashRecords();
        ASSERT_EQ(cachedRecords.size(), 1U);
        EXPECT_EQ(cachedRecords[0], byPath.at(path));
        // A refused digest is not a failed write, so the counter stays at 0.
        EXPECT_EQ(telemetry.cacheWriteFailures, 0);
    }
}

TEST_F(DuplicateHashCacheUseTests, ManyHitsCheckedOnThePoolGiveWhatOneThreadGives) {
    std::vector<DuplicateFileRecord> eligible;
    std::vector<DuplicateHashRecord> records;
    for (int index = 0; index < 1'200; ++index) {
        const std::string path = folder.path() + fmt::format("/f{:04}", index);
        writeRawFile(path, "12345678");
        eligible.push_back(scannedRecord(path));
        // Every seventh file, starting at index 0, is left out of the cache. That is 172 of the
        // 1200, the last being 1197.
        if (index % 7 != 0)
            records.push_back(cached(eligible.back(), 8));
    }
    store.saveHashRecords(records);
    // As the next walk finds them: 13 files rewritten, one removed.
    for (int index = 1; index < 1'200; index += 97) {
        auto& record = eligible[static_cast<std::size_t>(index)];
        // The file grows from 8 to 9 bytes, so its key changes even if the modification time does
        // not.
        writeRawFile(record.path, "123456789");
        record = scannedRecord(record.path.str());
    }
    // File 500 is dropped from the list after the loop, because an earlier removal would shift the
    // indexes and other files would be rewritten. It was cached, since 500 is not a multiple of 7,
    // so it leaves the size of the queue unchanged.
    eligible.erase(eligible.begin() + 500);
    TaskPool pool;
    // A pool shutting down drops what is submitted to it: the calling thread does that share.
    TaskPool stopping;
    stopping.shutdown();

    const CacheStepResult alone = lookUp(eligible);
    for (TaskPool* each : {&pool, &stopping}) {
        SCOPED_TRACE(each == &pool ? "running pool" : "pool shut down");
        const CacheStepResult shared = applyHashCache(eligible, DuplicateHashPhase::partial,
                                                      configuration, store, producer, each);
        // Outputs and queue are compared as whole lists, so the shares done by different threads
        // must be joined in input order. All three lookups read the same store, so the equal
        // telemetry also needs a lookup to leave the stored entries as they were.
        EXPECT_EQ(shared.cacheHitOutputs, alone.cacheHitOutputs);
        EXPECT_EQ(shared.queue, alone.queue);
        EXPECT_EQ(shared.telemetry, alone.telemetry);
        EXPECT_EQ(shared.hashRecordsByPath.size(), alone.hashRecordsByPath.size());
    }
    // 172 never cached, 11 cached and rewritten (98 and 777 were never cached).
    EXPECT_EQ(alone.queue.size(), 172U + 11U);
    // The 172 files without an entry are misses and not stale, so only the 11 rewritten files that
    // had one are counted. Of the 1199 files passed in, 183 are queued and the other 1016 are
    // hits.
    EXPECT_EQ(alone.telemetry.partialStales, 11);
}

} // namespace
} // namespace kelvane::duplicateengine
