/*
 * Fixes the stored JSON form of scan records, along with their equality, hashing and enumeration
 * texts. Two sample builders supply complete records, which the tests encode and compare with
 * literal text, decode again, or alter in one place to provoke a failure. Node files use sorted
 * keys and ISO 8601 dates, while the other tests use the default options, with keys in a fixed
 * unsorted order and dates as plain numbers. A change that breaks one of the literal texts also
 * changes what existing stored data must look like.
 */
#include "DomainModels/CleanupActionKind.h"
#include "DomainModels/FileNode.h"
#include "DomainModels/OperationLogEntry.h"
#include "DomainModels/RiskLevel.h"
#include "DomainModels/ScanProgress.h"
#include "DomainModels/ScanSession.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace kelvane {
namespace {

const JsonEncoderOptions nodeFileEncoder{.keyOrder = JsonKeyOrder::sorted,
                                         .dateForm = JsonDateForm::iso8601};
const JsonDecoderOptions nodeFileDecoder{.dateForm = JsonDateForm::iso8601};

UUID uuid(std::string_view text) {
    // The optional is dereferenced unchecked, so the text must be a well-formed UUID.
    return *UUID::fromString(text);
}

FileNode sampleNode() {
    // The values are chosen to be awkward: the name holds braces and a comma that a careless JSON
    // splitter would take for structure, and the size is 2^53 + 1, which a double cannot hold, so
    // a detour through floating point would change it.
    return {
        .id = uuid("00000000-0000-4000-8000-00000000000A"),
        .parentID = uuid("00000000-0000-4000-8000-00000000000B"),
        .path = "/Users/me/Movies/a{b},c.mov",
        .name = "a{b},c.mov",
        .sizeInBytes = 9'007'199'254'740'993,
        .kind = FileNodeKind::file,
        .modifiedAt = Date::fromSecondsSince1970(1'704'164'645),
        .flags = {.isAccessible = true, .isPackage = false},
    };
}

ScanSession sampleSession() {
    // One list is left empty and one risk label is no known level, so the sample also shows that
    // empty lists are written and that labels are carried as free text.
    return {
        .id = uuid("00000000-0000-4000-8000-0000000000C0"),
        .rootPath = "/Users/me",
        .startedAt = Date(100.25),
        .finishedAt = Date(160.5),
        .stats = {.scannedItemsCount = 10, .inaccessibleItemsCount = 1, .discoveredBytes = 4096},
        .topCategories = {{"Video", 4000, 2, "safe"}},
        .topExtensions = {{"mov", 4000, 2, "unknown-label"}},
        .topFolders = {{"/Users/me/A", 3000, 1, "caution"}, {"/Users/me/B", 1000, 1, "safe"}},
        .topOwners = {},
        .histogramBuckets = {{"1-10 MB", 2, 4000}},
    };
}

// Encoder and decoder options must agree on the date form; a caller that passes nodeFileEncoder
// has to pass nodeFileDecoder as well.
template <typename T>
T roundTrip(const T& value, JsonEncoderOptions encoder = {}, JsonDecoderOptions decoder = {}) {
    return decodeJson<T>(encodeJson(value, encoder), decoder);
}

TEST(ScanRecordsTests, FileNodeGoldenJsonInSortedNodeFileForm) {
    // Second 1,704,164,645 after 1970 is 2024-01-02T03:04:05Z, and slashes are written escaped.
    EXPECT_EQ(encodeJson(sampleNode(), nodeFileEncoder),
              R"({"flags":{"isAccessible":true,"isPackage":false},)"
              R"("id":"00000000-0000-4000-8000-00000000000A","kind":"file",)"
              R"("modifiedAt":"2024-01-02T03:04:05Z","name":"a{b},c.mov",)"
              R"("parentID":"00000000-0000-4000-8000-00000000000B",)"
              R"("path":"\/Users\/me\/Movies\/a{b},c.mov","sizeInBytes":9007199254740993})");
    EXPECT_EQ(roundTrip(sampleNode(), nodeFileEncoder, nodeFileDecoder), sampleNode());
}

TEST(ScanRecordsTests, AbsentOptionalsLeaveTheirKeysOutAndNullReadsAsAbsent) {
    FileNode node = sampleNode();
    node.parentID.reset();
    node.modifiedAt.reset();
    const std::string json = encodeJson(node);
    EXPECT_EQ(json.find("parentID"), std::string::npos);
    EXPECT_EQ(json.find("modifiedAt"), std::string::npos);
    EXPECT_EQ(decodeJson<FileNode>(json), node);

    // Besides the nulls, this text has a lowercase UUID digit that must parse to the same value,
    // and two unknown keys. ParentID differs from parentID in case alone and has to be ignored,
    // since reading its junk value as a UUID would fail.
    const std::string withNulls =
        R"({"id":"00000000-0000-4000-8000-00000000000a","parentID":null,"modifiedAt":null,)"
        R"("path":"/Users/me/Movies/a{b},c.mov","name":"a{b},c.mov",)"
        R"("sizeInBytes":9007199254740993,"kind":"file",)"
        R"("flags":{"isAccessible":true,"isPackage":false},"ParentID":"junk","extra":1})";
    EXPECT_EQ(decodeJson<FileNode>(withNulls), node);

    // The empty optional disappears from the output, and the negative byte count passes through
    // unchanged instead of being rejected or clamped.
    const ScanProgress progress{"/Users/me", 5, std::nullopt, -7};
    EXPECT_EQ(encodeJson(progress),
              R"({"rootPath":"\/Users\/me","scannedItemsCount":5,"discoveredBytes":-7})");
    EXPECT_EQ(roundTrip(progress), progress);
}

TEST(ScanRecordsTests, ReadingFailuresNameTheOffendingKey) {
    // Each row breaks one thing in an otherwise readable node. When a key is missing inside flags,
    // or present under the wrong case, the reported path is the enclosing flags object and not the
    // missing key.
    const struct {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"id":"00000000-0000-4000-8000-00000000000A","path":"/a","name":"a",)"
         R"("sizeInBytes":1,"kind":"Directory","flags":{"isAccessible":true,"isPackage":true}})",
         "kind"},
        {R"({"id":"00000000-0000-4000-8000-00000000000A","path":"/a","name":"a",)"
         R"("sizeInBytes":1,"kind":"file","flags":{"isAccessible":true}})",
         "flags"},
        {R"({"id":"00000000-0000-4000-8000-00000000000A","path":"/a","name":"a",)"
         R"("sizeInBytes":1,"kind":"file","flags":null})",
         "flags"},
        {R"({"id":"00000000-0000-4000-8000-00000000000A","path":"/a","name":"a",)"
         R"("sizeInBytes":1,"kind":"file","flags":{"isAccessible":true,"IsPackage":true}})",
         "flags"},
        {R"({"id":"0000-4000","path":"/a","name":"a","sizeInBytes":1,"kind":"file",)"
         R"("flags":{"isAccessible":true,"isPackage":true}})",
         "id"},
        {R"({"id":"00000000-0000-4000-8000-00000000000A","path":"/a","name":"a",)"
         R"("sizeInBytes":"1","kind":"file","flags":{"isAccessible":true,"isPackage":true}})",
         "sizeInBytes"},
    };
    for (const auto& testCase : cases) {
        try {
            (void)decodeJson<FileNode>(testCase.json);
            // ADD_FAILURE records the problem and lets the loop go on to the remaining rows, where
            // FAIL would leave the test.
            ADD_FAILURE() << "decoded " << testCase.json;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.codingPath(), testCase.path) << error.what();
        }
    }
}

