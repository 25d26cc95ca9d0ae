/*
 * Pins down how a duplicate report is rendered as JSON, Markdown and CSV and how an export reaches
 * the disk. Two builders supply the reports: reportWithPrevious fills in a delta, awkward paths
 * and missing values, and reportOfLatestOnly leaves the optional parts absent. The rendering tests
 * compare the text with golden files or look for fragments in it. The export tests write into a
 * temporary folder and then check the file, the folder's entries and the captured log lines
 * together. The golden files depend on the exact figures in the builders, so a number changed
 * there needs matching golden files.
 */
#include "DuplicateReportFixtures.h"
#include "ReportsEngine/DuplicateReportExporter.h"
#include "Support/FileSystemError.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using duplicateindex::DuplicateReviewQueueState;
using duplicateindex::DuplicateScanSessionStatus;
using Reason = DuplicateSavingsUncertaintyReason;
using Confidence = DuplicateSavingsConfidence;

// Reads in binary mode, so no line ending is translated and comparisons are byte for byte. A file
// that cannot be opened gives an empty string instead of an error, which the caller has to check
// for.
std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The variable wins over __FILE__, which is the path seen at compile time and leads to the golden
// files only if the sources still lie there at run time.
std::string goldenText(const std::string& name) {
    const char* tests = std::getenv("KELVANE_TEST_SOURCE_DIR");
    const std::filesystem::path folder = tests ? std::filesystem::path(tests) / "ReportsEngine"
                                               : std::filesystem::path(__FILE__).parent_path();
    return readWholeFile((folder / "golden" / "duplicate-report" / name).string());
}

