/*
 * Builds duplicate reports from an in-memory index and checks their figures, their order and the
 * log lines written on the way. Tests fill the index through `addSession`, may then edit its
 * sessions, records, hash records or review states, and call `build`, which makes a new builder
 * over the same index and log. An edit made after one build therefore shows in the next, while the
 * log keeps the lines of both. The rules tests need no index and call the builder's static
 * functions directly.
 */
#include "DuplicateReportFixtures.h"
#include "ReportsEngine/DuplicateReportBuilder.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using duplicateindex::DuplicateGroupSummary;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateReviewGroupStateKey;
using duplicateindex::DuplicateReviewGroupUserState;
using duplicateindex::DuplicateReviewQueueState;
using duplicateindex::DuplicateScanSession;
using duplicateindex::DuplicateScanSessionStatus;
using Reason = DuplicateSavingsUncertaintyReason;
using Confidence = DuplicateSavingsConfidence;

// Shared by `hashRecord` and `reviewState`. A review state can be matched to a group only if both
// sides build their key from the same digest.
const std::string digest(64, 'a');

// `id` is what a group refers to as its hash, such as "h1" in the review test. The algorithm name
// and digest are the parts that enter the review key.
DuplicateHashRecord hashRecord(const std::string& id, double validatedAt = 700'000'000) {
    DuplicateHashRecord record;
    record.id = id;
    record.hashAlgorithmName = "sha256";
    record.hexDigest = digest;
    record.lastValidatedAt = Date(validatedAt);
    return record;
}

// The key is made from size, algorithm, digest and member paths, not from the group's hash id. A
// state can thus be stored for a group whose hash record does not exist, which the review test
// uses.
DuplicateReviewGroupUserState reviewState(const DuplicateGroupSummary& group,
                                          DuplicateReviewQueueState state,
                                          double updatedAt = 700'000'000) {
    DuplicateReviewGroupUserState userState;
    userState.groupKey =
        DuplicateReviewGroupStateKey::make(group.sizeInBytes, "sha256", digest, group.memberPaths);
    userState.queueState = state;
    userState.updatedAt = Date(updatedAt);
    return userState;
}

// The index is held by a shared pointer, so the builder and the test work on the same object and a
// test can change stored data after `addSession`.
class DuplicateReportBuilderTests : public ::testing::Test {
protected:
    /// Stores `groups` with records for every member under a session finished at `finishedAt`.
    UUID addSession(int number, double finishedAt, const std::vector<DuplicateGroupSummary>& groups,
                    DuplicateScanSessionStatus status = DuplicateScanSessionStatus::completed) {
        // Use a new number for each session of a test. A repeated one would add a second session
        // with the same identifier, append to its records and replace its groups.
        const UUID id = reportUUID(number);
        index->storedSessions.push_back(scanSession(id, finishedAt, status));
        // Inode numbers start again at 1 for each session and move on by the member count of each
        // group. Groups of 3 and 2 members start at 1 and 4, so the files of one group are not
        // given the numbers of another.
        std::uint64_t inode = 1;
        for (const DuplicateGroupSummary& group : groups) {
            for (auto& record : recordsOf(group, inode))
                index->storedRecords[id].push_back(std::move(record));
            inode += group.memberPaths.size();
        }
        index->storedGroups[id] = groups;
        return id;
    }

    DuplicateReportBuilder builder() {
        // The fixed clock makes `generatedAt` predictable. Its quarter second shows that fractions
        // are kept.
        return DuplicateReportBuilder(index, log.logger(), [] { return Date(800'000'000.25); });
    }

    // The defaults of 20 groups and 12 folders are above what most tests store, so limits matter
    // only where a test passes its own.
    DuplicateReport build(std::int64_t groups = 20, std::int64_t locations = 12) {
        return builder().build(groups, locations);
    }

    std::shared_ptr<InMemoryDuplicateIndex> index = std::make_shared<InMemoryDuplicateIndex>();
    ReportLog log;
};

