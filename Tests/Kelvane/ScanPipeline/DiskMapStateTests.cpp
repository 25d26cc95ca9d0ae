#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Support/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileNode;

// The name is passed apart from the path and need not match its last component. The sorting test
// relies on this to give two siblings names that differ only in case.
DiskMapNode namedNode(std::string path, std::string name, std::int64_t size,
                      std::vector<DiskMapNode> children = {}) {
    return DiskMapNode(std::move(path), std::move(name), size,
                       children.empty() ? FileNodeKind::file : FileNodeKind::directory,
                       std::nullopt, std::move(children), false, true);
}

// The finish date is fixed because the placeholder and summary tests expect it back as the node's
// modification date. A negative byte count is let through on purpose, to test how each function
// treats it.
ScanSession sizedSession(std::string rootPath, std::int64_t discoveredBytes) {
    ScanSession scan;
    scan.rootPath = std::move(rootPath);
    scan.stats.discoveredBytes = discoveredBytes;
    scan.finishedAt = Date(1000);
    return scan;
}

// Keeps the order of the nodes, so one comparison checks both the sizes and the sorting.
std::vector<std::int64_t> sizesOf(const std::vector<DiskMapNode>& nodes) {
    std::vector<std::int64_t> sizes;
    for (const DiskMapNode& each : nodes)
        sizes.push_back(each.sizeInBytes);
    return sizes;
}

class NormalizedDiskMapTreeTests : public ::testing::Test {
protected:
    // The callback appends to the fixture's lines and nothing here empties them, so a test that
    // normalizes several trees and compares the whole log has to clear them between calls.
    DiskMapNode normalize(DiskMapNode tree, std::int64_t expected) {
        return normalizedDiskMapTree(std::move(tree), expected,
                                     [this](std::string_view line) { lines.emplace_back(line); });
    }

    std::vector<std::string> lines;
};

// The root holds 900 of an expected 1000 bytes, so a child of 100 is added and logged as 10.0% of
// the expected total. The children go in as 300 and 600 and come out largest first, with their own
// subtrees untouched.
TEST_F(NormalizedDiskMapTreeTests, ShortTreeGetsAResidualChildCarryingTheMissingBytes) {
    const DiskMapNode grandchild = namedNode("/data/a/deep", "deep", 600);
    const DiskMapNode result = normalize(
        namedNode("/data", "data", 900,
                  {namedNode("/data/b", "b", 300), namedNode("/data/a", "a", 600, {grandchild})}),
        1000);

    EXPECT_EQ(result.sizeInBytes, 1000);
    EXPECT_EQ(sizesOf(result.children), (std::vector<std::int64_t>{600, 300, 100}));
    EXPECT_EQ(result.children[0].children, std::vector<DiskMapNode>{grandchild});
    EXPECT_EQ(result.children[2], DiskMapNode("/data/.kelvane-other", "Other (not expanded)", 100,
                                              FileNodeKind::other, std::nullopt, {}, true, true));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[DiskMap] normalizedDiskMapTree treeSizeInBytes=900 "
                         "expectedTotalBytes=1000 childrenTotal=900 childrenCount=2\n",
                         "[DiskMap] normalizedDiskMapTree ADDING residual 'Other' "
                         "missingBytes=100 (10.0%)\n"}));
}

