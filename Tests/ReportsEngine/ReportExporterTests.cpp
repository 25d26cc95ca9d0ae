/*
 * Pins the exact text that one sample report gives as Markdown, CSV and JSON, then checks long and
 * empty reports and writing to disk. The sample feeds each test, which trims or extends its own
 * copy before exporting. Markdown goes through a shared exporter with a fixed locale and time
 * zone, while CSV comes from a static method and takes no locale. Because whole strings are
 * compared, a change in spacing, key order or rounding fails a test.
 */
#include "ReportsEngine/ReportExporter.h"
#include "ReportsFixtures.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Kind = SnapshotDiffChangeKind;

// The entries add up to the summary's totals: 1'506'010 old bytes, 8'010 new bytes and a net of
// -1'498'000. The counts need not match the list, as 7 unchanged paths are reported and one is
// listed. The second path holds a pipe and quotes to exercise escaping, and has no percentage
// because its old size is 0.
SnapshotDiffReport sampleReport() {
    SnapshotSession baseline{*UUID::fromString("00000000-0000-0000-0000-000000000001"),
                             *UUID::fromString("00000000-0000-0000-0000-0000000000A1"),
                             "/home/ann",
                             "Monday",
                             Date::fromSecondsSince1970(1'769'763'600),
                             120,
                             1'510'000,
                             4};
    // Copying the baseline keeps root, item count and byte count equal, so only the fields set
    // below tell the two sessions apart.
    SnapshotSession target = baseline;
    target.id = *UUID::fromString("00000000-0000-0000-0000-000000000002");
    target.sourceScanSessionID = *UUID::fromString("00000000-0000-0000-0000-0000000000A2");
    target.label = "Tuesday";
    target.capturedAt = Date::fromSecondsSince1970(1'769'850'000);
    return SnapshotDiffReport{
        baseline,
        target,
        Date::fromSecondsSince1970(1'769'850'900.75),
        SnapshotDiffSummary{1, 1, 1, 1, 7, 1'506'010, 8'010, -1'498'000},
        {
            {"/home/ann/Videos", 1'500'000, 0, -1'500'000, -100.0, Kind::removed},
            {"/home/ann/a|b \"c\"", 0, 2'000, 2'000, std::nullopt, Kind::new_},
            {"/home/ann/Docs", 4'000, 5'000, 1'000, 25.0, Kind::grew},
            {"/home/ann/Music", 2'000, 1'000, -1'000, -50.0, Kind::shrank},
            {"/home/ann/same", 10, 10, 0, 0.0, Kind::unchanged},
        }};
}

// German formatting makes locale use visible, with decimal commas and day-first dates. The fixed
// UTC zone keeps the times independent of the machine. It is const, so tests can share it in any
// order.
const ReportExporter exporter(InterfaceLocale("de_DE"), "UTC");

// Units step by 1000, so -1'498'000 rounds to -1,5 MB. Positive deltas carry a plus sign and zero
// is spelled out without one. The pipe in a path is escaped, since it would otherwise open a new
// table cell. The text ends without a newline.
TEST(ReportExporterTests, MarkdownGolden) {
    EXPECT_EQ(exporter.markdown(sampleReport()),
              "# Kelvane Diff Report\n"
              "\n"
              "- Generated: 31.01.2026, 09:15:00\n"
              "- Baseline: Monday\n"
              "- Target: Tuesday\n"
              "- Root: /home/ann\n"
              "\n"
              "## Summary\n"
              "- Grown: 1\n"
              "- Shrank: 1\n"
              "- New: 1\n"
              "- Removed: 1\n"
              "- Net delta: -1,5 MB\n"
              "\n"
              "## Top Changes\n"
              "| Path | Change | Old | New | Delta |\n"
              "|---|---:|---:|---:|---:|\n"
              "| /home/ann/Videos | removed | 1,5 MB | Zero KB | -1,5 MB |\n"
              "| /home/ann/a\\|b \"c\" | new | Zero KB | 2 KB | +2 KB |\n"
              "| /home/ann/Docs | grew | 4 KB | 5 KB | +1 KB |\n"
              "| /home/ann/Music | shrank | 2 KB | 1 KB | -1 KB |\n"
              "| /home/ann/same | unchanged | 10 bytes | 10 bytes | Zero KB |");
}

// Paths are quoted and inner quotes doubled, while a pipe needs no escape here. Percentages keep
// two decimals with a point, as a decimal comma would split the field. A missing percentage leaves
// the last field empty but keeps its comma.
TEST(ReportExporterTests, CsvGolden) {
    EXPECT_EQ(ReportExporter::csv(sampleReport()),
              "path,change_kind,old_bytes,new_bytes,delta_bytes,delta_percent\n"
              "\"/home/ann/Videos\",removed,1500000,0,-1500000,-100.00\n"
              "\"/home/ann/a|b \"\"c\"\"\",new,0,2000,2000,\n"
              "\"/home/ann/Docs\",grew,4000,5000,1000,25.00\n"
              "\"/home/ann/Music\",shrank,2000,1000,-1000,-50.00\n"
              "\"/home/ann/same\",unchanged,10,10,0,0.00");
}

TEST(ReportExporterTests, JsonGoldenReadsBackToTheSameReport) {
    SnapshotDiffReport report = sampleReport();
    // The two entries kept cover both percentage cases: -100 is written as a number, while the new
    // path omits the deltaPercent key altogether.
    report.entries.resize(2);
    const std::string json = exporter.exportReport(report, ReportExportFormat::json);
    EXPECT_EQ(json, R"({
  "baseline" : {
    "capturedAt" : "2026-01-30T09:00:00Z",
    "discoveredBytes" : 1510000,
    "footprintEntriesCount" : 4,
    "id" : "00000000-0000-0000-0000-000000000001",
    "label" : "Monday",
    "rootPath" : "\/home\/ann",
    "scannedItemsCount" : 120,
    "sourceScanSessionID" : "00000000-0000-0000-0000-0000000000A1"
  },
  "entries" : [
    {
      "changeKind" : "removed",
      "deltaBytes" : -1500000,
      "deltaPercent" : -100,
      "newBytes" : 0,
      "oldBytes" : 1500000,
      "path" : "\/home\/ann\/Videos"
    },
    {
      "changeKind" : "new",
      "deltaBytes" : 2000,
      "newBytes" : 2000,
      "oldBytes" : 0,
      "path" : "\/home\/ann\/a|b \"c\""
    }
  ],
  "generatedAt" : "2026-01-31T09:15:00Z",
  "summary" : {
    "grownCount" : 1,
    "netDeltaBytes" : -1498000,
    "newCount" : 1,
    "removedCount" : 1,
    "shrankCount" : 1,
    "totalNewBytes" : 8010,
    "totalOldBytes" : 1506010,
    "unchangedCount" : 7
  },
  "target" : {
    "capturedAt" : "2026-01-31T09:00:00Z",
    "discoveredBytes" : 1510000,
    "footprintEntriesCount" : 4,
    "id" : "00000000-0000-0000-0000-000000000002",
    "label" : "Tuesday",
    "rootPath" : "\/home\/ann",
    "scannedItemsCount" : 120,
    "sourceScanSessionID" : "00000000-0000-0000-0000-0000000000A2"
  }
})");
    SnapshotDiffReport expected = report;
    // ISO 8601 text here holds whole seconds, so the sample's .75 is lost on export and must be
    // dropped before comparing.
    expected.generatedAt = Date::fromSecondsSince1970(1'769'850'900);
    EXPECT_EQ(decodeJson<SnapshotDiffReport>(json, {.dateForm = JsonDateForm::iso8601}), expected);
}

TEST(ReportExporterTests, EmptyReportsAndLongOnes) {
    SnapshotDiffReport report = sampleReport();
    report.entries.clear();
    // Without entries the table head remains and nothing follows it, not even a newline.
    EXPECT_TRUE(exporter.markdown(report).ends_with("\n|---|---:|---:|---:|---:|"));
    EXPECT_EQ(ReportExporter::csv(report),
              "path,change_kind,old_bytes,new_bytes,delta_bytes,delta_percent");
    for (int index = 0; index < 200; ++index)
        report.entries.push_back({"/p" + std::to_string(index), 1, 2, 1, 100.0, Kind::grew});
    const std::string markdown = exporter.markdown(report);
    // Markdown stops after 150 rows, /p0 to /p149, whereas CSV below carries all 200.
    EXPECT_NE(markdown.find("| /p149 |"), std::string::npos);
    EXPECT_EQ(markdown.find("| /p150 |"), std::string::npos);
    const std::string csv = ReportExporter::csv(report);
    // One header and 200 rows make 201 lines, and with no newline at the end that gives 200 line
    // breaks.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 200);
    EXPECT_TRUE(csv.ends_with("\"/p199\",grew,1,2,1,100.00"));
}

TEST(ReportExporterTests, WritesTheChosenFormatWhole) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/report.csv";
    // With content already in place, the comparison below shows that write replaces a file instead
    // of appending to it.
    testing::writeRawFile(path, "older content that is longer than the new one, by a margin");
    SnapshotDiffReport report = sampleReport();
    report.entries.resize(1);
    exporter.write(report, ReportExportFormat::csv, path);
    EXPECT_EQ(testing::fileContents(path), ReportExporter::csv(report));
    exporter.write(report, ReportExportFormat::markdown, path);
    EXPECT_EQ(testing::fileContents(path), exporter.markdown(report));
    // A missing parent folder is an error; write does not create it.
    EXPECT_THROW(exporter.write(report, ReportExportFormat::json, folder.path() + "/no/such/x"),
                 FileSystemError);
    EXPECT_EQ(exporter.signedByteCountText(0), "Zero KB");
}

} // namespace
} // namespace kelvane
