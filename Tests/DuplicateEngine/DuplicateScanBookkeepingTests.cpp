/*
 * Checks the helpers around a duplicate scan: which folders stay out of the walk, how reasons are
 * counted and merged, how hash cache keys and lookup counts are formed, and which records the
 * cloud policy lets through to hashing. The early tests call one helper at a time and compare its
 * result with fixed values. The cloud tests share a fixture whose resolver maps paths to states.
 * They run filterByCloudPolicy with a limiter and a channel producer, then read the outcome from
 * the returned result, the events in the channel and, in two of them, the captured log.
 */
#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace kelvane::duplicateengine {
namespace {

using duplicateindex::DuplicateFileIdentitySnapshot;
using duplicateindex::DuplicateFileMetadata;
using duplicateindex::DuplicateHashCacheKey;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateStaleReason;
using Reason = DuplicatePathIssueReason;

// The message is kept as a string of its own because the logger hands over a view, which need not
// outlive the callback.
struct LoggedLine {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

/// Collects the lines of a debug-level logger.
struct LogCapture {
    // Shared, so that the logger's callback and the test look at the same vector, even after the
    // logger has been moved into a configuration.
    std::shared_ptr<std::vector<LoggedLine>> lines = std::make_shared<std::vector<LoggedLine>>();

