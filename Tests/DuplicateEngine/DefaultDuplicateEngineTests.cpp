/*
 * Runs the duplicate engine over real temporary trees and checks what comes out on every side: the
 * event stream, the summary, the log and the index. Events are flattened to text lines so that
 * whole sequences can be compared, from root validation through size bucketing, partial and full
 * hashing to grouping. Files drop out stage by stage, and the expected counts follow from the
 * fixture's contents. The index saves its session after the stream has ended, so tests wait for
 * that save before reading sessions. Further tests cover refused roots, cancellation, cache reuse
 * and failing saves.
 */
#include "DuplicateEngine/DefaultDuplicateEngine.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "FileScanFixtures.h"
#include "RecordingIndexStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using duplicateindex::DuplicateLastCheckedState;

std::vector<std::string> slice(const std::vector<std::string>& lines, std::size_t from) {
    // The start is clamped to the size, so a position past the end gives an empty list and not an
    // invalid iterator.
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    // A line that is not found gives lines.size(), which is why callers compare the result with
    // the size before relying on it.
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

class DefaultDuplicateEngineTests : public ::testing::Test {
protected:
    // Builds the tree whose counts the first test spells out. It has 19 entries to visit, 10 of
    // them eligible files, and most of the eligible ones come in pairs of equal size that fail or
    // pass at different stages.
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(root + "/a");
        fs::create_directories(root + "/b");
        fs::create_directories(root + "/locked");
        fs::create_directories(home + "/Library/Containers/app");
        // This file has the same content as copy1.bin and copy2.bin, so entering Containers would
        // add a third copy to their group and change the expected output.
        writeRawFile(home + "/Library/Containers/app/copy", "same content");
        writeRawFile(root + "/a/copy1.bin", "same content");
        writeRawFile(root + "/b/copy2.bin", "same content");
        // A hard link is the same file under a second name. It must be reported as an alias of
        // copy1.bin and not as a copy, since deleting it would free no space.
        fs::create_hard_link(root + "/a/copy1.bin", root + "/a/hard");
        fs::create_symlink(root + "/a/copy1.bin", root + "/link");
        // A blocking open of a FIFO waits for a writer, so a scan that tried to read this entry
        // could hang.
        ASSERT_EQ(::mkfifo((root + "/fifo").c_str(), 0600), 0);
        writeRawFile(root + "/\xc3\xbcnicode.txt", "other");
        // The byte FF is not valid UTF-8, so this path has to travel through events and records as
        // raw bytes. Its content equals that of the file above, which makes the two a group.
        writeRawFile(root + "/bad\xff.txt", "other");
        writeRawFile(root + "/.hidden", "x");
        writeRawFile(root + "/small", "");
        // Equal in the head, middle and tail slices of 4 bytes, different between them.
        writeRawFile(root + "/sliceA", std::string(40, 'z'));
        // The odd byte sits at offset 10 of 40, outside the 4-byte head, middle and tail slices.
        // The pair therefore survives partial hashing and is told apart by the full hash.
        writeRawFile(root + "/sliceB", std::string(10, 'z') + "Q" + std::string(29, 'z'));
        writeRawFile(root + "/headA", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
        // The first byte already differs from headA, so partial hashing drops this pair before the
        // full run.
        writeRawFile(root + "/headB", "BAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    }

    // Builds an engine whose directory opener refuses two chosen paths and passes the others on to
    // the real reader. Both paths are copied into the lambda, so refusedRoot_ must be set before
    // this call to have an effect.
    DefaultDuplicateEngine makeEngine(std::shared_ptr<RecordingIndexStore> store) {
        const std::string locked = root + "/locked";
        const std::string refusedRoot = refusedRoot_;
        return DefaultDuplicateEngine(pool, store,
                                      {[locked, refusedRoot](const std::string& path, int flags) {
                                           if (path == locked || path == refusedRoot) {
                                               // Setting errno and returning -1 imitates a failed
                                               // open. Permission bits would not do the same job
                                               // everywhere, because a superuser can open such a
                                               // folder regardless.
                                               errno = EACCES;
                                               return -1;
                                           }
                                           return LinuxDirectoryReader::openDirectory(path, flags);
                                       },
                                       MountTable::current()});
    }

    TaskPool pool;
    TemporaryFolder folder{"kelvane-duplicate-engine"};
    // The initialisers build on one another, so folder must be declared before root, and root
    // before home.
    std::string root = folder.path() + "/root";
    std::string home = root + "/home";
    std::string refusedRoot_;
    ScanLog log;
};

TEST_F(DefaultDuplicateEngineTests, ScansTheFixtureTreeIntoEventsSummaryAndIndexRecords) {
    auto store = std::make_shared<RecordingIndexStore>();
    auto engine = makeEngine(store);
    // The trailing slash is deliberate: the started event repeats the root as given, while the
    // summary and the session hold it without the slash.
    const ScanRun run = readAll(engine.scan(root + "/", scanConfiguration(home, log.logger())));
    ASSERT_FALSE(run.error) << errorText(run.error);
    const std::vector<std::string> lines = run.lines();

    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], "started " + root + "/");
    EXPECT_EQ(lines[1], "stage rootValidation");
    EXPECT_EQ(lines[2], "stage metadataScan");
    // Directory entries arrive in no promised order, so the middle of the metadata scan is checked
    // by count alone. The sameFile line is the fixed point from which the rest of the sequence is
    // compared exactly.
    const std::size_t sameFile =
        indexOf(lines, "sameFile " + root + "/a/copy1.bin " + root + "/a/hard");
    ASSERT_LT(sameFile, lines.size());
    // Of 19 entries, 10 are eligible files and 5 were left out: the locked folder and four skipped
    // entries. The other four are the plain folders a, b, home and Library.
    EXPECT_EQ(lines[sameFile - 1], "progress metadataScan 19 10 5 19");
    EXPECT_EQ(lines[sameFile - 2], "progress metadataScan 19 10 5 19");
    EXPECT_EQ(std::count_if(lines.begin() + 3, lines.begin() + sameFile - 2,
                            [](const std::string& line) { return line.starts_with("skipped"); }),
              3);
    // The counts shrink as files drop out. The alias leaves 9 of the 10 files for size bucketing,
    // .hidden has a size of its own, which leaves 8, the head pair goes after partial hashing,
    // which leaves 6, and the slice pair goes after full hashing, which leaves two groups. In a
    // group line, = marks the first member, ~ its alias and + a further copy.
    EXPECT_EQ(
        slice(lines, sameFile),
        (std::vector<std::string>{
            "sameFile " + root + "/a/copy1.bin " + root + "/a/hard",
            "stage sizeBucketing",
            "progress sizeBucketing 9 8 1 9",
            "stage partialHashing",
            "progress partialHashing 8 8 0 1",
            "progress partialHashing 8 8 0 2",
            "progress partialHashing 8 8 0 3",
            "progress partialHashing 8 8 0 4",
            "progress partialHashing 8 8 0 5",
            "progress partialHashing 8 8 0 6",
            "progress partialHashing 8 8 0 7",
            "progress partialHashing 8 8 0 8",
            "progress partialHashing 8 6 2 8",
            "stage fullHashing",
            "progress fullHashing 6 6 0 1",
            "progress fullHashing 6 6 0 2",
            "progress fullHashing 6 6 0 3",
            "progress fullHashing 6 6 0 4",
            "progress fullHashing 6 6 0 5",
            "progress fullHashing 6 6 0 6",
            "stage grouping",
            "progress grouping 0 2 0 0",
            "group 12 =" + root + "/a/copy1.bin ~" + root + "/a/hard +" + root + "/b/copy2.bin",
            "group 5 =" + root + "/bad\xff.txt +" + root + "/\xc3\xbcnicode.txt",
            "progress grouping 2 2 0 2",
            "stage finished",
            "finished",
        }));

    const DuplicateScanSummary* summary = run.summary();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->rootPath, root);
    EXPECT_EQ(summary->metadataEntriesScanned, 19);
    EXPECT_EQ(summary->eligibleFiles, 10);
    EXPECT_EQ(summary->sizeCandidateFiles, 8);
    EXPECT_EQ(summary->partialHashCandidateFiles, 8);
    EXPECT_EQ(summary->fullHashCandidateFiles, 6);
    EXPECT_EQ(summary->confirmedGroups, 2);
    EXPECT_EQ(summary->inaccessibleCount, 1);
    EXPECT_EQ(summary->skippedCount, 4);
    EXPECT_EQ(summary->hardLinkIdentityCount, 1);
    EXPECT_EQ(summary->sameFileIdentityAliasCount, 1);
    // One spare copy in each group can go: 12 bytes from the first and 5 from the second. The hard
    // link adds nothing.
    EXPECT_EQ(summary->logicalReclaimableBytes, 17);
    ASSERT_TRUE(summary->savingsEstimate);
    EXPECT_EQ(summary->savingsEstimate->potentialLogicalSavingsBytes, 17);
    // The six stages before finished are timed; finished itself has no duration to record.
    EXPECT_EQ(summary->stageTimingsMS.size(), 6U);
    EXPECT_FALSE(summary->stageTimingsMS.contains(DuplicateScanStage::finished));
    // The store starts empty, so each of the 8 partial and 6 full lookups misses.
    EXPECT_EQ(summary->cacheTelemetry.partialMisses, 8);
    EXPECT_EQ(summary->cacheTelemetry.fullMisses, 6);

    // Without this wait the sessions could be read before the save that follows the end of the
    // stream.
    store->waitForSessionSaves(1);
    const auto sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 1U);
    EXPECT_EQ(sessions[0].rootPath, root);
    EXPECT_EQ(sessions[0].eligibleFiles, 10);
    // The partial chunk size is part of the version text, so hashes made with another slice length
    // can be told apart.
    EXPECT_EQ(
        sessions[0].hashAlgorithmVersions.at(duplicateindex::DuplicateHashScope::partial).rawValue,
        "sha256-partial-v1-chunk-4");
    const auto records = store->records(sessions[0].id);
    // All 10 eligible files get a record, including the hard link and the files that were ruled
    // out early.
    ASSERT_EQ(records.size(), 10U);
    for (const auto& record : records) {
        EXPECT_EQ(record.lastCheckState, DuplicateLastCheckedState::valid) << record.path;
        // A partial hash exists where a distinct file of the same size does. The lone .hidden and
        // the alias hard have none.
        const bool sharesSize = record.path != root + "/.hidden" && record.path != root + "/a/hard";
        EXPECT_EQ(record.partialHashRecordID.has_value(), sharesSize) << record.path;
        // The head pair stopped after the partial hash, whereas the slice pair needed a full hash
        // to be told apart and so has both.
        const bool narrowed =
            sharesSize && !record.path.ends_with("/headA") && !record.path.ends_with("/headB");
        EXPECT_EQ(record.fullHashRecordID.has_value(), narrowed) << record.path;
    }
    const auto groups = store->groups(sessions[0].id);
    ASSERT_EQ(groups.size(), 2U);
    // The stored group lists the two distinct files and leaves out the alias that the group event
    // shows.
    EXPECT_EQ(groups[0].memberPaths,
              (std::vector<std::string>{root + "/a/copy1.bin", root + "/b/copy2.bin"}));
    EXPECT_TRUE(groups[0].fullHashRecordID.has_value());
}

