/*
 * Compares pairs of footprint lists through the diff engine and checks the rows, counts and totals
 * that come out. One helper checks rows in order, and a small pair of lists serves both the full
 * diff and the one limited to a folder's children. Threshold and row limit shorten the list of
 * entries, but the summary still covers all paths.
 */
#include "ReportsEngine/ReportExporter.h"
#include "ReportsEngine/SnapshotDiffEngine.h"
#include "ReportsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvane {
namespace {

using testing::directFilesRow;
using testing::row;
using Entries = std::vector<SnapshotFootprintEntry>;
using Kind = SnapshotDiffChangeKind;

// An empty percent means the row must have none, as for a path with no old size.
struct ExpectedRow {
    std::string path;
    Kind kind;
    std::int64_t delta;
    std::optional<double> percent;
};

void expectRows(const std::vector<SnapshotDiffEntry>& rows,
                const std::vector<ExpectedRow>& expected) {
    // A size mismatch must stop here, because the loop indexes both lists. ASSERT leaves only this
    // helper, and the calling test runs on.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(expected[index].path);
        EXPECT_EQ(rows[index].path, expected[index].path);
        EXPECT_EQ(rows[index].changeKind, expected[index].kind);
        EXPECT_EQ(rows[index].deltaBytes, expected[index].delta);
        EXPECT_EQ(rows[index].deltaBytes, rows[index].newBytes - rows[index].oldBytes);
        // Both optionals must agree before either is dereferenced below.
        ASSERT_EQ(rows[index].deltaPercent.has_value(), expected[index].percent.has_value());
        if (expected[index].percent) {
            EXPECT_NEAR(*rows[index].deltaPercent, *expected[index].percent, 1e-9);
        }
    }
}

const Entries baselineRows{row("/r", 100), row("/r/a", 60),
                           directFilesRow("/r/.kelvane-direct-files", 40)};
// Both lists add up: 60 + 40 = 100 before, and 55 + 50 + 45 = 150 after.
const Entries targetRows{row("/r", 150), row("/r/a", 55), row("/r/c", 50),
                         directFilesRow("/r/.kelvane-direct-files", 45)};

TEST(SnapshotDiffEngineTests, WorkedExample) {
    const SnapshotSession baseline = testing::snapshot("/r", 1);
    const SnapshotSession target = testing::snapshot("/r", 2);
    const Date before = Date::now();
    const SnapshotDiffReport report =
        SnapshotDiffEngine().diff(baseline, baselineRows, target, targetRows, 10, 10);
    EXPECT_EQ(report.baseline, baseline);
    EXPECT_EQ(report.target, target);
    EXPECT_GE(report.generatedAt, before);
    // Grown are /r and the direct files, shrunk is /r/a and new is /r/c. The changes of 5 bytes
    // miss the threshold of 10, so they count here but are not listed. The two +50 rows tie and
    // follow path order.
    EXPECT_EQ(report.summary, (SnapshotDiffSummary{2, 1, 1, 0, 0, 100, 150, 50}));
    expectRows(report.entries, {{"/r", Kind::grew, 50, 50.0}, {"/r/c", Kind::new_, 50, {}}});
    const std::string markdown = ReportExporter(InterfaceLocale("en_US"), "UTC").markdown(report);
    EXPECT_NE(markdown.find("- Net delta: +50 bytes\n"), std::string::npos) << markdown;
}

// Only rows without a listed ancestor enter the totals: 1000 + 30 = 1030 before and 1300 + 20 + 5
// = 1325 after. /t/u counts because /t has no row. Summing all rows would count nested bytes once
// per level.
TEST(SnapshotDiffEngineTests, TotalsCountEachByteOnceWhateverTheDepth) {
    // A folder that grows deep inside the root, and rows with no common root.
    const Entries before{row("/r", 1000), row("/r/a", 600), row("/r/a/b", 500),
                         row("/r/a/b/c", 400), row("/s", 30)};
    const Entries after{row("/r", 1300),      row("/r/a", 900), row("/r/a/b", 800),
                        row("/r/a/b/c", 700), row("/s", 20),    row("/t/u", 5)};
    const SnapshotDiffSummary summary =
        SnapshotDiffEngine().diff({}, before, {}, after, 0, 10).summary;
    EXPECT_EQ(summary.totalOldBytes, 1030);
    EXPECT_EQ(summary.totalNewBytes, 1325);
    EXPECT_EQ(summary.netDeltaBytes, 295);
    EXPECT_EQ(summary.grownCount, 4) << "the counts still cover every path";
}

