/*
 * Exercises the disk map cache, which keeps one JSON file per scan session and logs what it saved,
 * loaded, skipped or could not read. Helpers build trees and payloads, and tests save them or
 * plant edited text under the cache file's name before they load. The checks then look at the
 * value returned, the lines the fixture collected and the entries left in the folder. takeLines
 * also empties the collected lines, so it has to run before a step whose own lines are to be
 * checked.
 */
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/StoreFiles.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

using ::testing::ElementsAre;
using testing::fileContents;
using testing::fileNode;
using testing::folderEntries;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using testing::TemporaryFolder;

const UUID cachedSessionID = *UUID::fromString("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
// The same ID in upper case. File names, log lines and the JSON text use this form, although the
// ID above is parsed from lower case.
const std::string sessionText = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
const std::string cacheFileName = sessionText + ".diskmap-cache.json";

DiskMapNode nodeOfKind(std::string path, std::string name, std::int64_t size, FileNodeKind kind,
                       std::vector<DiskMapNode> children = {}) {
    // Nodes start without a date, not synthetic and with their children loaded. variedTree changes
    // these fields afterwards where it needs something else.
    return DiskMapNode(std::move(path), std::move(name), size, kind, std::nullopt,
                       std::move(children), false, true);
}

/// A tree with a dated folder, a collapsed folder, a residual node, a non-ASCII name and a
/// symbolic link.
std::shared_ptr<const DiskMapNode> variedTree() {
    // The sizes add up at each level whose children are given: 700 + 200 + 100 = 1000 for the root
    // and 90 + 10 = 100 for the photos folder. This one has a size but no children, the case that
    // `childrenLoaded` marks.
    DiskMapNode collapsed = nodeOfKind("/home/ada/deep", "deep", 700, FileNodeKind::directory);
    collapsed.childrenLoaded = false;
    DiskMapNode residual =
        nodeOfKind("/home/ada/.kelvane-other", "Other (not expanded)", 200, FileNodeKind::other);
    residual.isSynthetic = true;
    DiskMapNode photos = nodeOfKind(
        "/home/ada/Fotos \u00e9t\u00e9", "Fotos \u00e9t\u00e9", 100, FileNodeKind::directory,
        {nodeOfKind("/home/ada/Fotos \u00e9t\u00e9/a.jpg", "a.jpg", 90, FileNodeKind::file),
         nodeOfKind("/home/ada/Fotos \u00e9t\u00e9/link", "link", 10, FileNodeKind::symlink)});
    photos.modifiedAt = Date(725'000'000);
    DiskMapNode root = nodeOfKind("/home/ada", "ada", 1000, FileNodeKind::directory,
                                  {collapsed, residual, photos});
    // The value is 8401 whole days of 86,400 seconds, so its text ends in T00:00:00Z. The
    // unreadable-file cases search for that ending and break it.
    root.modifiedAt = Date(725'846'400);
    return std::make_shared<const DiskMapNode>(std::move(root));
}

DiskMapRestoreCachePayload samplePayload(std::shared_ptr<const DiskMapNode> tree = variedTree()) {
    DiskMapRestoreCachePayload payload;
    payload.sessionID = cachedSessionID;
    // The root path stays the same whatever tree is passed. A test that loads a tree with another
    // root must set it to match.
    payload.rootPath = "/home/ada";
    payload.tree = std::move(tree);
    FileNode dated = fileNode("/home/ada/deep/big.iso", 600);
    dated.parentID = UUID::random();
    dated.modifiedAt = Date(725'846'401);
    dated.flags = {true, false};
    payload.topFound = {dated, fileNode("/home/ada/Fotos \u00e9t\u00e9/a.jpg", 90)};
    FileNode folder = fileNode("/home/ada/deep", 700);
    folder.kind = FileNodeKind::directory;
    // With both flags set, the first preview node contains `"isPackage":true`, the text that the
    // bad preview node case replaces.
    folder.flags = {true, true};
    payload.preview = {folder, dated};
    return payload;
}

/// A chain of single folders `levels` deep, the root included. The paths are kept short (the
/// decoder does not look at them) so that the text stays small.
std::shared_ptr<const DiskMapNode> chainTree(std::size_t levels) {
    DiskMapNode root = nodeOfKind("/r", "r", 1, FileNodeKind::directory);
    DiskMapNode* deepest = &root;
    // Counting starts at 1 because the root is the first level, so `levels` of 3 adds two folders.
    // The pointer to the deepest node stays valid, since each children list receives a single
    // element and is not moved again.
    for (std::size_t level = 1; level < levels; ++level)
        deepest = &deepest->children.emplace_back(
            nodeOfKind("/r/" + std::to_string(level), "d", 1, FileNodeKind::directory));
    return std::make_shared<const DiskMapNode>(std::move(root));
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. A text that is not found fails the test, as the case would
    // otherwise run on an unaltered file and prove nothing.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class DiskMapCacheTests : public ::testing::Test {
protected:
    DiskMapCacheTests()
        : folder(home.path() + "/data/Kelvane/DiskMapCache"),
          cache(folder, [this](std::string_view line) {
              // Saves may run on several threads at once, as in the concurrent test, and each of
              // them logs through this sink.
              const std::lock_guard lock(linesMutex);
              lines.emplace_back(line);
          }) {}

    std::string cacheFile() const { return folder + "/" + cacheFileName; }

    void expectLineBrokenAtTheRootsChildren(const DiskMapRestoreCachePayload& payload);

    std::vector<std::string> takeLines() {
        const std::lock_guard lock(linesMutex);
        return std::exchange(lines, {});
    }

    /// Saves the sample, then puts `text` in its place.
    void placeFile(const std::string& text) {
        cache.save(samplePayload());
        writeText(cacheFile(), text);
        takeLines();
    }

    // The order of these members matters. The folder path is made from `home`, and the cache is
    // built from `folder` with a sink that uses the mutex and the lines, so the cache comes last:
    // it is constructed after them and destroyed before them.
    TemporaryFolder home;
    std::string folder;
    std::mutex linesMutex;
    std::vector<std::string> lines;
    DiskMapCache cache;
};

TEST_F(DiskMapCacheTests, SaveCreatesTheFoldersAndLoadGivesThePayloadBack) {
    const DiskMapRestoreCachePayload payload = samplePayload();

    cache.save(payload);

    EXPECT_EQ(cache.fileURL(cachedSessionID), cacheFile());
    // The cache file is the only entry, so no temporary file remains after a successful save.
    EXPECT_THAT(folderEntries(folder), ElementsAre(cacheFileName));
    // The logged byte count must equal the real size of the file, while the duration is checked
    // for its form alone, with two decimals.
    EXPECT_THAT(takeLines(),
                ElementsAre(MatchesRegex("\\[DiskMapCache\\] SAVE DONE session=" + sessionText +
                                         " duration=[0-9]+\\.[0-9][0-9]s bytes=" +
                                         std::to_string(fileContents(cacheFile()).size()) + "\n")));

    const auto loaded = cache.load(cachedSessionID, "/home/ada");

    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->schemaVersion, 1);
    EXPECT_EQ(loaded->sessionID, cachedSessionID);
    EXPECT_EQ(loaded->rootPath, "/home/ada");
    EXPECT_EQ(*loaded->tree, *payload.tree);
    EXPECT_EQ(loaded->preview, payload.preview);
    EXPECT_EQ(loaded->topFound, payload.topFound);
    EXPECT_THAT(takeLines(),
                ElementsAre(MatchesRegex("\\[DiskMapCache\\] LOAD HIT session=" + sessionText +
                                         " duration=[0-9]+\\.[0-9][0-9]s bytes=" +
                                         std::to_string(fileContents(cacheFile()).size()) + "\n")));
}

