/*
 * Runs the duplicate folder engine over small real folder trees and checks the events, groups,
 * summary and log lines that come back. The fixture writes project trees under a temporary root,
 * and its scan helper builds an engine, reads the event stream to the end and returns the events
 * together with any error. Tests look at the error first, because the summary can be read only
 * when the stream ended in a finished event. Two scans in one test share the files on disk, the
 * task pool, the log and, where one is passed, the index store.
 */
#include "DuplicateEngine/DefaultDuplicateFolderEngine.h"
#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"
#include "DuplicateEngine/DuplicateScanError.h"
#include "FileScanFixtures.h"
#include "FolderScanFixtures.h"
#include "RecordingIndexStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

using namespace kelvane::testing;

// What one scan left behind. A failed scan keeps the events sent before the failure beside its
// error, so a test can check both.
struct FolderScanRun {
    std::vector<DuplicateFolderScanEvent> events;
    std::exception_ptr error;

    /// "started", "stage X", "progress X", "issue R", "group", "finished".
    std::vector<std::string> kinds() const {
        std::vector<std::string> kinds;
        for (const DuplicateFolderScanEvent& event : events)
            kinds.push_back(std::visit(
                [](const auto& payload) -> std::string {
                    using Payload = std::decay_t<decltype(payload)>;
                    // `payload` is a const reference, so the decay above is what lets these
                    // comparisons match. The last branch takes whatever is left: a payload type
                    // added to the variant would be labelled "finished" until it gets a branch of
                    // its own.
                    if constexpr (std::is_same_v<Payload, DuplicateFolderScanEvent::Started>)
                        return "started";
                    else if constexpr (std::is_same_v<Payload,
                                                      DuplicateFolderScanEvent::StageChanged>)
                        return "stage " + std::string(rawValue(payload.stage));
                    else if constexpr (std::is_same_v<Payload,
                                                      DuplicateFolderScanEvent::StageProgress>)
                        return "progress " + std::string(rawValue(payload.progress.stage));
                    else if constexpr (std::is_same_v<Payload, DuplicateFolderScanEvent::Issue>)
                        return "issue " + std::string(rawValue(payload.issue.reason));
                    else if constexpr (std::is_same_v<Payload, DuplicateFolderScanEvent::Group>)
                        return "group";
                    else
                        return "finished";
                },
                event.value));
        return kinds;
    }

    // Returns copies in stream order. A caller that wants a reference into a group has to keep the
    // returned vector alive.
    std::vector<DuplicateFolderGroup> groups() const {
        std::vector<DuplicateFolderGroup> groups;
        for (const DuplicateFolderScanEvent& event : events)
            if (const auto* group = std::get_if<DuplicateFolderScanEvent::Group>(&event.value))
                groups.push_back(group->group);
        return groups;
    }

    // Needs a stream that ended normally: if the last event is of another kind `std::get` throws,
    // and with no events at all `back()` is undefined. The reference points into `events`, so the
    // run has to outlive it.
    const DuplicateFolderScanSummary& summary() const {
        return std::get<DuplicateFolderScanEvent::Finished>(events.back().value).summary;
    }
};

// Keeps the group's own order, so comparing the result with a written-out list also checks the
// order of the members, not just which folders were found.
std::vector<std::string> memberPaths(const DuplicateFolderGroup& group) {
    std::vector<std::string> paths;
    for (const DuplicateFolderGroupMember& member : group.members)
        paths.push_back(member.record.path);
    return paths;
}

class DefaultDuplicateFolderEngineTests : public ::testing::Test {
protected:
    // Writes four files in three nested folders. The contents do not depend on `name`, so two
    // projects are exact copies unless they are given different headers.
    void project(const std::string& name, const std::string& header = "int util();") {
        namespace fs = std::filesystem;
        // Creating the deepest folder also creates the root and the folders between, so a test
        // that calls this needs no setup of its own.
        fs::create_directories(root + "/" + name + "/src/lib");
        writeRawFile(root + "/" + name + "/README", "read me");
        writeRawFile(root + "/" + name + "/src/main.c", "int main() { return 0; }");
        writeRawFile(root + "/" + name + "/src/lib/util.c", "int util() { return 1; }");
        writeRawFile(root + "/" + name + "/src/lib/util.h", header);
    }

