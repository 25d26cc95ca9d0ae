/*
 * Checks the value types of the duplicate engine: how records, identities and groups are built,
 * compared, ordered and carried through JSON. Several tests compare the exact encoded text and
 * then decode it again, so key order, omitted keys and number formatting are all part of what is
 * fixed. The ordering tests cover identities, paths and both kinds of groups, including the ties
 * that decide a stable listing. Most records come from recordAt, which varies just the path unless
 * a test asks for more.
 */
#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace kelvane {
namespace {

// Records made with the default identity count as names of one file, whatever their paths; pass an
// identity when a test needs separate files.
DuplicateFileRecord recordAt(const std::string& path, std::int64_t size = 100,
                             DuplicateFileIdentity identity = {1, 2}) {
    return DuplicateFileRecord(path, path, std::string(lastPathComponent(path)), size, identity, 1);
}

TEST(DuplicateFileRecordTests, ConstructorClampsOnlyANegativeAllocatedSize) {
    // The allocated size of -4096 becomes 0, while the logical size of -1 is kept as given. A
    // missing allocated size stays missing and does not turn into 0.
    const DuplicateFileRecord clamped("/a", "/a", "a", -1, {1, 2}, 1, std::nullopt, -4096);
    EXPECT_EQ(clamped.allocatedSizeInBytes, 0);
    EXPECT_EQ(clamped.sizeInBytes, -1);
    EXPECT_EQ(DuplicateFileRecord("/a", "/a", "a", 1, {1, 2}, 1).allocatedSizeInBytes,
              std::nullopt);

    // Decoding does not apply the constructor's clamp: the -1 in the text comes back as -1, so a
    // stored record is read as it was written.
    const auto decoded = decodeJson<DuplicateFileRecord>(
        R"({"url":"/a","path":"/a","name":"a","sizeInBytes":1,"identity":{"device":1,"inode":2},)"
        R"("hardLinkCount":1,"allocatedSizeInBytes":-1})");
    EXPECT_EQ(decoded.allocatedSizeInBytes, -1);
}

TEST(DuplicateFileRecordTests, MinimalRecordWritesOnlyTheRequiredKeys) {
    // Fields without a value leave out their key altogether and are not written as null. Slash
    // escaping is turned off to keep the expected paths readable.
    EXPECT_EQ(encodeJson(DuplicateFileRecord("/a/b", "/a/b", "b", 5, {7, 8}, 1),
                         {.escapeSlashes = false}),
              R"({"url":"/a/b","path":"/a/b","name":"b","sizeInBytes":5,)"
              R"("identity":{"device":7,"inode":8},"hardLinkCount":1})");
}

TEST(DuplicateFileRecordTests, FullRecordRoundTripsWithItsExactText) {
    // The device is the largest 64-bit value and the nanosecond count ends in 1. A double has 53
    // bits of precision and would round both, so the exact text shows that they are written as
    // integers.
    const DuplicateFileRecord record(
        "/m/x", "/m/x", "x", 10, {std::numeric_limits<std::uint64_t>::max(), 3}, 2, Date(60.5),
        4096, "dev:9",
        DuplicateCloudProviderState::providerManaged(
            DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::cloudOnly,
            DuplicateCloudDetectionConfidence::pathHeuristic, "cloud_only", std::nullopt),
        978'307'260'500'000'001);
    const std::string text = encodeJson(record, {.escapeSlashes = false});
    EXPECT_EQ(
        text,
        R"({"url":"/m/x","path":"/m/x","name":"x","sizeInBytes":10,)"
        R"("identity":{"device":18446744073709551615,"inode":3},"hardLinkCount":2,"modifiedAt":60.5,)"
        R"("modifiedAtNanoseconds":978307260500000001,"allocatedSizeInBytes":4096,)"
        R"("volumeIdentifier":"dev:9","cloudProviderState":{"providerKind":"dropbox",)"
        R"("providerDisplayName":"Dropbox","locality":"cloudOnly",)"
        R"("detectionConfidence":"pathHeuristic","isProviderManaged":true,)"
        R"("reasonCode":"cloud_only"}})");
    // Equality covers the optional fields too, so a value lost or rounded on the way back would
    // show up here.
    EXPECT_EQ(decodeJson<DuplicateFileRecord>(text), record);
}

TEST(DuplicateFileRecordTests, WalkedAndDecodedRecordsHoldUrlPathAndNameAsOneText) {
    // Zeroed first, because the test sets just the mode and size and the remaining fields are read
    // as they are.
    struct stat status {};
    status.st_mode = S_IFREG | 0644;
    status.st_size = 3;
    const DuplicateFileRecord walked =
        duplicateengine::fileRecordOf("/m/photos/cat.jpg", status, std::nullopt);
    const auto decoded = decodeJson<DuplicateFileRecord>(
        R"({"url":"/m/photos/cat.jpg","path":"/m/photos/cat.jpg","name":"cat.jpg",)"
        R"("sizeInBytes":3,"identity":{"device":1,"inode":2},"hardLinkCount":1})");
    // The braces copy both records into a list, so the checks also show that a copy still has its
    // url, path and name in one shared text.
    for (const DuplicateFileRecord& record : {walked, decoded}) {
        EXPECT_EQ(record.name, "cat.jpg");
        EXPECT_TRUE(record.url.sharesStorageWith(record.path));
        // The name is the tail of the path, so it can refer to the last seven bytes, cat.jpg,
        // without a text of its own.
        EXPECT_TRUE(record.name.sharesStorageWith(record.path));
    }
    // A URL or name that is not the path or its tail keeps a text of its own.
    const auto apart = decodeJson<DuplicateFileRecord>(
        R"({"url":"file:///m/x","path":"/m/x","name":"y","sizeInBytes":3,)"
        R"("identity":{"device":1,"inode":2},"hardLinkCount":1})");
    EXPECT_EQ(apart.url, "file:///m/x");
    EXPECT_EQ(apart.name, "y");
    EXPECT_FALSE(apart.url.sharesStorageWith(apart.path));
}

TEST(DuplicateFileRecordTests, UnsignedValuesReadFromTheirDecimalText) {
    // Read through a double, this device would round up to 2^64, which no longer fits in 64 bits.
    const auto identity =
        decodeJson<DuplicateFileIdentity>(R"({"device":18446744073709551615,"inode":1})");
    EXPECT_EQ(identity.device, std::numeric_limits<std::uint64_t>::max());
    // A missing inode is an error and not a zero, since a made-up identity could match another
    // file. Fractions and negative numbers are refused for the device as well.
    EXPECT_THROW(decodeJson<DuplicateFileIdentity>(R"({"device":1})"), JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateFileIdentity>(R"({"device":1.5,"inode":1})"),
                 JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateFileIdentity>(R"({"device":-1,"inode":1})"),
                 JsonDecodingError);
}

TEST(DuplicateFileRecordTests, IdentityOrderIsUnsignedByDeviceThenInode) {
    EXPECT_LT((DuplicateFileIdentity{1, 9}), (DuplicateFileIdentity{2, 0}));
    // Compares as numbers: as text, 10 would come before 3.
    EXPECT_LT((DuplicateFileIdentity{2, 3}), (DuplicateFileIdentity{2, 10}));
    // With signed values the top bit would make this device negative and put it below 1.
    EXPECT_GT((DuplicateFileIdentity{1ULL << 63, 0}), (DuplicateFileIdentity{1, 0}));
    EXPECT_LE((DuplicateFileIdentity{2, 3}), (DuplicateFileIdentity{2, 3}));
}

TEST(DuplicateFileRecordTests, EqualityCoversTheCloudStateAndMemberOrder) {
    DuplicateFileRecord cloud = recordAt("/a");
    // A state that says "not managed" is still a state, so the record differs from one that has
    // none.
    cloud.cloudProviderState = DuplicateCloudProviderState::notProviderManaged();
    EXPECT_NE(cloud, recordAt("/a"));

    const DuplicateGroupMember first{recordAt("/a"), {}, false};
    const DuplicateGroupMember second{recordAt("/b"), {}, true};
    const DuplicateGroupProof proof{100, {"sha256", DuplicateHashScope::full, "ab", 100}};
    // Both groups hold the same two members, each with its own flag; the order alone makes them
    // unequal.
    EXPECT_NE((DuplicateGroup{"100-ab", proof, {first, second}, 100}),
              (DuplicateGroup{"100-ab", proof, {second, first}, 100}));
}

TEST(DuplicateFileRecordTests, ScopeDecodesOnlyItsRawValues) {
    EXPECT_EQ(decodeJson<DuplicateHashScope>(R"("partial")"), DuplicateHashScope::partial);
    EXPECT_EQ(decodeJson<DuplicateHashPhase>(R"("full")"), DuplicateHashPhase::full);
    // Raw values match by exact case, so a capital letter is enough to be refused.
    EXPECT_THROW(decodeJson<DuplicateHashScope>(R"("Full")"), JsonDecodingError);
}

TEST(DuplicateFileRecordTests, GroupRoundTripsWithItsExactText) {
    const DuplicateGroup group{
        "100-ab",
        {100, {"sha256", DuplicateHashScope::full, "ab", 100}},
        {{recordAt("/a"), {recordAt("/a2")}, false}, {recordAt("/b"), {}, true}},
        100};
    const std::string text = encodeJson(group, {.escapeSlashes = false});
    // The nested records are encoded separately and spliced into the expected text. The test thus
    // fixes the group's own keys and nesting, while the record format is pinned by the tests
    // above.
    const std::string recordA = encodeJson(recordAt("/a"), {.escapeSlashes = false});
    const std::string recordA2 = encodeJson(recordAt("/a2"), {.escapeSlashes = false});
    const std::string recordB = encodeJson(recordAt("/b"), {.escapeSlashes = false});
    EXPECT_EQ(text, R"({"id":"100-ab","proof":{"sizeInBytes":100,"fullHash":{"algorithm":"sha256",)"
                    R"("scope":"full","hexDigest":"ab","bytesHashed":100}},"members":[{"record":)" +
                        recordA + R"(,"sameFileIdentityAliases":[)" + recordA2 +
                        R"(],"isReclaimableDuplicate":false},{"record":)" + recordB +
                        R"(,"sameFileIdentityAliases":[],"isReclaimableDuplicate":true}],)"
                        R"("logicalReclaimableBytes":100})");
    EXPECT_EQ(decodeJson<DuplicateGroup>(text), group);

    const DuplicateSameFileIdentityGroup sameFile{{1, 2}, {recordAt("/a"), recordAt("/a2")}};
    EXPECT_EQ(decodeJson<DuplicateSameFileIdentityGroup>(encodeJson(sameFile)), sameFile);
}

TEST(DuplicateFileRecordTests, PathOrderIsCanonicalWithByteTies) {
    // Two spellings of the same character. They are canonically equal, so the bytes break the tie:
    // the decomposed form starts with 0x65 and precedes 0xC3. Without that tie-break, two distinct
    // paths would compare as equal.
    const std::string composed = "/x/\xC3\xA9";    // é as one scalar
    const std::string decomposed = "/x/e\xCC\x81"; // e + combining acute
    EXPECT_EQ(compareDuplicatePaths(decomposed, composed), std::strong_ordering::less);
    EXPECT_EQ(compareDuplicatePaths(composed, decomposed), std::strong_ordering::greater);
    EXPECT_EQ(compareDuplicatePaths(composed, composed), std::strong_ordering::equal);
    EXPECT_EQ(compareDuplicatePaths("/a/x", "/b/x"), std::strong_ordering::less);
    EXPECT_EQ(compareDuplicatePaths(composed, "/x/f"), std::strong_ordering::greater);
    // ASCII paths, which take a shortcut, order as their canonical forms and bytes do.
    for (const auto& [lhs, rhs] : std::vector<std::pair<std::string, std::string>>{
             {"/a/B", "/a/a"}, {"/a", "/a/"}, {"/a~", "/a\x7f"}, {"/x/f", "/x/\xff"}, {"", "/"}}) {
        // Rebuilds the rule in its long form, canonical order first and bytes for a tie, to hold
        // the shortcut against it.
        std::strong_ordering expected = unicode::compareCanonical(lhs, rhs);
        if (expected == 0)
            expected = lhs <=> rhs;
        EXPECT_EQ(compareDuplicatePaths(lhs, rhs), expected) << lhs << " " << rhs;
        // Comparing 0 with an ordering reverses it, so less becomes greater. Swapping the
        // arguments must do the same, or sorting by this order would not be consistent.
        EXPECT_EQ(compareDuplicatePaths(rhs, lhs), 0 <=> expected) << rhs << " " << lhs;
        // Each pair is listed lower path first, so this fixes the answer itself and not just its
        // agreement with the long form.
        EXPECT_EQ(compareDuplicatePaths(lhs, rhs), std::strong_ordering::less) << lhs << " " << rhs;
    }
}

TEST(DuplicateFileRecordTests, GroupsComeBySizeDescendingThenDigestThenFirstPath) {
    // An empty first path makes a group without members, which the comparator must be able to rank
    // without reading a first member.
    const auto group = [](std::int64_t size, std::string digest, std::string firstPath) {
        DuplicateGroup result{std::to_string(size) + "-" + digest,
                              {size, {"sha256", DuplicateHashScope::full, digest, 0}},
                              {},
                              0};
        if (!firstPath.empty())
            result.members.push_back({recordAt(firstPath), {}, false});
        return result;
    };
    std::vector<DuplicateGroup> groups{group(10, "aa", "/a"), group(500, "bb", "/z"),
                                       group(10, "0f", "/z"), group(10, "aa", ""),
                                       group(-1, "00", "/a")};
    std::sort(groups.begin(), groups.end(), duplicateGroupPrecedes);
    std::vector<std::string> order;
    for (const auto& each : groups)
        order.push_back(each.id + (each.members.empty() ? "" : each.members[0].record.path));
    // 500 leads despite its path /z, and digest 0f beats aa although /z follows /a. With size and
    // digest equal, the group without members comes before the one at /a. The size is compared as
    // a signed number, so -1 comes last.
    EXPECT_EQ(order,
              (std::vector<std::string>{"500-bb/z", "10-0f/z", "10-aa", "10-aa/a", "-1-00/a"}));

    // Here the first path decides and the identity breaks ties: /a wins with the high identity {9,
    // 9}, and between the two groups at /b, {0, 5} precedes {1, 1}. The reversed call must be
    // false, as a sort needs a strict order.
    const DuplicateSameFileIdentityGroup later{{1, 1}, {recordAt("/b")}};
    const DuplicateSameFileIdentityGroup lowerIdentity{{0, 5}, {recordAt("/b")}};
    const DuplicateSameFileIdentityGroup earlierPath{{9, 9}, {recordAt("/a")}};
    EXPECT_TRUE(sameFileIdentityGroupPrecedes(earlierPath, lowerIdentity));
    EXPECT_TRUE(sameFileIdentityGroupPrecedes(lowerIdentity, later));
    EXPECT_FALSE(sameFileIdentityGroupPrecedes(later, lowerIdentity));
}

TEST(DuplicateCloudProviderStateTests, ConstructorsFillTheDisplayName) {
    // With no display name passed in, it is taken from the kind; with no kind either, it stays
    // empty.
    EXPECT_EQ(DuplicateCloudProviderState::make(DuplicateCloudProviderKind::creativeCloud,
                                                std::nullopt, DuplicateCloudLocality::unknown,
                                                DuplicateCloudDetectionConfidence::injected, true,
                                                "x", std::nullopt)
                  .providerDisplayName,
              "Creative Cloud Files");
    EXPECT_EQ(DuplicateCloudProviderState::make(
                  std::nullopt, std::nullopt, DuplicateCloudLocality::unknown,
                  DuplicateCloudDetectionConfidence::injected, true, "x", std::nullopt)
                  .providerDisplayName,
              std::nullopt);
    // The unmanaged state has no provider, name or hint, so those keys are left out of the text.
    EXPECT_EQ(encodeJson(DuplicateCloudProviderState::notProviderManaged()),
              R"({"locality":"notProviderManaged","detectionConfidence":"notCloudManaged",)"
              R"("isProviderManaged":false,"reasonCode":"not_provider_managed"})");
    EXPECT_EQ(displayName(DuplicateCloudProviderKind::unknownProvider), "Cloud provider");
    EXPECT_TRUE(includesCloudOnlyFiles(
        DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent));
    EXPECT_FALSE(includesCloudOnlyFiles(DuplicateCloudScanHandling::localMaterializedOnly));
}

} // namespace
} // namespace kelvane