TEST_F(DefaultDuplicateEngineTests, BadRootsEndTheStreamWithTheirErrorAfterRootValidation) {
    // This link lies beside the scanned tree and points at a real folder. It is still refused as a
    // root, which shows that a root link is not followed.
    std::filesystem::create_directory_symlink(root, folder.path() + "/link");
    // Must come before makeEngine, which copies the value.
    refusedRoot_ = root + "/b";
    auto engine = makeEngine(nullptr);
    struct Case {
        std::string root;
        std::vector<std::string> lines;
        std::string error;
    };
    // The first three roots fail in validation. The last is a real folder that passes validation
    // and fails when it is opened for enumeration, so its stream also holds the metadataScan
    // stage.
    const Case cases[] = {
        {folder.path() + "/missing",
         {"started " + folder.path() + "/missing", "stage rootValidation"},
         "Duplicate scan root does not exist: " + folder.path() + "/missing"},
        {root + "/.hidden",
         {"started " + root + "/.hidden", "stage rootValidation"},
         "Duplicate scan root is not a directory: " + root + "/.hidden"},
        {folder.path() + "/link",
         {"started " + folder.path() + "/link", "stage rootValidation"},
         "Duplicate scan root is not a directory: " + folder.path() + "/link"},
        {root + "/b",
         {"started " + root + "/b", "stage rootValidation", "stage metadataScan"},
         "Unable to enumerate duplicate scan root " + root + "/b: Permission denied"},
    };
    // One engine serves all four scans, so a failed scan must not spoil the next.
    for (const Case& expected : cases) {
        const ScanRun run =
            readAll(engine.scan(expected.root, scanConfiguration(home, log.logger())));
        EXPECT_EQ(run.lines(), expected.lines);
        EXPECT_EQ(errorText(run.error), expected.error);
    }
}