// Cancelled and failed sessions do not count as a base for a report. The index is not empty here,
// yet the build ends as if it had nothing to read.
TEST_F(DuplicateReportBuilderTests, AnIndexWithoutCompletedSessionsFailsAfterTheWarnLine) {
    addSession(1, 1000, {}, DuplicateScanSessionStatus::cancelled);
    addSession(2, 2000, {}, DuplicateScanSessionStatus::failed);
    try {
        build();
        // Reached only when `build` returns normally. Without it a build that wrongly succeeds
        // would pass this block unnoticed.
        FAIL() << "the build should fail";
    } catch (const DuplicateReportBuilderError& error) {
        EXPECT_EQ(error.localizedDescription(),
                  "No completed duplicate scan sessions are available.");
    }
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"duplicate report build started",
                                                        "duplicate report build skipped"}));
    // The warning has to be the last line, so nothing more is logged between it and the exception.
    EXPECT_EQ(log.lines().back().level, LogLevel::warn);
    EXPECT_EQ(log.find("duplicate report build skipped").front(),
              (LogMetadata{{"reason", "no_completed_sessions"}}));
}

TEST_F(DuplicateReportBuilderTests, SessionsSortByFinishElseStartThenByTheGreaterIdentifier) {
    // Overwrites both times that `scanSession` set, so that a session can also be made without a
    // finish time.
    const auto session = [](int number, double startedAt, std::optional<double> finishedAt) {
        DuplicateScanSession made = scanSession(reportUUID(number), 0);
        made.startedAt = Date(startedAt);
        made.finishedAt = finishedAt ? std::optional(Date(*finishedAt)) : std::nullopt;
        return made;
    };
    struct Case {
        DuplicateScanSession newer;
        DuplicateScanSession older;
    };
    // In turn: the later finish wins, 36000 over 35940. A session without a finish is placed by
    // its start, 36000. With equal finishes the greater identifier wins, 0xab over 0xaa. A finish
    // of 500 beats one of 400 even though the other session started later, at 600.
    const std::vector<Case> cases{
        {session(1, 0, 36'000), session(2, 0, 35'940)},
        {session(1, 36'000, std::nullopt), session(2, 0, 35'940)},
        {session(0xab, 0, 500), session(0xaa, 0, 500)},
        {session(1, 0, 500), session(2, 600, 400)},
    };
    for (const Case& order : cases) {
        EXPECT_TRUE(DuplicateReportBuilder::isNewerSession(order.newer, order.older))
            << order.newer.id.uuidString();
        EXPECT_FALSE(DuplicateReportBuilder::isNewerSession(order.older, order.newer));
    }
    // A session is not newer than itself. Sorting with this comparison needs that, as `std::sort`
    // requires a strict order.
    EXPECT_FALSE(DuplicateReportBuilder::isNewerSession(cases[0].newer, cases[0].newer));

    // Stored out of order on purpose for the selection. Session 2 has the latest finish, 3000, but
    // is cancelled, so session 3 (2000) is the latest and session 1 (1000) the previous one, with
    // session 4 (500) left out.
    addSession(1, 1000, {});
    addSession(2, 3000, {}, DuplicateScanSessionStatus::cancelled);
    addSession(3, 2000, {});
    addSession(4, 500, {});
    const DuplicateReport report = build();
    EXPECT_EQ(report.latestSession.id, reportUUID(3));
    ASSERT_TRUE(report.previousSession);
    EXPECT_EQ(report.previousSession->id, reportUUID(1));
    EXPECT_EQ(report.delta->previousSessionID, reportUUID(1));
    // The log carries the identifier of the latest session but only a yes or no for the previous
    // one, and the number of sessions as a bucket.
    EXPECT_EQ(log.find("duplicate report sessions selected").front(),
              (LogMetadata{{"latestSessionID", "00000000-0000-4000-8000-000000000003"},
                           {"previousAvailable", "true"},
                           {"sessionCountBucket", "lt_10"}}));
}

