/*
 * Checks the value rules of the records that make up a duplicate report, and their JSON form. The
 * central contrast is between two ways in: constructors clamp negative figures and sort their
 * lists, while decoding stores what the text says, in its order. Absent optionals are left out
 * when written, and a null or missing optional is read as absent. Several tests compare exact
 * text, so a renamed key or reason shows up here.
 */
#include "DuplicateReportFixtures.h"
#include "ReportsEngine/DuplicateReport.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using duplicateindex::DuplicateReviewQueueState;
using Reason = DuplicateSavingsUncertaintyReason;

// Sorted keys and no layout give one fixed text for a value, which can be compared with a literal.
constexpr JsonEncoderOptions sortedCompact{.keyOrder = JsonKeyOrder::sorted,
                                           .prettyPrinted = false,
                                           .escapeSlashes = false,
                                           .dateForm = JsonDateForm::iso8601};
// Has to name the same date form as sortedCompact, since the round trip reads back dates written
// with it.
constexpr JsonDecoderOptions isoDates{.dateForm = JsonDateForm::iso8601};

// The size and count figures are all negative, so a group made here also shows the clamping; only
// the rank varies.
DuplicateReportGroup groupWithRank(std::int64_t rank) {
    return DuplicateReportGroup("g", rank, -1, -2, -3, -4, {}, DuplicateReviewQueueState::reviewed,
                                "reviewed", std::nullopt, {});
}

TEST(DuplicateReportRecordsTests, ConstructorsClampNegativeFiguresAndRanks) {
    // Ranks start at 1, so 0 and -5 both become 1, while 7 passes unchanged. The other figures
    // have 0 as their floor.
    for (const auto& [given, stored] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {-5, 1}, {1, 1}, {7, 7}}) {
        EXPECT_EQ(groupWithRank(given).rank, stored) << given;
    }
    const DuplicateReportGroup group = groupWithRank(2);
    EXPECT_EQ(group.memberCount, 0);
    EXPECT_EQ(group.fileSizeBytes, 0);
    EXPECT_EQ(group.logicalDuplicateBytes, 0);
    EXPECT_EQ(group.logicalReclaimableBytes, 0);

    // Clamping happens on construction, so a record built from negatives compares equal to one
    // built from zeros.
    const DuplicateReportSummary summary(-1, -2, -3, -4, {}, -5, -6, -7);
    EXPECT_EQ(summary, DuplicateReportSummary(0, 0, 0, 0, {}, 0, 0, 0));
    EXPECT_EQ(DuplicateReportLocation("/a", -1, -2, -3), DuplicateReportLocation("/a", 0, 0, 0));

    // A delta keeps its signs, because a drop since the previous session is a valid result. The
    // absent uncertainty reason leaves no key in the text.
    const DuplicateReportDelta delta{.previousSessionID = reportUUID(1),
                                     .groupsDelta = -3,
                                     .logicalDuplicateBytesDelta = -10,
                                     .logicalReclaimableBytesDelta = -5,
                                     .estimatedPhysicalSavingsDelta = -4,
                                     .uncertaintyReason = std::nullopt};
    EXPECT_EQ(encodeJson(delta, sortedCompact),
              "{\"estimatedPhysicalSavingsDelta\":-4,\"groupsDelta\":-3,"
              "\"logicalDuplicateBytesDelta\":-10,\"logicalReclaimableBytesDelta\":-5,"
              "\"previousSessionID\":\"00000000-0000-4000-8000-000000000001\"}");
}

