/*
 * Follows fingerprinted folders through grouping, savings estimates and the folding of nested
 * groups. The first tests feed hand-made FingerprintedFolder values straight into
 * groupFingerprintedFolders and estimateFolderSavings, so no disk is involved. The last one runs
 * findFolderGroups on real trees: walk, index, file hashes, fingerprints, groups and then
 * suppression. Grouping reports an overlap kind of none; suppression, which sees the groups
 * together, settles whether they are nested or overlap in part.
 */
#include "DuplicateEngine/DuplicateFolderGrouping.h"
#include "DuplicateEngine/DuplicateFolderMetadataScan.h"
#include "DuplicateEngine/DuplicateFolderSuppression.h"
#include "FolderScanFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;

constexpr std::int64_t megabyte = 1'000'000;

std::string digest(char digit) {
    return std::string(64, digit);
}

// The name is the part after the last slash, as x in /r/a/x. size is passed twice, and the
// estimate test gets a physical figure from such records where folders without files get none.
DuplicateFileRecord fileOnVolume(const std::string& path, std::int64_t size) {
    return DuplicateFileRecord(path, path, path.substr(path.rfind('/') + 1), size, {1, 7}, 1,
                               std::nullopt, size, "dev:1");
}

// Fills in just the fields that grouping and the estimate are tested with. The files default to
// none, which yields an unknown physical estimate when the size is above zero.
FingerprintedFolder fingerprinted(const std::string& path, const std::string& fingerprint,
                                  std::int64_t size, std::vector<DuplicateFileRecord> files = {}) {
    DuplicateFolderFingerprintResult result;
    result.proof.fingerprint.hexDigest = fingerprint;
    result.proof.logicalSizeInBytes = size;
    result.record.path = path;
    return {path, "shape", result, std::move(files)};
}

std::vector<std::string> memberPaths(const DuplicateFolderGroup& group) {
    std::vector<std::string> paths;
    // The parentheses matter: without them a reclaimable member would yield "+" alone, since the
    // path would be joined to the second choice only. A kept /r/a becomes "=/r/a".
    for (const DuplicateFolderGroupMember& member : group.members)
        paths.push_back((member.isReclaimableDuplicate ? "+" : "=") + member.record.path);
    return paths;
}

TEST(DuplicateFolderGroupingTests, GroupsEqualFingerprintsAndKeepsTheSmallestPath) {
    ScanLog log;
    // a, b and c share a digest, while d stands alone and forms no group. One member is kept, so
    // the two copies of 10 MB give 20 MB to reclaim.
    const std::vector<DuplicateFolderGroup> groups =
        groupFingerprintedFolders({fingerprinted("/r/a", digest('e'), 10 * megabyte),
                                   fingerprinted("/r/b", digest('e'), 10 * megabyte),
                                   fingerprinted("/r/c", digest('e'), 10 * megabyte),
                                   fingerprinted("/r/d", digest('f'), 10 * megabyte)},
                                  log.logger());
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0].id, "folder-eeeeeeeeeeeeeeee");
    EXPECT_EQ(memberPaths(groups[0]), (std::vector<std::string>{"=/r/a", "+/r/b", "+/r/c"}));
    EXPECT_EQ(groups[0].logicalReclaimableBytes, 20 * megabyte);
    EXPECT_EQ(groups[0].overlapKind, DuplicateFolderOverlapKind::none);
    const auto logged = log.find("folder fingerprints grouped");
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0], (LogMetadata{{"mode", "exact_folder"},
                                      {"fingerprintCandidateCount", "4"},
                                      {"confirmedGroupCount", "1"},
                                      {"singletonFolderCount", "1"},
                                      {"fingerprintVersion", "exact-folder-tree-v1"}}));
}

TEST(DuplicateFolderGroupingTests, OrdersGroupsByCopySizeThenMembersThenId) {
    constexpr std::int64_t gigabyte = 1'000 * megabyte;
    std::vector<FingerprintedFolder> folders;
    for (const char* path : {"/big/1", "/big/2"})
        folders.push_back(fingerprinted(path, digest('1'), 5 * gigabyte));
    // Same folder size as the pairs below but five members against two, so this group comes ahead
    // of them.
    for (const char* path : {"/many/1", "/many/2", "/many/3", "/many/4", "/many/5"})
        folders.push_back(fingerprinted(path, digest('2'), gigabyte));
    for (const char* path : {"/pair/1", "/pair/2"})
        folders.push_back(fingerprinted(path, digest('4'), gigabyte));
    // twin ties with pair on size and member count, so the id decides: 3333 comes before 4444,
    // although pair was added first and has the smaller paths.
    for (const char* path : {"/twin/1", "/twin/2"})
        folders.push_back(fingerprinted(path, digest('3'), gigabyte));
    std::vector<std::string> ids;
    for (const DuplicateFolderGroup& group :
         groupFingerprintedFolders(folders, DuplicateScanLogger::disabled()))
        ids.push_back(group.id);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"folder-1111111111111111", "folder-2222222222222222",
                                        "folder-3333333333333333", "folder-4444444444444444"}));
}