// With no groups the savings are a known zero with high confidence and no reasons, which differs
// from an unknown estimate. A missing previous session leaves out the delta altogether instead of
// comparing with zero.
TEST_F(DuplicateReportBuilderTests, ASingleEmptySessionGivesZeroTotalsAndNoDelta) {
    addSession(1, 1000, {});
    const DuplicateReport report = build();
    EXPECT_EQ(report.generatedAt, Date(800'000'000.25));
    EXPECT_FALSE(report.previousSession);
    EXPECT_FALSE(report.delta);
    EXPECT_EQ(report.summary,
              DuplicateReportSummary(0, 0, 0, 0, {0, 0, Confidence::high, {}}, 0, 0, 0));
    EXPECT_TRUE(report.topGroups.empty());
    EXPECT_TRUE(report.topLocations.empty());
    EXPECT_EQ(log.find("duplicate report sessions selected").front().at("previousAvailable"),
              "false");
    EXPECT_EQ(log.find("duplicate report delta skipped").front(),
              (LogMetadata{{"reason", "latestOnly"}}));
}

// All files lie in `/d`, and the report gives its own ids by rank, so the strings in `order`
// mostly show numbering and member counts. The sizes checked afterwards tell which stored group
// took which place.
TEST_F(DuplicateReportBuilderTests, GroupsRankByBytesSizeMembersThenJoinedPaths) {
    DuplicateGroupSummary pairB = groupSummary("b", 100, {"/d/b1", "/d/b2"});
    DuplicateGroupSummary triple = groupSummary("t", 100, {"/d/t1", "/d/t2", "/d/t3"});
    DuplicateGroupSummary pairA = groupSummary("a", 100, {"/d/a1", "/d/a2"});
    DuplicateGroupSummary larger = groupSummary("l", 200, {"/d/l1", "/d/l2"});
    DuplicateGroupSummary mostBytes = groupSummary("m", 10, {"/d/m1", "/d/m2"});
    // Sets the same reclaimable bytes on four groups so that the later criteria decide. Of these,
    // `larger` leads by its file size of 200, then `triple` by its three members. The two pairs
    // are equal in all three and differ in their paths.
    for (DuplicateGroupSummary* group : {&pairB, &triple, &pairA, &larger})
        group->logicalReclaimableBytes = 200;
    // The highest bytes come with the smallest file size, 10, which shows that bytes are compared
    // before size.
    mostBytes.logicalReclaimableBytes = 500;
    addSession(1, 1000, {pairB, triple, pairA, larger, mostBytes});

    const DuplicateReport report = build();
    std::vector<std::string> order;
    for (const DuplicateReportGroup& group : report.topGroups)
        order.push_back(group.primaryLocation.value_or("") + " " + group.id + " " +
                        std::to_string(group.rank) + " " + std::to_string(group.memberCount));
    EXPECT_EQ(order,
              (std::vector<std::string>{"/d duplicate-group-1 1 2", "/d duplicate-group-2 2 2",
                                        "/d duplicate-group-3 3 3", "/d duplicate-group-4 4 2",
                                        "/d duplicate-group-5 5 2"}));
    EXPECT_EQ(report.topGroups[0].fileSizeBytes, 10);
    EXPECT_EQ(report.topGroups[1].fileSizeBytes, 200);
    // Three members of 100 bytes each give 300, which identifies this group as `triple`.
    EXPECT_EQ(report.topGroups[2].logicalDuplicateBytes, 300);
    EXPECT_EQ(report.topGroups[3].locations.front().fileCount, 2);
    EXPECT_EQ(report.topGroups[3].savingsEstimate.estimatedPhysicalSavingsBytes, 512);

    // A limit of zero or below empties the lists but not the totals. All five groups and their 2 +
    // 3 + 2 + 2 + 2 = 11 files are still counted, whereas `topLocationsCount` follows the
    // shortened list and becomes 0.
    for (const std::int64_t limit : {0, -3}) {
        const DuplicateReport limited = build(limit, 0);
        EXPECT_TRUE(limited.topGroups.empty());
        EXPECT_TRUE(limited.topLocations.empty());
        EXPECT_EQ(limited.summary.groupsCount, 5);
        EXPECT_EQ(limited.summary.filesCount, 11);
        EXPECT_EQ(limited.summary.topLocationsCount, 0);
    }
    // The bucket describes the folders found and `returned` those left after the limit, so the two
    // can disagree. `back()` picks the line of the last build, since the log also holds those of
    // the earlier ones.
    EXPECT_EQ(log.find("duplicate report top locations built").back(),
              (LogMetadata{{"locationCountBucket", "lt_10"}, {"returned", "0"}}));
}