    // Each call builds a new engine, so hashes can pass from one scan to the next only through
    // `store`. A null store runs the scan with the index disabled.
    FolderScanRun scan(const std::string& scanRoot,
                       std::shared_ptr<RecordingIndexStore> store = nullptr,
                       std::optional<std::int64_t> issueCap = std::nullopt,
                       std::optional<DuplicateHashObserver> observer = std::nullopt) {
        DefaultDuplicateFolderEngine engine(pool, store);
        FolderScanRun run;
        DuplicateFolderScanConfiguration configuration =
            folderConfiguration(log.logger(), DuplicateFolderPackagePolicy::boundary, {}, issueCap);
        configuration.hashObserver = std::move(observer);
        auto stream = engine.scan(scanRoot, configuration);
        // The stream is drained here, while the engine that feeds it is still in scope. A failure
        // ends up in `run.error` for the test to inspect.
        readWholeStream(stream, run.events, run.error);
        return run;
    }

    TaskPool pool;
    // Has to stay declared before `root`, whose initialiser calls `folder.path()`; members are
    // initialised in declaration order.
    TemporaryFolder folder{"kelvane-folder-engine"};
    // Only a path at this point: the folder itself appears when a test creates it or writes a
    // project below it.
    std::string root = folder.path() + "/root";
    ScanLog log;
};

TEST_F(DefaultDuplicateFolderEngineTests, HardLinkedFoldersAreOneFolderAndOnlyRealCopiesCount) {
    namespace fs = std::filesystem;
    const std::string song(4096, 'm');
    for (const char* name : {"/Music/album", "/Videos/linked", "/Backup/copy"})
        fs::create_directories(root + name);
    writeRawFile(root + "/Music/album/song.mp3", song);
    // Both names now lead to the same file on disk, so deleting one of them would free no space.
    fs::create_hard_link(root + "/Music/album/song.mp3", root + "/Videos/linked/song.mp3");

    // One file under two names: nothing to win, so no group and no savings.
    const FolderScanRun linkedOnly = scan(root);
    ASSERT_FALSE(linkedOnly.error) << errorText(linkedOnly.error);
    EXPECT_TRUE(linkedOnly.groups().empty());
    EXPECT_EQ(linkedOnly.summary().logicalReclaimableBytes, 0);

    // A real copy beside the pair: one group of three names, one copy to win.
    writeRawFile(root + "/Backup/copy/song.mp3", song);
    const FolderScanRun mixed = scan(root);
    ASSERT_FALSE(mixed.error) << errorText(mixed.error);
    // Held in a named vector because `members` below refers into it.
    const std::vector<DuplicateFolderGroup> groups = mixed.groups();
    ASSERT_EQ(groups.size(), 1U);
    const std::vector<DuplicateFolderGroupMember>& members = groups[0].members;
    ASSERT_EQ(memberPaths(groups[0]),
              (std::vector<std::string>{root + "/Backup/copy", root + "/Music/album",
                                        root + "/Videos/linked"}));
    // The smallest path is the one kept. Music and Videos are one folder under two names, so just
    // the first of them counts as reclaimable; marking both would promise 8192 bytes where 4096
    // can be won.
    EXPECT_FALSE(members[0].isReclaimableDuplicate);
    EXPECT_TRUE(members[1].isReclaimableDuplicate);
    EXPECT_FALSE(members[2].isReclaimableDuplicate);
    EXPECT_EQ(members[0].hardLinkedFolderPath, std::nullopt);
    // The first folder of a linked set names itself here, and the other one names the first, so
    // equal values mark the members that share their files.
    EXPECT_EQ(members[1].hardLinkedFolderPath, root + "/Music/album");
    EXPECT_EQ(members[2].hardLinkedFolderPath, root + "/Music/album");
    EXPECT_EQ(groups[0].logicalReclaimableBytes, 4096);
    EXPECT_EQ(mixed.summary().logicalReclaimableBytes, 4096);
    ASSERT_TRUE(mixed.summary().savingsEstimate);
    EXPECT_EQ(mixed.summary().savingsEstimate->potentialLogicalSavingsBytes, 4096);
}

