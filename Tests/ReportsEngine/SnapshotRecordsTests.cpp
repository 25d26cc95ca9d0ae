/*
 * Pins the JSON forms and value rules of the report records: footprint entries, diff entries and
 * reports, the prepared-snapshot status and the export formats. Most tests encode a value, compare
 * the exact text and decode it again, while texts written by hand cover absent, null and unknown
 * fields. Two parameterised suites run over tables of JSON texts: one for the status object, one
 * that holds the fast entries decoder to whatever the general decoder makes of the same text. No
 * state is shared between tests.
 */
#include "ReportsEngine/FootprintEntriesDecoder.h"
#include "ReportsEngine/PreparedSnapshotStatus.h"
#include "ReportsEngine/ReportExportFormat.h"
#include "ReportsEngine/SnapshotDiffEntry.h"
#include "ReportsEngine/SnapshotDiffReport.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Entries = std::vector<SnapshotFootprintEntry>;

// A missing or null "kind" reads as a directory, and a negative size is raised to 0, so -5 comes
// back as 0. The leniency ends there: an unknown kind or a missing "bytes" refuses the whole
// array.
TEST(SnapshotFootprintEntryTests, ReadsLenientlyWhereOlderFilesWere) {
    const auto entries = decodeJson<Entries>(R"([{"path":"/a","bytes":7},
                                                 {"path":"/b","bytes":-5,"kind":null},
                                                 {"path":"/c","bytes":1,"kind":"directFiles"}])");
    EXPECT_EQ(entries, (Entries{{"/a", 7, SnapshotFootprintEntryKind::directory},
                                {"/b", 0, SnapshotFootprintEntryKind::directory},
                                {"/c", 1, SnapshotFootprintEntryKind::directFiles}}));
    EXPECT_THROW(decodeJson<Entries>(R"([{"path":"/a","bytes":1,"kind":"file"}])"),
                 JsonDecodingError);
    EXPECT_THROW(decodeJson<Entries>(R"([{"path":"/a"}])"), JsonDecodingError);
}

// The default order is path, bytes, kind, and sorting has to be asked for. A slash is written as
// `\/` in both orders, so a text comparison against unescaped paths would fail.
TEST(SnapshotFootprintEntryTests, WritesEveryKeyInTheWritersOrder) {
    const SnapshotFootprintEntry entry{"/a", 3, SnapshotFootprintEntryKind::directFiles};
    EXPECT_EQ(encodeJson(entry), R"({"path":"\/a","bytes":3,"kind":"directFiles"})");
    EXPECT_EQ(encodeJson(entry, {.keyOrder = JsonKeyOrder::sorted}),
              R"({"bytes":3,"kind":"directFiles","path":"\/a"})");
}

TEST(SnapshotFootprintEntryTests, DirectoryRowsKeepZeroAndRaiseNegativeSizes) {
    StringKeyedMap<std::int64_t> table{{"/n", -4}, {"/z", 0}};
    Entries rows = makeDirectoryFootprintEntries(table);
    // Sorted by path first, so that the expected rows do not depend on the order in which the
    // table is walked.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    EXPECT_EQ(rows, (Entries{{"/n", 0, SnapshotFootprintEntryKind::directory},
                             {"/z", 0, SnapshotFootprintEntryKind::directory}}));
    EXPECT_TRUE(makeDirectoryFootprintEntries({}).empty());
}

TEST(SnapshotDiffEntryTests, LeavesAnAbsentPercentOutAndReadsItBack) {
    // With an old size of 0 there is no percentage to give, so the optional stays empty although
    // 50 bytes were added. The key is then left out of the text, not written as null, yet a null
    // is accepted on reading.
    const SnapshotDiffEntry entry{"/r/c", 0, 50, 50, std::nullopt, SnapshotDiffChangeKind::new_};
    const std::string json = encodeJson(entry, {.keyOrder = JsonKeyOrder::sorted});
    EXPECT_EQ(json,
              R"({"changeKind":"new","deltaBytes":50,"newBytes":50,"oldBytes":0,"path":"\/r\/c"})");
    EXPECT_EQ(decodeJson<SnapshotDiffEntry>(json), entry);
    const auto withNull = decodeJson<SnapshotDiffEntry>(
        R"({"changeKind":"new","deltaBytes":50,"newBytes":50,"oldBytes":0,"path":"/r/c","deltaPercent":null})");
    EXPECT_EQ(withNull, entry);
}