/// A root with `count` files, so that its children are encoded in more than one group.
std::shared_ptr<const DiskMapNode> wideTree(std::size_t count) {
    DiskMapNode root = nodeOfKind("/home/ada", "ada", 0, FileNodeKind::directory);
    for (std::size_t index = 0; index < count; ++index)
        root.children.push_back(nodeOfKind("/home/ada/f" + std::to_string(index),
                                           "f" + std::to_string(index), 1, FileNodeKind::file));
    // Each file counts 1 byte, so the root's size equals the number of its children.
    root.sizeInBytes = static_cast<std::int64_t>(count);
    root.modifiedAt = Date(725'846'400);
    return std::make_shared<const DiskMapNode>(std::move(root));
}

TEST_F(DiskMapCacheTests, FileIsCompactJsonWithALineBreakBeforeEachChildOfTheRoot) {
    for (const auto& tree : {variedTree(), wideTree(19)}) {
        SCOPED_TRACE(tree->children.size());
        expectLineBrokenAtTheRootsChildren(samplePayload(tree));
    }
}

void DiskMapCacheTests::expectLineBrokenAtTheRootsChildren(
    const DiskMapRestoreCachePayload& payload) {
    const JsonEncoderOptions options{.dateForm = JsonDateForm::iso8601};

    cache.save(payload);
    EXPECT_EQ(*cache.load(payload.sessionID, payload.rootPath)->tree, *payload.tree);

    std::string text = fileContents(cacheFile());
    std::vector<std::string> fileLines;
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        // At the last line `end` is npos. substr then clips the huge length to the rest of the
        // text, and the loop condition stops before the wrapped `start` is used.
        end = text.find('\n', start);
        fileLines.push_back(text.substr(start, end - start));
    }
    // One line holds all that precedes the root's children, each child has a line of its own, and
    // the last line has the closing brackets and the node lists. Three children therefore make
    // five lines.
    ASSERT_EQ(fileLines.size(), payload.tree->children.size() + 2);
    // Each child stands on its line exactly as the general encoder writes it, with a comma after
    // all but the last.
    for (std::size_t index = 0; index < payload.tree->children.size(); ++index)
        EXPECT_EQ(fileLines[index + 1], encodeJson(payload.tree->children[index], options) +
                                            (index + 1 < payload.tree->children.size() ? "," : ""));
    // Removing the breaks cannot damage a name, because JSON writes a line break inside a string
    // as an escape. What remains must match the compact encoding byte for byte, with the keys in
    // this order and slashes escaped.
    std::erase(text, '\n');
    EXPECT_EQ(text, "{\"schemaVersion\":1,\"sessionID\":\"" + sessionText +
                        "\",\"rootPath\":\"\\/home\\/ada\",\"tree\":" +
                        encodeJson(*payload.tree, options) +
                        ",\"preview\":" + encodeJson(payload.preview, options) +
                        ",\"topFound\":" + encodeJson(payload.topFound, options) + "}");
    EXPECT_NE(text.find("\"modifiedAt\":\"2024-01-02T00:00:00Z\""), std::string::npos);
}