TEST_F(DefaultDuplicateEngineTests, AnEmptyRootFinishesWithZeroCountsAndIsRecordedOnlyWithAnIndex) {
    std::filesystem::create_directory(folder.path() + "/empty");
    auto engine = makeEngine(nullptr);
    const ScanRun run =
        readAll(engine.scan(folder.path() + "/empty", scanConfiguration(home, log.logger())));
    // The first two lines, started and rootValidation, are cut off. Every stage is still announced
    // when there is nothing to do, but fullHashing reports no progress line here.
    EXPECT_EQ(slice(run.lines(), 2),
              (std::vector<std::string>{"stage metadataScan", "progress metadataScan 0 0 0 0",
                                        "progress metadataScan 0 0 0 0", "stage sizeBucketing",
                                        "progress sizeBucketing 0 0 0 0", "stage partialHashing",
                                        "progress partialHashing 0 0 0 0", "stage fullHashing",
                                        "stage grouping", "progress grouping 0 0 0 0",
                                        "stage finished", "finished"}));
    ASSERT_NE(run.summary(), nullptr);
    EXPECT_EQ(run.summary()->stageTimingsMS.size(), 6U);
    // Checked before the second scan, because both scans write to the same log.
    EXPECT_EQ(log.find("duplicate index persistence skipped"),
              (std::vector<LogMetadata>{{{"reason", "disabled"}}}));
    EXPECT_EQ(log.find("scan started").at(0).at("duplicateIndex"), "disabled");

    // With a store the empty scan is still recorded: one session with zero counts and no records
    // or groups.
    auto store = std::make_shared<RecordingIndexStore>();
    auto indexed = makeEngine(store);
    ASSERT_FALSE(
        readAll(indexed.scan(folder.path() + "/empty", scanConfiguration(home, log.logger())))
            .error);
    store->waitForSessionSaves(1);
    const auto session = store->sessions().at(0);
    EXPECT_EQ(session.metadataEntriesScanned, 0);
    EXPECT_EQ(session.eligibleFiles, 0);
    EXPECT_TRUE(store->records(session.id).empty());
    EXPECT_TRUE(store->groups(session.id).empty());
}