// Covers three ways of counting at once: bytes per membership, files per distinct path and totals
// from the groups. The second group names `/a/b/c.txt` with a `.` step in the path, and it still
// counts as the same file.
TEST_F(DuplicateReportBuilderTests, LocationsCountTheFoldersHoldingMembers) {
    DuplicateGroupSummary first =
        groupSummary("first", 100, {"/a/b/c.txt", "/x.txt", "/a/b/d.txt"});
    DuplicateGroupSummary second = groupSummary("second", 40, {"/a/b/./c.txt", "/y/e.txt"});
    addSession(1, 1000, {first, second});
    for (auto& record : index->storedRecords[reportUUID(1)])
        if (record.path == "/y/e.txt")
            record.sizeInBytes = 45;

    const DuplicateReport report = build();
    ASSERT_EQ(report.topLocations.size(), 3U);
    // The record of /a/b/c.txt (100 bytes) counts in both groups; /y/e.txt has its own size.
    EXPECT_EQ(report.topLocations[0], DuplicateReportLocation("/a/b", 300, 2, 2));
    EXPECT_EQ(report.topLocations[1], DuplicateReportLocation("/", 100, 1, 1));
    EXPECT_EQ(report.topLocations[2], DuplicateReportLocation("/y", 45, 1, 1));
    EXPECT_EQ(report.summary.topLocationsCount, 3);
    // Counts memberships, 3 + 2, so the shared file is counted twice here, unlike in the folder
    // entry.
    EXPECT_EQ(report.summary.filesCount, 5);
    // The totals use the size stated by each group: 3 × 100 + 2 × 40 = 380. The reclaimable part
    // leaves out one copy per group, 200 + 40 = 240. The changed record size of 45 has no
    // influence on either.
    EXPECT_EQ(report.summary.logicalDuplicateBytes, 380);
    EXPECT_EQ(report.summary.logicalReclaimableBytes, 240);

    // A limit cuts the end of the ranked list, so the folder with the fewest bytes, `/y`, drops
    // out.
    EXPECT_EQ(keysOf(build(20, 2).topLocations), (std::vector<std::string>{"/a/b", "/"}));
    EXPECT_EQ(DuplicateReportBuilder::locationKey("/a/b/c.txt"), "/a/b");
    // A file directly under the root has the folder "/", not an empty key.
    EXPECT_EQ(DuplicateReportBuilder::locationKey("/x.txt"), "/");
}

// The cap of six belongs to the folder list of a single group. The folder list of the report has
// its own limit, 12 here, and so shows all eight. The folders are equal in bytes and files, and
// appear in path order.
TEST_F(DuplicateReportBuilderTests, AGroupListsAtMostSixFolders) {
    std::vector<std::string> paths;
    for (int folder = 1; folder <= 8; ++folder)
        paths.push_back("/f" + std::to_string(folder) + "/copy");
    addSession(1, 1000, {groupSummary("wide", 10, paths)});
    const DuplicateReport report = build();
    EXPECT_EQ(keysOf(report.topGroups.at(0).locations),
              (std::vector<std::string>{"/f1", "/f2", "/f3", "/f4", "/f5", "/f6"}));
    EXPECT_EQ(report.topGroups[0].primaryLocation, "/f1");
    EXPECT_EQ(report.topLocations.size(), 8U);
}