/// Pieces written for a payload, and the largest of them.
struct WrittenPieces {
    std::string text;
    std::size_t largestPiece = 0;
};

WrittenPieces writtenPieces(const DiskMapRestoreCachePayload& payload, std::size_t nodesPerPiece) {
    WrittenPieces written;
    writeEncodedDiskMapCachePayload(
        payload,
        [&](std::string_view piece) {
            // The view is appended at once, as the writer may reuse its buffer after the call. The
            // pieces joined in order form the whole file.
            written.text += piece;
            written.largestPiece = std::max(written.largestPiece, piece.size());
        },
        nodesPerPiece);
    return written;
}

// A restored map of a million nodes under a few top folders must not be encoded a whole top
// folder at a time, which held a hundred megabytes of text at once.
TEST_F(DiskMapCacheTests, LargeSubtreesAreWrittenInPiecesOfTheSameText) {
    // This subtree has 247 nodes: itself, six folders and 240 files. It stands between small
    // siblings and beside a chain of 30 folders, so splitting is tried on wide as well as deep
    // parts.
    DiskMapNode big = nodeOfKind("/home/ada/big", "big", 0, FileNodeKind::directory);
    for (int folderNumber = 0; folderNumber < 6; ++folderNumber) {
        DiskMapNode& inner = big.children.emplace_back(nodeOfKind(
            fmt::format("/home/ada/big/f{}", folderNumber), "f", 0, FileNodeKind::directory));
        for (int file = 0; file < 40; ++file)
            inner.children.push_back(nodeOfKind(fmt::format("{}/file {}", inner.path, file), "file",
                                                1, FileNodeKind::file));
    }
    DiskMapNode root =
        nodeOfKind("/home/ada", "ada", 0, FileNodeKind::directory,
                   {nodeOfKind("/home/ada/a", "a", 1, FileNodeKind::file), big, *chainTree(30),
                    nodeOfKind("/home/ada/z", "z", 1, FileNodeKind::file)});
    const DiskMapRestoreCachePayload payload =
        samplePayload(std::make_shared<const DiskMapNode>(std::move(root)));

    // A limit that is never reached gives the text without splitting by count, the reference for
    // the smaller limits.
    const WrittenPieces whole = writtenPieces(payload, SIZE_MAX);
    // An inner folder has 41 nodes with itself. The limit 45 is just above that, 7 is well below
    // it, and 1 is the smallest useful limit.
    for (const std::size_t nodesPerPiece : {1, 7, 45}) {
        SCOPED_TRACE(nodesPerPiece);
        const WrittenPieces pieces = writtenPieces(payload, nodesPerPiece);
        EXPECT_EQ(pieces.text, whole.text);
        EXPECT_LT(pieces.largestPiece, whole.text.size() / 3);
    }
    // The decoder gets a view of the text alone, while the buffer behind it goes on for
    // diskMapCacheTextPadding more bytes. A caller has to provide that room, and the buffer must
    // live until decoding is done.
    const std::string padded = whole.text + std::string(diskMapCacheTextPadding, ' ');
    const DecodedDiskMapCacheFile decoded =
        decodeDiskMapCacheFile(std::string_view(padded).substr(0, whole.text.size()));
    ASSERT_TRUE(decoded.payload);
    EXPECT_EQ(*decoded.payload->tree, *payload.tree);
}