TEST_F(DefaultDuplicateEngineTests, CancellingWhileHashingStopsWithinOneChunkAndSavesNothing) {
    const std::string big = folder.path() + "/big";
    std::filesystem::create_directory(big);
    // Two equal files of 64 KiB both reach the full hash, and at 1,024 bytes a chunk each has 64
    // chunks, so plenty is left to read when the cancellation comes.
    writeRawFile(big + "/one", std::string(64 * 1024, 'q'));
    writeRawFile(big + "/two", std::string(64 * 1024, 'q'));
    auto store = std::make_shared<RecordingIndexStore>();
    // Declared ahead of the observer, whose lambda refers to it in order to cancel from inside the
    // hashing.
    std::optional<DuplicateScanEventStream> stream;
    std::atomic<int> chunksAfterCancel = 0;
    std::atomic<bool> cancelled = false;
    DuplicateHashObserver observer{
        {}, [&](DuplicateHashPhase phase, const DuplicateFileRecord&, std::int64_t) {
            // Partial hashing reports here too; ignoring it puts the cancellation inside the full
            // phase.
            if (phase != DuplicateHashPhase::full)
                return;
            // exchange returns the previous value, so the first full chunk cancels the stream and
            // later ones are counted. A count of zero means that hashing stopped at the very next
            // check.
            if (cancelled.exchange(true))
                ++chunksAfterCancel;
            else
                stream->cancel();
        }};
    {
        // The inner scope ends the engine before the checks below. Its destructor waits for the
        // scan, so the counters and saves are final by then.
        auto engine = makeEngine(store);
        stream.emplace(
            engine.scan(big, scanConfiguration(home, log.logger(), 1, 4, 1024, 1, observer)));
        // A reader that cancelled sees the end, or the scan's cancellation if that came first.
        try {
            while (auto event = stream->next())
                EXPECT_FALSE(std::holds_alternative<DuplicateScanEvent::Finished>(event->value));
        } catch (const CancellationError&) {
        }
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(chunksAfterCancel, 0);
    EXPECT_EQ(store->sessionSaves(), 0U);
    // Partial hashes finished before the cancellation may already be in the cache. Full hashes
    // must not be.
    for (const auto& save : store->hashRecordSaves())
        for (const auto& record : save)
            EXPECT_EQ(record.key.scope, duplicateindex::DuplicateHashScope::partial);
    EXPECT_EQ(log.find("hash phase completed").size(), 1U) << "the partial phase only";
    EXPECT_EQ(log.find("hash task cancelled").size(), 1U);
}

/// A scan's logger that lets a test wait until the index has saved a number of sessions, which
/// it does after the scan's stream has ended, and cancels the stream it is given when the scan
/// starts grouping.
struct IndexSaveWatch {
    // Owned through a shared pointer that the logger's lambda copies, so a logger that outlives
    // the watch still has valid state.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        int savedSessions = 0;
        // Not owned. It must be reset to null before the stream it points to is destroyed.
        DuplicateScanEventStream* cancelledAtGrouping = nullptr;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    DuplicateScanLogger logger() const {
        return DuplicateScanLogger(LogLevel::info, [shared = shared](LogLevel,
                                                                     std::string_view message,
                                                                     const LogMetadata& metadata,
                                                                     const std::source_location&) {
            // The lock is held during the cancel call as well, so once cancelAtGrouping(nullptr)
            // has returned, no logger can still be using the old stream.
            std::lock_guard lock(shared->mutex);
            if (message == "duplicate index session saved")
                ++shared->savedSessions;
            else if (message == "stage changed" && metadata.at("stage") == "grouping" &&
                     shared->cancelledAtGrouping)
                shared->cancelledAtGrouping->cancel();
            shared->changed.notify_all();
        });
    }
    void waitForSavedSessions(int count) const {
        std::unique_lock lock(shared->mutex);
        // The predicate reads the running total, so a save that happened before the wait began
        // counts too. Callers pass the total since the watch was made, not a number of further
        // saves.
        shared->changed.wait(lock, [&] { return shared->savedSessions >= count; });
    }
    void cancelAtGrouping(DuplicateScanEventStream* stream) const {
        std::lock_guard lock(shared->mutex);
        shared->cancelledAtGrouping = stream;
    }
};

TEST_F(DefaultDuplicateEngineTests, ScansCancelledWhileGroupingLeaveNoSessionNorFileInTheIndex) {
    const std::string index = folder.path() + "/DuplicateIndex";
    // Uses the file-backed store, because the test looks for files that a cancelled scan might
    // leave on disk.
    auto store = std::make_shared<duplicateindex::FileBackedDuplicateIndexStore>(
        index, 24, 250'000, duplicateindex::DuplicateIndexLogger::disabled());
    const IndexSaveWatch watch;
    // Hashing now, the index's records are written after the groups; from the cache, beside
    // them, and a cancelled scan abandons them.
    const auto scanCancelledWhileGrouping = [&] {
        // The engine's end waits for the scan's.
        DefaultDuplicateEngine engine(pool, store);
        std::optional<DuplicateScanEventStream> stream;
        // The logger needs this mutex too, so the scan cannot get past a log line until the
        // pointer is set. Without the lock, grouping could start while the pointer was still null
        // and nothing would be cancelled.
        std::unique_lock lock(watch.shared->mutex);
        stream.emplace(engine.scan(root, scanConfiguration(home, watch.logger())));
        watch.shared->cancelledAtGrouping = &*stream;
        lock.unlock();
        try {
            while (auto event = stream->next())
                EXPECT_FALSE(std::holds_alternative<DuplicateScanEvent::Finished>(event->value));
        } catch (const CancellationError&) {
        }
        // The pointer is cleared before the stream is destroyed, so a late log line cannot reach a
        // dead stream.
        watch.cancelAtGrouping(nullptr);
        stream.reset();
    };
    const auto entries = [&](const std::string& folderName) {
        return folderEntries(index + "/" + folderName);
    };

    // First round, with an empty cache: no session, record file, group file or manifest may exist
    // afterwards.
    scanCancelledWhileGrouping();
    EXPECT_TRUE(store->sessions().empty());
    EXPECT_TRUE(entries("records").empty());
    EXPECT_TRUE(entries("groups").empty());
    EXPECT_FALSE(std::filesystem::exists(index + "/manifest.json"));

    // A complete scan fills the cache, which the next cancelled scan then draws on, so its records
    // are written beside the groups.
    ASSERT_FALSE(
        readAll(
            DefaultDuplicateEngine(pool, store).scan(root, scanConfiguration(home, watch.logger())))
            .error);
    watch.waitForSavedSessions(1);
    scanCancelledWhileGrouping();
    // The counts stay at the one completed scan, so whatever the cancelled scan had begun to write
    // is gone.
    EXPECT_EQ(store->sessions().size(), 1u);
    EXPECT_EQ(entries("records").size(), 1u);
    EXPECT_EQ(entries("groups").size(), 1u);
}

TEST_F(DefaultDuplicateEngineTests, ARescanTakesEveryHashFromTheCacheWithoutOpeningAFile) {
    auto store = std::make_shared<RecordingIndexStore>();
    auto engine = makeEngine(store);
    ASSERT_FALSE(readAll(engine.scan(root, scanConfiguration(home, log.logger()))).error);
    // Remembered so that the second scan can be shown to add no save of its own.
    const std::size_t firstSaves = store->hashRecordSaves().size();

    std::atomic<int> opened = 0;
    DuplicateHashObserver observer{
        [&](DuplicateHashPhase, const DuplicateFileRecord&) { ++opened; }, {}};
    // The partial chunk size must again be 4, since it belongs to the hash version under which the
    // first scan's records were kept.
    const ScanRun again =
        readAll(engine.scan(root, scanConfiguration(home, log.logger(), 1, 4, 8, 2, observer)));
    ASSERT_NE(again.summary(), nullptr);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(store->hashRecordSaves().size(), firstSaves);
    const DuplicateCacheTelemetry& telemetry = again.summary()->cacheTelemetry;
    // The hits equal the misses of a first scan over this tree: 8 partial and 6 full.
    EXPECT_EQ(telemetry.partialHits, 8);
    EXPECT_EQ(telemetry.fullHits, 6);
    EXPECT_EQ(telemetry.partialMisses + telemetry.fullMisses, 0);
    EXPECT_EQ(again.summary()->confirmedGroups, 2);
    const auto lines = again.lines();
    // Hashes taken from the cache still advance the progress count to 8 of 8.
    EXPECT_NE(indexOf(lines, "progress partialHashing 8 8 0 8"), lines.size());
}

TEST_F(DefaultDuplicateEngineTests, ManyGroupsComeLargestFirstWithProgressAfterEvery250) {
    // Pairs of one size each, written in no order of size, so that the groups' order comes from
    // the grouping itself; more groups than one batch of events holds.
    const std::string many = folder.path() + "/many";
    std::filesystem::create_directories(many);
    constexpr int pairs = 4'100;
    std::vector<int> pairOfSize(pairs + 1);
    for (int index = 0; index < pairs; ++index) {
        // 7,919 shares no factor with 4,100, so each size from 1 to 4,100 occurs exactly once.
        // Index 0 gives size 1, index 1 gives 3,820 and index 2 gives 3,539, so creation order
        // says nothing about size order.
        const int size = 1 + (index * 7'919) % pairs;
        // Kept for the reverse lookup when the expected lines are built. Slot 0 stays unused,
        // because sizes start at 1.
        pairOfSize[static_cast<std::size_t>(size)] = index;
        for (const char* copy : {"a", "b"})
            writeRawFile(many + "/" + std::to_string(index) + copy, std::string(size, 'x'));
    }
    auto engine = makeEngine(nullptr);
    const ScanRun run = readAll(engine.scan(many, scanConfiguration(home, log.logger())));
    ASSERT_NE(run.summary(), nullptr);

    const std::vector<std::string> lines = run.lines();
    const auto begin =
        lines.begin() + static_cast<std::ptrdiff_t>(indexOf(lines, "stage grouping"));
    const auto end = lines.begin() + static_cast<std::ptrdiff_t>(indexOf(lines, "stage finished"));
    ASSERT_LT(begin, end);
    // Takes the lines strictly between the two stage markers.
    const std::vector<std::string> grouping(begin + 1, end);
    std::vector<std::string> expected{"progress grouping 0 4100 0 0"};
    for (int number = 1; number <= pairs; ++number) {
        // Counts down from the largest size: group 1 has size 4,100 and group 4,100 has size 1.
        const int size = pairs + 1 - number;
        const std::string path =
            many + "/" + std::to_string(pairOfSize[static_cast<std::size_t>(size)]);
        expected.push_back(fmt::format("group {} ={}a +{}b", size, path, path));
        // Progress comes at 250, 500 and so on up to 4,000, and once more at 4,100, which is not a
        // multiple of 250 and would otherwise go unreported.
        if (number % 250 == 0 || number == pairs)
            expected.push_back(fmt::format("progress grouping {} {} 0 {}", number, pairs, number));
    }
    EXPECT_EQ(grouping, expected);
}

TEST_F(DefaultDuplicateEngineTests, FailedCacheSavesOfBothRunsAreCountedAndTheScanStillFinishes) {
    auto store = std::make_shared<RecordingIndexStore>();
    store->failsHashRecordSaves = true;
    auto engine = makeEngine(store);
    const ScanRun run = readAll(engine.scan(root, scanConfiguration(home, log.logger())));
    ASSERT_NE(run.summary(), nullptr);
    // One failure for each of the partial and full runs. A cache that cannot be written costs a
    // later scan some time, but it does not change this scan's groups.
    EXPECT_EQ(run.summary()->cacheTelemetry.cacheWriteFailures, 2);
    EXPECT_EQ(run.summary()->confirmedGroups, 2);
    // The partial run's save overlaps the full run, so the two lines come in either order.
    std::set<std::string> phases;
    for (const auto& failure : log.find("hash cache save failed"))
        phases.insert(failure.at("phase"));
    EXPECT_EQ(phases, (std::set<std::string>{"full", "partial"}));
}

TEST_F(DefaultDuplicateEngineTests, AFileWholeInItsPartialHashIsReadOnceAndStillGetsAFullRecord) {
    const std::string tree = folder.path() + "/once";
    std::filesystem::create_directory(tree);
    // Partial chunk 4: twelve bytes are one slice, thirteen are three that the partial run reads
    // whole all the same, and past sixteen chunks the full run reads the rest of the file.
    for (const char* name : {"short1", "short2"})
        writeRawFile(tree + "/" + name, "twelve bytes");
    for (const char* name : {"long1", "long2"})
        writeRawFile(tree + "/" + name, "thirteen byte");
    // With partial chunks of 4 bytes and a limit of 16 chunks this is 65 bytes, one more than the
    // partial run reads whole.
    const std::string longest(DuplicateHasher::wholeReadingChunkLimit * 4 + 1, 'x');
    for (const char* name : {"longest1", "longest2"})
        writeRawFile(tree + "/" + name, longest);
    auto store = std::make_shared<RecordingIndexStore>();
    std::mutex mutex;
    std::map<std::pair<DuplicateHashPhase, std::string>, int> starts;
    DuplicateHashObserver observer{
        [&](DuplicateHashPhase phase, const DuplicateFileRecord& record) {
            // Hashing may call the observer from several threads, and the map is not protected by
            // itself.
            std::lock_guard lock(mutex);
            ++starts[{phase, record.name}];
        },
        {}};
    auto engine = makeEngine(store);

    const ScanRun run =
        readAll(engine.scan(tree, scanConfiguration(home, log.logger(), 1, 4, 8, 2, observer)));

    ASSERT_NE(run.summary(), nullptr) << errorText(run.error);
    using Phase = DuplicateHashPhase;
    // The short and long files are opened once, in the partial run. The two longest files alone
    // are opened again for the full run.
    EXPECT_EQ(starts,
              (std::map<std::pair<Phase, std::string>, int>{{{Phase::partial, "long1"}, 1},
                                                            {{Phase::partial, "long2"}, 1},
                                                            {{Phase::partial, "longest1"}, 1},
                                                            {{Phase::partial, "longest2"}, 1},
                                                            {{Phase::partial, "short1"}, 1},
                                                            {{Phase::partial, "short2"}, 1},
                                                            {{Phase::full, "longest1"}, 1},
                                                            {{Phase::full, "longest2"}, 1}}));
    // All six files count towards full hashing progress, although four of them were not read
    // again. The groups follow in falling size: 65, 13 and 12.
    EXPECT_EQ(
        slice(run.lines(), indexOf(run.lines(), "stage fullHashing")),
        (std::vector<std::string>{
            "stage fullHashing", "progress fullHashing 6 6 0 1", "progress fullHashing 6 6 0 2",
            "progress fullHashing 6 6 0 3", "progress fullHashing 6 6 0 4",
            "progress fullHashing 6 6 0 5", "progress fullHashing 6 6 0 6", "stage grouping",
            "progress grouping 0 3 0 0", "group 65 =" + tree + "/longest1 +" + tree + "/longest2",
            "group 13 =" + tree + "/long1 +" + tree + "/long2",
            "group 12 =" + tree + "/short1 +" + tree + "/short2", "progress grouping 3 3 0 3",
            "stage finished", "finished"}));
    const DuplicateGroup* shortGroup = nullptr;
    // The pointer refers into run.events, so run has to stay alive while shortGroup is used. Size
    // 12 picks out one group.
    for (const DuplicateScanEvent& event : run.events)
        if (const auto* group = std::get_if<DuplicateScanEvent::Group>(&event.value);
            group && group->group.proof.sizeInBytes == 12)
            shortGroup = &group->group;
    ASSERT_NE(shortGroup, nullptr);
    // Hashes the file again from scratch as a reference. The digest gained during the partial run
    // must equal it and carry the full scope, or the two could not be compared with other full
    // hashes.
    const duplicateindex::HexDigest digest =
        DuplicateHasher::fullHash(shortGroup->members.at(0).record, 8).hash.hexDigest;
    EXPECT_EQ(shortGroup->proof.fullHash.hexDigest, digest);
    EXPECT_EQ(shortGroup->proof.fullHash.scope, DuplicateHashScope::full);
    // Both runs' new records reach the cache in one save, so that its file is written once.
    const auto saves = store->hashRecordSaves();
    ASSERT_EQ(saves.size(), 1U);
    std::map<std::string, duplicateindex::DuplicateHashRecord> fullRecords;
    std::size_t partialRecords = 0;
    for (const auto& record : saves[0]) {
        if (record.key.scope == duplicateindex::DuplicateHashScope::full)
            fullRecords.emplace(record.key.path, record);
        else
            ++partialRecords;
    }
    // Six partial and six full records are expected, so the four files read once have a full
    // record as well.
    EXPECT_EQ(partialRecords, 6U);
    ASSERT_EQ(fullRecords.size(), 6U);
    for (const char* name : {"short1", "short2"}) {
        const auto& record = fullRecords.at(tree + "/" + name);
        EXPECT_EQ(record.key.scope, duplicateindex::DuplicateHashScope::full);
        EXPECT_EQ(record.hexDigest, digest);
        // bytesHashed is the whole file length, not the length of a slice.
        EXPECT_EQ(record.bytesHashed, 12U);
    }
    // Misses count cache lookups and not file reads, so the files that were not opened again are
    // included.
    EXPECT_EQ(run.summary()->cacheTelemetry.fullMisses, 6);
}

} // namespace
} // namespace kelvane