/// 2026-03-01T09:05:07.250Z.
constexpr Date generatedAt = Date::fromSecondsSince1970(1'772'355'907.25);

// The start lies 90 seconds before finishedAt. The last two figures, 3 confirmed groups and 41
// eligible files, are the same for every session and are not derived from the groups in a report.
DuplicateReportSession session(int number, std::string rootPath, double finishedAt) {
    return DuplicateReportSession(
        reportUUID(number), std::move(rootPath), Date::fromSecondsSince1970(finishedAt - 90),
        Date::fromSecondsSince1970(finishedAt), DuplicateScanSessionStatus::completed, 3, 41);
}

/// Two sessions and a delta; location keys with "|", "\", a line feed, a double quote and a
/// byte that is not UTF-8; a group without primary location and one whose estimate is unknown.
DuplicateReport reportWithPrevious() {
    // Ordered by falling byte count, the order a report sorts its locations into, so the key with
    // the byte 0xff stays last and topLocations.back() finds it.
    const std::vector<DuplicateReportLocation> locations{
        {"/Users/a/Downloads", 4096, 2, 3},
        {"/Users/a/pipe|back\\slash\nline", 2048, 1, 2},
        {"/Users/a/say \"cheese\"", 1024, 1, 1},
        {"/Users/a/bad\xff", 512, 1, 1}};
    // The figures within a group agree with each other: 3 members of 2048 bytes give 6144
    // duplicate bytes, and keeping one copy leaves 4096 reclaimable.
    std::vector<DuplicateReportGroup> groups{
        {"duplicate-group-1",
         1,
         3,
         2048,
         6144,
         4096,
         DuplicateReportSavingsEstimate(4096, 4096, Confidence::medium,
                                        {Reason::apfsSharedExtentsUnknown}),
         DuplicateReviewQueueState::unreviewed,
         "review_required",
         "/Users/a/Downloads",
         {locations[0], locations[1]}},
        {"duplicate-group-2",
         2,
         2,
         1024,
         2048,
         1024,
         DuplicateReportSavingsEstimate::unavailable(1024),
         DuplicateReviewQueueState::ignored,
         "ignored",
         "/Users/a/pipe|back\\slash\nline",
         {locations[1]}},
        {"duplicate-group-3",
         3,
         2,
         512,
         1024,
         512,
         DuplicateReportSavingsEstimate(512, 512, Confidence::medium, {Reason::hardLink}),
         DuplicateReviewQueueState::unreviewed,
         "caution",
         std::nullopt,
         {}},
        {"duplicate-group-4",
         4,
         2,
         256,
         512,
         256,
         DuplicateReportSavingsEstimate(256, 256, Confidence::high, {}),
         DuplicateReviewQueueState::reviewed,
         "reviewed",
         "/Users/a/say \"cheese\"",
         {locations[2]}}};
    // The summary adds up the four groups: 3 + 2 + 2 + 2 = 9 members, 9728 duplicate and 5888
    // reclaimable bytes. The physical estimate is only 4864, that is 4096 + 512 + 256, because the
    // group without an estimate adds nothing to it. The delta has positive, negative and zero
    // figures.
    return DuplicateReport(
        generatedAt, session(2, "/Users/a/Downloads", 1'772'355'000),
        session(1, "/Users/a", 1'772'000'000),
        DuplicateReportSummary(
            4, 9, 9728, 5888,
            DuplicateReportSavingsEstimate(5888, 4864, Confidence::medium,
                                           {Reason::apfsSharedExtentsUnknown, Reason::hardLink}),
            1, 2, 4),
        std::move(groups), locations,
        DuplicateReportDelta{.previousSessionID = reportUUID(1),
                             .groupsDelta = 5,
                             .logicalDuplicateBytesDelta = -3,
                             .logicalReclaimableBytesDelta = 0,
                             .estimatedPhysicalSavingsDelta = 1024,
                             .uncertaintyReason = std::nullopt});
}

/// A single session whose physical savings are unknown, with no groups and no locations.
DuplicateReport reportOfLatestOnly() {
    return DuplicateReport(
        generatedAt, session(7, "/srv/media", 1'772'355'000), std::nullopt,
        DuplicateReportSummary(0, 0, 0, 0, DuplicateReportSavingsEstimate::unavailable(0), 0, 0, 0),
        {}, {}, std::nullopt);
}

struct GoldenCase {
    std::string name;
    DuplicateReport report;
    ReportExportFormat format;
};

TEST(DuplicateReportExporterTests, ExportsEqualTheGoldenFiles) {
    const std::vector<GoldenCase> cases{
        {"with-previous.json", reportWithPrevious(), ReportExportFormat::json},
        {"with-previous.md", reportWithPrevious(), ReportExportFormat::markdown},
        {"with-previous.csv", reportWithPrevious(), ReportExportFormat::csv},
        {"latest-only.json", reportOfLatestOnly(), ReportExportFormat::json},
        {"latest-only.md", reportOfLatestOnly(), ReportExportFormat::markdown},
        {"latest-only.csv", reportOfLatestOnly(), ReportExportFormat::csv},
    };
    for (const GoldenCase& golden : cases) {
        const std::string expected = goldenText(golden.name);
        // A missing golden file reads as empty text, so this stops the test with the file's name
        // before the comparison.
        ASSERT_FALSE(expected.empty()) << golden.name;
        EXPECT_EQ(DuplicateReportExporter::data(golden.report, golden.format), expected)
            << golden.name;
    }
}

TEST(DuplicateReportExporterTests, PathsKeepTheirBytesInJsonAndShowReplacementsInText) {
    const DuplicateReport report = reportWithPrevious();
    const std::string json = DuplicateReportExporter::data(report, ReportExportFormat::json);
    // The JSON form escapes slashes and puts a space before the colon, so the text searched for
    // needs both.
    EXPECT_NE(json.find(R"("rootPath" : "\/Users\/a\/Downloads")"), std::string::npos) << json;
    // The byte 0xff is not valid UTF-8, so JSON carries it as the lone surrogate dcff, which is
    // 0xdc00 + 0xff. Decoding turns it back into the same single byte, so the path survives a
    // round trip.
    EXPECT_NE(json.find(R"(bad\udcff")"), std::string::npos);
    EXPECT_EQ(decodeJson<DuplicateReport>(json, {.dateForm = JsonDateForm::iso8601})
                  .topLocations.back()
                  .key,
              "/Users/a/bad\xff");
    // The bytes EF BF BD are U+FFFD, the replacement character. Unlike JSON, Markdown and CSV do
    // not keep the original byte, so it cannot be recovered from them.
    EXPECT_NE(DuplicateReportExporter::markdown(report).find("| /Users/a/bad\xef\xbf\xbd |"),
              std::string::npos);
    EXPECT_NE(DuplicateReportExporter::csv(report).find("\"/Users/a/bad\xef\xbf\xbd\""),
              std::string::npos);
}

TEST(DuplicateReportExporterTests, SignsCellsAndFieldsAreWrittenAsTheReadersExpect) {
    EXPECT_EQ(DuplicateReportExporter::signedText(0), "0");
    EXPECT_EQ(DuplicateReportExporter::signedText(5), "+5");
    EXPECT_EQ(DuplicateReportExporter::signedText(-3), "-3");
    // The pipe gets one backslash and the backslash in the text is doubled, without the pipe's new
    // backslash being doubled in turn. The line feed becomes a space because it would end the
    // table row; the carriage return is kept.
    EXPECT_EQ(DuplicateReportExporter::markdownCell("a|b\\c\nd\re"), "a\\|b\\\\c d\re");
    // A field is quoted even when empty. An inner quote is doubled and a line feed becomes a
    // space, so a record stays on one line.
    EXPECT_EQ(DuplicateReportExporter::csvField(""), "\"\"");
    EXPECT_EQ(DuplicateReportExporter::csvField("say \"hi\"\nnow"), "\"say \"\"hi\"\" now\"");

    // Changes its own copy of the report, so that the savings delta is absent and a reason is
    // given in its place.
    DuplicateReport unknownDelta = reportWithPrevious();
    unknownDelta.delta->groupsDelta = -3;
    unknownDelta.delta->estimatedPhysicalSavingsDelta.reset();
    unknownDelta.delta->uncertaintyReason = "estimatedPhysicalSavingsUnavailable";
    const std::string markdown = DuplicateReportExporter::markdown(unknownDelta);
    // Searching for the five lines as one block also fixes their order. The absent savings delta
    // shows as the word unknown, and zero stands without a plus.
    EXPECT_NE(markdown.find("- Groups delta: -3\n- Logical duplicate bytes delta: -3\n"
                            "- Logical reclaimable bytes delta: 0\n"
                            "- Estimated physical savings delta: unknown\n"
                            "- Physical delta uncertainty: estimatedPhysicalSavingsUnavailable\n"),
              std::string::npos)
        << markdown;
    const std::string csv = DuplicateReportExporter::csv(unknownDelta);
    // The two equal cells are the groups delta and the duplicate bytes delta. The absent savings
    // delta becomes an empty quoted field here, not the word that Markdown uses.
    EXPECT_NE(csv.find(",\"-3\",\"-3\",\"\"\n"), std::string::npos) << csv;
}

// GoogleTest builds a new object for each test, so no log line carries over from one to the next.
// Loggers made from log refer back to it, so it has to live until the export has returned.
class DuplicateReportExportTests : public ::testing::Test {
protected:
    TemporaryFolder folder{"kelvane-duplicate-report-export"};
    ReportLog log;
};

TEST_F(DuplicateReportExportTests, ReplacesAnExistingFileAndLogsOnlyTheFolderName) {
    // The destination already holds other text, so the comparison below fails if any of it is left
    // behind.
    const std::string destination = folder.path() + "/report.csv";
    { std::ofstream(destination) << "an older export that is longer than the new one"; }
    const DuplicateReport report = reportOfLatestOnly();
    DuplicateReportExporter::exportReport(report, ReportExportFormat::csv, destination,
                                          log.logger());
    // The renderer supplies the expected text, so this checks the writing; the format itself is
    // checked against the golden files.
    EXPECT_EQ(readWholeFile(destination), DuplicateReportExporter::csv(report));
    // A set with only the report in it means that no helper file written along the way remains.
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"report.csv"}));
    const std::string folderName = std::filesystem::path(folder.path()).filename().string();
    // The metadata may hold just the last part of the folder's path; a full path would break the
    // equality. The vector of one element also requires that the message was logged exactly once.
    EXPECT_EQ(log.find("duplicate report exported"),
              (std::vector<LogMetadata>{{{"destinationParent", folderName}, {"format", "csv"}}}));
}

TEST_F(DuplicateReportExportTests, AMissingFolderFailsWithTheFileSystemErrorAndLeavesNothing) {
    // The parent folder does not exist, and the export has to report that instead of creating it.
    const std::string destination = folder.path() + "/missing/report.md";
    try {
        DuplicateReportExporter::exportReport(reportOfLatestOnly(), ReportExportFormat::markdown,
                                              destination, log.logger());
        // FAIL records the failure and returns from the test, so the checks after the catch run
        // only when the export threw. An exception of another type is not caught here and fails
        // the test too.
        FAIL() << "the export should fail";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.errorNumber(), ENOENT);
    }
    // Neither the missing folder nor a partial file may have been created.
    EXPECT_TRUE(folderEntries(folder.path()).empty());
    // The failure is both logged, in a single warning, and thrown to the caller.
    EXPECT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines().front().level, LogLevel::warn);
    EXPECT_EQ(log.find("duplicate report export failed"),
              (std::vector<LogMetadata>{{{"destinationParent", "missing"},
                                         {"errorKind", "FileSystemError"},
                                         {"format", "markdown"}}}));
}

} // namespace
} // namespace kelvane