TEST_F(DuplicateReportBuilderTests, AMemberWithoutRecordMakesOnlyItsEstimatesUnknown) {
    // Without a record for one member, no physical figure can be given for its group. The logical
    // one remains, 4 × 1000 = 4000 for this group, and with the 100 of the complete group the
    // report has 4100.
    const DuplicateGroupSummary incomplete =
        groupSummary("incomplete", 1000, {"/p/1", "/p/2", "/p/3", "/p/4", "/p/5"});
    const DuplicateGroupSummary complete = groupSummary("complete", 100, {"/q/1", "/q/2"});
    addSession(1, 1000, {incomplete, complete});
    auto& records = index->storedRecords[reportUUID(1)];
    // Removes the record only; the group still lists the path as a member.
    std::erase_if(records, [](const auto& record) { return record.path == "/p/3"; });

    const DuplicateReport report = build();
    const DuplicateReportSavingsEstimate unknown =
        DuplicateReportSavingsEstimate::unavailable(4100);
    EXPECT_EQ(report.summary.savingsEstimate, unknown);
    EXPECT_EQ(report.topGroups[0].savingsEstimate,
              DuplicateReportSavingsEstimate::unavailable(4000));
    // An unknown estimate leads to "caution", while the complete group keeps its own figure and
    // the milder label.
    EXPECT_EQ(report.topGroups[0].riskLabel, "caution");
    EXPECT_EQ(report.topGroups[1].savingsEstimate,
              DuplicateReportSavingsEstimate(100, 512, Confidence::medium,
                                             {Reason::apfsSharedExtentsUnknown}));
    EXPECT_EQ(report.topGroups[1].riskLabel, "review_required");
    // Two lines are expected, as many as the report has unknown estimates: that of the incomplete
    // group and that of the summary.
    EXPECT_EQ(
        log.find("duplicate report physical savings unknown"),
        (std::vector<LogMetadata>{{{"groupsBucket", "lt_10"}, {"missingRecordsBucket", "lt_10"}},
                                  {{"groupsBucket", "lt_10"}, {"missingRecordsBucket", "lt_10"}}}));
    EXPECT_EQ(log.find("duplicate report records incomplete").front(),
              (LogMetadata{{"memberPathsBucket", "lt_10"},
                           {"recordsBucket", "lt_10"},
                           {"sessionID", "00000000-0000-4000-8000-000000000001"}}));
}

TEST_F(DuplicateReportBuilderTests, ReviewStatesSetQueueStatesAndLabels) {
    const DuplicateGroupSummary ignored = groupSummary("ignored", 300, {"/r/i1", "/r/i2"}, "h1");
    const DuplicateGroupSummary reviewed = groupSummary("reviewed", 200, {"/r/v1", "/r/v2"}, "h2");
    // Its hash id has no entry among the stored hash records, so its digest cannot be found and
    // the stored "ignored" state does not reach it. It stays unreviewed.
    const DuplicateGroupSummary unknownHash =
        groupSummary("unknown-hash", 100, {"/r/u1", "/r/u2"}, "missing");
    addSession(1, 1000, {ignored, reviewed, unknownHash});
    index->storedHashRecords = {hashRecord("h1"), hashRecord("h2")};
    // This group belongs to no session. Its state exists only to be counted among the stored ones.
    const DuplicateGroupSummary elsewhere = groupSummary("other", 5, {"/o/1", "/o/2"});
    // The blocked and the reviewed state share one key and differ in their times, 10 and 20.
    index->storedReviewStates = {
        reviewState(ignored, DuplicateReviewQueueState::ignored, 10),
        reviewState(reviewed, DuplicateReviewQueueState::blocked, 10),
        // The later state of one key wins.
        reviewState(reviewed, DuplicateReviewQueueState::reviewed, 20),
        reviewState(unknownHash, DuplicateReviewQueueState::ignored),
        reviewState(elsewhere, DuplicateReviewQueueState::ignored),
    };

    const DuplicateReport report = build();
    ASSERT_EQ(report.topGroups.size(), 3U);
    EXPECT_EQ(report.topGroups[0].queueState, DuplicateReviewQueueState::ignored);
    EXPECT_EQ(report.topGroups[0].riskLabel, "ignored");
    EXPECT_EQ(report.topGroups[1].queueState, DuplicateReviewQueueState::reviewed);
    EXPECT_EQ(report.topGroups[1].riskLabel, "reviewed");
    EXPECT_EQ(report.topGroups[2].queueState, DuplicateReviewQueueState::unreviewed);
    // One group of the report is ignored, but three stored states are: those of `ignored`,
    // `unknownHash` and `elsewhere`. The second figure covers states that match no group in the
    // report.
    EXPECT_EQ(report.summary.ignoredGroupsCount, 1);
    EXPECT_EQ(report.summary.ignoredReviewStatesCount, 3);
    // Ignored groups stay in the total and in the ranked list.
    EXPECT_EQ(report.summary.groupsCount, 3);

    // Review states are read again in each build, so the group ignored before is unreviewed in the
    // next report.
    index->storedReviewStates.clear();
    const DuplicateReport unreviewed = build();
    for (const DuplicateReportGroup& group : unreviewed.topGroups)
        EXPECT_EQ(group.queueState, DuplicateReviewQueueState::unreviewed) << group.id;
    EXPECT_EQ(unreviewed.summary.ignoredGroupsCount, 0);
}

