/*
 * Exercises reading a node-stream file once while keeping the means to decode single records again
 * by position. The tests write streams with NodeStreamWriter, read them through readRecords, which
 * gathers the nodes handed over, and then ask nodesAt for chosen positions. The summary, which
 * gives sizes and kinds without handing over nodes, is compared with the nodes written and must
 * give none for any layout other than the writer's.
 */
#include "NodeStream/NodeRecordFile.h"
#include "NodeStream/NodeStreamReader.h"
#include "NodeStream/NodeStreamWriter.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::TemporaryFolder;
using testing::writeRawFile;

const UUID recordsScanID = *UUID::fromString("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

/// Nodes whose names hold what a record finder must step over: braces, commas, quotes and
/// escapes inside strings.
std::vector<FileNode> awkwardNodes(int count) {
    // Most of these hold a brace next to a comma or quote, which a search for record ends that
    // ignored strings would take for a boundary.
    const std::vector<std::string> names{"{braces}", "a},{b", "quote\"}{\"", "back\\slash\\",
                                         "caf\xC3\xA9 },"};
    std::vector<FileNode> nodes;
    for (int number = 0; number < count; ++number) {
        // The names repeat after five nodes, so the number at the end keeps them apart and a node
        // returned for the wrong position shows.
        const std::string name =
            fmt::format("{}-{}", names[static_cast<std::size_t>(number) % names.size()], number);
        // The number fills the last twelve hexadecimal digits, so node 10 ends in 00000000000A.
        // Even numbers have a date and odd ones none, so records differ in their keys and length.
        nodes.push_back({*UUID::fromString(fmt::format("00000000-0000-4000-8000-{:012X}", number)),
                         std::nullopt,
                         "/odd/" + name,
                         name,
                         number * 7,
                         FileNodeKind::file,
                         number % 2 == 0 ? std::optional<Date>(Date(7e8 + number)) : std::nullopt,
                         {true, number % 3 == 0}});
    }
    return nodes;
}

// With batches of four the records reach the file in several writes; finalize adds the closing
// bracket that read requires.
std::string writeRecordStream(const std::string& folder, const std::vector<FileNode>& nodes) {
    NodeStreamWriter writer(folder, recordsScanID, 4);
    for (const FileNode& node : nodes)
        writer.append(node);
    return writer.finalize().filePath;
}

// An empty file means that read gave none; handedOver then shows whether nodes were delivered all
// the same.
struct ReadRecords {
    std::optional<NodeRecordFile> file;
    std::vector<FileNode> handedOver;
};

ReadRecords readRecords(const std::string& path, std::int64_t chunkSize) {
    ReadRecords read;
    // The span only refers to the nodes, so they are copied out while the callback runs. An empty
    // span counts as a failure: no chunk may be delivered without nodes.
    read.file = NodeRecordFile::read(path, chunkSize, [&](std::span<const FileNode> nodes) {
        EXPECT_FALSE(nodes.empty());
        read.handedOver.insert(read.handedOver.end(), nodes.begin(), nodes.end());
    });
    return read;
}

TEST(NodeRecordFileTests, HandsOverEveryNodeAndDecodesAnyOfThemAgainByPosition) {
    TemporaryFolder folder;
    const std::vector<FileNode> nodes = awkwardNodes(23);
    const std::string path = writeRecordStream(folder.path(), nodes);
    // 23 nodes are no multiple of 5, so the middle size ends with a shorter chunk, while 8192
    // takes in all of them.
    for (const std::int64_t chunkSize : {1, 5, 8192}) {
        SCOPED_TRACE(chunkSize);
        const ReadRecords read = readRecords(path, chunkSize);
        ASSERT_TRUE(read.file);
        EXPECT_EQ(read.handedOver, nodes);
        EXPECT_EQ(read.file->count(), nodes.size());
        // Positions may come in any order and more than once. The nodes are numbered 0 to 22, so
        // 23 and 4000 are passed over and seven positions give five nodes, in the order asked.
        const std::vector<std::uint32_t> positions{22, 0, 5, 5, 23, 11, 4000};
        EXPECT_EQ(read.file->nodesAt(positions),
                  (std::vector<FileNode>{nodes[22], nodes[0], nodes[5], nodes[5], nodes[11]}));
        EXPECT_TRUE(read.file->nodesAt({}).empty());
    }
}

TEST(NodeRecordFileTests, WhiteSpaceBetweenRecordsIsSteppedOver) {
    TemporaryFolder folder;
    const std::vector<FileNode> nodes = awkwardNodes(3);
    const std::string path = writeRecordStream(folder.path(), nodes);
    // Each record starts with its first key, "flags"; no name here holds that text.
    const std::string boundary = "},{\"flags\"";
    std::string spaced = fileContents(path);
    for (std::size_t at = spaced.find(boundary); at != std::string::npos;
         at = spaced.find(boundary, at + 1))
        spaced.replace(at, 3, "} ,\n {");
    // substr(1) drops the opening bracket and "[ " puts it back with a blank, so the file still
    // begins and ends with its brackets.
    writeRawFile(path, "[ " + spaced.substr(1));
    const ReadRecords read = readRecords(path, 2);
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->nodesAt(std::vector<std::uint32_t>{2, 1, 0}),
              (std::vector<FileNode>{nodes[2], nodes[1], nodes[0]}));
}