TEST_F(DefaultDuplicateFolderEngineTests, ThreeIdenticalTreesBecomeOneGroupKeptAtTheSmallestPath) {
    project("p3");
    project("p1");
    project("p2");
    // Both headers are 11 bytes long, so this tree matches the others in names and sizes, and only
    // hashing the contents can tell it apart.
    project("changed", "int util{};");
    // Lies in just one of the three copies. p2 can join the group only if this file is left out of
    // the comparison.
    writeRawFile(root + "/p2/.DS_Store", "noise");

    // The trailing slash is deliberate: the started event repeats the root as it was passed, while
    // the summary and the log give it without the slash.
    const FolderScanRun run = scan(root + "/");

    ASSERT_FALSE(run.error) << errorText(run.error);
    // The exact sequence matters, not just the set of kinds: the group is sent after suppression,
    // and the finished stage comes before the finished event.
    const std::vector<std::string> expected{"started",
                                            "stage rootValidation",
                                            "stage metadataScan",
                                            "progress metadataScan",
                                            "stage shapeBucketing",
                                            "progress shapeBucketing",
                                            "stage fullHashing",
                                            "progress fullHashing",
                                            "progress fullHashing",
                                            "stage fingerprinting",
                                            "progress fingerprinting",
                                            "stage suppression",
                                            "group",
                                            "stage finished",
                                            "finished"};
    EXPECT_EQ(run.kinds(), expected);
    EXPECT_EQ(std::get<DuplicateFolderScanEvent::Started>(run.events[0].value).root, root + "/");

    const std::vector<DuplicateFolderGroup> groups = run.groups();
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(memberPaths(groups[0]),
              (std::vector<std::string>{root + "/p1", root + "/p2", root + "/p3"}));
    EXPECT_FALSE(groups[0].members[0].isReclaimableDuplicate);
    EXPECT_TRUE(groups[0].members[1].isReclaimableDuplicate);
    // The `src` and `src/lib` folders of p1, p2 and p3 are duplicates too, but the groups they
    // would form lie wholly inside this one. They are the two suppressed groups counted below.
    EXPECT_EQ(groups[0].overlapKind, DuplicateFolderOverlapKind::nestedSuppressed);
    EXPECT_FALSE(groups[0].suppressedDetails.empty());
    EXPECT_EQ(groups[0].proof.fileCount, 4);
    // Counts the folders below the member, `src` and `src/lib`, and not the member itself.
    EXPECT_EQ(groups[0].proof.directoryCount, 2);

    const DuplicateFolderScanSummary& summary = run.summary();
    EXPECT_EQ(summary.rootPath, root);
    // The root plus three folders for each of the four projects: 1 + 4 * 3 = 13. The 16 files are
    // four per project; .DS_Store is counted apart, as excluded metadata.
    EXPECT_EQ(summary.folderCount, 13);
    EXPECT_EQ(summary.fileCount, 16);
    EXPECT_EQ(summary.confirmedGroups, 1);
    EXPECT_EQ(summary.suppressedNestedGroups, 2);
    EXPECT_EQ(summary.excludedMetadataCount, 1);
    // Three copies with one kept leave two to reclaim.
    EXPECT_EQ(summary.logicalReclaimableBytes, 2 * groups[0].proof.logicalSizeInBytes);
    ASSERT_TRUE(summary.savingsEstimate.has_value());
    std::vector<std::string> timed;
    // The finished stage is announced in the events but has no timing, so six stages are listed
    // here.
    for (const auto& [stage, milliseconds] : summary.stageTimingsMS)
        timed.emplace_back(rawValue(stage));
    EXPECT_EQ(timed, (std::vector<std::string>{"rootValidation", "metadataScan", "shapeBucketing",
                                               "fullHashing", "fingerprinting", "suppression"}));

    const LogMetadata started = log.find("folder scan started").at(0);
    EXPECT_EQ(started.at("mode"), "exact_folder");
    EXPECT_EQ(started.at("root"), root);
    EXPECT_EQ(started.at("duplicateIndex"), "disabled");
    const LogMetadata finished = log.find("folder scan finished").at(0);
    EXPECT_EQ(finished.at("confirmedGroups"), "1");
    EXPECT_EQ(finished.at("fullCacheHits"), "0");
    for (const LogMetadata& stage : log.find("folder stage changed"))
        EXPECT_EQ(stage.at("mode"), "exact_folder");
}