TEST(DuplicateReportBuilderRulesTests, RiskLabelsFollowStateThenConfidenceThenReasons) {
    struct Case {
        DuplicateReviewQueueState state;
        Confidence confidence;
        std::vector<Reason> reasons;
        std::string label;
    };
    using State = DuplicateReviewQueueState;
    // A state other than unreviewed gives its own label whatever the confidence, so an ignored
    // group with a hard link is "ignored". For unreviewed groups, low or unknown confidence gives
    // "caution", and so does a hard link, a shared file identity or a cloud-managed file even at
    // high confidence. Unknown APFS sharing alone does not raise the label.
    const std::vector<Case> cases{
        {State::ignored, Confidence::unknown, {Reason::hardLink}, "ignored"},
        {State::blocked, Confidence::low, {}, "blocked"},
        {State::reviewed, Confidence::unknown, {}, "reviewed"},
        {State::unreviewed, Confidence::low, {}, "caution"},
        {State::unreviewed, Confidence::unknown, {}, "caution"},
        {State::unreviewed, Confidence::medium, {Reason::hardLink}, "caution"},
        {State::unreviewed, Confidence::high, {Reason::sameFileIdentity}, "caution"},
        {State::unreviewed, Confidence::high, {Reason::cloudManagedFile}, "caution"},
        {State::unreviewed,
         Confidence::medium,
         {Reason::apfsSharedExtentsUnknown},
         "review_required"},
        {State::unreviewed, Confidence::high, {}, "review_required"},
    };
    for (const Case& labelCase : cases)
        EXPECT_EQ(DuplicateReportBuilder::riskLabel(labelCase.state, labelCase.confidence,
                                                    labelCase.reasons),
                  labelCase.label)
            << rawValue(labelCase.state) << " " << rawValue(labelCase.confidence);
}

