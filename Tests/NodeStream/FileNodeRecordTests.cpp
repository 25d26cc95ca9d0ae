/*
 * Holds the directly written text of a node record to the general encoder's, byte for byte. A
 * plain node is built and changed in one place at a time, turned into FileNodeRecordFields and
 * appended to a string, and that string is compared with generalNodeEncoding of the same node. The
 * variant that takes a folder's escapes made beforehand is held to the same reference, and dates
 * that cannot be written must fail in both encoders.
 */
#include "NodeStream/FileNodeRecord.h"
#include "Support/JsonWriter.h"
#include "TestSupport/NodeEncoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::generalNodeEncoding;

const UUID firstID = *UUID::fromString("9F1C2A3B-4D5E-4F60-8A7B-1C2D3E4F5A6B");
const UUID secondID = *UUID::fromString("00000000-0000-4000-8000-00000000000B");

// The record is appended to the string it is given, so starting from an empty one yields the
// record alone.
std::string recordOf(const FileNode& node) {
    std::string record;
    appendFileNodeRecord(record, FileNodeRecordFields::of(node));
    return record;
}

// The name goes into both path and name, so one odd name tests the escapes of both fields. The
// values follow the member order of FileNode and must move with it.
FileNode nodeNamed(std::string name) {
    return {firstID, std::nullopt,       "/data/" + name, name,
            42,      FileNodeKind::file, std::nullopt,    FileNodeFlags{true, false}};
}

// Takes any callable that accepts a FileNode reference and changes it in place, so each case
// states only what differs from the plain node.
template <typename Change>
FileNode changedNode(Change change) {
    FileNode node = nodeNamed("changed");
    change(node);
    return node;
}

// The general encoder is the reference: every text, date, flag and optional form a scan can
// meet must come out byte for byte the same.
TEST(FileNodeRecordTests, MatchesTheGeneralEncoderForEveryForm) {
    std::vector<FileNode> nodes;
    for (const std::string name :
         {"plain.txt", "quote\"back\\slash/", "controls\x01\x1f\x7f\n\t\b\f\r", "caf\xC3\xA9",
          "emoji\xF0\x9F\x98\x80", "bad\xFF\xFE", "cut\xE9", "overlong\xC0\xAF",
          "surrogate\xED\xA0\x80", "braces{},[]:", ""})
        nodes.push_back(nodeNamed(name));
    // Negative seconds and fractions are among these because the text holds whole seconds, so both
    // encoders must cut a fraction in the same direction.
    for (const double seconds :
         {0.0, 1'704'164'645.75, -1.5, -62'167'219'200.0, 253'402'300'799.999, 951'782'400.0})
        nodes.push_back(changedNode(
            [&](FileNode& node) { node.modifiedAt = Date::fromSecondsSince1970(seconds); }));
    for (const FileNodeKind kind :
         {FileNodeKind::directory, FileNodeKind::symlink, FileNodeKind::other})
        nodes.push_back(changedNode([&](FileNode& node) { node.kind = kind; }));
    for (const std::int64_t size : {std::int64_t{-7}, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()})
        nodes.push_back(changedNode([&](FileNode& node) { node.sizeInBytes = size; }));
    for (const FileNodeFlags flags :
         {FileNodeFlags{false, false}, FileNodeFlags{false, true}, FileNodeFlags{true, true}})
        nodes.push_back(changedNode([&](FileNode& node) { node.flags = flags; }));
    // The one node here with a parent, and the one with both optionals present; 86'399 is the last
    // second of a day.
    nodes.push_back(changedNode([](FileNode& node) {
        node.parentID = secondID;
        node.modifiedAt = Date::fromSecondsSince1970(86'399);
    }));

    for (const FileNode& node : nodes)
        EXPECT_EQ(recordOf(node), generalNodeEncoding(node)) << node.name;
}

// A folder's escapes made once and a name's escapes after them must give the whole path's.
TEST(FileNodeRecordTests, ARecordWithItsFolderEscapedBeforeMatchesTheGeneralEncoder) {
    // Each folder ends in a slash, a single-byte character, so no UTF-8 sequence can reach from
    // the folder into the name. The cut sequence in "/cut\xE9/" therefore cannot join the stray
    // byte that starts "\x80lead", and escaping the parts apart gives the escapes of the whole.
    for (const std::string folder :
         {"/", "/data/", "/quote\"back\\slash/", "/caf\xC3\xA9/", "/cut\xE9/", "/bad\xFF\xFE/",
          "/controls\x01\n/", "relative/"}) {
        for (const std::string name : {"plain.txt", "caf\xC3\xA9", "\x80lead", "quote\"", ""}) {
            FileNode node = nodeNamed(name);
            // Replaces the path from nodeNamed, because the escaped folder must be that of the
            // very start of the node's path.
            node.path = folder + name;
            node.parentID = secondID;
            node.modifiedAt = Date::fromSecondsSince1970(86'399);
            std::string escapedFolder;
            appendJsonTextEscapes(escapedFolder, folder, true);
            std::string record;
            appendFileNodeRecordInFolder(record, FileNodeRecordFields::of(node), escapedFolder);
            EXPECT_EQ(record, generalNodeEncoding(node)) << node.path;
        }
    }
}

TEST(FileNodeRecordTests, ADateWithoutAnISO8601FormFailsAndLeavesTheTextAlone) {
    // The end is exclusive, so it fails itself, while the earliest second can still be written and
    // only the one before it fails.
    for (const double seconds :
         {std::nan(""), Date::endOfISO8601Seconds, Date::earliestISO8601Seconds - 1}) {
        FileNode node = nodeNamed("far");
        node.modifiedAt = Date(seconds);
        // Text already there shows that a failed append leaves no half-written record behind it.
        std::string record = "kept";
        EXPECT_THROW(appendFileNodeRecord(record, FileNodeRecordFields::of(node)),
                     JsonEncodingError);
        EXPECT_EQ(record, "kept");
        EXPECT_THROW(generalNodeEncoding(node), JsonEncodingError);
    }
}

// Records written one after another, as a folder's files are, with dates in the same second,
// the next one, the one before and again the first: each carries its own date.
TEST(FileNodeRecordTests, RecordsInARowEachCarryTheirOwnDate) {
    const double second = 7e8;
    // A date text remembered from the record before would be right for the first two, both in one
    // second, and wrong for the next. The pair -0.5 and 0.0 lies on either side of zero, where
    // cutting towards zero would merge two different seconds.
    for (const double seconds :
         {second + 0.2, second + 0.9, second + 1.0, second - 0.5, second + 0.2, -0.5, 0.0}) {
        FileNode node = nodeNamed("dated");
        node.modifiedAt = Date(seconds);
        EXPECT_EQ(recordOf(node), generalNodeEncoding(node)) << seconds;
    }
}

} // namespace
} // namespace kelvane