TEST_F(DefaultDuplicateFolderEngineTests, AnEmptyRootAnnouncesEveryStageAndFindsNothing) {
    std::filesystem::create_directories(root);

    const FolderScanRun run = scan(root);

    ASSERT_FALSE(run.error) << errorText(run.error);
    EXPECT_EQ(run.groups().size(), 0U);
    const DuplicateFolderScanSummary& summary = run.summary();
    // The root counts as a folder itself, even with nothing in it.
    EXPECT_EQ(summary.folderCount, 1);
    EXPECT_EQ(summary.fileCount, 0);
    EXPECT_EQ(summary.confirmedGroups, 0);
    EXPECT_EQ(summary.logicalReclaimableBytes, 0);
    ASSERT_TRUE(summary.savingsEstimate.has_value());
    EXPECT_EQ(summary.savingsEstimate->potentialLogicalSavingsBytes, 0);
    // Stages with no work to do are still entered and timed.
    EXPECT_EQ(summary.stageTimingsMS.size(), 6U);
}

TEST_F(DefaultDuplicateFolderEngineTests, AMissingRootEndsTheStreamAfterRootValidation) {
    const FolderScanRun run = scan(root + "/missing");

    ASSERT_TRUE(run.error);
    EXPECT_THROW(std::rethrow_exception(run.error), DuplicateScanError);
    // The stream has already sent these two events when the root turns out to be missing. There is
    // no finished event, so `summary()` must not be called on this run.
    EXPECT_EQ(run.kinds(), (std::vector<std::string>{"started", "stage rootValidation"}));
}

TEST_F(DefaultDuplicateFolderEngineTests, UnprovenFoldersStayOutOfGroupsAndCappedIssuesAreCounted) {
    namespace fs = std::filesystem;
    project("a");
    project("b");
    project("c");
    project("d");
    // c and d get the same link in the same place, so they still resemble each other. They would
    // form a pair if a link were simply passed over.
    fs::create_symlink(root + "/a/README", root + "/c/src/lib/link");
    fs::create_symlink(root + "/a/README", root + "/d/src/lib/link");

    // A cap of 0 holds back every issue event, but the two links still show up in `skippedCount`.
    const FolderScanRun capped = scan(root, nullptr, 0);

    ASSERT_FALSE(capped.error) << errorText(capped.error);
    // `rfind` with position 0 tests just the start of the string, so it returns 0 exactly when the
    // kind begins with "issue".
    for (const std::string& kind : capped.kinds())
        EXPECT_NE(kind.rfind("issue", 0), 0U) << kind;
    EXPECT_EQ(capped.summary().skippedCount, 2);
    const std::vector<DuplicateFolderGroup> groups = capped.groups();
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(memberPaths(groups[0]), (std::vector<std::string>{root + "/a", root + "/b"}));
}

TEST_F(DefaultDuplicateFolderEngineTests, ARescanWithTheIndexTakesEveryHashFromTheCache) {
    project("one");
    project("two");
    auto store = std::make_shared<RecordingIndexStore>();
    const FolderScanRun first = scan(root, store);
    ASSERT_FALSE(first.error) << errorText(first.error);

    const FolderScanRun second = scan(root, store);

    ASSERT_FALSE(second.error) << errorText(second.error);
    EXPECT_EQ(second.groups(), first.groups());
    const DuplicateCacheTelemetry& cache = second.summary().cacheTelemetry;
    // What the first scan had to compute, the second one finds in the store, so the first scan's
    // misses are the hits expected here.
    EXPECT_EQ(cache.partialHits, first.summary().cacheTelemetry.partialMisses);
    EXPECT_EQ(cache.fullHits, first.summary().cacheTelemetry.fullMisses);
    EXPECT_EQ(cache.partialMisses + cache.fullMisses, 0);
    // Both scans write to the same log, so `back()` picks the line of the second one.
    EXPECT_EQ(log.find("folder scan started").back().at("duplicateIndex"), "enabled");
}

