/*
 * Checks how duplicate candidates are turned into an estimate of logical and physical savings,
 * with a breakdown per volume, a set of uncertainty reasons and a confidence. Helper functions
 * build candidates from a few numbers, and a recording logger captures the messages that tell
 * which decision each candidate met. The tests start with the pure rules for confidence and
 * buckets, go on to whole estimates, and end with path matching, constructors and JSON. An absent
 * physical saving means unknown and is kept apart from zero throughout.
 */
#include "DuplicateEngine/DuplicateSavingsEstimator.h"

#include <gtest/gtest.h>

#include <limits>
#include <mutex>

namespace kelvane {
namespace {

namespace Estimator = DuplicateSavingsEstimator;
using Confidence = DuplicateSavingsConfidence;
using UncertaintyReason = DuplicateSavingsUncertaintyReason;
using UncertaintyReasons = DuplicateSavingsUncertaintyReasons;

// Owns its text, because the logger passes the message as a string_view that need not outlive the
// call.
struct LoggedMessage {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

/// A debug-level logger that keeps every message.
struct RecordingLogger {
    // Declared before logger, whose initialiser captures it. The callback holds its own reference,
    // so copies of the logger write to this same list. Appending takes no lock, so messages must
    // not arrive from several threads at once.
    std::shared_ptr<std::vector<LoggedMessage>> messages =
        std::make_shared<std::vector<LoggedMessage>>();
    DuplicateScanLogger logger{LogLevel::debug,
                               [messages = messages](LogLevel level, std::string_view message,
                                                     const LogMetadata& metadata,
                                                     const std::source_location&) {
                                   messages->push_back({level, std::string(message), metadata});
                               }};
};

// Builds a candidate with fixed values for what the tests do not vary. The records share the
// identity {1, 2}, so hardLinks and aliases are what mark a candidate as the same file as another.
// An allocated value of nullopt stands for a file whose disk usage is not known.
DuplicateSavingsCandidate candidate(std::string path, std::int64_t size,
                                    std::optional<std::int64_t> allocated, bool reclaimable,
                                    std::string volume = "dev:1", std::uint64_t hardLinks = 1,
                                    std::int64_t aliases = 0) {
    DuplicateFileRecord record(path, path, "f", size, {1, 2}, hardLinks, std::nullopt, allocated,
                               std::move(volume));
    return DuplicateSavingsCandidate(std::move(record), reclaimable, aliases);
}

// The rows show which reason wins when several apply. Without logical savings the result is high,
// or medium as soon as there is a reason. With savings, a missing allocated size gives unknown
// even beside a cloud file; next come the reasons that give low, then those that give medium.
TEST(DuplicateSavingsEstimatorTests, ConfidenceDecisionList) {
    struct Case {
        UncertaintyReasons reasons;
        bool hasLogicalSavings;
        Confidence expected;
    };
    const std::vector<Case> cases{
        {{}, false, Confidence::high},
        {{UncertaintyReason::allocatedSizeUnavailable}, false, Confidence::medium},
        {{UncertaintyReason::allocatedSizeUnavailable, UncertaintyReason::cloudManagedFile},
         true,
         Confidence::unknown},
        {{UncertaintyReason::cloudManagedFile, UncertaintyReason::apfsSharedExtentsUnknown},
         true,
         Confidence::low},
        {{UncertaintyReason::sparseOrCompressedFile}, true, Confidence::low},
        {{UncertaintyReason::multipleVolumes, UncertaintyReason::hardLink}, true, Confidence::low},
        {{UncertaintyReason::apfsSharedExtentsUnknown}, true, Confidence::medium},
        {{UncertaintyReason::sameFileIdentity}, true, Confidence::medium},
        {{UncertaintyReason::hardLink}, true, Confidence::medium},
        {{}, true, Confidence::high},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Estimator::confidence(each.reasons, each.hasLogicalSavings), each.expected)
            << rawValue(each.expected);
}

// Confidence compares from unknown up to high, so the smaller of two values is the more cautious
// one.
TEST(DuplicateSavingsEstimatorTests, ConfidenceOrdersByRank) {
    EXPECT_LT(Confidence::unknown, Confidence::low);
    EXPECT_LT(Confidence::low, Confidence::medium);
    EXPECT_LT(Confidence::medium, Confidence::high);
    EXPECT_GE(Confidence::high, Confidence::high);
    EXPECT_GT(Confidence::medium, Confidence::unknown);
    EXPECT_LE(Confidence::unknown, Confidence::low);
}

// Lower bounds are inclusive: 1'048'575 is still lt_1mb, while 1'048'576 already falls in
// lt_100mb. Zero and negative values share one bucket, down to the smallest 64-bit number. For
// groups, few covers 2 to 10 and many 11 to 100.
TEST(DuplicateSavingsEstimatorTests, BucketsAtTheirBounds) {
    const std::vector<std::pair<std::int64_t, std::string_view>> bytes{
        {std::numeric_limits<std::int64_t>::min(), "zero"},
        {0, "zero"},
        {1, "lt_1mb"},
        {1'048'575, "lt_1mb"},
        {1'048'576, "lt_100mb"},
        {104'857'599, "lt_100mb"},
        {104'857'600, "lt_1gb"},
        {1'073'741'823, "lt_1gb"},
        {1'073'741'824, "lt_10gb"},
        {10'737'418'239, "lt_10gb"},
        {10'737'418'240, "gte_10gb"},
    };
    for (const auto& [value, bucket] : bytes)
        EXPECT_EQ(Estimator::byteBucket(value), bucket) << value;
    const std::vector<std::pair<std::int64_t, std::string_view>> groups{
        {-1, "zero"}, {0, "zero"},  {1, "one"},    {2, "few"},
        {10, "few"},  {11, "many"}, {100, "many"}, {101, "huge"},
    };
    for (const auto& [value, bucket] : groups)
        EXPECT_EQ(Estimator::groupBucket(value), bucket) << value;
}

TEST(DuplicateSavingsEstimatorTests, EmptyInputGivesTheEmptyEstimateAndItsMessages) {
    RecordingLogger recording;
    EXPECT_EQ(Estimator::estimate({}, recording.logger), DuplicateSavingsEstimate::empty());
    ASSERT_EQ(recording.messages->size(), 1U);
    EXPECT_EQ(recording.messages->at(0).message, "duplicate savings estimate skipped");
    EXPECT_EQ(recording.messages->at(0).metadata, (LogMetadata{{"reason", "empty"}}));

    // Drops the first message so that the indexes below count from the second call alone.
    recording.messages->clear();
    const auto result = Estimator::estimateForGroups({}, recording.logger);
    EXPECT_EQ(result, DuplicateSavingsEstimate::empty());
    // With nothing to estimate the physical saving is a known 0, not an absent value.
    EXPECT_EQ(result.estimatedPhysicalSavingsBytes, 0);
    ASSERT_EQ(recording.messages->size(), 2U);
    // The group-level summary comes second and at info level; it adds the group count to the
    // totals of the estimate.
    EXPECT_EQ(recording.messages->at(1).level, LogLevel::info);
    EXPECT_EQ(recording.messages->at(1).message, "duplicate savings estimate built");
    EXPECT_EQ(recording.messages->at(1).metadata, (LogMetadata{{"logicalBytesBucket", "zero"},
                                                               {"physicalEstimateBucket", "zero"},
                                                               {"confidence", "high"},
                                                               {"volumeCount", "0"},
                                                               {"cloudManagedCount", "0"},
                                                               {"uncertaintyReasons", "none"},
                                                               {"groupCountBucket", "zero"}}));
}

// Each case stays on one volume, so the volume's reasons must equal those of the whole estimate
// and multipleVolumes never appears. For the sparse case, 4096 allocated bytes under a logical
// size of 10'000 add sparseOrCompressedFile and lower the confidence to low, while 4096 over 1000
// leaves it at medium.
TEST(DuplicateSavingsEstimatorTests, SingleVolumeCases) {
    struct Case {
        std::string name;
        std::vector<DuplicateSavingsCandidate> candidates;
        std::int64_t logical;
        std::optional<std::int64_t> physical;
        UncertaintyReasons reasons;
        Confidence confidence;
    };
    const std::vector<Case> cases{
        {"keepers only",
         {candidate("/a", 10, 10, false), candidate("/b", 10, 10, false)},
         0,
         0,
         {},
         Confidence::high},
        {"aliased keeper",
         {candidate("/a", 10, 10, false, "dev:1", 1, 1)},
         0,
         0,
         {UncertaintyReason::sameFileIdentity, UncertaintyReason::hardLink},
         Confidence::medium},
        {"allocated above logical",
         {candidate("/a", 1000, 4096, true)},
         1000,
         4096,
         {UncertaintyReason::apfsSharedExtentsUnknown},
         Confidence::medium},
        {"sparse",
         {candidate("/a", 10'000, 4096, true)},
         10'000,
         4096,
         {UncertaintyReason::apfsSharedExtentsUnknown, UncertaintyReason::sparseOrCompressedFile},
         Confidence::low},
        {"no allocated size",
         {candidate("/a", 10, std::nullopt, true)},
         10,
         std::nullopt,
         {UncertaintyReason::allocatedSizeUnavailable},
         Confidence::unknown},
        {"cloud path",
         {candidate("/u/Library/Mobile Documents/x", 10, 10, true)},
         10,
         std::nullopt,
         {UncertaintyReason::cloudManagedFile},
         Confidence::low},
        {"cloud keeper lowers a volume with savings",
         {candidate("/u/Dropbox/x", 10, 10, false), candidate("/u/y", 10, 10, true)},
         10,
         10,
         {UncertaintyReason::cloudManagedFile, UncertaintyReason::apfsSharedExtentsUnknown},
         Confidence::low},
        {"hard-linked copy counts nothing",
         {candidate("/a", 10, 10, true, "dev:1", 2, 0)},
         0,
         0,
         {UncertaintyReason::sameFileIdentity, UncertaintyReason::hardLink},
         Confidence::medium},
        {"negative sizes count as zero",
         {candidate("/a", -5, -7, true)},
         0,
         0,
         {UncertaintyReason::apfsSharedExtentsUnknown},
         Confidence::medium},
    };
    // Two cases show where a cloud path matters. A reclaimable cloud file leaves the physical
    // saving unknown although 10 bytes are recorded as allocated. A cloud keeper frees nothing
    // itself, so the other copy's 10 bytes stay known, but its reason still lowers the confidence.
    for (const auto& each : cases) {
        const auto result = Estimator::estimate(each.candidates, DuplicateScanLogger::disabled());
        EXPECT_EQ(result.potentialLogicalSavingsBytes, each.logical) << each.name;
        EXPECT_EQ(result.estimatedPhysicalSavingsBytes, each.physical) << each.name;
        EXPECT_EQ(result.uncertaintyReasons, each.reasons) << each.name;
        EXPECT_EQ(result.confidence, each.confidence) << each.name;
        ASSERT_EQ(result.perVolumeBreakdown.size(), 1U) << each.name;
        // Counts the candidates handed in, including keepers and copies that save nothing.
        EXPECT_EQ(result.perVolumeBreakdown[0].candidateFileCount,
                  static_cast<std::int64_t>(each.candidates.size()))
            << each.name;
        EXPECT_EQ(result.perVolumeBreakdown[0].uncertaintyReasons, each.reasons) << each.name;
    }
}

TEST(DuplicateSavingsEstimatorTests, CandidateMessagesNameTheirDecision) {
    RecordingLogger recording;
    DuplicateSavingsCandidate cloud = candidate("/x", 10, std::nullopt, true);
    // The path /x has no cloud fragment, so this candidate is cloud-managed through its recorded
    // state alone. Its allocated size is missing as well, which shows that the cloud decision is
    // taken before the one about a missing hint.
    cloud.record.cloudProviderState = DuplicateCloudProviderState::providerManaged(
        DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::localMaterialized,
        DuplicateCloudDetectionConfidence::pathHeuristic, "local", std::nullopt);
    Estimator::estimate({candidate("/k", 10, 10, false, "dev:1", 2),
                         candidate("/k2", 10, 10, false), cloud,
                         candidate("/Box/p", 2'000'000, 1, true),
                         candidate("/m", 10, std::nullopt, true), candidate("/e", 10, 4096, true)},
                        recording.logger);
    const auto& messages = *recording.messages;
    // One message for each of the six candidates, in input order, then the closing one.
    ASSERT_EQ(messages.size(), 7U);
    EXPECT_EQ(messages[0].message, "duplicate savings candidate ignored for physical reclaim");
    EXPECT_EQ(messages[0].metadata, (LogMetadata{{"volume", "dev:1"},
                                                 {"reason", "sameFileIdentityOrHardLink"},
                                                 {"logicalBytesBucket", "lt_1mb"}}));
    // Both of the first two are keepers. The one with two hard links is reported under the link
    // reason, the plain one under the keeper reason.
    EXPECT_EQ(messages[1].metadata.at("reason"), "sameFileIdentityOrKeeper");
    EXPECT_EQ(messages[2].message,
              "duplicate savings candidate has cloud-managed physical uncertainty");
    // The locality comes from the recorded state when there is one. The next candidate has just
    // its path to go by and reports pathHeuristic instead.
    EXPECT_EQ(messages[2].metadata.at("cloudLocality"), "localMaterialized");
    EXPECT_EQ(messages[3].metadata.at("cloudLocality"), "pathHeuristic");
    // 2'000'000 bytes is above 1'048'576, hence the second byte bucket.
    EXPECT_EQ(messages[3].metadata.at("logicalBytesBucket"), "lt_100mb");
    EXPECT_EQ(messages[4].message, "duplicate savings candidate missing physical hint");
    EXPECT_EQ(messages[5].message, "duplicate savings candidate estimated");
    EXPECT_EQ(messages[5].metadata.at("allocatedBytesBucket"), "lt_1mb");
    EXPECT_EQ(messages[6].message, "duplicate savings estimate completed");
    // A single reclaimable candidate without a usable size is enough to make the total physical
    // estimate unknown.
    EXPECT_EQ(messages[6].metadata.at("physicalEstimateBucket"), "unknown");
    // Stays at 1 for two cloud-managed candidates, which share the volume dev:1.
    EXPECT_EQ(messages[6].metadata.at("cloudManagedCount"), "1");
    // The group count belongs to the group entry points; a direct call of estimate() has no groups
    // to count.
    EXPECT_FALSE(messages[6].metadata.contains("groupCountBucket"));
    EXPECT_EQ(messages[6].level, LogLevel::debug);
}

TEST(DuplicateSavingsEstimatorTests, VolumesAreKeyedNamedAndOrdered) {
    // The second candidate has an empty volume and ends up under dev:1, where 1 matches the first
    // number of the identity that candidate() assigns.
    const auto result = Estimator::estimate(
        {candidate("/a", 10, 10, true, "dev:10"), candidate("/b", 10, 20, true, ""),
         candidate("/c", 10, 20, true, "dev:9"), candidate("/d", 10, 20, true, "Backup")},
        DuplicateScanLogger::disabled());
    std::vector<std::string> identifiers;
    std::vector<std::string> names;
    for (const auto& breakdown : result.perVolumeBreakdown) {
        identifiers.push_back(breakdown.volumeIdentifier);
        names.push_back(breakdown.displayName);
        // Having more than one volume marks each breakdown, which brings its confidence down to
        // low.
        EXPECT_TRUE(breakdown.uncertaintyReasons.contains(UncertaintyReason::multipleVolumes));
        EXPECT_EQ(breakdown.confidence, Confidence::low);
    }
    // Device numbers sort by value: plain text order would put dev:10 before dev:9. A name without
    // a device number comes first here and serves as its own display name.
    EXPECT_EQ(identifiers, (std::vector<std::string>{"Backup", "dev:1", "dev:9", "dev:10"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Backup", "Volume 1", "Volume 9", "Volume 10"}));
    // Allocated sizes add up to 10 + 20 + 20 + 20 = 70, logical ones to 4 times 10.
    EXPECT_EQ(result.estimatedPhysicalSavingsBytes, 70);
    EXPECT_EQ(result.potentialLogicalSavingsBytes, 40);
    EXPECT_EQ(result.confidence, Confidence::low);
}

TEST(DuplicateSavingsEstimatorTests, ReasonsSummaryCountsVolumesPerReason) {
    const std::vector<DuplicateVolumeSavingsBreakdown> breakdowns{
        {"dev:1",
         std::nullopt,
         1,
         1,
         Confidence::low,
         {UncertaintyReason::apfsSharedExtentsUnknown, UncertaintyReason::multipleVolumes},
         1},
        {"dev:2",
         std::nullopt,
         1,
         1,
         Confidence::low,
         {UncertaintyReason::multipleVolumes, UncertaintyReason::apfsSharedExtentsUnknown,
          UncertaintyReason::sparseOrCompressedFile},
         1}};
    // The count is the number of volumes that carry a reason, so sparseOrCompressedFile gets 1.
    // Entries come in a fixed order and do not depend on how the sets were written.
    EXPECT_EQ(Estimator::uncertaintyReasonsSummary(breakdowns),
              "apfsSharedExtentsUnknown=2|multipleVolumes=2|sparseOrCompressedFile=1");
    EXPECT_EQ(Estimator::uncertaintyReasonsSummary({}), "none");
}

TEST(DuplicateSavingsEstimatorTests, GroupsBecomeCandidatesAndTheBuiltMessageCountsThem) {
    RecordingLogger recording;
    DuplicateGroup group{"10-ab", {10, {"sha256", DuplicateHashScope::full, "ab", 10}}, {}, 10};
    group.members.push_back({candidate("/a", 10, 10, false).record, {}, false});
    // The nested record is another path to the same file. Removing one path frees nothing while
    // the other remains, so this member adds no savings although it is marked reclaimable.
    group.members.push_back(
        {candidate("/b", 10, 10, true).record, {candidate("/b2", 10, 10, true).record}, true});
    group.members.push_back({candidate("/c", 10, 8, true).record, {}, true});
    const auto result = Estimator::estimateForGroup(group, recording.logger);
    // Just /c contributes its 10 bytes: /a is the keeper and /b has an alias.
    EXPECT_EQ(result.potentialLogicalSavingsBytes, 10);
    // The three members are counted, while the alias /b2 is not a candidate of its own.
    EXPECT_EQ(result.perVolumeBreakdown.at(0).candidateFileCount, 3);
    EXPECT_TRUE(result.uncertaintyReasons.contains(UncertaintyReason::hardLink));
    EXPECT_EQ(recording.messages->back().metadata.at("groupCountBucket"), "one");
}

TEST(DuplicateSavingsEstimatorTests, ManyCandidatesGiveTheSameEstimateWithOrWithoutTheirMessages) {
    // Enough candidates that, without debug messages, they are summed in parts: each volume's
    // sums, hints and reasons must come out as one pass over them gives.
    std::vector<DuplicateSavingsCandidate> candidates;
    for (int index = 0; index < 9000; ++index) {
        // Multiples of 700 get a cloud path, which spreads cloud-managed candidates over the three
        // volumes.
        const std::string path =
            (index % 700 == 0 ? "/u/Dropbox/" : "/u/f/") + std::to_string(index);
        // Index 8500 is the one candidate without an allocated size. It is reclaimable, since 8500
        // % 3 is 1, and lies on dev:3. Multiples of 97 have 1 byte allocated for a size of 10,
        // which counts as sparse.
        const std::optional<std::int64_t> allocated =
            index == 8500 ? std::nullopt : std::optional<std::int64_t>(index % 97 == 0 ? 1 : 10);
        // The volumes change at 4000 and 6000, giving 4000, 2000 and 3000 candidates. A hard link
        // at 7000 and an alias at 100 each occur once, so losing a single candidate's reason while
        // merging could change the result.
        candidates.push_back(candidate(path, 10, allocated, index % 3 != 0,
                                       index < 4000   ? "dev:1"
                                       : index < 6000 ? "dev:2"
                                                      : "dev:3",
                                       index == 7000 ? 2 : 1, index == 100 ? 1 : 0));
    }
    RecordingLogger recording;
    // The recording logger accepts debug messages, which makes this the single pass that the other
    // result is measured against.
    const DuplicateSavingsEstimate oneByOne = Estimator::estimate(candidates, recording.logger);
    const DuplicateSavingsEstimate inParts =
        Estimator::estimate(candidates, DuplicateScanLogger::disabled());
    EXPECT_EQ(inParts, oneByOne);
    ASSERT_EQ(inParts.perVolumeBreakdown.size(), 3U);
    EXPECT_EQ(inParts.perVolumeBreakdown.at(0).candidateFileCount, 4000);
    // One missing size, at index 8500, has to survive the merging of the parts and leave dev:3
    // without a physical saving.
    EXPECT_FALSE(inParts.perVolumeBreakdown.at(2).estimatedPhysicalSavingsBytes.has_value());
}

// The match is textual and case-sensitive on a whole directory name. A path that ends in /Dropbox
// has no closing separator and does not match, and a ".." in front of the fragment is not resolved
// first.
TEST(DuplicateSavingsEstimatorTests, CloudPathFragmentsNeedBothSeparators) {
    EXPECT_TRUE(Estimator::isCloudManagedPath("/u/Dropbox/a"));
    EXPECT_TRUE(Estimator::isCloudManagedPath("/u/x/../Creative Cloud Files/a"));
    EXPECT_FALSE(Estimator::isCloudManagedPath("/u/DropboxOld/a"));
    EXPECT_FALSE(Estimator::isCloudManagedPath("/u/dropbox/a"));
    EXPECT_FALSE(Estimator::isCloudManagedPath("/u/Dropbox"));
}

// Contrasts two ways to get an estimate: constructing one raises negative numbers to 0 and sorts
// the volumes, while decoding takes the stored values and their order as they are.
TEST(DuplicateSavingsEstimatorTests, ConstructorsClampAndSortDecodingKeepsValues) {
    const DuplicateSavingsEstimate built(
        -1, -2, Confidence::low, {},
        {{"dev:10", std::nullopt, -1, -1, Confidence::low, {}, -3},
         {"dev:9", "Nine", 1, std::nullopt, Confidence::low, {}, 1}});
    EXPECT_EQ(built.potentialLogicalSavingsBytes, 0);
    EXPECT_EQ(built.estimatedPhysicalSavingsBytes, 0);
    EXPECT_EQ(built.perVolumeBreakdown[0].volumeIdentifier, "dev:9");
    // Without a display name the constructor falls back to the identifier itself; the "Volume 10"
    // form appears in results of estimate().
    EXPECT_EQ(built.perVolumeBreakdown[1].displayName, "dev:10");
    EXPECT_EQ(built.perVolumeBreakdown[1].candidateFileCount, 0);
    EXPECT_EQ(DuplicateSavingsCandidate(DuplicateFileRecord(), true, -4).sameFileIdentityAliasCount,
              0);

    // Leaves out the physical saving for the whole estimate and for the first volume, and lists
    // dev:10 before dev:9, an order the constructor would have changed.
    const std::string text =
        R"({"potentialLogicalSavingsBytes":-5,"confidence":"medium","uncertaintyReasons":)"
        R"(["hardLink"],"perVolumeBreakdown":[{"volumeIdentifier":"dev:10","displayName":"b",)"
        R"("potentialLogicalSavingsBytes":1,"confidence":"low","uncertaintyReasons":[],)"
        R"("candidateFileCount":-1},{"volumeIdentifier":"dev:9","displayName":"a",)"
        R"("potentialLogicalSavingsBytes":1,"estimatedPhysicalSavingsBytes":2,)"
        R"("confidence":"high","uncertaintyReasons":[],"candidateFileCount":1}]})";
    const auto decoded = decodeJson<DuplicateSavingsEstimate>(text);
    EXPECT_EQ(decoded.potentialLogicalSavingsBytes, -5);
    EXPECT_EQ(decoded.perVolumeBreakdown[0].volumeIdentifier, "dev:10");
    EXPECT_EQ(decoded.perVolumeBreakdown[0].candidateFileCount, -1);
    // The round trip has to reproduce the text exactly, so absent optional values are omitted
    // rather than written as null, and the key order is fixed.
    EXPECT_EQ(encodeJson(decoded), text);
    // An unknown confidence name is an error and is not mapped to Confidence::unknown.
    EXPECT_THROW(decodeJson<DuplicateSavingsConfidence>(R"("certain")"), JsonDecodingError);
}

} // namespace
} // namespace kelvane
