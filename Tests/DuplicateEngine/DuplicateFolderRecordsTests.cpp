/*
 * Pins down the value types that describe duplicate folders: how their constructors normalise
 * input, how they turn into JSON and back, and what makes two values equal. proofWith and member
 * build sample values, which the tests vary one input at a time or nest into a full group.
 * Correcting bad numbers and paths belongs to the constructors alone; decoding a folder record
 * keeps what the text says, and both halves of that rule are checked. The tests share no state, so
 * their order does not matter.
 */
#include "DuplicateEngine/DuplicateFolderRecords.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Each default is one field that the equality test varies on its own. Two calls with the same
// arguments give equal proofs, so a difference between proofs comes from the argument passed.
DuplicateFolderProof
proofWith(DuplicateFolderPackagePolicy policy = DuplicateFolderPackagePolicy::boundary,
          std::string metadataVersion = "metadata-noise-v1", std::uint64_t bytesHashed = 120) {
    return DuplicateFolderProof(
        std::string(DuplicateFolderProof::currentFingerprintVersion),
        std::string(duplicateFolderPackagePolicyCurrentVersion), policy, std::move(metadataVersion),
        {"sha256", DuplicateHashScope::full, "0123456789abcdef0123", bytesHashed}, 1000, 2, 1, 3);
}

// Pass the path without a trailing slash, since one is appended for the url: "/a" gives the url
// "/a/" and the path "/a". Size and counts are fixed, so members differ by path and reclaimable
// flag alone.
DuplicateFolderGroupMember member(const std::string& path, bool reclaimable) {
    return {DuplicateFolderRecord(path + "/", path, "x", "x", 1000, 2, 1, 0, 0, std::nullopt),
            reclaimable};
}

TEST(DuplicateFolderRecordsTests, ConstructorsStandardiseAndClamp) {
    // The path is standardised to "/a/b" and doubles as the id, while the url keeps the text
    // exactly as given. The five numbers are all negative, and each must end up as 0.
    const DuplicateFolderRecord record("/a/./b/", "/a/./b/", "b", ".", -1, -2, -3, -4, -5, Date(3));
    EXPECT_EQ(record.path, "/a/b");
    EXPECT_EQ(record.id(), "/a/b");
    EXPECT_EQ(record.url, "/a/./b/");
    EXPECT_EQ((std::vector<std::int64_t>{record.logicalSizeInBytes, record.fileCount,
                                         record.directoryCount, record.packageBoundaryCount,
                                         record.excludedMetadataCount}),
              (std::vector<std::int64_t>{0, 0, 0, 0, 0}));

    // Decoding must not pass through the correcting constructor: the path keeps its "/./" and
    // fileCount stays -2. The text has no modifiedAt key, which reads as no date rather than as an
    // error.
    const auto decoded = decodeJson<DuplicateFolderRecord>(
        R"({"url":"/a/","path":"/a/./","name":"a","relativePathFromScanRoot":".",)"
        R"("logicalSizeInBytes":-1,"fileCount":-2,"directoryCount":1,"packageBoundaryCount":0,)"
        R"("excludedMetadataCount":0})");
    EXPECT_EQ(decoded.path, "/a/./");
    EXPECT_EQ(decoded.fileCount, -2);
    EXPECT_EQ(decoded.modifiedAt, std::nullopt);

    const DuplicateFolderProof proof("v", "p", DuplicateFolderPackagePolicy::scanInside, "m", {},
                                     -1, -1, -1, -1);
    EXPECT_EQ(proof.entryCount, 0);
    EXPECT_EQ(DuplicateFolderGroup("g", proof, {}, -1, DuplicateFolderOverlapKind::none, {})
                  .logicalReclaimableBytes,
              0);
    EXPECT_EQ(DuplicateFolderSuppressedDetail("d", "k", -1, {}).count, 0);
}

TEST(DuplicateFolderRecordsTests, CanonicalEntryJsonIsExact) {
    // Missing optionals are left out of the text instead of being written as null, so a directory
    // has just two keys.
    const DuplicateFolderCanonicalEntry directory("sub", DuplicateFolderEntryKind::directory,
                                                  std::nullopt, std::nullopt);
    EXPECT_EQ(encodeJson(directory, {.escapeSlashes = false}),
              R"({"relativePath":"sub","kind":"directory"})");
    // The size -5 is raised to 0 on construction, so the encoded text already shows 0 and decoding
    // it gives back an equal entry.
    const DuplicateFolderCanonicalEntry file("sub/a.txt", DuplicateFolderEntryKind::file, -5, "ab");
    EXPECT_EQ(file.sizeInBytes, 0);
    const std::string sorted =
        encodeJson(file, {.keyOrder = JsonKeyOrder::sorted, .escapeSlashes = false});
    EXPECT_EQ(
        sorted,
        R"({"fullHashHexDigest":"ab","kind":"file","relativePath":"sub/a.txt","sizeInBytes":0})");
    EXPECT_EQ(decodeJson<DuplicateFolderCanonicalEntry>(sorted), file);
}