TEST(DuplicateReportBuilderRulesTests, BucketsChangeAtTheirBounds) {
    // Each upper bound is exclusive: 9 is "lt_10" and 10 already "lt_100". A negative count falls
    // into "zero".
    const std::vector<std::pair<std::int64_t, std::string>> counts{
        {-1, "zero"},   {0, "zero"},      {1, "lt_10"},     {9, "lt_10"},      {10, "lt_100"},
        {99, "lt_100"}, {100, "lt_1000"}, {999, "lt_1000"}, {1000, "gte_1000"}};
    for (const auto& [count, bucket] : counts)
        EXPECT_EQ(DuplicateReportBuilder::countBucket(count), bucket) << count;
    // The units are binary, so a megabyte is 1'048'576 bytes and the next bound is 100 times that,
    // 104'857'600.
    const std::vector<std::pair<std::int64_t, std::string>> bytes{{0, "zero"},
                                                                  {1, "lt_1mb"},
                                                                  {1'048'575, "lt_1mb"},
                                                                  {1'048'576, "lt_100mb"},
                                                                  {104'857'599, "lt_100mb"},
                                                                  {104'857'600, "lt_1gb"},
                                                                  {1'073'741'823, "lt_1gb"},
                                                                  {1'073'741'824, "lt_10gb"},
                                                                  {10'737'418'239, "lt_10gb"},
                                                                  {10'737'418'240, "gte_10gb"}};
    for (const auto& [size, bucket] : bytes)
        EXPECT_EQ(DuplicateReportBuilder::bytesBucket(size), bucket) << size;
}

// The earlier session scanned another root and is still used for the comparison.
TEST_F(DuplicateReportBuilderTests, DeltaComparesWithThePreviousSessionOfAnyRoot) {
    const DuplicateGroupSummary kept = groupSummary("kept", 1000, {"/k/1", "/k/2"});
    addSession(1, 1000, {kept});
    // Must come right after the first `addSession`, as `back()` would name the second session
    // later on.
    index->storedSessions.back().rootPath = "/elsewhere";
    addSession(2, 2000, {kept, groupSummary("new", 10, {"/n/1", "/n/2", "/n/3"})});

    const DuplicateReport report = build();
    ASSERT_TRUE(report.delta);
    // `kept` is in both sessions and cancels out, so the changes are those of the new group: 3 ×
    // 10 = 30 bytes in all, 20 of them reclaimable, and two spare copies at 512 bytes each make
    // 1024.
    EXPECT_EQ(*report.delta, (DuplicateReportDelta{.previousSessionID = reportUUID(1),
                                                   .groupsDelta = 1,
                                                   .logicalDuplicateBytesDelta = 30,
                                                   .logicalReclaimableBytesDelta = 20,
                                                   .estimatedPhysicalSavingsDelta = 1024,
                                                   .uncertaintyReason = std::nullopt}));
    EXPECT_EQ(log.find("duplicate report delta built").back(),
              (LogMetadata{{"physical", "comparedWithPrevious"}}));

    // Without the physical figure of the latest session the change is unknown.
    std::erase_if(index->storedRecords[reportUUID(2)],
                  [](const auto& record) { return record.path == "/n/3"; });
    const DuplicateReport unknown = build();
    // Only the physical change is lost, and a reason takes its place. The changes in groups and
    // logical bytes do not depend on the records and stay known.
    EXPECT_FALSE(unknown.delta->estimatedPhysicalSavingsDelta);
    EXPECT_EQ(unknown.delta->uncertaintyReason, "estimatedPhysicalSavingsUnavailable");
    EXPECT_EQ(unknown.delta->groupsDelta, 1);
    EXPECT_EQ(log.find("duplicate report delta built").back(),
              (LogMetadata{{"physical", "unknown"}}));
}

TEST_F(DuplicateReportBuilderTests, LogsEachStepInOrderWithBuckets) {
    addSession(1, 1000, {groupSummary("g", 10, {"/a/1", "/a/2"})});
    addSession(2, 2000, {groupSummary("g", 10, {"/a/1", "/a/2"})});
    // Drops one record of the latest session only. The lines about unknown savings and incomplete
    // records thus appear in the first analysis and not in the second.
    index->storedRecords[reportUUID(2)].pop_back();
    build();
    // The latest session is analysed before the previous one, as the identifier ending in 2 in the
    // first "session analyzed" line confirms. The delta follows once both are done, and the
    // closing line comes last.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "duplicate report build started",
                                  "duplicate report sessions selected",
                                  "duplicate report physical savings unknown",
                                  "duplicate report top locations built",
                                  "duplicate report top locations built",
                                  "duplicate report physical savings unknown",
                                  "duplicate report records incomplete",
                                  "duplicate report session analyzed",
                                  "duplicate report top locations built",
                                  "duplicate report top locations built",
                                  "duplicate report session analyzed",
                                  "duplicate report delta built",
                                  "duplicate report built",
                              }));
    EXPECT_EQ(log.find("duplicate report session analyzed").front(),
              (LogMetadata{{"groupsBucket", "lt_10"},
                           {"recordsBucket", "lt_10"},
                           {"sessionID", "00000000-0000-4000-8000-000000000002"},
                           {"topLocations", "1"}}));
    // An unknown estimate is logged as "unknown" and not as "zero", which would claim that nothing
    // can be saved.
    EXPECT_EQ(log.find("duplicate report built").front(),
              (LogMetadata{{"filesBucket", "lt_10"},
                           {"groupsBucket", "lt_10"},
                           {"ignoredGroupsBucket", "zero"},
                           {"logicalBytesBucket", "lt_1mb"},
                           {"physicalEstimateBucket", "unknown"},
                           {"topLocationCount", "1"}}));
}

// The error of the index passes through `build` unchanged in kind, and the closing line is
// missing, so that line marks only completed builds.
TEST_F(DuplicateReportBuilderTests, AFailingIndexReadEndsTheBuildWithItsError) {
    addSession(1, 1000, {});
    index->failsGroupReads = true;
    EXPECT_THROW(build(), std::runtime_error);
    EXPECT_TRUE(log.find("duplicate report built").empty());
}

} // namespace
} // namespace kelvane