TEST(SnapshotDiffEngineTests, ChildrenOfADirectory) {
    // The trailing slash is ignored and /r itself is left out. Direct files grow by 5 of 40, or
    // 12.5 percent. They tie with /r/a in size of change, and '.' sorts before 'a'.
    expectRows(SnapshotDiffEngine().diffChildren(baselineRows, targetRows, "/r/", 0, 10),
               {{"/r/c", Kind::new_, 50, {}},
                {"/r/.kelvane-direct-files", Kind::grew, 5, 12.5},
                {"/r/a", Kind::shrank, -5, -5.0 / 60.0 * 100.0}});
    EXPECT_TRUE(SnapshotDiffEngine().diffChildren(baselineRows, targetRows, "/q", 0, 10).empty());
    const Entries slash{row("/", 5), row("/x", 5)};
    // Unlike /r above, "/" is listed among its own children.
    expectRows(SnapshotDiffEngine().diffChildren({}, slash, "/", 0, 10),
               {{"/", Kind::new_, 5, {}}, {"/x", Kind::new_, 5, {}}});
}

TEST(SnapshotDiffEngineTests, ThresholdIsInclusiveAndCountsEverything) {
    const Entries before{row("/a", 100), row("/b", 100)};
    const Entries after{row("/a", 110), row("/b", 109)};
    const SnapshotDiffReport report = SnapshotDiffEngine().diff({}, before, {}, after, 10, 10);
    // A change of exactly 10 passes the threshold, while 9 does not.
    expectRows(report.entries, {{"/a", Kind::grew, 10, 10.0}});
    EXPECT_EQ(report.summary.grownCount, 2);
    const SnapshotDiffReport negativeThreshold =
        SnapshotDiffEngine().diff({}, before, {}, after, -100, 10);
    EXPECT_EQ(negativeThreshold.entries.size(), 2u);
}

TEST(SnapshotDiffEngineTests, CutsToTheLargestChanges) {
    const Entries before{row("/a", 100), row("/b", 100), row("/c", 100)};
    const Entries after{row("/a", 105), row("/b", 109), row("/c", 88)};
    const SnapshotDiffReport report = SnapshotDiffEngine().diff({}, before, {}, after, 0, 2);
    // Size of change decides regardless of sign: 12 and 9 stay, 5 is cut.
    expectRows(report.entries, {{"/c", Kind::shrank, -12, -12.0}, {"/b", Kind::grew, 9, 9.0}});
    EXPECT_EQ(report.summary.grownCount + report.summary.shrankCount, 3);
    // A limit below 1 still yields one row.
    for (const std::int64_t limit : {0, -3})
        EXPECT_EQ(SnapshotDiffEngine().diff({}, before, {}, after, 0, limit).entries.size(), 1u);
}

// The first spelling of a path wins, so /r/a is 7 and not 99, the reverse of the directory
// builder's rule. A negative size counts as 0. That leaves four unchanged paths, which are not
// listed even at threshold 0, and an old total of 7 + 8 = 15.
TEST(SnapshotDiffEngineTests, ZerosRepeatsAndSpellingsOfOnePath) {
    const Entries before{row("/r/a/", 7), row("/r/a", 99), row("/z", 0), row("/gone", 8),
                         row("/neg", -4)};
    const Entries after{row("/r/a", 7), row("/z", 0), row("/only-zero", 0), row("/neg", 0)};
    const SnapshotDiffReport report = SnapshotDiffEngine().diff({}, before, {}, after, 0, 10);
    expectRows(report.entries, {{"/gone", Kind::removed, -8, -100.0}});
    EXPECT_EQ(report.summary, (SnapshotDiffSummary{0, 0, 0, 1, 4, 15, 7, -8}));
    const SnapshotDiffReport empty = SnapshotDiffEngine().diff({}, {}, {}, {}, 0, 10);
    EXPECT_EQ(empty.summary, SnapshotDiffSummary{});
    EXPECT_TRUE(empty.entries.empty());
}

} // namespace
} // namespace kelvane