TEST_F(DiskMapCacheTests, CompactFilesAndLineBreaksElsewhereAreReadAsWell) {
    cache.save(samplePayload());
    std::string compact = fileContents(cacheFile());
    std::erase(compact, '\n');
    const JsonEncoderOptions options{.dateForm = JsonDateForm::iso8601};
    const auto tree = variedTree();
    const DiskMapNode& photos = tree->children.at(2);
    const std::string photoFile = encodeJson(photos.children.at(0), options);
    const std::string photoLink = encodeJson(photos.children.at(1), options);
    // The breaks written by save are mere layout, so load may not depend on them. The case one
    // level down copies the same pattern into the photos folder, where it must not be taken for
    // the breaks between the root's children.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"compact", compact},
        {"broken after every comma",
         [&] {
             // This is valid only because no name or path in the sample contains a comma; a raw
             // line break inside a string would not be JSON.
             std::string text;
             for (const char character : compact)
                 (text += character) += character == ',' ? "\n" : "";
             return text;
         }()},
        {"broken like the root's children one level down",
         replaced(compact, "[" + photoFile + "," + photoLink + "]",
                  "[\n" + photoFile + ",\n" + photoLink + "\n]")},
        {"trailing line break", compact + "\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        writeText(cacheFile(), text);

        const auto loaded = cache.load(cachedSessionID, "/home/ada");

        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded->tree, *tree);
    }
}

TEST_F(DiskMapCacheTests, NodeWithoutDateIsWrittenWithoutTheKeyAndReadBackWithoutDate) {
    cache.save(samplePayload(std::make_shared<const DiskMapNode>(
        nodeOfKind("/home/ada", "ada", 5, FileNodeKind::directory,
                   {nodeOfKind("/home/ada/f", "f", 5, FileNodeKind::file)}))));

    const std::string text = fileContents(cacheFile());
    const std::string treeText = text.substr(text.find("\"tree\""), text.find("\"preview\""));
    EXPECT_EQ(treeText.find("modifiedAt"), std::string::npos);
    const auto loaded = cache.load(cachedSessionID, "/home/ada");
    ASSERT_TRUE(loaded.has_value());
    // A missing key has to come back as no date, not as some default one.
    EXPECT_FALSE(loaded->tree->modifiedAt.has_value());
    EXPECT_FALSE(loaded->tree->children.at(0).modifiedAt.has_value());
}

TEST_F(DiskMapCacheTests, SecondSaveReplacesTheFirst) {
    cache.save(samplePayload());
    // The second text is shorter than the first, so a save that wrote over the old file without
    // cutting it would leave a tail behind and spoil the load.
    const auto smaller = std::make_shared<const DiskMapNode>(
        nodeOfKind("/home/ada", "ada", 3, FileNodeKind::directory));

    cache.save(samplePayload(smaller));

    EXPECT_THAT(folderEntries(folder), ElementsAre(cacheFileName));
    const auto loaded = cache.load(cachedSessionID, "/home/ada");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded->tree, *smaller);
}