    DuplicateScanLogger logger() const {
        // The callback captures the pointer by value rather than `this`, so the logger does not
        // depend on where the LogCapture lives. The debug threshold lets the low-severity lines
        // through as well.
        return DuplicateScanLogger(LogLevel::debug,
                                   [lines = lines](LogLevel level, std::string_view message,
                                                   const LogMetadata& metadata,
                                                   const std::source_location&) {
                                       lines->push_back({level, std::string(message), metadata});
                                   });
    }
    // Compares the whole message, not a part of it, and returns copies in the order they were
    // logged, so the size of the result is the number of such lines.
    std::vector<LoggedLine> withMessage(std::string_view message) const {
        std::vector<LoggedLine> found;
        for (const LoggedLine& line : *lines)
            if (line.message == message)
                found.push_back(line);
        return found;
    }
};

/// Reports the states a test assigns to paths; every other path is not provider-managed.
class InjectedCloudResolver : public DuplicateCloudProviderStateResolving {
public:
    explicit InjectedCloudResolver(std::map<std::string, DuplicateCloudProviderState> states)
        : states_(std::move(states)) {}
    std::string resolverIdentifier() const override { return "injected"; }
    DuplicateCloudProviderState resolve(std::string_view path) const override {
        // A std::map with its default comparison is searched with a std::string, hence the copy of
        // the view. The match is exact: a path below a mapped one still counts as not
        // provider-managed.
        const auto found = states_.find(std::string(path));
        return found == states_.end() ? DuplicateCloudProviderState::notProviderManaged()
                                      : found->second;
    }

private:
    std::map<std::string, DuplicateCloudProviderState> states_;
};

// Varies just the cloud handling, the logger and the resolver. The partial chunk size of 65,536
// matters to the cache key test, which expects it inside the algorithm version. The skipped-event
// cap is left empty here; the tests set one on their SkippedEventLimiter instead.
DuplicateScanConfiguration
configurationWith(DuplicateCloudScanHandling handling, DuplicateScanLogger logger,
                  std::shared_ptr<const DuplicateCloudProviderStateResolving> resolver) {
    DuplicateScanPolicy policy = DuplicateScanPolicy::standard(HomeDirectory("/Users/ann"));
    policy.cloudHandling = handling;
    return DuplicateScanConfiguration(1, 65'536, 1'048'576, 4, policy, {}, std::nullopt,
                                      std::move(logger), std::nullopt, std::move(resolver));
}

// Only the path differs between records, and no cloud state is passed in, so a state on a kept
// record made here comes from the filter.
DuplicateFileRecord recordAt(const std::string& path) {
    return DuplicateFileRecord(path, path, "name", 10, {1, 2}, 1);
}

// Returns the skip events in the order they were sent. The producer is finished first because the
// loop stops only when next() comes back empty. Events of other kinds are read and dropped. Call
// it after the filter has returned, since it closes the channel and uses up its content.
std::vector<DuplicatePathIssue> skippedIssues(AsyncChannel<DuplicateScanEvent>::Producer& producer,
                                              AsyncChannel<DuplicateScanEvent>::Consumer& events) {
    producer.finish();
    std::vector<DuplicatePathIssue> issues;
    while (auto event = events.next())
        if (const auto* skipped = std::get_if<DuplicateScanEvent::Skipped>(&event->value))
            issues.push_back(skipped->issue);
    return issues;
}

TEST(DuplicateScanBookkeepingTest, ContainersAreExcludedBeforePackagesAndPlainFoldersAreWalked) {
    const DuplicateScanPolicy policy = DuplicateScanPolicy::standard(HomeDirectory("/home/ann"));
    const std::string container = "Application container paths are excluded by default.";
    const std::string package = "Package and app-library directories are excluded by default.";
    // The first path fits two rules, a container prefix and a package extension, and must report
    // the container. Tool.APP shows that the extension's case does not matter, and ContainersOld
    // that a prefix must match whole path components. The expected values hold both reason and
    // message, so a right reason with the wrong text fails too.
    const std::vector<std::pair<std::string, std::optional<DirectoryExclusion>>> cases{
        {"/home/ann/Library/Containers/x.bundle",
         DirectoryExclusion{Reason::appContainer, container}},
        {"/home/ann/Library/Group Containers", DirectoryExclusion{Reason::appContainer, container}},
        {"/home/ann/Apps/Tool.APP", DirectoryExclusion{Reason::appLibrary, package}},
        {"/home/ann/Photos.photoslibrary", DirectoryExclusion{Reason::appLibrary, package}},
        {"/home/ann/Plugins/x.bundle", DirectoryExclusion{Reason::packageDirectory, package}},
        {"/home/ann/Library/ContainersOld", std::nullopt},
        {"/home/ann/Documents", std::nullopt},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(directoryExclusion(path, policy), expected) << path;
}

// Each excluded folder is reported as the location it is, and only the application containers
// follow the containers option: with it off the Trash is still never entered.
TEST(DuplicateScanBookkeepingTest, EachExcludedFolderIsReportedAsTheLocationItIs) {
    DuplicateScanPolicy policy = DuplicateScanPolicy::standard(HomeDirectory("/home/ann"));
    // These come after the two container prefixes of the standard policy, so /home/ann/Library
    // also covers a folder that has a narrower prefix of its own.
    for (const std::string_view name : {".local/share/Trash", ".cache", "Library"})
        policy.excludedPathPrefixes.push_back("/home/ann/" + std::string(name));
    // Trash outside the home folder is recognised by its folder name, here with a suffix and on
    // the next line as the parent of the excluded folder.
    policy.excludedPathPrefixes.push_back("/media/ann/Disk/.Trash-1000");
    policy.excludedPathPrefixes.push_back("/mnt/usb/.Trash/1000");
    const DirectoryExclusion trash{Reason::trash,
                                   "Trash folders are never scanned for duplicates."};
    const DirectoryExclusion cache{Reason::cacheFolder, "Cache folders are excluded by default."};
    const DirectoryExclusion container{Reason::appContainer,
                                       "Application container paths are excluded by default."};
    const DirectoryExclusion other{Reason::excludedFolder,
                                   "This folder is excluded from the scan."};
    // Library/Containers/x lies under two prefixes. With containers excluded it reports
    // appContainer; with the option off it is still inside the excluded Library, so the answer
    // becomes excludedFolder, not "walk it". Trashcan merely begins with the same letters as an
    // excluded folder and is walked in both cases.
    const std::vector<std::tuple<std::string, std::optional<DirectoryExclusion>,
                                 std::optional<DirectoryExclusion>>>
        cases{
            // path, with the containers excluded, without
            {"/home/ann/.local/share/Trash", trash, trash},
            {"/home/ann/.local/share/Trash/files/a", trash, trash},
            {"/media/ann/Disk/.Trash-1000", trash, trash},
            {"/mnt/usb/.Trash/1000/files", trash, trash},
            {"/home/ann/.cache", cache, cache},
            {"/home/ann/.cache/thumbnails", cache, cache},
            {"/home/ann/Library", other, other},
            {"/home/ann/Library/Containers/x", container, other},
            {"/home/ann/.local/share/Trashcan", std::nullopt, std::nullopt},
        };
    // A copy that differs in this one flag, so a difference between the two answers can come from
    // nothing else.
    DuplicateScanPolicy withoutContainers = policy;
    withoutContainers.excludeAppContainers = false;
    for (const auto& [path, excluded, notExcluded] : cases) {
        EXPECT_EQ(directoryExclusion(path, policy), excluded) << path;
        EXPECT_EQ(directoryExclusion(path, withoutContainers), notExcluded) << path;
    }
}

TEST(DuplicateScanBookkeepingTest, ReasonCountsAreWrittenSortedByRawValue) {
    // No counts give the word "none" rather than an empty string.
    EXPECT_EQ(formatReasonCounts({}), "none");
    EXPECT_EQ(formatReasonCounts({{"dropbox", 2}}), "dropbox=2");
    // reasonCountPairs turns the reasons into their names, and the order follows those names, not
    // the input or the size of the count: symlink goes in first with 3, yet packageDirectory=1 is
    // written first.
    EXPECT_EQ(
        formatReasonCounts(reasonCountPairs({{Reason::symlink, 3}, {Reason::packageDirectory, 1}})),
        "packageDirectory=1|symlink=3");
}

TEST(DuplicateScanBookkeepingTest, StaleReasonsMergeOnceEachInRawValueOrder) {
    // pathMissing is in both lists and comes out once. It also moves ahead of sizeChanged, which
    // was given first.
    EXPECT_EQ(
        mergeStaleReasons({DuplicateStaleReason::sizeChanged, DuplicateStaleReason::pathMissing},
                          {DuplicateStaleReason::pathMissing}),
        (std::vector{DuplicateStaleReason::pathMissing, DuplicateStaleReason::sizeChanged}));
    // Both reasons of the second list sort before the one from the first, so appending one list to
    // the other would not pass.
    EXPECT_EQ(mergeStaleReasons({DuplicateStaleReason::volumeIdentityChanged},
                                {DuplicateStaleReason::corruptCache,
                                 DuplicateStaleReason::hashAlgorithmVersionChanged}),
              (std::vector{DuplicateStaleReason::corruptCache,
                           DuplicateStaleReason::hashAlgorithmVersionChanged,
                           DuplicateStaleReason::volumeIdentityChanged}));
}

TEST(DuplicateScanBookkeepingTest, CacheKeysCarryTheExactNanosecondsAndThePartialChunkSize) {
    const auto configuration = configurationWith(DuplicateCloudScanHandling::localMaterializedOnly,
                                                 DuplicateScanLogger::disabled(), nullptr);
    // Too large for a double to hold exactly: near this value doubles lie 256 apart, so a detour
    // through floating point would change the last digits and the key would no longer match the
    // file.
    const std::int64_t nanoseconds = 1'700'000'000'123'456'789;
    // The path contains "/./" on purpose; the key below must carry the plain form /data/a.bin, so
    // that two spellings of a path lead to one cache entry.
    const DuplicateFileMetadata metadata = DuplicateFileMetadata::make(
        "/data/./a.bin", "a.bin", 42, 4096, nanoseconds, DuplicateFileIdentitySnapshot{7, 9},
        DuplicateFileMetadata::makeVolumeIdentifier(7), 1);

    const DuplicateHashCacheKey partial =
        makeHashCacheKey(metadata, DuplicateHashPhase::partial, configuration);
    EXPECT_EQ(partial.scope, duplicateindex::DuplicateHashScope::partial);
    EXPECT_EQ(partial.path, "/data/a.bin");
    EXPECT_EQ(partial.modifiedAtNanoseconds, nanoseconds);
    // The 65536 is the configuration's partial chunk size. A partial hash depends on how much of
    // the file is read, so another chunk size must give another key and not find the old hashes.
    EXPECT_EQ(partial.hashAlgorithmVersion.rawValue, "sha256-partial-v1-chunk-65536");
    EXPECT_EQ(partial.policyVersion.rawValue, "exact-file-policy-v2-cloud-provider");
    // This level is expected because the metadata was made with both a file identity and a volume
    // identifier.
    EXPECT_EQ(partial.confidence,
              duplicateindex::DuplicateCacheKeyConfidence::fileIdentityAndVolume);

    const DuplicateHashCacheKey full =
        makeHashCacheKey(metadata, DuplicateHashPhase::full, configuration);
    EXPECT_EQ(full.scope, duplicateindex::DuplicateHashScope::full);
    // No chunk size here: a full hash covers the same bytes whatever size they are read in.
    EXPECT_EQ(full.hashAlgorithmVersion.rawValue, "sha256-full-v1");
    // The helper must build the same key as the index's own factory, otherwise hashes stored under
    // one would not be found under the other.
    EXPECT_EQ(full.canonicalString(),
              DuplicateHashCacheKey::fromMetadata(
                  metadata, duplicateindex::DuplicateHashScope::full, {"sha256-full-v1"},
                  duplicateindex::DuplicatePolicyVersion::current)
                  .canonicalString());
}

TEST(DuplicateScanBookkeepingTest, LookupTelemetryCountsThePhaseAndTheBytesHitsSpare) {
    const auto configuration = configurationWith(DuplicateCloudScanHandling::localMaterializedOnly,
                                                 DuplicateScanLogger::disabled(), nullptr);
    duplicateindex::DuplicateHashCacheLookupResult lookup;
    // Each size also gives a different path and thus a different key; with equal keys, emplace
    // would keep just the first record and the hits would not add up to 3.
    for (const std::uint64_t bytes : {100u, 200u, 300u}) {
        const auto metadata = DuplicateFileMetadata::make(
            "/f" + std::to_string(bytes), "f", 1, std::nullopt, 1, std::nullopt, std::nullopt, 1);
        DuplicateHashRecord record;
        record.bytesHashed = bytes;
        lookup.hits.emplace(makeHashCacheKey(metadata, DuplicateHashPhase::full, configuration),
                            record);
    }
    // Only the number of misses and stale entries is counted, so default-made contents are enough.
    lookup.misses.resize(2);
    lookup.stales[DuplicateHashCacheKey{}] = {DuplicateStaleReason::sizeChanged};

    DuplicateCacheTelemetry telemetry;
    // Starting from 5 shows that the bytes are added, not assigned: 5 + 100 + 200 + 300 = 605.
    telemetry.bytesAvoided = 5;
    recordLookupTelemetry(lookup, DuplicateHashPhase::full, telemetry);
    DuplicateCacheTelemetry expected;
    expected.fullHits = 3;
    expected.fullMisses = 2;
    expected.fullStales = 1;
    expected.bytesAvoided = 605;
    // Comparing the whole struct also proves that the partial counters were left alone.
    EXPECT_EQ(telemetry, expected);

    // The same lookup counted as the other phase fills the partial counters, while the spared
    // bytes go into the one shared total: 605 + 600 = 1205.
    recordLookupTelemetry(lookup, DuplicateHashPhase::partial, telemetry);
    EXPECT_EQ(telemetry.partialHits, 3);
    EXPECT_EQ(telemetry.partialMisses, 2);
    EXPECT_EQ(telemetry.partialStales, 1);
    EXPECT_EQ(telemetry.bytesAvoided, 1205u);
}

// Provides five paths and their states: two cloud-only placeholders, one of unknown state, one
// provider file that is present locally and one path the resolver does not know.
class CloudPreFilterTest : public ::testing::Test {
protected:
    const std::string dropboxA = "/Users/ann/Dropbox/a";
    const std::string dropboxB = "/Users/ann/Dropbox/b";
    const std::string unknownC = "/Users/ann/Box/c";
    const std::string localD = "/Users/ann/Box/d";
    const std::string plainE = "/data/e";

    // Has to stay below the path members: members are initialised in the order of their
    // declaration, and this initialiser reads them.
    std::shared_ptr<const DuplicateCloudProviderStateResolving> resolver =
        std::make_shared<InjectedCloudResolver>(std::map<std::string, DuplicateCloudProviderState>{
            {dropboxA, DefaultDuplicateCloudProviderStateResolver::providerState(
                           DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::cloudOnly)},
            {dropboxB, DefaultDuplicateCloudProviderStateResolver::providerState(
                           DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::cloudOnly)},
            {unknownC,
             DuplicateCloudProviderState::make(
                 std::nullopt, std::nullopt, DuplicateCloudLocality::unknown,
                 DuplicateCloudDetectionConfidence::injected, true, "injected", std::nullopt)},
            {localD,
             DefaultDuplicateCloudProviderStateResolver::providerState(
                 DuplicateCloudProviderKind::box, DuplicateCloudLocality::localMaterialized)},
        });

    // The order is part of the contract: the tests index the kept records and erase the unknown
    // one by its position.
    std::vector<DuplicateFileRecord> records() const {
        std::vector<DuplicateFileRecord> all;
        for (const std::string& path : {dropboxA, dropboxB, unknownC, localD, plainE})
            all.push_back(recordAt(path));
        // A state left by the walk that the fresh resolution no longer confirms.
        all.back().cloudProviderState = DefaultDuplicateCloudProviderStateResolver::providerState(
            DuplicateCloudProviderKind::box, DuplicateCloudLocality::unknown);
        return all;
    }
};

TEST_F(CloudPreFilterTest, SkipsPlaceholdersAndUnknownStatesCountingEveryOneButCappingTheEvents) {
    LogCapture log;
    const auto configuration = configurationWith(DuplicateCloudScanHandling::localMaterializedOnly,
                                                 log.logger(), resolver);
    // A cap of one event per reason, so the second Dropbox placeholder reaches the cap while the
    // unknown file, having its own reason, does not.
    SkippedEventLimiter limiter({}, 1);
    auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();

    const CloudPolicyFilterResult result = filterByCloudPolicy(
        records(), DuplicateHashPhase::partial, configuration, limiter, producer);

    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(result.kept.size(), 2u);
    EXPECT_EQ(result.kept[0].path, localD);
    // The input record had no state, so the filter must have written the resolved one onto the
    // record it kept.
    EXPECT_EQ(result.kept[0].cloudProviderState->locality,
              DuplicateCloudLocality::localMaterialized);
    EXPECT_EQ(result.kept[1].path, plainE);
    // The old state set by records() has to be cleared, not just ignored, or later steps would
    // read it as current.
    EXPECT_EQ(result.kept[1].cloudProviderState, std::nullopt);
    // The counts ignore the cap: 2 placeholders and 1 unknown make 3, though only two events are
    // sent.
    EXPECT_EQ(result.skippedCount, 3);
    EXPECT_EQ(result.skippedCloudOnlyCount, 2);
    EXPECT_EQ(result.skippedCloudProviderUnknownCount, 1);

    const std::vector<DuplicatePathIssue> issues = skippedIssues(producer, consumer);
    ASSERT_EQ(issues.size(), 2u);
    // The event is for the first placeholder in input order; dropboxB is counted but has no event.
    EXPECT_EQ(issues[0], (DuplicatePathIssue{
                             dropboxA, Reason::cloudOnlyPlaceholder,
                             "Dropbox placeholder skipped before hashing. Download the file in "
                             "Dropbox, then scan again, or explicitly include cloud-only files.",
                             std::nullopt}));
    EXPECT_EQ(issues[1],
              (DuplicatePathIssue{unknownC, Reason::cloudProviderStateUnknown,
                                  "Cloud provider state is unknown, so the file was not opened for "
                                  "hashing.",
                                  std::nullopt}));

    // The log lines per path follow the same cap as the events, hence 2 and not 3. The summary
    // below is written once and carries the uncapped counts.
    EXPECT_EQ(log.withMessage("path skipped").size(), 2u);
    const auto filtered = log.withMessage("hash records filtered by cloud policy");
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(
        filtered[0].metadata,
        (LogMetadata{{"phase", "partial"},
                     {"cloudHandling", "localMaterializedOnly"},
                     {"skippedReasons", "cloudOnlyPlaceholder=2|cloudProviderStateUnknown=1"}}));
}

TEST_F(CloudPreFilterTest, ConsentKeepsPlaceholdersAndANothingSkippedRunLogsNothing) {
    LogCapture log;
    const auto configuration =
        configurationWith(DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent,
                          log.logger(), resolver);
    // Without a cap, so that an empty event list means nothing was skipped and not that the
    // limiter held events back.
    SkippedEventLimiter limiter({}, std::nullopt);
    auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();

    std::vector<DuplicateFileRecord> input = records();
    input.erase(input.begin() + 2); // the unknown state, which consent does not admit
    const CloudPolicyFilterResult result =
        filterByCloudPolicy(input, DuplicateHashPhase::full, configuration, limiter, producer);

    // Both placeholders, the local file and the plain one.
    ASSERT_EQ(result.kept.size(), 4u);
    EXPECT_EQ(result.kept[0].cloudProviderState->locality, DuplicateCloudLocality::cloudOnly);
    EXPECT_EQ(result.skippedCount, 0);
    EXPECT_TRUE(skippedIssues(producer, consumer).empty());
    // Checks the whole capture, not just one message, so the summary line must be absent as well.
    EXPECT_TRUE(log.lines->empty());
}

TEST_F(CloudPreFilterTest, ManyRecordsKeepTheirOrderAndTheirSkipsFollowIt) {
    // Enough records for the states to be resolved on several cores, the skipped ones spread
    // from the first record to the last.
    const auto configuration = configurationWith(DuplicateCloudScanHandling::localMaterializedOnly,
                                                 DuplicateScanLogger::disabled(), resolver);
    SkippedEventLimiter limiter({}, std::nullopt);
    auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();
    std::vector<DuplicateFileRecord> input;
    std::vector<std::string> expectedKept;
    const std::vector<std::string> cloudPaths{dropboxA, unknownC, localD, dropboxB};
    // Indexes 0, 4,000 and 8,000 take the first three cloud paths through index / 4,000. The last
    // index, 11,999, would give 2 again, so it is pointed at the fourth path by hand.
    for (std::size_t index = 0; index < 12'000; ++index) {
        const std::size_t cloud = index / 4'000;
        if (index % 4'000 == 0 || index == 11'999) {
            const std::string& path = cloudPaths[index == 11'999 ? 3 : cloud];
            input.push_back(recordAt(path));
            // The local provider file is the one cloud path that is kept, so it must appear in the
            // expected list at its own place. That leaves 12,000 - 3 = 11,997 kept records.
            if (path == localD)
                expectedKept.push_back(path);
            continue;
        }
        input.push_back(recordAt("/data/" + std::to_string(index)));
        expectedKept.push_back(input.back().path);
    }

    const CloudPolicyFilterResult result =
        filterByCloudPolicy(input, DuplicateHashPhase::full, configuration, limiter, producer);

    std::vector<std::string> kept;
    for (const DuplicateFileRecord& record : result.kept)
        kept.push_back(record.path);
    // Compares the full list, so a record that is lost, doubled or out of place fails, however the
    // work was divided.
    EXPECT_EQ(kept, expectedKept);
    EXPECT_EQ(result.skippedCount, 3);
    std::vector<std::string> skipped;
    for (const DuplicatePathIssue& issue : skippedIssues(producer, consumer))
        skipped.push_back(issue.path);
    // The events must come in input order, from indexes 0, 4,000 and 11,999, and not in the order
    // in which the states happened to be resolved.
    EXPECT_EQ(skipped, (std::vector{dropboxA, unknownC, dropboxB}));
}

} // namespace
} // namespace kelvane::duplicateengine