TEST(ScanRecordsTests, OneBadNodeFailsTheWholeArray) {
    FileNode bad = sampleNode();
    std::string json = encodeJson(std::vector<FileNode>{sampleNode(), bad, sampleNode()});
    // Searching from the end finds the kind of the third node, and the count of 6 covers the word
    // file with its two quotes. The error path must therefore carry index 2.
    json.replace(json.rfind("\"file\""), 6, "\"folder\"");
    try {
        (void)decodeJson<std::vector<FileNode>>(json);
        FAIL() << "decoded";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.codingPath(), "[2].kind");
    }
}

TEST(ScanRecordsTests, ScanSessionNeedsEveryKeyEvenForEmptyLists) {
    ScanSession session = sampleSession();
    session.topCategories.clear();
    session.topExtensions.clear();
    session.topFolders.clear();
    session.histogramBuckets.clear();
    const std::string json = encodeJson(session);
    // An empty list is written as [] and its key is kept, unlike an absent optional.
    for (const char* key :
         {"topCategories", "topExtensions", "topFolders", "topOwners", "histogramBuckets"})
        EXPECT_NE(json.find(std::string("\"") + key + "\":[]"), std::string::npos) << key;
    EXPECT_EQ(decodeJson<ScanSession>(json), session);

    // This relies on histogramBuckets being the last key: the text is cut at the comma before it
    // and the object is closed again, leaving valid JSON that lacks one key.
    const std::string withoutHistogram = json.substr(0, json.find(",\"histogramBuckets\"")) + "}";
    EXPECT_THROW((void)decodeJson<ScanSession>(withoutHistogram), JsonDecodingError);
}