// The later decoding must use the file as it was opened and not look it up by path again.
TEST(NodeRecordFileTests, AFileReplacedAfterItWasReadStillReadsAsItWas) {
    TemporaryFolder folder;
    const std::vector<FileNode> nodes = awkwardNodes(6);
    const std::string path = writeRecordStream(folder.path(), nodes);
    const ReadRecords read = readRecords(path, 8192);
    ASSERT_TRUE(read.file);

    const std::string replacement = folder.path() + "/replacement.json";
    writeRawFile(replacement, "[]");
    // Renaming puts another file under the path and leaves the contents of the open one alone,
    // where writing to the path could change them. Both files lie in one folder because rename
    // cannot cross file systems.
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    EXPECT_EQ(read.file->nodesAt(std::vector<std::uint32_t>{4}), std::vector{nodes[4]});
}

TEST(NodeRecordFileTests, AFileThatIsNotOneBracketedArrayGivesNoneAndHandsOverNothing) {
    TemporaryFolder folder;
    const std::string path = writeRecordStream(folder.path(), awkwardNodes(3));
    const std::string text = fileContents(path);
    // A newline after the array leaves it valid JSON, yet the last byte is no longer the bracket,
    // so read gives none. An array without records and an empty file are treated alike, and the
    // callback must not run for any of them.
    for (const std::string& content : {text + "\n", std::string("[]"), std::string()}) {
        writeRawFile(path, content);
        const ReadRecords read = readRecords(path, 2);
        EXPECT_FALSE(read.file) << '"' << content << '"';
        EXPECT_TRUE(read.handedOver.empty());
    }
}

// A summary reads each record's size and kind as the decoder would and keeps the file for the
// nodes themselves; any text the writer would not write is left to the decoders.
TEST(NodeRecordFileTests, ASummaryReadsSizesAndKindsOfTheWritersLayoutOnly) {
    std::vector<FileNode> nodes = awkwardNodes(40);
    const FileNodeKind kinds[] = {FileNodeKind::file, FileNodeKind::directory,
                                  FileNodeKind::symlink, FileNodeKind::other};
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // The kinds take turns, so each occurs ten times among the 40 records and a kind stored
        // one place off would differ from its neighbour's.
        nodes[index].kind = kinds[index % 4];
        nodes[index].sizeInBytes = index % 5 == 0 ? -static_cast<std::int64_t>(index) : 1 << index;
        nodes[index].parentID = index % 2 == 0 ? std::optional(nodes[0].id) : std::nullopt;
    }
    TemporaryFolder folder;
    const std::string path = writeRecordStream(folder.path(), nodes);
    std::optional<NodeRecordFile::Summary> summary = NodeRecordFile::summarise(path);
    ASSERT_TRUE(summary);
    // The loop below indexes the summary by node, so a shorter list has to stop the test here.
    ASSERT_EQ(summary->sizes.size(), nodes.size());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        EXPECT_EQ(summary->sizes[index], nodes[index].sizeInBytes) << index;
        EXPECT_EQ(summary->kinds[index], nodes[index].kind) << index;
    }
    // The summary keeps the records as well, and they answer by position like those of a full
    // read.
    EXPECT_EQ(summary->records.nodesAt(std::vector<std::uint32_t>{39, 0, 17}),
              (std::vector<FileNode>{nodes[39], nodes[0], nodes[17]}));

    const std::string complete = fileContents(path);
    // Changes the first match only, and the searched text must occur: with no match, replace would
    // throw std::out_of_range. Node 0's name holds no "},{", so the first match is the true end of
    // record 0 and not a part of a name.
    const auto replaced = [&complete](std::string_view from, std::string_view to) {
        std::string text = complete;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string lastSize = fmt::format(R"("sizeInBytes":{}}})", nodes.back().sizeInBytes);
    // Some of these remain valid JSON, such as white space between records or an added key. The
    // summary must decline them too rather than risk a wrong size or kind.
    const std::pair<const char*, std::string> others[] = {
        {"white space between records", replaced("},{", "}, {")},
        {"a trailing comma", complete.substr(0, complete.size() - 1) + ",]"},
        {"truncated", complete.substr(0, complete.size() / 2) + "}]"},
        {"a stray backslash", replaced("},{", "},\\{")},
        {"a size with a leading zero", replaced(lastSize, R"("sizeInBytes":07})")},
        {"a size beyond 64 bits", replaced(lastSize, R"("sizeInBytes":99999999999999999999})")},
        {"a kind of no case", replaced(R"("kind":"directory")", R"("kind":"folder")")},
        {"keys in another order", replaced(R"({"flags")", R"({"extra":1,"flags")")},
        {"no records", "[]"},
        {"no array", complete + "\n"},
    };
    for (const auto& [description, text] : others) {
        writeRawFile(path, text);
        EXPECT_FALSE(NodeRecordFile::summarise(path)) << description;
    }
}

} // namespace
} // namespace kelvane