TEST(DuplicateReportRecordsTests, SavingsEstimatesClampAndSortTheirReasons) {
    // The reasons are sorted by name but not made unique: hardLink is given twice and stays twice.
    const DuplicateReportSavingsEstimate memberwise(
        -1, -2, DuplicateSavingsConfidence::medium,
        {Reason::hardLink, Reason::allocatedSizeUnavailable, Reason::hardLink});
    EXPECT_EQ(memberwise.logicalReclaimableBytes, 0);
    EXPECT_EQ(memberwise.estimatedPhysicalSavingsBytes, 0);
    EXPECT_EQ(memberwise.uncertaintyReasons,
              (std::vector{Reason::allocatedSizeUnavailable, Reason::hardLink, Reason::hardLink}));

    DuplicateSavingsEstimate engine(900, -1, DuplicateSavingsConfidence::low,
                                    {Reason::sameFileIdentity, Reason::multipleVolumes,
                                     Reason::cloudManagedFile, Reason::apfsSharedExtentsUnknown,
                                     Reason::sparseOrCompressedFile, Reason::hardLink,
                                     Reason::allocatedSizeUnavailable},
                                    {});
    // Set again after construction, so the conversion gets a negative value whatever the
    // constructor did with its argument.
    engine.estimatedPhysicalSavingsBytes = -1;
    const DuplicateReportSavingsEstimate converted(engine);
    EXPECT_EQ(converted.logicalReclaimableBytes, 900);
    // A known but negative saving becomes 0, which is not the same as an unknown one: that stays
    // absent.
    EXPECT_EQ(converted.estimatedPhysicalSavingsBytes, 0);
    EXPECT_EQ(converted.confidence, DuplicateSavingsConfidence::low);
    EXPECT_EQ(converted.uncertaintyReasons,
              (std::vector{Reason::allocatedSizeUnavailable, Reason::apfsSharedExtentsUnknown,
                           Reason::cloudManagedFile, Reason::hardLink, Reason::multipleVolumes,
                           Reason::sameFileIdentity, Reason::sparseOrCompressedFile}));
    // The second argument takes the place of the engine's 900 logical bytes and is clamped as
    // well, so -7 gives 0.
    EXPECT_EQ(DuplicateReportSavingsEstimate(engine, -7).logicalReclaimableBytes, 0);
    EXPECT_EQ(DuplicateReportSavingsEstimate(engine, 40).logicalReclaimableBytes, 40);

    // Without a physical saving the key is missing from the text, so a reader can tell unknown
    // from 0.
    engine.estimatedPhysicalSavingsBytes.reset();
    EXPECT_EQ(encodeJson(DuplicateReportSavingsEstimate(engine, 5), sortedCompact),
              "{\"confidence\":\"low\",\"logicalReclaimableBytes\":5,\"uncertaintyReasons\":["
              "\"allocatedSizeUnavailable\",\"apfsSharedExtentsUnknown\",\"cloudManagedFile\","
              "\"hardLink\",\"multipleVolumes\",\"sameFileIdentity\",\"sparseOrCompressedFile\"]}");
    // An unavailable estimate still carries its logical bytes; the unknown confidence and the
    // single reason go with the missing physical figure.
    EXPECT_EQ(encodeJson(DuplicateReportSavingsEstimate::unavailable(100), sortedCompact),
              "{\"confidence\":\"unknown\",\"logicalReclaimableBytes\":100,"
              "\"uncertaintyReasons\":[\"allocatedSizeUnavailable\"]}");
    EXPECT_EQ(DuplicateReportSavingsEstimate::unavailable(-100).logicalReclaimableBytes, 0);
}

TEST(DuplicateReportRecordsTests, LocationsOrderByBytesGroupsFilesThenKey) {
    // Six of these tie on 10 bytes, so each later rule is needed: /q comes first among them by its
    // two groups, then /a by its two files, and the rest are left to the key.
    std::vector<DuplicateReportLocation> locations{
        {"/z", 10, 1, 1},
        {"/b", 10, 1, 1},
        {"/a", 10, 1, 2},
        {"/q", 10, 2, 1},
        {"/big", 11, 1, 1},
        // The decomposed and the composed u-umlaut are equivalent: their bytes decide.
        {"/u\xcc\x88", 10, 1, 1},
        {"/\xc3\xbc", 10, 1, 1}};
    // The constructor does the sorting, so the locations are handed over unsorted.
    const DuplicateReportGroup group("g", 1, 2, 1, 2, 1, {}, DuplicateReviewQueueState::unreviewed,
                                     "review_required", "/b", locations);
    std::vector<std::string> keys;
    for (const DuplicateReportLocation& location : group.locations)
        keys.push_back(location.key);
    // This is not plain byte order, in which the letter u, 0x75, would put the decomposed key
    // before /z. Both umlaut keys compare as the composed letter U+00FC and so come after z; only
    // the tie between them is settled by bytes, 0x75 before 0xc3.
    EXPECT_EQ(keys, (std::vector<std::string>{"/big", "/q", "/a", "/b", "/z", "/u\xcc\x88",
                                              "/\xc3\xbc"}));
}

