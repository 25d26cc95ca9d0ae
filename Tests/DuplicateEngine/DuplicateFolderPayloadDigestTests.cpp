/*
 * Pins the exact text and digest of the payloads that describe a folder, and the order and
 * relative paths of the entries in them. A payload is encoded as JSON without spaces and with its
 * keys in alphabetical order, and the digest depends on that text, so a change to a key, an escape
 * or a version string changes the digest too. The expected values are written out in full for this
 * reason. The sorting and path tests cover the steps that make two equal folders give the same
 * entries.
 */
#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using EntryKind = DuplicateFolderEntryKind;

constexpr std::string_view metadataNoiseVersion = "metadata-noise-v1";

// Fixes the three version strings, so the shape tests differ only in policy and entries.
DuplicateFolderShapePayload shapePayload(DuplicateFolderPackagePolicy policy,
                                         std::vector<DuplicateFolderShapeEntry> entries) {
    return {"shape-v2-bottom-up", "package-policy-v1", policy, std::string(metadataNoiseVersion),
            std::move(entries)};
}

// An empty folder still has a digest, because the versions and the policy are part of the payload.
// Changing the policy alone gives a different digest, so shapes made under the two policies do not
// match.
TEST(DuplicateFolderPayloadDigestTests, EmptyFolderShapeIsFixedUnderEachPackagePolicy) {
    const auto boundary = shapePayload(DuplicateFolderPackagePolicy::boundary, {});
    EXPECT_EQ(
        DuplicateFolderPayloadDigest::encode(boundary),
        R"({"entries":[],"metadataRuleVersion":"metadata-noise-v1","packagePolicy":"boundary",)"
        R"("packagePolicyVersion":"package-policy-v1","shapeVersion":"shape-v2-bottom-up"})");
    EXPECT_EQ(DuplicateFolderPayloadDigest::hexDigest(boundary),
              "7c37071b1a671d4a5a362891750f3894c3be5900e36fcbd6e553dac55c58bf3a");
    EXPECT_EQ(DuplicateFolderPayloadDigest::hexDigest(
                  shapePayload(DuplicateFolderPackagePolicy::scanInside, {})),
              "805eea5051caff67a05c0b619cd50b0da88eb457c0a99a85251c2ffc9a776a9b");
}

TEST(DuplicateFolderPayloadDigestTests, ShapeEntriesWriteOnlyTheMembersTheyHave) {
    // The digest given for sub is that of the empty folder under the same policy in the test
    // above, so this is the shape of a folder with one 12-byte file and one empty subfolder.
    const auto payload =
        shapePayload(DuplicateFolderPackagePolicy::boundary,
                     {{"a.txt", EntryKind::file, 12, std::nullopt},
                      {"sub", EntryKind::directory, std::nullopt,
                       "7c37071b1a671d4a5a362891750f3894c3be5900e36fcbd6e553dac55c58bf3a"}});
    const std::string encoded = DuplicateFolderPayloadDigest::encode(payload);
    // Compares just the entries array: the text is cut after the first "],", and the rest is the
    // same fixed tail as for the empty folder.
    EXPECT_EQ(
        encoded.substr(0, encoded.find("],") + 2),
        R"({"entries":[{"kind":"file","relativePath":"a.txt","sizeInBytes":12},)"
        R"({"childShapeDigest":"7c37071b1a671d4a5a362891750f3894c3be5900e36fcbd6e553dac55c58bf3a",)"
        R"("kind":"directory","relativePath":"sub"}],)");
    // An absent member is left out, key and all. Writing it as null would change the text and with
    // it the digest.
    EXPECT_EQ(encoded.find("null"), std::string::npos);
    EXPECT_EQ(DuplicateFolderPayloadDigest::hexDigest(payload),
              "81e3dabf17d5d527470b6c3fffbac8f6d07052b911e8ff0344842e83aef8789e");
}

TEST(DuplicateFolderPayloadDigestTests, CanonicalPayloadEscapesOnlyQuotesBackslashesAndControls) {
    // Slashes stay plain, control characters take one fixed escape, and bytes that are not UTF-8
    // (above 0xF4) are written as stored.
    const DuplicateFolderCanonicalPayload payload{
        "exact-folder-tree-v1",
        "package-policy-v1",
        DuplicateFolderPackagePolicy::scanInside,
        std::string(metadataNoiseVersion),
        {{"d", EntryKind::directory, std::nullopt, std::nullopt},
         {"d/q\"x\\y", EntryKind::file, -5, "ab"},
         {"n\x01\n\t", EntryKind::file, 7, "cd"},
         {"\xff\xf5"
          "bin",
          EntryKind::file, 3, "ef"}}};
    const std::string encoded = DuplicateFolderPayloadDigest::encode(payload);
    EXPECT_EQ(
        encoded,
        R"({"entries":[{"kind":"directory","relativePath":"d"},)"
        R"({"fullHashHexDigest":"ab","kind":"file","relativePath":"d/q\"x\\y","sizeInBytes":0},)"
        R"({"fullHashHexDigest":"cd","kind":"file","relativePath":"n\u0001\n\t","sizeInBytes":7},)"
        "{\"fullHashHexDigest\":\"ef\",\"kind\":\"file\",\"relativePath\":\"\xff\xf5"
        R"(bin","sizeInBytes":3}],"fingerprintVersion":"exact-folder-tree-v1",)"
        R"("metadataRuleVersion":"metadata-noise-v1","packagePolicy":"scanInside",)"
        R"("packagePolicyVersion":"package-policy-v1"})");
    EXPECT_EQ(encoded.size(), 461U);
    EXPECT_EQ(DuplicateFolderPayloadDigest::hexDigest(payload),
              "57c610e5aa98f1d1704125651b89d229e1ccd444e70749e0388f4fc00c8e92d1");
}

