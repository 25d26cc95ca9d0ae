#include "ReportsEngine/SnapshotDiffIndex.h"
#include "ReportsFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::directFilesRow;
using testing::row;
using Entries = std::vector<SnapshotFootprintEntry>;
using EntryKind = SnapshotFootprintEntryKind;

std::vector<std::string> pathsOf(const std::vector<SnapshotDiffEntry>& rows) {
    std::vector<std::string> paths;
    for (const SnapshotDiffEntry& each : rows)
        paths.push_back(each.path);
    return paths;
}

TEST(SnapshotDiffIndexTests, KindsAndFoldersThatHoldEntries) {
    const Entries baseline{row("/r", 10), row("/r/a", 4), row("/r/b", 6),
                           directFilesRow("/r/b/.kelvane-direct-files", 6)};
    // "/r/a" changes kind; the target's last row wins.
    const Entries target{row("/r", 12), directFilesRow("/r/a", 1), row("/r/a", 5), row("/r/b", 7)};
    const SnapshotDiffIndex index(baseline, target);
    const struct {
        std::string path;
        std::optional<EntryKind> kind;
        bool holdsEntries;
    } cases[] = {
        {"/r", EntryKind::directory, true},
        {"/r/a", EntryKind::directory, false},
        // Only a direct-files row lies in it.
        {"/r/b", EntryKind::directory, true},
        {"/r/b/.kelvane-direct-files", EntryKind::directFiles, false},
        // A folder no row names, holding "/r".
        {"/", std::nullopt, true},
        {"/q", std::nullopt, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.path);
        EXPECT_EQ(index.kind(expected.path), expected.kind);
        EXPECT_EQ(index.holdsEntries(expected.path), expected.holdsEntries);
    }
    EXPECT_EQ(pathsOf(index.children("/r/b/", 0, 10)),
              std::vector<std::string>{"/r/b/.kelvane-direct-files"});
    EXPECT_TRUE(SnapshotDiffIndex().children("/", 0, 10).empty());
    EXPECT_FALSE(SnapshotDiffIndex().kind("/"));
}

// A folder renamed two levels down leaves the folders above it at the same total, one removed
// inside a folder leaves it a change below the minimum: the drill-down still leads to them
// through those folders, and to nothing where no listed change lies below.
TEST(SnapshotDiffIndexTests, UnchangedFoldersLeadToTheChangesBelowThem) {
    const Entries baseline{row("/r", 218),        row("/r/m", 60),      row("/r/m/e", 60),
                           row("/r/m/e/old", 60), row("/r/s", 50),      row("/r/s/a", 20),
                           row("/r/s/b", 30),     row("/r/grown", 100), row("/r/p", 8),
                           row("/r/p/gone", 3),   row("/", 218)};
    const Entries target{row("/r", 235),        row("/r/m", 60),      row("/r/m/e", 60),
                         row("/r/m/e/new", 60), row("/r/s", 50),      row("/r/s/a", 25),
                         row("/r/s/b", 25),     row("/r/grown", 120), row("/r/p", 5),
                         row("/", 235)};
    const SnapshotDiffIndex index(baseline, target);
    EXPECT_EQ(pathsOf(index.children("/r", 10, 10)), std::vector<std::string>{"/r/grown"});
    const std::vector<SnapshotDiffEntry> rows = index.childrenLeadingToChanges("/r", 10, 10);
    // "/r/p" shrank by less than the minimum, but a folder inside it is gone.
    EXPECT_EQ(pathsOf(rows), (std::vector<std::string>{"/r/grown", "/r/p", "/r/m"}));
    EXPECT_EQ(rows[1].changeKind, SnapshotDiffChangeKind::shrank);
    EXPECT_EQ(rows[2].changeKind, SnapshotDiffChangeKind::unchanged);
    EXPECT_EQ(rows[2].deltaBytes, 0);
    EXPECT_EQ(pathsOf(index.childrenLeadingToChanges("/r/p", 10, 10)),
              std::vector<std::string>{"/r/p/gone"});
    EXPECT_EQ(pathsOf(index.childrenLeadingToChanges("/r/m", 10, 10)),
              std::vector<std::string>{"/r/m/e"});
    EXPECT_EQ(pathsOf(index.childrenLeadingToChanges("/r/m/e", 10, 10)),
              (std::vector<std::string>{"/r/m/e/new", "/r/m/e/old"}));
    // Below the threshold the changes inside "/r/s" are not listed, so nothing leads there; at
    // 0 they are.
    EXPECT_EQ(pathsOf(index.childrenLeadingToChanges("/r", 0, 10)),
              (std::vector<std::string>{"/r/grown", "/r/p", "/r/m", "/r/s"}));
    EXPECT_EQ(pathsOf(index.childrenLeadingToChanges("/r", 10, 1)),
              std::vector<std::string>{"/r/grown"});
    // The root lists itself among its children; that is no change below it.
    EXPECT_EQ(pathsOf(index.childrenLeadingToChanges("/", 10, 10)),
              (std::vector<std::string>{"/", "/r"}));
}

// Rows keep the footprint's form of a path; the screen asks with the home folder expanded. Many
// such rows make the index outgrow the room it set aside for them.
TEST(SnapshotDiffIndexTests, HomeFormsOfManyPathsBesideTheirFootprintForms) {
    Entries target;
    for (int index = 0; index < 300; ++index)
        target.push_back(row("~/p" + std::to_string(index) + "/q", index + 1));
    const SnapshotDiffIndex index({}, target, "/h");
    for (int each = 0; each < 300; ++each) {
        const std::string name = "p" + std::to_string(each);
        SCOPED_TRACE(name);
        EXPECT_EQ(index.kind("/h/" + name + "/q"), EntryKind::directory);
        EXPECT_FALSE(index.kind("~/" + name + "/q"));
        EXPECT_TRUE(index.holdsEntries("/h/" + name));
        EXPECT_EQ(pathsOf(index.children("~/" + name, 0, 10)),
                  std::vector<std::string>{"~/" + name + "/q"});
    }
    const SnapshotDiffReport report = index.diff({}, {}, 0, 1);
    EXPECT_EQ(report.summary.newCount, 300);
    EXPECT_EQ(pathsOf(report.entries), std::vector<std::string>{"~/p299/q"});
}

} // namespace
} // namespace kelvane