TEST(DuplicateFolderRecordsTests, EveryProofFieldTakesPartInEquality) {
    EXPECT_EQ(proofWith(), proofWith());
    EXPECT_NE(proofWith(), proofWith(DuplicateFolderPackagePolicy::scanInside));
    EXPECT_NE(proofWith(), proofWith(DuplicateFolderPackagePolicy::boundary, "metadata-noise-v2"));
    // The hashed byte count sits inside the nested digest, so 120 against 121 shows that equality
    // reaches into it.
    EXPECT_NE(proofWith(),
              proofWith(DuplicateFolderPackagePolicy::boundary, "metadata-noise-v1", 121));
    // Unequal values may share a hash in general; this checks that the package policy really feeds
    // it.
    EXPECT_NE(
        std::hash<DuplicateFolderProof>{}(proofWith()),
        std::hash<DuplicateFolderProof>{}(proofWith(DuplicateFolderPackagePolicy::scanInside)));
}

TEST(DuplicateFolderRecordsTests, GroupRoundTripsThroughJson) {
    // The 2000 reclaimable bytes match the members: /b and /c are reclaimable at 1000 each, and /a
    // is not.
    const DuplicateFolderGroup group(
        "folder-0123456789abcdef", proofWith(),
        {member("/a", false), member("/b", true), member("/c", true)}, 2000,
        DuplicateFolderOverlapKind::nestedSuppressed,
        {DuplicateFolderSuppressedDetail("x#nested#y", "nested_folder_group", 1,
                                         {"/a/s", "/b/s"})});
    const std::string text = encodeJson(group);
    EXPECT_EQ(decodeJson<DuplicateFolderGroup>(text), group);
    EXPECT_NE(text.find(R"("overlapKind":"nestedSuppressed")"), std::string::npos);
}

TEST(DuplicateFolderRecordsTests, NestedDetailKeepsAtMostThreeSamplePaths) {
    // Paths run /m0, /m1 and so on, and index > 0 leaves the first member as the one that is not
    // reclaimable.
    const auto groupOf = [](std::string id, std::size_t count) {
        std::vector<DuplicateFolderGroupMember> members;
        for (std::size_t index = 0; index < count; ++index)
            members.push_back(member("/m" + std::to_string(index), index > 0));
        return DuplicateFolderGroup(std::move(id), proofWith(), std::move(members), 0,
                                    DuplicateFolderOverlapKind::none, {});
    };
    const auto enclosing = groupOf("folder-p", 2);
    // The id joins both group ids, with the enclosing group first.
    EXPECT_EQ(nestedSuppressedDetail(enclosing, groupOf("folder-c", 2)),
              DuplicateFolderSuppressedDetail("folder-p#nested#folder-c", "nested_folder_group", 1,
                                              {"/m0", "/m1"}));
    // The enclosing group has only two members, so three samples must come from the nested group,
    // which offers five.
    EXPECT_EQ(nestedSuppressedDetail(enclosing, groupOf("folder-c", 5)).samplePaths,
              (std::vector<std::string>{"/m0", "/m1", "/m2"}));
}

TEST(DuplicateFolderRecordsTests, EnumerationsKeepTheirOrderAndRawValues) {
    EXPECT_EQ(decodeJson<DuplicateFolderOverlapKind>(R"("ancestorSelectionConflict")"),
              DuplicateFolderOverlapKind::ancestorSelectionConflict);
    // Raw values are matched by case, so "None" is rejected, as are words that name no case; there
    // is no fallback value.
    EXPECT_THROW(decodeJson<DuplicateFolderOverlapKind>(R"("None")"), JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateFolderEntryKind>(R"("symlink")"), JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateFolderPackagePolicy>(R"("inside")"), JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateFolderRisk>(R"("low")"), JsonDecodingError);
    // The order of the risks is part of their contract, running from safeish through review and
    // highRisk to blocked. Moving a case changes both the comparisons and the listing.
    EXPECT_LT(DuplicateFolderRisk::review, DuplicateFolderRisk::highRisk);
    EXPECT_LT(DuplicateFolderRisk::safeish, DuplicateFolderRisk::review);
    EXPECT_EQ(allCases<DuplicateFolderRisk>(),
              (std::vector<DuplicateFolderRisk>{
                  DuplicateFolderRisk::safeish, DuplicateFolderRisk::review,
                  DuplicateFolderRisk::highRisk, DuplicateFolderRisk::blocked}));
    EXPECT_EQ(rawValue(DuplicateFolderEntryKind::packageBoundary), "packageBoundary");
    EXPECT_EQ(rawValue(DuplicateFolderPackagePolicy::scanInside), "scanInside");
}

} // namespace
} // namespace kelvane