TEST(SnapshotDiffReportTests, RequiresEveryKeyOfItsRecords) {
    SnapshotDiffReport report;
    report.baseline.label = "before";
    // The figures agree with one another: from 4 to 2 bytes is a change of -2, which is -50
    // percent of the old size.
    report.entries.push_back({"/x", 4, 2, -2, -50.0, SnapshotDiffChangeKind::shrank});
    // Encoder and decoder must be given the same date form, or the report would not come back
    // equal to the one written.
    const JsonEncoderOptions options{.keyOrder = JsonKeyOrder::sorted,
                                     .dateForm = JsonDateForm::iso8601};
    const JsonDecoderOptions decoding{.dateForm = JsonDateForm::iso8601};
    const std::string json = encodeJson(report, options);
    EXPECT_EQ(decodeJson<SnapshotDiffReport>(json, decoding), report);
    // Removing one key from a text that has just been decoded successfully leaves the missing
    // label as the only reason for the refusal.
    nlohmann::json document = nlohmann::json::parse(json);
    document["target"].erase("label");
    EXPECT_THROW(decodeJson<SnapshotDiffReport>(document.dump(), decoding), JsonDecodingError);
}

// An empty `expected` means that the text must be refused.
struct StatusCase {
    std::string json;
    std::optional<PreparedSnapshotStatus> expected;
};

class PreparedSnapshotStatusDecoding : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PreparedSnapshotStatusDecoding, ReadsExactlyOneCase) {
    const StatusCase& item = GetParam();
    if (item.expected) {
        EXPECT_EQ(decodeJson<PreparedSnapshotStatus>(item.json), *item.expected);
        return;
    }
    // `FAIL()` records the failure and returns when the text decodes after all. An exception of
    // another type is not caught here and fails the test too.
    try {
        decodeJson<PreparedSnapshotStatus>(item.json);
        FAIL() << "decoded " << item.json;
    } catch (const JsonDecodingError& error) {
        // Among the refused texts this picks the empty object and the one naming both "ready" and
        // "failed", that is none and two cases. The other refused texts only have to throw,
        // whatever their message.
        if (item.json == "{}" || item.json.find("failed") != std::string::npos) {
            EXPECT_NE(std::string(error.what()).find("Invalid number of keys found, expected one."),
                      std::string::npos);
        }
    }
}

// Keys that name no case are ignored and do not count towards the single key: "ready" beside
// "note" is read as ready(5). A case without payload still needs an object as its value, so `true`
// is refused, but keys inside that object are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreparedSnapshotStatusDecoding,
    ::testing::Values(
        StatusCase{R"({"ready":{"entryCount":5},"note":1})", PreparedSnapshotStatus::ready(5)},
        StatusCase{R"({"failed":{"message":"disk full","extra":true}})",
                   PreparedSnapshotStatus::failed("disk full")},
        StatusCase{R"({"preparing":{}})", PreparedSnapshotStatus::preparing()},
        StatusCase{R"({"unavailable":{"ignored":1}})", PreparedSnapshotStatus::unavailable()},
        StatusCase{R"({"ready":{"entryCount":5},"failed":{"message":"x"}})", std::nullopt},
        StatusCase{"{}", std::nullopt}, StatusCase{R"({"preparing":true})", std::nullopt},
        StatusCase{R"({"ready":{}})", std::nullopt}, StatusCase{"[]", std::nullopt}));