TEST_F(DiskMapCacheTests, ConcurrentSavesOfOneSessionLeaveOneCompleteFile) {
    std::vector<std::thread> writers;
    // Eight threads save different sizes under one session ID. Which of them wins is open, so the
    // test asks only that the surviving file is complete and that no temporary file is left.
    for (std::int64_t size = 1; size <= 8; ++size)
        writers.emplace_back([this, size] {
            cache.save(samplePayload(std::make_shared<const DiskMapNode>(
                nodeOfKind("/home/ada", "ada", size, FileNodeKind::directory))));
        });
    for (std::thread& writer : writers)
        writer.join();

    EXPECT_THAT(folderEntries(folder), ElementsAre(cacheFileName));
    EXPECT_TRUE(cache.load(cachedSessionID, "/home/ada").has_value());
}

TEST_F(DiskMapCacheTests, MissingFileGivesNothingAndNoLine) {
    EXPECT_FALSE(cache.load(cachedSessionID, "/home/ada").has_value());
    // A session without a cache file is a normal case and not a failure, so nothing is logged.
    EXPECT_THAT(takeLines(), IsEmpty());
}

TEST_F(DiskMapCacheTests, FilesOfAnotherSchemaSessionOrRootAreSkippedAndKept) {
    cache.save(samplePayload());
    const std::string saved = fileContents(cacheFile());
    const std::string schemaSkip = "[DiskMapCache] LOAD SKIP session=" + sessionText +
                                   " reason=schema-mismatch cached=2 expected=1\n";
    const std::string metadataSkip =
        "[DiskMapCache] LOAD SKIP session=" + sessionText + " reason=metadata-mismatch\n";
    struct Case {
        std::string name;
        std::string text;
        std::string rootPath;
        std::string line;
    };
    // The second case has a tree of the wrong type, yet it must count as a schema mismatch and not
    // as a failed load, so the version takes precedence over the rest. Root paths are compared
    // exactly: a trailing slash is enough to miss. In the last case the file name still fits and
    // only the session ID inside differs.
    const std::vector<Case> cases{
        {"schema 2", replaced(saved, "\"schemaVersion\":1", "\"schemaVersion\":2"), "/home/ada",
         schemaSkip},
        {"schema 2 in another form", "{\"schemaVersion\":2,\"tree\":[]}", "/home/ada", schemaSkip},
        {"root with a trailing slash", saved, "/home/ada/", metadataSkip},
        {"another session", replaced(saved, sessionText, "00000000-0000-4000-8000-000000000001"),
         "/home/ada", metadataSkip},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        writeText(cacheFile(), each.text);
        takeLines();

        EXPECT_FALSE(cache.load(cachedSessionID, each.rootPath).has_value());

        EXPECT_THAT(takeLines(), ElementsAre(each.line));
        // A skipped file is left as it was, byte for byte.
        EXPECT_EQ(fileContents(cacheFile()), each.text);
    }
}