TEST(ScanRecordsTests, ScanSessionGoldenJson) {
    // The dates appear as the numbers given to Date, and unknown-label is written as it was set,
    // with no check against RiskLevel.
    EXPECT_EQ(
        encodeJson(sampleSession()),
        R"({"id":"00000000-0000-4000-8000-0000000000C0","rootPath":"\/Users\/me",)"
        R"("startedAt":100.25,"finishedAt":160.5,)"
        R"("stats":{"scannedItemsCount":10,"inaccessibleItemsCount":1,"discoveredBytes":4096},)"
        R"("topCategories":[{"key":"Video","bytes":4000,"items":2,"risk":"safe"}],)"
        R"("topExtensions":[{"key":"mov","bytes":4000,"items":2,"risk":"unknown-label"}],)"
        R"("topFolders":[{"key":"\/Users\/me\/A","bytes":3000,"items":1,"risk":"caution"},)"
        R"({"key":"\/Users\/me\/B","bytes":1000,"items":1,"risk":"safe"}],)"
        R"("topOwners":[],"histogramBuckets":[{"bucket":"1-10 MB","items":2,"bytes":4000}]})");
    EXPECT_EQ(roundTrip(sampleSession()), sampleSession());
}

TEST(ScanRecordsTests, EqualityAndHashingAreStructural) {
    FileNode larger = sampleNode();
    larger.sizeInBytes += 1;
    EXPECT_NE(larger, sampleNode());

    ScanSession reordered = sampleSession();
    // The order of a list is part of a session's value, so swapping two folders makes a different
    // session.
    std::swap(reordered.topFolders[0], reordered.topFolders[1]);
    EXPECT_NE(reordered, sampleSession());

    // Three insertions leave two elements, because the repeated sample is equal to the first and
    // hashes alike.
    std::unordered_set<ScanSession> sessions{sampleSession(), reordered, sampleSession()};
    EXPECT_EQ(sessions.size(), 2u);
    std::unordered_set<FileNode> nodes{sampleNode(), sampleNode(), larger};
    EXPECT_EQ(nodes.size(), 2u);
}

TEST(ScanRecordsTests, OperationLogEntryRoundTripsWithItsAction) {
    // 1 << 20 is 1,048,576, the figure expected for bytesFreed below.
    const OperationLogEntry entry{uuid("00000000-0000-4000-8000-0000000000E1"), Date(5.5),
                                  CleanupActionKind::deletePermanently, 3, 1 << 20};
    EXPECT_EQ(encodeJson(entry),
              R"({"id":"00000000-0000-4000-8000-0000000000E1","timestamp":5.5,)"
              R"("action":"deletePermanently","targetsCount":3,"bytesFreed":1048576})");
    EXPECT_EQ(roundTrip(entry), entry);
}

TEST(ScanRecordsTests, EnumerationsListCasesAndMatchRawTextsExactly) {
    // Order counts in these comparisons as well as content, so reordering the cases breaks them.
    EXPECT_EQ(allCases<FileNodeKind>(), (std::vector{FileNodeKind::file, FileNodeKind::directory,
                                                     FileNodeKind::symlink, FileNodeKind::other}));
    EXPECT_EQ(allCases<RiskLevel>(),
              (std::vector{RiskLevel::safe, RiskLevel::caution, RiskLevel::dangerous}));
    EXPECT_EQ(allCases<CleanupActionKind>(),
              (std::vector{CleanupActionKind::moveToTrash, CleanupActionKind::deletePermanently}));
    EXPECT_EQ(rawValue(CleanupActionKind::moveToTrash), "moveToTrash");
    EXPECT_EQ(fromRawValue<FileNodeKind>("directory"), FileNodeKind::directory);
    // Matching does no trimming, case folding or prefix search; a text that is not an exact raw
    // value gives an empty optional.
    for (const char* text : {"Directory", " directory", "dir", ""})
        EXPECT_EQ(fromRawValue<FileNodeKind>(text), std::nullopt) << text;
}

} // namespace
} // namespace kelvane