TEST_F(NormalizedDiskMapTreeTests, TreeNotSmallerThanExpectedComesBackUnchanged) {
    struct Case {
        std::int64_t rootSize;
        std::int64_t expected;
        // Differs from the expected value only for a negative total, which is logged as 0.
        std::int64_t loggedExpected;
    };
    // A tree larger than expected is not shrunk: 2000 stays 2000 against 1500. An expected total
    // of -5 counts as 0, so even an empty root of 0 bytes is big enough and gets no residual.
    for (const Case& each : {Case{1000, 1000, 1000}, Case{2000, 1500, 1500}, Case{0, -5, 0}}) {
        lines.clear();
        const DiskMapNode tree =
            namedNode("/data", "data", each.rootSize, {namedNode("/data/a", "a", each.rootSize)});
        EXPECT_EQ(normalize(tree, each.expected), tree) << each.expected;
        EXPECT_EQ(
            lines,
            (std::vector<std::string>{
                "[DiskMap] normalizedDiskMapTree treeSizeInBytes=" + std::to_string(each.rootSize) +
                    " expectedTotalBytes=" + std::to_string(each.loggedExpected) +
                    " childrenTotal=" + std::to_string(each.rootSize) + " childrenCount=1\n",
                "[DiskMap] normalizedDiskMapTree NO residual needed (tree \u2265 expected)\n"}));
    }
}

TEST_F(NormalizedDiskMapTreeTests, ResidualPathAvoidsTakenNamesAndDoubleSlashes) {
    struct Case {
        std::string rootPath;
        std::vector<std::string> takenNames;
        std::string residualPath;
    };
    // The first name is tried without a number and the numbering then starts at 2, so two taken
    // names lead to the suffix 3. The last two cases have a root that already ends in a slash,
    // which must not be doubled.
    for (const Case& each : std::vector<Case>{
             {"/data", {".kelvane-other"}, "/data/.kelvane-other-2"},
             {"/data", {".kelvane-other", ".kelvane-other-2"}, "/data/.kelvane-other-3"},
             {"/", {}, "/.kelvane-other"},
             {"/data/", {}, "/data/.kelvane-other"},
         }) {
        std::vector<DiskMapNode> children;
        for (const std::string& name : each.takenNames)
            children.push_back(namedNode(joinedPath(each.rootPath, name), name, 1));
        // The residual is 20 - 10 = 10 bytes while each taken child has 1, so sorting by size puts
        // the residual first, where the next check looks for it.
        const DiskMapNode result = normalize(namedNode(each.rootPath, "root", 10, children), 20);
        EXPECT_EQ(result.children.front().path, each.residualPath) << each.rootPath;
    }
}