TEST(DuplicateReportRecordsTests, ReportSortsGroupsByRankStablyAndSessionCopiesTheIndexRecord) {
    // The two groups of rank 1 must keep the order in which they are given; with an unstable sort
    // a and b could change places.
    const DuplicateReportGroup third = groupWithRank(3);
    DuplicateReportGroup firstA = groupWithRank(1);
    firstA.id = "a";
    DuplicateReportGroup firstB = groupWithRank(1);
    firstB.id = "b";
    duplicateindex::DuplicateScanSession stored = scanSession(reportUUID(1), 1000);
    // An unfinished session shows that the absent time is copied into the report's session and
    // then left out of the JSON.
    stored.finishedAt.reset();
    const DuplicateReport report(Date(5), DuplicateReportSession(stored), std::nullopt, {},
                                 {third, firstA, firstB}, {{"/a", 1, 1, 1}, {"/b", 2, 1, 1}},
                                 std::nullopt);
    ASSERT_EQ(report.topGroups.size(), 3U);
    EXPECT_EQ(report.topGroups[0].id, "a");
    EXPECT_EQ(report.topGroups[1].id, "b");
    EXPECT_EQ(report.topGroups[2].rank, 3);
    EXPECT_EQ(report.topLocations[0].key, "/b");
    // The last two arguments are the confirmed groups and then the eligible files, 1 and 10 from
    // scanSession.
    EXPECT_EQ(report.latestSession,
              DuplicateReportSession(stored.id, "/data", stored.startedAt, std::nullopt,
                                     duplicateindex::DuplicateScanSessionStatus::completed, 1, 10));

    const std::string json = encodeJson(report, sortedCompact);
    // An absent optional is written as no key at all, not as null. The search covers the whole
    // text, so no nested record may contain the name either.
    EXPECT_EQ(json.find("finishedAt"), std::string::npos);
    EXPECT_EQ(json.find("previousSession"), std::string::npos);
    EXPECT_EQ(json.find("delta"), std::string::npos);
    EXPECT_EQ(json.find("primaryLocation"), std::string::npos);
    // The report was already clamped and sorted when it was built, so decoding, which does
    // neither, still gives an equal value.
    EXPECT_EQ(decodeJson<DuplicateReport>(json, isoDates), report);
    DuplicateReport copy = report;
    // Equal reports must hash alike. Unequal ones may collide, so the hash is not compared after
    // the change below.
    EXPECT_EQ(std::hash<DuplicateReport>{}(copy), std::hash<DuplicateReport>{}(report));
    // Changes a list nested inside a group, which shows that equality reaches that deep and that
    // the copy does not share its lists with the original.
    copy.topGroups[1].locations.push_back({"/c", 1, 1, 1});
    EXPECT_NE(copy, report);
}

TEST(DuplicateReportRecordsTests, DecodingStoresValuesAsReadAndReadsNullAsAbsent) {
    // The group's own figures are all ones a constructor would clamp, and both lists are in an
    // order it would change: /a has more bytes than /b, and hardLink sorts after
    // allocatedSizeUnavailable. Finding them as written shows that decoding skips those rules. The
    // unknown key is ignored.
    const std::string json = R"({"id":"duplicate-group-0","rank":-2,"memberCount":-1,
        "fileSizeBytes":-3,"logicalDuplicateBytes":-4,"logicalReclaimableBytes":-5,
        "savingsEstimate":{"logicalReclaimableBytes":-6,"estimatedPhysicalSavingsBytes":null,
            "confidence":"medium","uncertaintyReasons":["hardLink","allocatedSizeUnavailable"]},
        "queueState":"ignored","riskLabel":"ignored","primaryLocation":null,
        "locations":[{"key":"/b","logicalDuplicateBytes":1,"groupCount":1,"fileCount":1},
                     {"key":"/a","logicalDuplicateBytes":9,"groupCount":1,"fileCount":1}],
        "unknownKey":true})";
    const auto group = decodeJson<DuplicateReportGroup>(json);
    EXPECT_EQ(group.rank, -2);
    EXPECT_EQ(group.memberCount, -1);
    EXPECT_EQ(group.logicalReclaimableBytes, -5);
    EXPECT_EQ(group.savingsEstimate.logicalReclaimableBytes, -6);
    EXPECT_FALSE(group.savingsEstimate.estimatedPhysicalSavingsBytes);
    EXPECT_EQ(group.savingsEstimate.uncertaintyReasons,
              (std::vector{Reason::hardLink, Reason::allocatedSizeUnavailable}));
    EXPECT_FALSE(group.primaryLocation);
    EXPECT_EQ(group.locations.front().key, "/b");

    // Without options a date is read from a plain number. The identifier is accepted in lower case
    // and given back in upper case.
    const auto session = decodeJson<DuplicateReportSession>(
        R"({"id":"00000000-0000-4000-8000-0000000000ab","rootPath":"/r","startedAt":10,
            "status":"failed","confirmedGroups":0,"eligibleFiles":0})");
    EXPECT_EQ(session.id.uuidString(), "00000000-0000-4000-8000-0000000000AB");
    EXPECT_FALSE(session.finishedAt);
    EXPECT_EQ(encodeJson(session, sortedCompact).find("finishedAt"), std::string::npos);
}