TEST(PreparedSnapshotStatusTests, RoundTripsAndHashesByCaseAndPayload) {
    const std::vector<PreparedSnapshotStatus> statuses{
        PreparedSnapshotStatus::unavailable(), PreparedSnapshotStatus::preparing(),
        PreparedSnapshotStatus::ready(3), PreparedSnapshotStatus::failed("no")};
    for (const auto& status : statuses)
        EXPECT_EQ(decodeJson<PreparedSnapshotStatus>(encodeJson(status)), status);
    // The payload sits in an object under the case's name, and a case without payload writes an
    // empty object there.
    EXPECT_EQ(encodeJson(statuses[2]), R"({"ready":{"entryCount":3}})");
    EXPECT_EQ(encodeJson(statuses[0]), R"({"unavailable":{}})");
    EXPECT_NE(PreparedSnapshotStatus::ready(3), PreparedSnapshotStatus::ready(4));
    // Equal values must hash alike. Nothing is asked of the hashes of different values, since
    // those may collide.
    EXPECT_EQ(std::hash<PreparedSnapshotStatus>{}(PreparedSnapshotStatus::failed("a")),
              std::hash<PreparedSnapshotStatus>{}(PreparedSnapshotStatus::failed("a")));
}

// The order of the cases is part of the expectation. Raw values are matched with their case, so
// "Markdown" finds nothing, and the extension can differ from the raw value, as "md" does from
// "markdown".
TEST(ReportExportFormatTests, RawValuesAndExtensions) {
    EXPECT_EQ(allCases<ReportExportFormat>(),
              (std::vector{ReportExportFormat::json, ReportExportFormat::markdown,
                           ReportExportFormat::csv}));
    EXPECT_EQ(fileExtension(*fromRawValue<ReportExportFormat>("markdown")), "md");
    EXPECT_EQ(fromRawValue<ReportExportFormat>("Markdown"), std::nullopt);
    EXPECT_EQ(rawValue(SnapshotDiffChangeKind::new_), "new");
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

class FootprintEntriesDecoding : public ::testing::TestWithParam<std::string> {};

// The fast decoder of entries files, and its count, must read every text exactly as the general
// decoder does.
TEST_P(FootprintEntriesDecoding, AgreesWithTheGeneralDecoder) {
    // Each of the two fast calls gets a string of its own, so neither result can depend on what
    // the other call did with its text.
    std::string text = GetParam();
    std::string counted = GetParam();
    // Stays empty when the general decoder refuses the text. That outcome then decides which
    // branch below applies, so the table needs no expected values.
    std::optional<Entries> general;
    try {
        general = decodeJson<Entries>(text);
    } catch (const JsonDecodingError&) {
    }
    if (general) {
        EXPECT_EQ(FootprintEntriesDecoder::decode(text), *general);
        EXPECT_EQ(FootprintEntriesDecoder::count(counted), general->size());
    } else {
        EXPECT_THROW(FootprintEntriesDecoder::decode(text), JsonDecodingError);
        EXPECT_THROW(FootprintEntriesDecoder::count(counted), JsonDecodingError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FootprintEntriesDecoding,
    ::testing::Values(R"([{"bytes":3,"kind":"directFiles","path":"\/a"},{"path":"/b","bytes":-2}])",
                      R"([{"path":"/a","bytes":1,"kind":null,"extra":{"x":[1,2]}}])",
                      R"([{"path":"/\udcff\u00e9","bytes":1}])", R"([{"path":"/a","bytes":1.5}])",
                      R"([{"path":"/a","bytes":99999999999999999999}])",
                      R"([{"path":"/a","bytes":1,"bytes":2}])", R"([{"p\u0061th":"/a","bytes":1}])",
                      R"([{"path":"/a","bytes":1,"kind":"file"}])", R"([{"bytes":1}])", "[]",
                      " [ ] ", "[null]", "{}", "[{\"path\":", ""));

} // namespace
} // namespace kelvane