TEST_F(NormalizedDiskMapTreeTests, EqualSizesSortByNameIgnoringCaseAndStably) {
    // The residual is 40 - 30 = 10 bytes, so all four children tie on size and the name decides. A
    // case-sensitive order would put "Other" before "alpha". "Alpha" and "alpha" compare as equal
    // and keep the order they were given in.
    const DiskMapNode result =
        normalize(namedNode("/r", "r", 30,
                            {namedNode("/r/beta", "beta", 10), namedNode("/r/Alpha", "Alpha", 10),
                             namedNode("/r/ALPHA2", "alpha", 10)}),
                  40);
    std::vector<std::string> names;
    for (const DiskMapNode& child : result.children)
        names.push_back(child.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta", "Other (not expanded)"}));
}

TEST_F(NormalizedDiskMapTreeTests, NegativeChildCountsAsZeroInTheLogOnly) {
    const DiskMapNode result = normalize(
        namedNode("/r", "r", 100, {namedNode("/r/a", "a", 100), namedNode("/r/b", "b", -7)}), 200);
    // The log shows 100, not 100 - 7 = 93, because the negative child is counted as 0 in the sum.
    EXPECT_EQ(lines.front(), "[DiskMap] normalizedDiskMapTree treeSizeInBytes=100 "
                             "expectedTotalBytes=200 childrenTotal=100 childrenCount=2\n");
    // The child itself keeps its -7 and sorts last, after the real child and the residual of 200 -
    // 100 = 100 bytes.
    EXPECT_EQ(sizesOf(result.children), (std::vector<std::int64_t>{100, 100, -7}));
}

TEST(SyntheticChildPathTests, JoinsTheNameAndItsSuffix) {
    EXPECT_EQ(syntheticChildPath(std::nullopt, ".kelvane-other", "/a"), "/a/.kelvane-other");
    EXPECT_EQ(syntheticChildPath(4, ".kelvane-other", "/a"), "/a/.kelvane-other-4");
    EXPECT_EQ(syntheticChildPath(2, "x", "/"), "/x-2");
}

TEST(DiskMapPlaceholderTests, PlaceholderRootStandsForTheWholeSession) {
    EXPECT_EQ(
        placeholderDiskMapRoot(sizedSession("/home/ann", 5000)),
        DiskMapNode("/home/ann", "ann", 5000, FileNodeKind::directory, Date(1000), {}, true, true));
    // A negative session total becomes 0 here, unlike in the summary node, which keeps it.
    EXPECT_EQ(placeholderDiskMapRoot(sizedSession("/home/ann", -3)).sizeInBytes, 0);
    // The root directory has no last path component to use as a name, so the path itself serves.
    EXPECT_EQ(placeholderDiskMapRoot(sizedSession("/", 1)).name, "/");
}

TEST(DiskMapPlaceholderTests, SummaryNodeIsANewDirectoryOfTheSessionTotal) {
    const FileNode first = summaryFileNode(sizedSession("/home/ann", -3));
    EXPECT_EQ(first.name, "[Summary] ann");
    EXPECT_EQ(first.path, "/home/ann");
    // The total is copied as it stands, without raising a negative one to 0.
    EXPECT_EQ(first.sizeInBytes, -3);
    EXPECT_EQ(first.kind, FileNodeKind::directory);
    EXPECT_EQ(first.modifiedAt, Date(1000));
    EXPECT_FALSE(first.parentID);
    EXPECT_TRUE(first.flags.isAccessible);
    EXPECT_FALSE(first.flags.isPackage);
    // Two calls for equal sessions give different ids, so a summary node cannot be recognized by
    // its id from one call to the next.
    EXPECT_NE(summaryFileNode(sizedSession("/home/ann", -3)).id, first.id);
}

TEST(DiskMapPlaceholderTests, PreviewPrefersCandidatesThenTopFoundThenTheSummary) {
    const ScanSession scan = sizedSession("/home/ann", 10);
    std::vector<FileNode> topFound;
    // One node more than the 120 that a preview takes from the top found nodes. The sizes fall
    // from 200 to 80, so the node left out is the last and smallest one.
    for (int i = 0; i < 121; ++i)
        topFound.push_back(fileNode("/home/ann/f" + std::to_string(i), 200 - i));
    const std::vector<FileNode> candidates{fileNode("/home/ann/c", 1)};

    // A single candidate is enough to set aside all 121 top found nodes; the two lists are not
    // merged.
    EXPECT_EQ(choosePreviewNodes(scan, candidates, topFound), candidates);
    EXPECT_EQ(choosePreviewNodes(scan, {}, topFound),
              std::vector<FileNode>(topFound.begin(), topFound.begin() + 120));
    topFound.resize(3);
    EXPECT_EQ(choosePreviewNodes(scan, {}, topFound), topFound);
    const std::vector<FileNode> fallback = choosePreviewNodes(scan, {}, {});
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback.front().name, "[Summary] ann");
}

DiskMapNode fiveNodeTree() {
    return namedNode(
        "/r", "r", 10,
        {namedNode("/r/a", "a", 6, {namedNode("/r/a/x", "x", 4), namedNode("/r/a/y", "y", 2)}),
         namedNode("/r/b", "b", 4)});
}