// The same digest is expected for the signed subtree in the partial content tests, so a change to
// this format has to be made in both places. The size of 0 and the 8192 hashed bytes are separate
// members of the entry for d/f.
TEST(DuplicateFolderPayloadDigestTests, PartialContentPayloadIsFixed) {
    const DuplicateFolderPartialContentPayload payload{
        "partial-folder-content-v1",
        "sha256-partial-v1-chunk-4096",
        "package-policy-v1",
        DuplicateFolderPackagePolicy::boundary,
        std::string(metadataNoiseVersion),
        {{"d", EntryKind::directory, std::nullopt, std::nullopt, std::nullopt},
         {"d/f", EntryKind::file, 0, "ab", 8192},
         {"p.app", EntryKind::packageBoundary, std::nullopt, std::nullopt, std::nullopt}}};
    EXPECT_EQ(DuplicateFolderPayloadDigest::hexDigest(payload),
              "92db79c0c6c3dfbdd9ca86774799183360841a9f3c7a5341c63e6e7172924d10");
}

// Both names show as the same word, one with a single composed letter and the other with a plain e
// followed by a combining accent. They are different files on a file system that compares bytes,
// so they must not share a digest.
TEST(DuplicateFolderPayloadDigestTests, NormalisationTwinsSortAlikeButDigestByTheirBytes) {
    const std::string composed = "caf\xc3\xa9";
    const std::string decomposed = "cafe\xcc\x81";
    auto digestOf = [](const std::string& name) {
        return DuplicateFolderPayloadDigest::hexDigest(shapePayload(
            DuplicateFolderPackagePolicy::boundary, {{name, EntryKind::file, 1, std::nullopt}}));
    };
    EXPECT_NE(digestOf(composed), digestOf(decomposed));

    // Either listing order gives the same entries: the twins are ordered by their bytes.
    std::vector<DuplicateFolderShapeEntry> forwards{{composed, EntryKind::file, 1, std::nullopt},
                                                    {decomposed, EntryKind::file, 2, std::nullopt}};
    // The sizes 1 and 2 tell the twins apart, so the comparison would notice if their order
    // depended on the input.
    std::vector<DuplicateFolderShapeEntry> backwards{forwards.rbegin(), forwards.rend()};
    sortFolderEntries(forwards);
    sortFolderEntries(backwards);
    EXPECT_EQ(forwards, backwards);
    // After "caf" the decomposed name goes on with e, 0x65, and the composed one with 0xC3, so the
    // decomposed name sorts first.
    EXPECT_EQ(forwards.front().relativePath, decomposed);
}

// Paths compare as unsigned bytes: B (0x42) comes before a (0x61), "a/x" before "a0" because the
// slash is 0x2F and the zero 0x30, and the accented letter, starting with 0xC3, comes last. The
// three entries named a then follow the text of their kind: directory, file, packageBoundary.
TEST(DuplicateFolderPayloadDigestTests, EntryOrderIsPathThenKind) {
    std::vector<DuplicateFolderShapeEntry> entries{
        {"b", EntryKind::file, 1, std::nullopt},
        {"a0", EntryKind::file, 1, std::nullopt},
        {"a/x", EntryKind::file, 1, std::nullopt},
        {"a", EntryKind::packageBoundary, std::nullopt, std::nullopt},
        {"a", EntryKind::directory, std::nullopt, "d"},
        {"B", EntryKind::file, 1, std::nullopt},
        {"\xc3\xa9", EntryKind::file, 1, std::nullopt},
        {"a", EntryKind::file, 1, std::nullopt},
    };
    sortFolderEntries(entries);
    std::vector<std::string> order;
    for (const auto& entry : entries)
        order.push_back(entry.relativePath + ":" + std::string(rawValue(entry.kind)));
    EXPECT_EQ(order,
              (std::vector<std::string>{"B:file", "a:directory", "a:file", "a:packageBoundary",
                                        "a/x:file", "a0:file", "b:file", "\xc3\xa9:file"}));
}

// The base itself gives ".", a path below it gives the rest, and a path outside gives nothing.
// Dots are resolved first, so "/r/a/./b/../c" from "/r/a/" is "c".
TEST(DuplicateFolderPayloadDigestTests, RelativePathsAreByteExactAndKeepInnerSeparators) {
    struct Case {
        std::string path;
        std::string base;
        std::optional<std::string> expected;
    };
    // "/r/ab" begins with the text of "/r/a" but is not inside it, so a plain prefix test would be
    // wrong. The two spellings of the accented name do not match either, while a byte that is not
    // UTF-8 matches itself.
    const std::vector<Case> cases{
        {"/r/a", "/r/a", "."},
        {"/r/a/", "/r/a", "."},
        {"/r/a/b/c", "/r/a", "b/c"},
        {"/r/a/./b/../c", "/r/a/", "c"},
        {"/r/ab", "/r/a", std::nullopt},
        {"/r", "/r/a", std::nullopt},
        {"/x", "/", "x"},
        {"/r/cafe\xcc\x81/f", "/r/caf\xc3\xa9", std::nullopt},
        {"/r/\xff/f", "/r/\xff", "f"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(folderRelativePath(each.path, each.base), each.expected)
            << each.path << " from " << each.base;
}

} // namespace
} // namespace kelvane