TEST(DuplicateFolderGroupingTests, EstimatesSavingsFromTheCopiesFilesOnly) {
    const std::vector<FingerprintedFolder> folders{
        fingerprinted("/r/a", digest('e'), 30,
                      {fileOnVolume("/r/a/x", 10), fileOnVolume("/r/a/y", 20)}),
        fingerprinted("/r/b", digest('e'), 30,
                      {fileOnVolume("/r/b/x", 10), fileOnVolume("/r/b/y", 20)})};
    const std::vector<DuplicateFolderGroup> groups =
        groupFingerprintedFolders(folders, DuplicateScanLogger::disabled());

    ScanLog log;
    // Both folders hold files of 10 and 20 bytes, but the kept /r/a frees nothing: the 2 files of
    // /r/b give 30 bytes and a candidateFileCount of 2, not 4.
    const DuplicateSavingsEstimate estimate =
        estimateFolderSavings(groups, folders, 30, log.logger());
    EXPECT_EQ(estimate.potentialLogicalSavingsBytes, 30);
    EXPECT_EQ(estimate.estimatedPhysicalSavingsBytes, 30);
    const auto logged = log.find("folder savings estimate built");
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0].at("candidateFileCount"), "2");
    EXPECT_EQ(logged[0].at("logicalBytes"), "30");
    EXPECT_EQ(logged[0].at("physicalEstimateBytes"), "30");
}

TEST(DuplicateFolderGroupingTests, HasNothingOrAnUnknownEstimateWithoutUsableCopies) {
    const std::vector<FingerprintedFolder> empty{fingerprinted("/r/a", digest('0'), 0),
                                                 fingerprinted("/r/b", digest('0'), 0)};
    const auto emptyGroups = groupFingerprintedFolders(empty, DuplicateScanLogger::disabled());
    // No groups and folders of zero bytes both give the empty estimate, a definite nothing, unlike
    // the unknown one below.
    EXPECT_EQ(estimateFolderSavings({}, {}, 0, DuplicateScanLogger::disabled()),
              DuplicateSavingsEstimate::empty());
    EXPECT_EQ(estimateFolderSavings(emptyGroups, empty, 0, DuplicateScanLogger::disabled()),
              DuplicateSavingsEstimate::empty());

    // 40 bytes but no file records: the logical figure is known, while the physical one stays
    // unset and carries a reason, so it cannot be mistaken for zero.
    const std::vector<FingerprintedFolder> fileless{fingerprinted("/r/a", digest('1'), 40),
                                                    fingerprinted("/r/b", digest('1'), 40)};
    const DuplicateSavingsEstimate unknown =
        estimateFolderSavings(groupFingerprintedFolders(fileless, DuplicateScanLogger::disabled()),
                              fileless, 40, DuplicateScanLogger::disabled());
    EXPECT_EQ(unknown.potentialLogicalSavingsBytes, 40);
    EXPECT_FALSE(unknown.estimatedPhysicalSavingsBytes);
    EXPECT_EQ(unknown.confidence, DuplicateSavingsConfidence::unknown);
    EXPECT_EQ(unknown.uncertaintyReasons,
              DuplicateSavingsUncertaintyReasons{
                  DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable});
}

