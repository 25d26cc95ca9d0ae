/*
 * Pins down how a flat list of file records becomes a tree of sized nodes with an index from path
 * to position. Most tests build a small tree under "/r" and compare nodes, child order or index
 * entries, covering which records are admitted, how missing folders appear, how sizes roll up or
 * fold at the depth limit, and how repeats merge. Others check that the entry points agree, and
 * drive the packed working set directly by creating nodes and then finishing it into the same kind
 * of result. The last group covers the node itself: its JSON form, lenient and strict reading,
 * equality and hash.
 */
#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/DiskMapFixtures.h"
#include "QueryEngine/DiskMapRules.h"
#include "QueryEngine/PackedWorkingSet.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::childNames;
using ::testing::ElementsAre;
using testing::folder;
using testing::nodeAt;
using testing::record;

constexpr std::int64_t unlimited = DiskMapBuilder::unlimitedDepth;
const Date someDate = Date::fromSecondsSince1970(1'704'164'645); // 2024-01-02T03:04:05Z
const Date laterDate = someDate.addingSeconds(60);

TEST(DiskMapBuilderTests, RootAloneIsNamedAfterItsNormalizedPath) {
    struct Case {
        std::string rootPath;
        std::string path;
        std::string name;
    };
    // An empty path or one made only of slashes means the filesystem root, and trailing slashes
    // are dropped before the name is taken, so "/a//" becomes "/a" named "a". A relative path is
    // kept as it is.
    const std::vector<Case> cases{
        {"", "/", "/"},      {"/", "/", "/"},
        {"//", "/", "/"},    {"/Users/me/", "/Users/me", "me"},
        {"/a//", "/a", "a"}, {"relative", "relative", "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rootPath);
        const DiskMapBuildArtifacts artifacts = DiskMapBuilder::build(c.rootPath, {}, 5);
        // The last two arguments are isSynthetic and childrenLoaded. With no records at all, the
        // root still counts as loaded.
        EXPECT_EQ(artifacts.root, DiskMapNode(c.path, c.name, 0, FileNodeKind::directory,
                                              std::nullopt, {}, false, true));
        ASSERT_EQ(artifacts.indexByPath.size(), 1U);
        // An index entry lists child positions on the way down from the root, so the root's own
        // entry is empty.
        EXPECT_TRUE(artifacts.indexByPath.at(c.path).empty());
    }
}

TEST(DiskMapBuilderTests, OnlyNodesUnderTheRootAreAdmitted) {
    // "/rx/a" begins with the same characters as "/r" but is not below it, and "/" is an ancestor.
    // A plain prefix test would let the first one in and make the root 12 bytes.
    const auto artifacts = DiskMapBuilder::build(
        "/r", std::vector{record("/rx/a", 5), record("/r/a", 7), record("/", 9)}, 12);
    EXPECT_THAT(childNames(artifacts.root), ElementsAre("a"));
    EXPECT_EQ(artifacts.root.sizeInBytes, 7);
    EXPECT_FALSE(artifacts.indexByPath.contains("/rx/a"));
}

TEST(DiskMapBuilderTests, MissingAncestorsAreCreatedAsUndatedFolders) {
    const auto artifacts = DiskMapBuilder::build(
        "/r", std::vector{record("/r/a/b/c.txt", 10, FileNodeKind::file, someDate)}, 12);
    // The expected tree is put together from the leaf upwards, since each node holds its children.
    // The created folders take the file's 10 bytes but not its date.
    const DiskMapNode file("/r/a/b/c.txt", "c.txt", 10, FileNodeKind::file, someDate, {}, false,
                           true);
    const DiskMapNode b("/r/a/b", "b", 10, FileNodeKind::directory, std::nullopt, {file}, false,
                        true);
    const DiskMapNode a("/r/a", "a", 10, FileNodeKind::directory, std::nullopt, {b}, false, true);
    EXPECT_EQ(artifacts.root,
              DiskMapNode("/r", "r", 10, FileNodeKind::directory, std::nullopt, {a}, false, true));
    EXPECT_THAT(artifacts.indexByPath.at("/r/a/b/c.txt"), ElementsAre(0, 0, 0));
    // The four entries are the root, the two created folders and the file.
    EXPECT_EQ(artifacts.indexByPath.size(), 4U);
}

TEST(DiskMapBuilderTests, RootRecordSetsKindDateAndOwnSize) {
    const auto alone =
        DiskMapBuilder::build("/r", std::vector{record("/r", 50, FileNodeKind::file, someDate)}, 3);
    EXPECT_EQ(alone.root.kind, FileNodeKind::file);
    EXPECT_EQ(alone.root.modifiedAt, someDate);
    EXPECT_EQ(alone.root.sizeInBytes, 50);

    // A child below the root turns it into a folder, although its own record says file. Its own 50
    // bytes stay because they exceed the 20 of its child.
    const auto larger = DiskMapBuilder::build(
        "/r", std::vector{record("/r", 50, FileNodeKind::file), record("/r/a", 20)}, 3);
    EXPECT_EQ(larger.root.kind, FileNodeKind::directory);
    EXPECT_EQ(larger.root.sizeInBytes, 50);

    // The other way round, the children's 20 bytes win over the recorded 5. The two are never
    // added together.
    const auto smaller =
        DiskMapBuilder::build("/r", std::vector{folder("/r", 5), record("/r/a", 20)}, 3);
    EXPECT_EQ(smaller.root.sizeInBytes, 20);
}

TEST(DiskMapBuilderTests, DeeperFilesFoldIntoTheirAncestorAtTheLimit) {
    // With a limit of 1, only a, b and c get nodes below the root. For a, the files y.bin and z
    // fold in as 5 + 3 = 8, while the folder record of 100, the empty file and the negative size
    // add nothing. For b, a folder record and an empty file fold in no bytes, so it stays at 0 and
    // still counts as loaded. The root gets 8 + 0 + 1 = 9.
    const auto artifacts = DiskMapBuilder::build(
        "/r",
        std::vector{record("/r/a/x/y.bin", 5), record("/r/a/z", 3), folder("/r/a/dir", 100),
                    record("/r/a/empty", 0), record("/r/a/negative", -4), folder("/r/b"),
                    folder("/r/b/sub", 40), record("/r/b/empty", 0), record("/r/c", 1)},
        1);
    EXPECT_EQ(nodeAt(artifacts, "/r/a"),
              DiskMapNode("/r/a", "a", 8, FileNodeKind::directory, std::nullopt, {}, false, false));
    EXPECT_EQ(nodeAt(artifacts, "/r/b"),
              DiskMapNode("/r/b", "b", 0, FileNodeKind::directory, std::nullopt, {}, false, true));
    EXPECT_EQ(artifacts.indexByPath.size(), 4U);
    EXPECT_EQ(artifacts.root.sizeInBytes, 9);
}

// Folded bytes are added to the size so far, while a node's own record takes the larger of the
// two. Own record first gives 100 + 30 = 130; the deep file first gives 30, then the larger of 30
// and 100. Sorting or regrouping the input would therefore change results.
TEST(DiskMapBuilderTests, FoldedBytesDependOnArrivalOrder) {
    const FileNode own = folder("/r/a", 100);
    const FileNode deep = record("/r/a/b/c", 30);
    EXPECT_EQ(DiskMapBuilder::build("/r", std::vector{own, deep}, 1).root.sizeInBytes, 130);
    EXPECT_EQ(DiskMapBuilder::build("/r", std::vector{deep, own}, 1).root.sizeInBytes, 100);
}

TEST(DiskMapBuilderTests, TheFilesystemRootKeepsOneLevelMore) {
    // With a limit of 5 the sixth level still has its node here. The file at level eight folds
    // into it, giving 4 + 6 = 10, and turns it from a file into a folder whose children are not
    // loaded.
    const auto artifacts = DiskMapBuilder::build(
        "/", std::vector{record("/1/2/3/4/5/6", 4), record("/1/2/3/4/5/6/7/8", 6)}, 5);
    const DiskMapNode& deepest = nodeAt(artifacts, "/1/2/3/4/5/6");
    EXPECT_EQ(deepest.sizeInBytes, 10);
    EXPECT_EQ(deepest.kind, FileNodeKind::directory);
    EXPECT_FALSE(deepest.childrenLoaded);
    // The root and the six levels below it.
    EXPECT_EQ(artifacts.indexByPath.size(), 7U);
    EXPECT_EQ(artifacts.root.name, "/");
}

TEST(DiskMapBuilderTests, UnlimitedDepthBuildsEveryLevel) {
    const auto artifacts = DiskMapBuilder::build(
        "/r", std::vector{record("/r/1/2/3/4/5/6/7/8/9/10/11/12/13/14", 3)}, unlimited);
    // The root and fourteen levels below it.
    EXPECT_EQ(artifacts.indexByPath.size(), 15U);
    EXPECT_EQ(nodeAt(artifacts, "/r/1/2/3/4/5/6/7/8/9/10/11/12/13/14").sizeInBytes, 3);
}

TEST(DiskMapBuilderTests, ChildrenAreOrderedBySizeThenLowerCasedName) {
    struct Case {
        std::string title;
        std::vector<FileNode> records;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"size, then case-blind name",
         {record("/r/c", 20), record("/r/b", 10), record("/r/A", 10)},
         {"c", "A", "b"}},
        {"case-only differences keep creation order",
         {record("/r/x", 5), record("/r/X", 5)},
         {"x", "X"}},
        {"case-only differences keep creation order, reversed",
         {record("/r/X", 5), record("/r/x", 5)},
         {"X", "x"}},
        {"scalar order of lower-cased names",
         {record("/r/\u00C9", 5), record("/r/z", 5)},
         {"z", "\u00C9"}},
        {"full lower-case mapping",
         {record("/r/j", 5), record("/r/\u0130STANBUL", 5), record("/r/istanbul", 5)},
         {"istanbul", "\u0130STANBUL", "j"}},
        {"decomposed names compare in composed form",
         {record("/r/e\u0301b", 5), record("/r/\u00E9a", 5), record("/r/f", 5)},
         {"f", "\u00E9a", "e\u0301b"}},
        {"folders count with their rolled-up size",
         {record("/r/small", 10), record("/r/dir/one", 6), record("/r/dir/two", 6)},
         {"dir", "small"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(childNames(DiskMapBuilder::build("/r", c.records, 3).root), c.expected);
    }
}

TEST(DiskMapBuilderTests, RepeatedRecordsKeepTheLargerSizeAndTheLatestKindAndDate) {
    const auto dated =
        DiskMapBuilder::build("/r",
                              std::vector{record("/r/a", 7, FileNodeKind::file, someDate),
                                          record("/r/a", 5, FileNodeKind::symlink, laterDate)},
                              3);
    EXPECT_EQ(nodeAt(dated, "/r/a"),
              DiskMapNode("/r/a", "a", 7, FileNodeKind::symlink, laterDate, {}, false, true));
    // A later record without a date changes the kind but does not erase the date already known.
    const auto undated =
        DiskMapBuilder::build("/r",
                              std::vector{record("/r/a", 7, FileNodeKind::file, someDate),
                                          record("/r/a", 5, FileNodeKind::other)},
                              3);
    EXPECT_EQ(nodeAt(undated, "/r/a").modifiedAt, someDate);
    EXPECT_EQ(nodeAt(undated, "/r/a").kind, FileNodeKind::other);
}

TEST(DiskMapBuilderTests, NegativeSizesCountAsZero) {
    const auto artifacts =
        DiskMapBuilder::build("/r", std::vector{record("/r/a", -5), record("/r/b", 3)}, 3);
    EXPECT_EQ(nodeAt(artifacts, "/r/a").sizeInBytes, 0);
    // The negative size must not be subtracted: the sum is 0 + 3 and not -2.
    EXPECT_EQ(artifacts.root.sizeInBytes, 3);
}

TEST(DiskMapBuilderTests, AFolderKeepsItsOwnSizeAboveItsChildren) {
    const auto artifacts = DiskMapBuilder::build(
        "/r", std::vector{folder("/r/a", 100), record("/r/a/x", 30), record("/r/a/y", 20)}, 3);
    const DiskMapNode& a = nodeAt(artifacts, "/r/a");
    // The children add up to 30 + 20 = 50, so the folder's own 100 stands, and it is this figure
    // that rolls up to the root.
    EXPECT_EQ(a.sizeInBytes, 100);
    EXPECT_EQ(a.children.size(), 2U);
    EXPECT_EQ(artifacts.root.sizeInBytes, 100);
}

TEST(DiskMapBuilderTests, IndexPathsLeadToTheirNodes) {
    const auto artifacts =
        DiskMapBuilder::build("/r",
                              std::vector{record("/r/a/x", 1), record("/r/b/y", 50),
                                          record("/r/b/z", 60), record("/r/a/w", 2)},
                              5);
    // Positions refer to the sorted children and not to the order of arrival. Folder b holds 110
    // bytes and a holds 3, so b is at 0 and a at 1; within b, z with 60 comes first, and within a,
    // x with 1 follows w with 2.
    EXPECT_THAT(artifacts.indexByPath.at("/r/b/z"), ElementsAre(0, 0));
    EXPECT_THAT(artifacts.indexByPath.at("/r/a/x"), ElementsAre(1, 1));
    // Walks down every index entry, so positions recorded before the children were sorted would
    // show up here.
    for (const auto& [path, positions] : artifacts.indexByPath)
        EXPECT_EQ(nodeAt(artifacts, path).path, path);
    EXPECT_EQ(artifacts.indexByPath.size(), 7U);
}

TEST(DiskMapBuilderTests, EveryEntryPointAgreesWithBuild) {
    std::vector<FileNode> records;
    // The remainders by 7 and 3 spread the 40 files over all 21 combinations of folders, and the
    // sizes from 0 to 16 repeat, so that ties occur.
    for (int index = 0; index < 40; ++index)
        records.push_back(record("/r/d" + std::to_string(index % 7) + "/s" +
                                     std::to_string(index % 3) + "/f" + std::to_string(index),
                                 index * 13 % 17));
    // The folder's own record comes after its files. Because folding depends on arrival order, an
    // entry point that reordered the records could give another size at a shallow depth.
    records.push_back(folder("/r/d1", 1'000));
    // Depth 1 folds the files into the d folders, depth 2 into the s folders, and the unlimited
    // build gives each file a node.
    for (const std::int64_t depth : {std::int64_t{1}, std::int64_t{2}, unlimited}) {
        SCOPED_TRACE(depth);
        const auto expected = DiskMapBuilder::build("/r/", records, depth);
        EXPECT_EQ(DiskMapBuilder::build(records, "/r/", depth), expected);
        EXPECT_EQ(DiskMapBuilder::buildTree("/r/", records, depth), expected.root);
        // There are 41 records, so batches of 6 end with a short one of 5. Batches of one and a
        // single batch with everything are the two extremes.
        for (const std::size_t batchSize : {std::size_t{1}, std::size_t{6}, records.size()}) {
            const auto streamed = DiskMapBuilder::buildFromNodeSource(
                "/r/", depth, [&](const DiskMapBuilder::NodeBatchSink& sink) {
                    for (std::size_t start = 0; start < records.size(); start += batchSize)
                        sink(std::span(records).subspan(
                            start, std::min(batchSize, records.size() - start)));
                });
            EXPECT_EQ(streamed, expected);
        }
    }
}

TEST(DiskMapBuilderTests, NodeSourceFailurePassesThrough) {
    EXPECT_THROW(DiskMapBuilder::buildFromNodeSource("/r", 5,
                                                     [](const DiskMapBuilder::NodeBatchSink& sink) {
                                                         // One batch has already been taken in when the
                                                         // source fails, so the error has to come through
                                                         // from a half-finished build, with no partial tree
                                                         // returned in its place.
                                                         sink(std::vector{record("/r/a", 1)});
                                                         throw std::runtime_error(
                                                             "unreadable node file");
                                                     }),
                 std::runtime_error);
}

TEST(DiskMapBuilderTests, EnsureNodeCreatesMissingAncestorsAndPromotesToFolder) {
    const auto root = DiskMapBuilder::makeRootParameters("/r", 5);
    DiskMapBuilder::PackedWorkingSet working(root, 16, 64);
    const std::string leafPath = "/r/\u00E9t\u00E9/b";
    // The hash is passed next to the path and has to be computed from that same text, since the
    // node is looked up by both.
    const std::size_t hash = PathIdTable::hashOf(leafPath);
    // Nodes are numbered in order of creation: the root is 0, the missing folder between becomes 1
    // and the leaf 2. The last argument tells whether the node must be a folder; without it a new
    // leaf is of kind other, while the folder created on the way is a directory at once.
    EXPECT_EQ(DiskMapBuilder::rules::ensureNode(working, leafPath, hash, false), 2);
    EXPECT_EQ(working.node(2).kind, FileNodeKind::other);
    EXPECT_EQ(working.node(1).kind, FileNodeKind::directory);
    EXPECT_EQ(working.node(0).childCount, 1);
    // Asking again finds the same node and only changes its kind; the size of 3 below shows that
    // nothing was added.
    EXPECT_EQ(DiskMapBuilder::rules::ensureNode(working, leafPath, hash, true), 2);
    EXPECT_EQ(working.node(2).kind, FileNodeKind::directory);
    EXPECT_EQ(working.size(), 3U);

    // Finishing consumes the working set, so the checks on its nodes have to come before this.
    const DiskMapBuildArtifacts artifacts = std::move(working).finish();
    EXPECT_THAT(childNames(artifacts.root), ElementsAre("\u00E9t\u00E9"));
    EXPECT_EQ(nodeAt(artifacts, leafPath), DiskMapNode(leafPath, "b", 0, FileNodeKind::directory,
                                                       std::nullopt, {}, false, true));
    EXPECT_THAT(artifacts.indexByPath.at(leafPath), ElementsAre(0, 0));
}

// The root and its child differ in both flags and in having a date, so the JSON tests see each
// flag as true and false and a date both present and missing.
DiskMapNode goldenTree() {
    const DiskMapNode file("/r/a", "a", 30, FileNodeKind::file, someDate, {}, false, true);
    return DiskMapNode("/r", "r", 30, FileNodeKind::directory, std::nullopt, {file}, true, false);
}

TEST(DiskMapNodeTests, JsonFormIsGolden) {
    JsonEncoderOptions options;
    options.dateForm = JsonDateForm::iso8601;
    // Fixes the exact text: keys in this order, slashes escaped, and the root's missing date left
    // out instead of written as null. A change here changes the stored or exchanged form of the
    // tree.
    EXPECT_EQ(encodeJson(goldenTree(), options),
              R"({"path":"\/r","name":"r","sizeInBytes":30,"kind":"directory","children":[)"
              R"({"path":"\/r\/a","name":"a","sizeInBytes":30,"kind":"file",)"
              R"("modifiedAt":"2024-01-02T03:04:05Z","children":[],"isSynthetic":false,)"
              R"("childrenLoaded":true}],"isSynthetic":true,"childrenLoaded":false})");
}

TEST(DiskMapNodeTests, JsonRoundTripsAndReadsLeniently) {
    JsonEncoderOptions encoding;
    encoding.dateForm = JsonDateForm::iso8601;
    JsonDecoderOptions decoding;
    decoding.dateForm = JsonDateForm::iso8601;
    EXPECT_EQ(decodeJson<DiskMapNode>(encodeJson(goldenTree(), encoding), decoding), goldenTree());

    // Reading accepts what writing does not produce: an unknown key, another order of keys and a
    // null date, which counts as no date.
    const DiskMapNode read = decodeJson<DiskMapNode>(
        R"({"extra":1,"childrenLoaded":true,"isSynthetic":false,"children":[],"kind":"other",)"
        R"("sizeInBytes":4,"name":"n","path":"/n","modifiedAt":null})",
        decoding);
    EXPECT_EQ(read, DiskMapNode("/n", "n", 4, FileNodeKind::other, std::nullopt, {}, false, true));
}

TEST(DiskMapNodeTests, AMissingOrMistypedKeyFailsTheWholeTree) {
    // The first document lacks children, the second has a size given as text in a nested child,
    // and the third has "folder" where the kind is called "directory". A fault deep inside fails
    // the whole document and does not just drop that child.
    const std::vector<std::string> documents{
        R"({"path":"/r","name":"r","sizeInBytes":1,"kind":"directory","isSynthetic":false,)"
        R"("childrenLoaded":true})",
        R"({"path":"/r","name":"r","sizeInBytes":1,"kind":"directory","isSynthetic":false,)"
        R"("childrenLoaded":true,"children":[{"path":"/r/a","name":"a","sizeInBytes":"1",)"
        R"("kind":"file","children":[],"isSynthetic":false,"childrenLoaded":true}]})",
        R"({"path":"/r","name":"r","sizeInBytes":1,"kind":"folder","children":[],)"
        R"("isSynthetic":false,"childrenLoaded":true})",
    };
    for (const std::string& document : documents)
        EXPECT_THROW(decodeJson<DiskMapNode>(document), JsonDecodingError) << document;
}

TEST(DiskMapNodeTests, EqualityAndHashCoverNestedChildren) {
    DiskMapNode changed = goldenTree();
    // Only a field of the nested child changes, so a comparison or hash that stopped at the root
    // would miss it.
    changed.children[0].modifiedAt.reset();
    EXPECT_NE(changed, goldenTree());
    // Hashes may in general collide; the test relies on these two fixed trees not doing so. Equal
    // hashes for equal trees, as on the next line, are required.
    EXPECT_NE(std::hash<DiskMapNode>{}(changed), std::hash<DiskMapNode>{}(goldenTree()));
    EXPECT_EQ(std::hash<DiskMapNode>{}(goldenTree()), std::hash<DiskMapNode>{}(goldenTree()));
    EXPECT_EQ(goldenTree().id(), "/r");
    EXPECT_TRUE(goldenTree().hasChildren());
}

} // namespace
} // namespace kelvane