// Positions are the child numbers to follow from the root, so the root has an empty list and
// "/r/a/y" has {0, 1}: child 0 of the root, then child 1 of that node.
TEST(DiskMapIndexTests, IndexHoldsEveryNodeByItsChildPositions) {
    const DiskMapPathIndex index = rebuildDiskMapIndex(fiveNodeTree());
    EXPECT_EQ(index.size(), 5u);
    EXPECT_EQ(index.at("/r"), DiskMapPathIndex::Positions{});
    EXPECT_EQ(index.at("/r/a"), (DiskMapPathIndex::Positions{0}));
    EXPECT_EQ(index.at("/r/a/y"), (DiskMapPathIndex::Positions{0, 1}));
    EXPECT_EQ(index.at("/r/b"), (DiskMapPathIndex::Positions{1}));
    EXPECT_EQ(countDiskMapNodes(fiveNodeTree()), 5u);

    const DiskMapNode alone = namedNode("/r", "r", 0);
    EXPECT_EQ(rebuildDiskMapIndex(alone).size(), 1u);
    EXPECT_EQ(countDiskMapNodes(alone), 1u);
}

TEST(DiskMapIndexTests, OfTwoNodesWithOnePathTheLaterWins) {
    // Five nodes share three paths. "/r/a/x" is found first at {0, 0} and then at {1}, and the
    // later place is kept. "/r/a" occurs again as its own child.
    const DiskMapNode tree = namedNode(
        "/r", "r", 10,
        {namedNode("/r/a", "a", 6, {namedNode("/r/a/x", "x", 4), namedNode("/r/a", "a", 2)}),
         namedNode("/r/a/x", "x", 4)});
    const DiskMapPathIndex index = rebuildDiskMapIndex(tree);
    EXPECT_EQ(index.at("/r/a/x"), (DiskMapPathIndex::Positions{1}));
    // Moving "/r/a" below itself would make its positions endless: it keeps its first place.
    EXPECT_EQ(index.at("/r/a"), (DiskMapPathIndex::Positions{0}));
    EXPECT_EQ(index.size(), 3u);
}

TEST(DiskMapIndexTests, NormalizedTreeKeepsTheIndexOfTheTreeItCameFrom) {
    const DiskMapNode tree =
        namedNode("/r", "r", 900,
                  {namedNode("/r/a", "a", 600, {namedNode("/r/a/x", "x", 600)}),
                   namedNode("/r/b", "b", 300, {namedNode("/r/b/y", "y", 300)})});
    // With 900 nothing is added, and with 1000 the residual of 100 goes last. With 1500 the
    // residual is 600, ties with "a" and sorts after it by name, so "b" moves from position 1 to 2
    // and "/r/b/y" from {1, 0} to {2, 0}. The adjusted index has to follow that shift.
    for (const std::int64_t expected : {900, 1000, 1500}) {
        const DiskMapNode normalized =
            normalizedDiskMapTree(tree, expected, [](std::string_view) {});
        EXPECT_EQ(indexOfNormalizedTree(normalized, rebuildDiskMapIndex(tree)),
                  rebuildDiskMapIndex(normalized))
            << expected;
    }
}

TEST(DiskMapIndexTests, LoadedSubtreeIsIndexedBelowAnExistingEntry) {
    DiskMapNode tree = fiveNodeTree();
    DiskMapPathIndex index = rebuildDiskMapIndex(tree);
    // The children are attached after the index was built, so the index knows "/r/b" but nothing
    // below it, as when a collapsed folder is loaded later.
    tree.children[1].children = {namedNode("/r/b/p", "p", 3, {namedNode("/r/b/p/q", "q", 3)})};
    const std::int64_t parent = *index.idOf("/r/b");

    // The parent is given by its entry id and must be indexed already. The 0 is the new node's
    // position among its siblings, and the call indexes its descendants too, so "/r/b/p/q" ends up
    // at {1, 0, 0}.
    const std::int64_t entry = indexDiskMapSubtree(tree.children[1].children[0], parent, 0, index);

    EXPECT_EQ(index.pathOf(static_cast<std::size_t>(entry)), "/r/b/p");
    EXPECT_EQ(index.at("/r/b/p/q"), (DiskMapPathIndex::Positions{1, 0, 0}));
    EXPECT_EQ(index, rebuildDiskMapIndex(tree));
}

} // namespace
} // namespace kelvane