// The fixture's partial chunk is 4 bytes: "read me" and "int util();" lie within three of them,
// main.c and util.c within the sixteen that the partial run reads whole, and data.bin beyond.
TEST_F(DefaultDuplicateFolderEngineTests,
       FilesThePartialRunReadWholeAreNotReadAgainAndOneSaveTakesBoth) {
    // One byte more than the partial run reads whole: with sixteen chunks of 4 bytes that is 64 +
    // 1 = 65 bytes.
    const std::string data(DuplicateHasher::wholeReadingChunkLimit * 4 + 1, 'd');
    project("one");
    project("two");
    writeRawFile(root + "/one/src/data.bin", data);
    writeRawFile(root + "/two/src/data.bin", data);
    auto store = std::make_shared<RecordingIndexStore>();
    std::mutex mutex;
    // A multiset, so that a file read twice appears twice and fails the comparison; a set would
    // hide the second read.
    std::multiset<std::string> fullyRead;
    const DuplicateHashObserver observer{
        [&](DuplicateHashPhase phase, const DuplicateFileRecord& record) {
            // The observer may be called from several hashing tasks at once, and inserting into
            // the multiset is not thread-safe.
            const std::lock_guard lock(mutex);
            if (phase == DuplicateHashPhase::full)
                fullyRead.insert(record.path.str());
        },
        {}};

    const FolderScanRun run = scan(root, store, std::nullopt, observer);

    ASSERT_FALSE(run.error) << errorText(run.error);
    ASSERT_EQ(run.groups().size(), 1U);
    EXPECT_EQ(fullyRead,
              (std::multiset<std::string>{root + "/one/src/data.bin", root + "/two/src/data.bin"}));
    const auto saves = store->hashRecordSaves();
    ASSERT_EQ(saves.size(), 1U);
    std::map<std::pair<duplicateindex::DuplicateHashScope, std::string>, std::string> saved;
    for (const duplicateindex::DuplicateHashRecord& record : saves[0])
        saved.emplace(std::pair{record.key.scope, record.key.path}, record.hexDigest);
    // Five files in each of two projects, with a partial and a full hash for each file: 5 * 2 * 2
    // = 20 distinct keys.
    EXPECT_EQ(saved.size(), 20U);
    // This file was not read in the full phase, yet its full hash is stored and equals the digest
    // of its whole contents.
    EXPECT_EQ(saved.at({duplicateindex::DuplicateHashScope::full, root + "/one/README"}),
              DuplicateFolderPayloadDigest::sha256HexDigest("read me"));
    EXPECT_EQ(saved.at({duplicateindex::DuplicateHashScope::full, root + "/two/src/main.c"}),
              DuplicateFolderPayloadDigest::sha256HexDigest("int main() { return 0; }"));
    EXPECT_EQ(saved.at({duplicateindex::DuplicateHashScope::full, root + "/one/src/data.bin"}),
              DuplicateFolderPayloadDigest::sha256HexDigest(data));
    EXPECT_EQ(run.summary().cacheTelemetry.cacheWriteFailures, 0);
}

TEST_F(DefaultDuplicateFolderEngineTests, AFailedSaveCountsOneWriteFailurePerRunAndKeepsTheGroups) {
    project("one");
    project("two");
    auto store = std::make_shared<RecordingIndexStore>();
    store->failsHashRecordSaves = true;

    const FolderScanRun run = scan(root, store);

    ASSERT_FALSE(run.error) << errorText(run.error);
    EXPECT_EQ(run.groups().size(), 1U);
    // The partial and the full run count one failure each, however many records were lost. Each
    // covers the four files of both projects, hence 8 records in both log lines.
    EXPECT_EQ(run.summary().cacheTelemetry.cacheWriteFailures, 2);
    std::vector<std::string> phases;
    for (const LogMetadata& failure : log.find("folder hash cache save failed"))
        phases.push_back(failure.at("phase") + " " + failure.at("records"));
    EXPECT_EQ(phases, (std::vector<std::string>{"partial 8", "full 8"}));
}

} // namespace
} // namespace kelvane