TEST_F(DiskMapCacheTests, UnreadableFilesLogLoadFailedAndStayOnDisk) {
    cache.save(samplePayload());
    const std::string saved = fileContents(cacheFile());
    const JsonEncoderOptions options{.dateForm = JsonDateForm::iso8601};
    std::string compact = saved;
    std::erase(compact, '\n');
    // The chain is spliced into the text by hand, because save refuses a tree of 4097 levels. It
    // has to be the compact text: the saved one has line breaks inside the tree, so the encoded
    // tree would not be found in it.
    const std::string tooDeep = replaced(compact, encodeJson(*variedTree(), options),
                                         encodeJson(*chainTree(4097), options));
    // Edits hit the first match, so the size of 1000 is the root's and the first empty children
    // list belongs to the collapsed folder. The size past 64 bits is 2 to the power of 63, one
    // more than a signed 64-bit integer can hold.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not JSON", "schemaVersion=1"},
        {"truncated", saved.substr(0, saved.size() / 2)},
        {"empty", ""},
        {"an array", "[]"},
        {"no tree", replaced(saved, "\"tree\":", "\"forest\":")},
        {"no preview", replaced(saved, "\"preview\":", "\"previews\":")},
        {"null session", replaced(saved, "\"" + sessionText + "\"", "null")},
        {"no childrenLoaded", replaced(saved, "\"childrenLoaded\"", "\"loaded\"")},
        {"size as text", replaced(saved, "\"sizeInBytes\":1000", "\"sizeInBytes\":\"1000\"")},
        {"size as fraction", replaced(saved, "\"sizeInBytes\":1000", "\"sizeInBytes\":1000.5")},
        {"size past 64 bits",
         replaced(saved, "\"sizeInBytes\":1000", "\"sizeInBytes\":9223372036854775808")},
        {"unknown kind", replaced(saved, "\"kind\":\"directory\"", "\"kind\":\"folder\"")},
        {"fractional date", replaced(saved, "T00:00:00Z", "T00:00:00.5Z")},
        {"number date", replaced(saved, "\"2024-01-02T00:00:00Z\"", "725846400")},
        {"null child", replaced(saved, "\"children\":[]", "\"children\":[null]")},
        {"children as object", replaced(saved, "\"children\":[]", "\"children\":{}")},
        {"bad preview node", replaced(saved, "\"isPackage\":true", "\"isPackage\":1")},
        {"schema as text", replaced(saved, "\"schemaVersion\":1", "\"schemaVersion\":\"1\"")},
        {"deeper than the limit", tooDeep},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        writeText(cacheFile(), text);
        takeLines();

        EXPECT_FALSE(cache.load(cachedSessionID, "/home/ada").has_value());

        // Exactly one line is expected for each text, and its error part may say anything as long
        // as it is not empty.
        EXPECT_THAT(takeLines(),
                    ElementsAre(MatchesRegex(
                        "\\[DiskMapCache\\] LOAD FAILED session=" + sessionText + " error=.+\n")));
        EXPECT_EQ(fileContents(cacheFile()), text);
    }
}

TEST_F(DiskMapCacheTests, LenientFormsTheGeneralDecoderAcceptsAreRead) {
    cache.save(samplePayload());
    const std::string saved = fileContents(cacheFile());
    const std::vector<std::pair<std::string, std::string>> cases{
        {"whole number as double", replaced(saved, "\"sizeInBytes\":1000", "\"sizeInBytes\":1e3")},
        {"null optional",
         replaced(saved, "\"name\":\"deep\",", "\"name\":\"deep\",\"modifiedAt\":null,")},
        {"unknown key", replaced(saved, "{\"path\"", "{\"extra\":[[{\"a\":null}]],\"path\"")},
        {"repeated key, last wins",
         replaced(saved, "\"sizeInBytes\":1000", "\"sizeInBytes\":7,\"sizeInBytes\":1000")},
        {"escaped key", replaced(saved, "\"sizeInBytes\":1000", "\"size\\u0049nBytes\":1000")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        writeText(cacheFile(), text);

        const auto loaded = cache.load(cachedSessionID, "/home/ada");

        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded->tree, *variedTree());
    }
}

TEST_F(DiskMapCacheTests, NamesThatAreNotUtf8AndDeepTreesRoundTrip) {
    // The single byte 0xE9 is not valid UTF-8, but file names on disk may contain such bytes. The
    // name must come back unchanged, or it would no longer match the file.
    DiskMapNode root =
        nodeOfKind("/home/ada", "ada", 2, FileNodeKind::directory,
                   {nodeOfKind("/home/ada/caf\xe9", "caf\xe9", 2, FileNodeKind::file)});
    for (const auto& tree : {std::make_shared<const DiskMapNode>(root), chainTree(4096)}) {
        DiskMapRestoreCachePayload payload = samplePayload(tree);
        // The chain's root is `/r`, not the sample's `/home/ada`, and load skips a file whose root
        // path differs from the one asked for.
        payload.rootPath = tree->path;
        cache.save(payload);

        const auto loaded = cache.load(cachedSessionID, tree->path);

        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded->tree, *tree);
    }
}

TEST_F(DiskMapCacheTests, TreeDeeperThanTheLimitIsNotSaved) {
    // This is one level more than the 4096 that still round-trip above. Save and load share the
    // limit, so save does not leave a file that load would reject.
    cache.save(samplePayload(chainTree(4097)));

    EXPECT_THAT(takeLines(), ElementsAre(MatchesRegex("\\[DiskMapCache\\] SAVE FAILED session=" +
                                                      sessionText + " error=.*4096 levels\n")));
    EXPECT_THAT(folderEntries(folder), IsEmpty());
}