/// Walks the tree, stands in for the full hash run with a digest per distinct content, and takes
/// every folder but the root through fingerprinting, grouping and suppression.
DuplicateFolderSuppressionResult findFolderGroups(const std::string& root) {
    const auto configuration = folderConfiguration(DuplicateScanLogger::disabled());
    auto [producer, consumer] = AsyncChannel<DuplicateFolderScanEvent>::make();
    SkippedEventLimiter limiter({}, std::nullopt);
    FolderMetadataScanResult walked =
        runMetadataScan(root, configuration, limiter, producer, {}, {});
    const DuplicateFolderSubtreeIndex index =
        buildSubtreeIndex(std::move(walked.snapshot), configuration);

    std::map<std::string, std::string> digestsByContent;
    StringKeyedMap<DuplicateContentHash> hashes;
    for (const DuplicateFileRecord& record : index.snapshot.fileRecords) {
        std::stringstream content;
        content << std::ifstream(record.path).rdbuf();
        // try_emplace returns the existing entry when the content was seen before, so equal files
        // share a digest. New content takes the next digit, counted before the insertion: the
        // first becomes 64 zeros, the second 64 ones. The table has sixteen digits, so a tree may
        // hold at most sixteen distinct contents.
        const auto [digest, _] = digestsByContent.try_emplace(
            content.str(), std::string(64, "0123456789abcdef"[digestsByContent.size()]));
        hashes[record.path] = {"sha256", DuplicateHashScope::full, digest->second,
                               static_cast<std::uint64_t>(record.sizeInBytes)};
    }
    // Skips the first path, which relies on the snapshot listing the root first and on the list
    // not being empty.
    std::vector<std::string> candidates(index.snapshot.folderPaths.begin() + 1,
                                        index.snapshot.folderPaths.end());
    return DuplicateFolderSuppression::suppressNestedGroups(
        groupFingerprintedFolders(fingerprintCandidates(candidates, index, hashes, configuration),
                                  DuplicateScanLogger::disabled()),
        DuplicateScanLogger::disabled());
}

TEST(DuplicateFolderGroupingTests, ThreeIdenticalTreesOnDiskFormOneGroupWithTheirSubfoldersFolded) {
    TemporaryFolder folder("kelvane-folder-groups");
    const std::string root = folder.path();
    for (const std::string copy : {"a", "b", "c", "linked", "changed"}) {
        std::filesystem::create_directories(root + "/" + copy + "/sub");
        // xz has the same length as xx, so it is the content and not the size that sets changed
        // apart.
        writeRawFile(root + "/" + copy + "/x.txt", copy == "changed" ? "xz" : "xx");
        writeRawFile(root + "/" + copy + "/sub/y.txt", "yyy");
    }
    // The link keeps both linked/sub and linked from being proven, so neither joins a group
    // despite its equal files.
    std::filesystem::create_symlink("y.txt", root + "/linked/sub/link");

    // The changed copy keeps a fourth equal "sub", so the subfolders' group no longer lies
    // wholly inside the folders' group: both stay and both are marked.
    const DuplicateFolderSuppressionResult crossing = findFolderGroups(root);
    ASSERT_EQ(crossing.primaryGroups.size(), 2U);
    EXPECT_EQ(crossing.partialOverlapGroupCount, 2);
    EXPECT_EQ(memberPaths(crossing.primaryGroups[0]),
              (std::vector<std::string>{"=" + root + "/a", "+" + root + "/b", "+" + root + "/c"}));
    // The four are sub in a, b, c and changed. Their 3 bytes rank behind the 5 bytes of the whole
    // folders, hence the second place.
    EXPECT_EQ(crossing.primaryGroups[1].members.size(), 4U);
    for (const DuplicateFolderGroup& group : crossing.primaryGroups)
        EXPECT_EQ(group.overlapKind, DuplicateFolderOverlapKind::partialOverlap);

    // Without changed, each remaining sub in a group lies inside a member of the larger group, so
    // the subfolders' group can be folded into it.
    std::filesystem::remove_all(root + "/changed");
    const DuplicateFolderSuppressionResult nested = findFolderGroups(root);
    ASSERT_EQ(nested.primaryGroups.size(), 1U);
    const DuplicateFolderGroup& group = nested.primaryGroups[0];
    EXPECT_EQ(memberPaths(group),
              (std::vector<std::string>{"=" + root + "/a", "+" + root + "/b", "+" + root + "/c"}));
    // Two copies of 2 + 3 bytes. The subfolders' 3 bytes are already part of that and are not
    // added again.
    EXPECT_EQ(group.logicalReclaimableBytes, 2 * 5);
    EXPECT_EQ(group.overlapKind, DuplicateFolderOverlapKind::nestedSuppressed);
    ASSERT_EQ(group.suppressedDetails.size(), 1U);
    EXPECT_EQ(group.suppressedDetails[0].samplePaths,
              (std::vector<std::string>{root + "/a/sub", root + "/b/sub", root + "/c/sub"}));
    EXPECT_EQ(nested.suppressedNestedGroupCount, 1);
}

} // namespace
} // namespace kelvane::duplicateengine