TEST(DuplicateReportRecordsTests, DecodingFailsOnUnknownEnumerationTextsAndMissingKeys) {
    const std::string estimate =
        R"({"logicalReclaimableBytes":1,"confidence":"%s","uncertaintyReasons":[%s]})";
    // Each replace takes the first %s still left, so the confidence has to be filled in before the
    // reasons.
    const auto estimateWith = [&](std::string confidence, std::string reasons) {
        std::string text = estimate;
        text.replace(text.find("%s"), 2, confidence);
        text.replace(text.find("%s"), 2, reasons);
        return text;
    };
    // The same template with valid values decodes, so the failures that follow come from the value
    // that was changed.
    EXPECT_NO_THROW(decodeJson<DuplicateReportSavingsEstimate>(estimateWith("high", "")));
    // Enumeration texts are matched with their exact case; the right word in other letters is an
    // error, not a fallback to some default.
    EXPECT_THROW(decodeJson<DuplicateReportSavingsEstimate>(estimateWith("HIGH", "")),
                 JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateReportSavingsEstimate>(estimateWith("high", "\"HardLink\"")),
                 JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateReportSession>(
                     R"({"id":"00000000-0000-4000-8000-000000000001","rootPath":"/r",
                         "startedAt":10,"status":"Completed","confirmedGroups":0,
                         "eligibleFiles":0})"),
                 JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateReportSession>(
                     R"({"id":"not-a-uuid","rootPath":"/r","startedAt":10,
                         "status":"completed","confirmedGroups":0,"eligibleFiles":0})"),
                 JsonDecodingError);
    // Complete except for the spelling of the queue state. The missing primaryLocation is optional
    // and does not cause the failure.
    EXPECT_THROW(decodeJson<DuplicateReportGroup>(R"({"id":"g","rank":1,"memberCount":1,
        "fileSizeBytes":1,"logicalDuplicateBytes":1,"logicalReclaimableBytes":1,
        "savingsEstimate":{"logicalReclaimableBytes":1,"confidence":"high",
            "uncertaintyReasons":[]},
        "queueState":"Ignored","riskLabel":"ignored","locations":[]})"),
                 JsonDecodingError);
    // A required figure has no default: without logicalDuplicateBytes decoding fails instead of
    // reading 0.
    EXPECT_THROW(
        decodeJson<DuplicateReportLocation>(R"({"key":"/a","groupCount":1,"fileCount":1})"),
        JsonDecodingError);
}

TEST(DuplicateReportRecordsTests, BuilderErrorDescribesItselfAndCompares) {
    // Built without arguments, so two of these errors compare equal and describe themselves with
    // the same text.
    const DuplicateReportBuilderError error;
    EXPECT_EQ(error.localizedDescription(), "No completed duplicate scan sessions are available.");
    EXPECT_EQ(error.typeName(), "DuplicateReportBuilderError");
    EXPECT_EQ(error, DuplicateReportBuilderError());
}

} // namespace
} // namespace kelvane
