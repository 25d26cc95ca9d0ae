#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "FileRecordFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using testing::record;

DuplicateHashOutput output(const std::string& path, std::int64_t size, std::uint64_t inode,
                           const std::string& digest) {
    return {record(path, size, inode), {"sha256", DuplicateHashScope::partial, digest, 1}};
}

std::vector<std::string> pathsWithSizes(const std::vector<DuplicateFileRecord>& records) {
    std::vector<std::string> paths;
    for (const DuplicateFileRecord& each : records)
        paths.push_back(each.path + ":" + std::to_string(each.sizeInBytes));
    return paths;
}

TEST(DuplicateCandidateSelectionTests, HashesEachFileOnceThroughItsLowestPath) {
    const auto representatives = selectRepresentatives(
        {record("/x/b", 10, 7), record("/y/c", 10, 8), record("/x/a", 10, 7)});
    EXPECT_EQ(pathsWithSizes(representatives), (std::vector<std::string>{"/x/a:10", "/y/c:10"}));

    const auto twoNamesOfOneFile = selectRepresentatives({record("/b", 4, 3), record("/a", 4, 3)});
    EXPECT_EQ(pathsWithSizes(twoNamesOfOneFile), std::vector<std::string>{"/a:4"});
    EXPECT_TRUE(sizeCandidates(twoNamesOfOneFile).empty());
    EXPECT_TRUE(selectRepresentatives({}).empty());
}

TEST(DuplicateCandidateSelectionTests, KeepsSharedSizesLargestFirstThenByPath) {
    EXPECT_EQ(
        pathsWithSizes(sizeCandidates({record("/d", 5, 1), record("/a", 9, 2), record("/c", 9, 3),
                                       record("/b", 5, 4), record("/e", 20, 5)})),
        (std::vector<std::string>{"/a:9", "/c:9", "/b:5", "/d:5"}));
    EXPECT_EQ(pathsWithSizes(sizeCandidates({record("/p", 10, 1), record("/q", 10, 2),
                                             record("/r", 10, 3), record("/s", 20, 4)})),
              (std::vector<std::string>{"/p:10", "/q:10", "/r:10"}));
}

TEST(DuplicateCandidateSelectionTests, SortsByPathAndBucketsWhateverTheInputOrder) {
    // Orders whose permutations have one, two and several cycles.
    const std::vector<std::vector<std::string>> orders = {{"/a", "/b", "/c", "/d", "/e"},
                                                          {"/e", "/d", "/c", "/b", "/a"},
                                                          {"/b", "/c", "/d", "/e", "/a"},
                                                          {"/b", "/a", "/d", "/c", "/e"},
                                                          {"/d", "/e", "/a", "/c", "/b"}};
    for (const auto& order : orders) {
        std::vector<DuplicateFileRecord> records;
        for (std::size_t index = 0; index < order.size(); ++index)
            records.push_back(record(order[index], order[index] < "/c" ? 5 : 9, index + 1));
        const SizeBuckets buckets = bucketBySize(records);
        EXPECT_EQ(pathsWithSizes(buckets.candidates),
                  pathsWithSizes(sizeCandidates(selectRepresentatives(records))));
        sortByPath(records);
        EXPECT_EQ(pathsWithSizes(records),
                  (std::vector<std::string>{"/a:5", "/b:5", "/c:9", "/d:9", "/e:9"}));
    }
}

TEST(DuplicateCandidateSelectionTests, NarrowsToFilesSharingSizeAndPartialDigest) {
    EXPECT_TRUE(fullHashCandidates({output("/a", 8, 1, "aa"), output("/b", 8, 2, "bb")}).empty());
    EXPECT_EQ(pathsWithSizes(fullHashCandidates({output("/c", 8, 1, "aa"), output("/a", 8, 2, "bb"),
                                                 output("/b", 8, 3, "aa"), output("/z", 9, 4, "aa"),
                                                 output("/y", 9, 5, "aa")})),
              (std::vector<std::string>{"/y:9", "/z:9", "/b:8", "/c:8"}));
    // Sorted by bytes, as a hash run hands them on, yet a decomposed "/e\u0301" follows "/f" in
    // canonical order.
    EXPECT_EQ(pathsWithSizes(fullHashCandidates(
                  {output("/a", 8, 1, "aa"), output("/e\u0301", 8, 2, "aa"),
                   output("/f", 8, 3, "aa"), output("/g", 9, 4, "aa"), output("/h", 9, 5, "aa")})),
              (std::vector<std::string>{"/g:9", "/h:9", "/a:8", "/f:8", "/e\u0301:8"}));
}

TEST(DuplicateCandidateSelectionTests, SameFileGroupsKeepOnlyIdentitiesWithSeveralNames) {
    const IdentityGroups shared = groupByIdentity({record("/b", 1, 1), record("/a", 1, 1)});
    EXPECT_EQ(multiRecordIdentityGroups(shared), shared);
    EXPECT_TRUE(multiRecordIdentityGroups(groupByIdentity({record("/a", 1, 1), record("/b", 1, 2)}))
                    .empty());
    const std::vector<DuplicateFileRecord> mixed{record("/c", 1, 3), record("/b", 1, 1),
                                                 record("/d", 1, 2), record("/a", 1, 1),
                                                 record("/e", 1, 3)};
    EXPECT_EQ(multiRecordIdentityGroups(mixed), multiRecordIdentityGroups(groupByIdentity(mixed)));
    EXPECT_EQ(multiRecordIdentityGroups(mixed).size(), 2U);

    const auto groups = makeSameFileIdentityGroups(shared);
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(pathsWithSizes(groups[0].records), (std::vector<std::string>{"/a:1", "/b:1"}));
}

} // namespace
} // namespace kelvane::duplicateengine
