/*
 * Checks how a drag payload is built from file and map nodes, written to and read from JSON,
 * tested for being collectible and turned back into a file node, and how dropped text becomes a
 * path and then a node. The tests call free functions and compare what they return, mostly over
 * tables of cases whose failures print the input. They share no state and can run in any order.
 * Only the last one touches the disk, inside its own temporary folder.
 */
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvane {
namespace {

// Fixes the size at 10, the kind at "file" and the date as absent, so that cases built with it
// differ just in path, name and synthetic flag.
CollectorDragPayload payload(std::string path, std::string name, bool synthetic) {
    return {std::move(path), std::move(name), 10, "file", std::nullopt, synthetic};
}

TEST(CollectorDragPayloadTests, ProducersClampTheSizeAndOnlyMapNodesCarryTheSyntheticFlag) {
    FileNode file;
    file.path = "/home/u/a.bin";
    file.name = "a.bin";
    // A negative size must reach the payload as 0, not as -5.
    file.sizeInBytes = -5;
    file.kind = FileNodeKind::symlink;
    file.modifiedAt = Date(12.5);
    EXPECT_EQ(makeCollectorDragPayload(file),
              (CollectorDragPayload{"/home/u/a.bin", "a.bin", 0, "symlink", Date(12.5), false}));

    const DiskMapNode group("/r/.kelvane-small-1", "Smaller objects (3)", 40, FileNodeKind::other,
                            std::nullopt, {}, true, true);
    const CollectorDragPayload fromNode = makeCollectorDragPayload(group);
    EXPECT_EQ(fromNode, (CollectorDragPayload{"/r/.kelvane-small-1", "Smaller objects (3)", 40,
                                              "other", std::nullopt, true}));
    // The snapshot of a map node must give the same payload as the node itself, synthetic flag
    // included.
    EXPECT_EQ(makeCollectorDragPayload(
                  DiskMapNodeSnapshot{"/r/.kelvane-small-1", "Smaller objects (3)", 40,
                                      FileNodeKind::other, std::nullopt, true, 0}),
              fromNode);
}

TEST(CollectorDragPayloadTests, JsonKeepsFieldOrderAndLeavesOutAnAbsentDate) {
    // The text is compared whole, so key order, the escaping of "/" as "\/" and the lack of spaces
    // are all pinned. An absent date drops its key instead of writing null.
    EXPECT_EQ(collectorDragPayloadJson({"/a/b", "b", 7, "directory", std::nullopt, false}),
              R"({"path":"\/a\/b","name":"b","sizeInBytes":7,"kindRawValue":"directory",)"
              R"("isSynthetic":false})");
    const CollectorDragPayload dated{"/a", "a", 1, "file", Date(1000.5), true};
    EXPECT_EQ(collectorDragPayloadJson(dated),
              R"({"path":"\/a","name":"a","sizeInBytes":1,"kindRawValue":"file",)"
              R"("modifiedAt":1000.5,"isSynthetic":true})");
    // 1000.5 has an exact binary form, so the date can be compared for equality after the round
    // trip.
    EXPECT_EQ(collectorDragPayloadFromJson(collectorDragPayloadJson(dated)), dated);
}

TEST(CollectorDragPayloadTests, ReadingNeedsEveryRequiredKeyOfItsType) {
    const CollectorDragPayload plain{"/a", "a", 3, "file", std::nullopt, false};
    struct Case {
        const char* json;
        std::optional<CollectorDragPayload> expected;
    };
    // Key order is free, unknown keys are ignored and a null date counts as absent. A missing
    // isSynthetic, a size given as "3", a 0 for a boolean or a null path rejects the whole
    // payload. So does a date of the wrong type, although the date is optional.
    const Case cases[] = {
        {R"({"path":"/a","name":"a","sizeInBytes":3,"kindRawValue":"file","isSynthetic":false,)"
         R"("modifiedAt":null})",
         plain},
        {R"({"extra":[1],"path":"/a","name":"a","sizeInBytes":3,"kindRawValue":"file",)"
         R"("isSynthetic":false})",
         plain},
        {R"({"path":"/a","name":"a","sizeInBytes":3,"kindRawValue":"file"})", std::nullopt},
        {R"({"path":"/a","name":"a","sizeInBytes":"3","kindRawValue":"file",)"
         R"("isSynthetic":false})",
         std::nullopt},
        {R"({"path":"/a","name":"a","sizeInBytes":3,"kindRawValue":"file","isSynthetic":0})",
         std::nullopt},
        {R"({"path":null,"name":"a","sizeInBytes":3,"kindRawValue":"file",)"
         R"("isSynthetic":false})",
         std::nullopt},
        {R"({"path":"/a","name":"a","sizeInBytes":3,"kindRawValue":"file","isSynthetic":false,)"
         R"("modifiedAt":"yesterday"})",
         std::nullopt},
        {R"(["/a"])", std::nullopt},
        {"/a", std::nullopt},
    };
    for (const Case& item : cases)
        EXPECT_EQ(collectorDragPayloadFromJson(item.json), item.expected) << item.json;
}

TEST(CollectorDragPayloadTests, OnlyTheMapsOwnNodesAreNotCollectible) {
    struct Case {
        CollectorDragPayload payload;
        bool collectible;
    };
    // An empty path is refused whatever the flag. The reserved names count just together with the
    // synthetic flag, so a real file called "Smaller objects (3)" stays collectible, and "Smaller"
    // or "Other" alone does not match. A synthetic node with a residual folder in its path is
    // refused even under the plain name "x".
    const Case cases[] = {
        {payload("", "a", false), false},
        {payload("/r/x", "Other (not expanded)", false), true},
        {payload("/r/x", "Smaller objects (3)", false), true},
        {payload("/r/x", "Other (not expanded)", true), false},
        {payload("/r/x", "Smaller objects (12)", true), false},
        {payload("/r/x", "Smaller", true), true},
        {payload("/r/.kelvane-residual-9/x", "x", true), false},
        {payload("/r/x", "Other", true), true},
    };
    for (const Case& item : cases)
        EXPECT_EQ(isCollectibleDragPayload(item.payload), item.collectible)
            << item.payload.path << " " << item.payload.name;
}

TEST(CollectorDragPayloadTests, APayloadBecomesAnAccessibleNodeOfItsExactKind) {
    struct Case {
        const char* kindRawValue;
        FileNodeKind kind;
    };
    // Kinds match by exact spelling and case: "Directory" falls back to other.
    const Case cases[] = {{"file", FileNodeKind::file},
                          {"directory", FileNodeKind::directory},
                          {"symlink", FileNodeKind::symlink},
                          {"Directory", FileNodeKind::other},
                          {"folder", FileNodeKind::other}};
    for (const Case& item : cases) {
        const FileNode node =
            makeCollectorFileNode({"/r/./x/", "x", -5, item.kindRawValue, Date(3), false});
        EXPECT_EQ(node.kind, item.kind) << item.kindRawValue;
        // The path is taken over as it stands; "/r/./x/" keeps its dot and trailing slash, unlike
        // dropped text.
        EXPECT_EQ(node.path, "/r/./x/");
        EXPECT_EQ(node.name, "x");
        EXPECT_EQ(node.sizeInBytes, 0);
        EXPECT_EQ(node.modifiedAt, Date(3));
        EXPECT_FALSE(node.parentID);
        EXPECT_TRUE(node.flags.isAccessible);
        EXPECT_FALSE(node.flags.isPackage);
    }
    // Equal payloads still give nodes with different ids, so an id cannot tell that the same path
    // was collected twice.
    EXPECT_NE(makeCollectorFileNode(payload("/a", "a", false)).id,
              makeCollectorFileNode(payload("/a", "a", false)).id);
}

TEST(CollectorDragPayloadTests, DroppedTextGivesAStandardisedLocalPathOrNothing) {
    struct Case {
        const char* text;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"  /Users/me/My File.txt \n", "/Users/me/My File.txt"},
        {"/a/./b//c/", "/a/b/c"},
        {"file:///a/b/../c%20d", "/a/c d"},
        {"file:///a/%FF", "/a/\xFF"},
        {"file://", std::nullopt},
        {"~/Documents", std::nullopt},
        {"relative/path", std::nullopt},
        {"https://example.org/a", std::nullopt},
        {" \t\n", std::nullopt},
    };
    for (const Case& item : cases)
        EXPECT_EQ(normalizedDroppedLocalPath(item.text), item.path) << item.text;
}

TEST(CollectorDragPayloadTests, ADroppedPathIsReadWithoutFollowingItsLastLink) {
    testing::TemporaryFolder folder;
    const std::string file = folder.path() + "/data.bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so all 1234 bytes are there when the size is read.
    std::ofstream(file) << std::string(1234, 'x');
    const std::string directory = folder.path() + "/dir";
    std::filesystem::create_directory(directory);
    const std::string link = folder.path() + "/link";
    std::filesystem::create_directory_symlink(directory, link);

    const FileNode fileNode = makeCollectorFileNodeAtPath(file);
    EXPECT_EQ(fileNode.kind, FileNodeKind::file);
    EXPECT_EQ(fileNode.sizeInBytes, 1234);
    EXPECT_EQ(fileNode.name, "data.bin");
    EXPECT_TRUE(fileNode.modifiedAt);

    EXPECT_EQ(makeCollectorFileNodeAtPath(directory + "/").kind, FileNodeKind::directory);
    // The trailing slash is dropped from the node's path.
    EXPECT_EQ(makeCollectorFileNodeAtPath(directory + "/").path, directory);

    const FileNode linkNode = makeCollectorFileNodeAtPath(link);
    EXPECT_EQ(linkNode.kind, FileNodeKind::symlink);
    // A link's own size is the byte length of the target path it stores: a link to "/tmp/t/dir"
    // would have size 10.
    EXPECT_EQ(linkNode.sizeInBytes, static_cast<std::int64_t>(directory.size()));

    // A path with nothing behind it still gives a node, named after its last component. It is
    // marked accessible too, so that flag does not prove the file exists.
    const FileNode missing = makeCollectorFileNodeAtPath(folder.path() + "/gone");
    EXPECT_EQ(missing.kind, FileNodeKind::other);
    EXPECT_EQ(missing.sizeInBytes, 0);
    EXPECT_FALSE(missing.modifiedAt);
    EXPECT_EQ(missing.name, "gone");
    EXPECT_TRUE(missing.flags.isAccessible);
}

} // namespace
} // namespace kelvane