TEST_F(DiskMapCacheTests, FolderThatCannotBeCreatedLogsSaveFailed) {
    // A plain file where a parent folder is needed makes the creation fail for any user, whereas
    // missing permissions would not stop root.
    writeText(home.path() + "/data", "a file where the folder should be");

    cache.save(samplePayload());

    EXPECT_THAT(takeLines(), ElementsAre(MatchesRegex("\\[DiskMapCache\\] SAVE FAILED session=" +
                                                      sessionText + " error=.+\n")));
    EXPECT_EQ(fileContents(home.path() + "/data"), "a file where the folder should be");
}

TEST_F(DiskMapCacheTests, FailedWriteLeavesTheEarlierFileAndNoPartialFile) {
    cache.save(samplePayload());
    const std::string earlier = fileContents(cacheFile());
    takeLines();
    // The faults are set up after the first save, which has to succeed so that there is an earlier
    // file to preserve.
    testing::FileFaults faults({FileOperation::write});
    faults.refuseFrom(1, ENOSPC);

    const SaveOutcome failed = cache.save(samplePayload(chainTree(3)));

    // The outcome is empty on success and holds the reason on failure, so true here means that the
    // save failed.
    ASSERT_TRUE(failed);
    EXPECT_THAT(failed->reason, HasSubstr(systemMessage(ENOSPC)));
    EXPECT_THAT(takeLines(), ElementsAre(MatchesRegex("\\[DiskMapCache\\] SAVE FAILED session=" +
                                                      sessionText + " error=.+\n")));
    EXPECT_THAT(folderEntries(folder), ElementsAre(cacheFileName));
    // The earlier content must survive in full, so the new text may not be written straight into
    // the existing file.
    EXPECT_EQ(fileContents(cacheFile()), earlier);
}

TEST_F(DiskMapCacheTests, LoadSweepsTheTemporaryFilesOfKilledWritersAndKeepsFreshOnes) {
    EXPECT_EQ(cache.save(samplePayload()), std::nullopt);
    const std::string stale = "." + cacheFileName + ".0123456789AB.tmp";
    const std::string fresh = "." + cacheFileName + ".BA9876543210.tmp";
    writeText(folder + "/" + stale, "{");
    writeText(folder + "/" + fresh, "{");
    // The two entries are the access and the modification time, both far older than the running
    // process. The names of the two files have the same form, so only the age can decide which one
    // is swept: the fresh one might belong to a writer still at work.
    const timespec beforeThisProcess[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "/" + stale).c_str(), beforeThisProcess, 0), 0);

    EXPECT_TRUE(cache.load(cachedSessionID, "/home/ada"));

    EXPECT_EQ(folderEntries(folder), (std::set<std::string>{cacheFileName, fresh}));
}

TEST_F(DiskMapCacheTests, RemoveFilesExceptKeepsListedSessionsAndForeignFiles) {
    const UUID kept = UUID::random();
    const UUID dropped = UUID::random();
    for (const UUID& id : {kept, dropped}) {
        DiskMapRestoreCachePayload payload = samplePayload();
        payload.sessionID = id;
        cache.save(payload);
    }
    const std::string lowerCaseDropped = [] {
        std::string text = UUID::random().uuidString();
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can have.
        for (char& character : text)
            character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        return text + ".diskmap-cache.json";
    }();
    // Of these four only the lower-case one is removed: its stem is a UUID in either case, and its
    // session is not listed. The stem "x" is no UUID, and the other two lack the cache suffix, so
    // they do not count as cache files even where the name begins with a session ID.
    for (const std::string& name : {std::string("notes.txt"), std::string("x.diskmap-cache.json"),
                                    lowerCaseDropped, kept.uuidString() + ".corrupt-1"})
        writeText(folder + "/" + name, "keep?");

    cache.removeFilesExcept({kept});

    EXPECT_EQ(folderEntries(folder),
              (std::set<std::string>{kept.uuidString() + ".diskmap-cache.json", "notes.txt",
                                     "x.diskmap-cache.json", kept.uuidString() + ".corrupt-1"}));
}

TEST_F(DiskMapCacheTests, RemoveFilesExceptWithoutFolderDoesNothing) {
    // With no folder there is nothing to remove. The call must neither log a failure nor create
    // the folder as a side effect.
    cache.removeFilesExcept({});

    EXPECT_THAT(takeLines(), IsEmpty());
    EXPECT_FALSE(pathExists(folder));
}

} // namespace
} // namespace kelvane
