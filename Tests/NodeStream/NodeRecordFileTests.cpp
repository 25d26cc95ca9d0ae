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
    const std::vector<std::string> names{"{braces}", "a},{b", "quote\"}{\"", "back\\slash\\",
                                         "caf\xC3\xA9 },"};
    std::vector<FileNode> nodes;
    for (int number = 0; number < count; ++number) {
        const std::string name =
            fmt::format("{}-{}", names[static_cast<std::size_t>(number) % names.size()], number);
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

std::string writeRecordStream(const std::string& folder, const std::vector<FileNode>& nodes) {
    NodeStreamWriter writer(folder, recordsScanID, 4);
    for (const FileNode& node : nodes)
        writer.append(node);
    return writer.finalize().filePath;
}

struct ReadRecords {
    std::optional<NodeRecordFile> file;
    std::vector<FileNode> handedOver;
};

ReadRecords readRecords(const std::string& path, std::int64_t chunkSize) {
    ReadRecords read;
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
    for (const std::int64_t chunkSize : {1, 5, 8192}) {
        SCOPED_TRACE(chunkSize);
        const ReadRecords read = readRecords(path, chunkSize);
        ASSERT_TRUE(read.file);
        EXPECT_EQ(read.handedOver, nodes);
        EXPECT_EQ(read.file->count(), nodes.size());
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
    writeRawFile(path, "[ " + spaced.substr(1));
    const ReadRecords read = readRecords(path, 2);
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->nodesAt(std::vector<std::uint32_t>{2, 1, 0}),
              (std::vector<FileNode>{nodes[2], nodes[1], nodes[0]}));
}

TEST(NodeRecordFileTests, AFileReplacedAfterItWasReadStillReadsAsItWas) {
    TemporaryFolder folder;
    const std::vector<FileNode> nodes = awkwardNodes(6);
    const std::string path = writeRecordStream(folder.path(), nodes);
    const ReadRecords read = readRecords(path, 8192);
    ASSERT_TRUE(read.file);

    const std::string replacement = folder.path() + "/replacement.json";
    writeRawFile(replacement, "[]");
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    EXPECT_EQ(read.file->nodesAt(std::vector<std::uint32_t>{4}), std::vector{nodes[4]});
}

TEST(NodeRecordFileTests, AFileThatIsNotOneBracketedArrayGivesNoneAndHandsOverNothing) {
    TemporaryFolder folder;
    const std::string path = writeRecordStream(folder.path(), awkwardNodes(3));
    const std::string text = fileContents(path);
    for (const std::string& content : {text + "\n", std::string("[]"), std::string()}) {
        writeRawFile(path, content);
        const ReadRecords read = readRecords(path, 2);
        EXPECT_FALSE(read.file) << '"' << content << '"';
        EXPECT_TRUE(read.handedOver.empty());
    }
}

} // namespace
} // namespace kelvane
