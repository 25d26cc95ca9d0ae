/*
 * Checks how file records are narrowed to the files worth hashing: one record per file identity,
 * then files that share a size, then files that share both size and partial digest. Small literal
 * cases pin order and tie rules, while two large tests compare the tested functions with plain
 * reference versions built here from maps and sorts. Those references give their records in input
 * order or, through largerThenByPath, with larger sizes first, so both output orders of the tested
 * functions have something to be held against.
 */
#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "FileRecordFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace kelvane::duplicateengine {
namespace {

using testing::record;

// The hash is marked partial, the scope the second narrowing stage works from, and its byte count
// is a fixed 1, so a test varies just path, size, inode and digest.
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

// Strict, so neither of two equal paths is less than the other; the code below relies on that to
// keep the earlier record.
bool pathLess(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    return compareDuplicatePaths(lhs.path, rhs.path) < 0;
}

/// `records` ordered larger sizes first, then by path, as a stable sort.
std::vector<DuplicateFileRecord> largerThenByPath(std::vector<DuplicateFileRecord> records) {
    // Different files can have equal paths and sizes in the test data, and the comparator then
    // ranks them as equal. The stable sort leaves them in input order, without which an exact
    // comparison of record lists could fail.
    std::stable_sort(records.begin(), records.end(), [](const auto& lhs, const auto& rhs) {
        return lhs.sizeInBytes != rhs.sizeInBytes ? lhs.sizeInBytes > rhs.sizeInBytes
                                                  : pathLess(lhs, rhs);
    });
    return records;
}

/// The size candidates by the plain rule, in the order of `records`: each file's record with the
/// lowest path (the earlier of equal paths), kept when another file's has its size.
std::vector<DuplicateFileRecord>
plainSizeCandidatesInRecordOrder(const std::vector<DuplicateFileRecord>& records) {
    // Holds the index of the best record so far for each identity. With /x/b and then /x/a on one
    // inode, the entry moves from index 0 to index 1.
    std::map<DuplicateFileIdentity, std::size_t> lowest;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const auto [entry, inserted] = lowest.try_emplace(records[index].identity, index);
        if (!inserted && pathLess(records[index], records[entry->second]))
            entry->second = index;
    }
    std::vector<std::size_t> kept;
    // Counts files, not records: each identity adds one, so two hard links of a lone file leave
    // its size at 1 and it is dropped. The size counted is that of the kept record, which matters
    // because manyRecords can give names of one inode different sizes.
    std::map<std::int64_t, int> filesBySize;
    for (const auto& [identity, index] : lowest) {
        kept.push_back(index);
        ++filesBySize[records[index].sizeInBytes];
    }
    // The loop above ran in identity order; sorting the indexes restores the order of the input.
    std::sort(kept.begin(), kept.end());
    std::vector<DuplicateFileRecord> candidates;
    for (const std::size_t index : kept)
        if (filesBySize[records[index].sizeInBytes] > 1)
            candidates.push_back(records[index]);
    return candidates;
}

std::vector<DuplicateFileRecord>
plainSizeCandidates(const std::vector<DuplicateFileRecord>& records) {
    return largerThenByPath(plainSizeCandidatesInRecordOrder(records));
}

/// A scan's worth of records in walk order: names shared by hard links near and far, equal paths
/// of different files, decomposed accents, and sizes both shared and alone. Enough of them that
/// every stage splits its work among the cores.
std::vector<DuplicateFileRecord> manyRecords() {
    // The seed is fixed and each draw below sits in a statement of its own, so the sequence of
    // draws, and with it the data, is the same on each call.
    std::mt19937 random(11);
    std::vector<DuplicateFileRecord> records;
    for (std::uint64_t file = 0; file < 12'000; ++file) {
        const std::string name =
            (file % 97 == 0 ? "e\u0301" : "f") + std::to_string(random() % 50'000);
        // File 26 gets 1,000,026, a size that no other file has, so it must drop out. Files not
        // divisible by 13 draw from 3,000 sizes, under four files to a size on average, which
        // makes shared sizes common.
        const std::int64_t size = file % 13 == 0 ? 1'000'000 + static_cast<std::int64_t>(file)
                                                 : static_cast<std::int64_t>(random() % 3'000);
        // Every tenth file draws an inode from 1 to file + 1: file 20 takes one of 1 to 21 and so
        // can become another name of an earlier file. The others take file + 1, which no earlier
        // record can have.
        const std::uint64_t inode = file % 10 == 0 ? random() % (file + 1) + 1 : file + 1;
        records.push_back(record("/t/d" + std::to_string(random() % 40) + "/" + name, size, inode));
    }
    return records;
}

TEST(DuplicateCandidateSelectionTests, ManyRecordsAreBucketedAsThePlainRuleSays) {
    std::vector<DuplicateFileRecord> records = manyRecords();
    // The first pass ends by sorting the records in place, so the second pass repeats the checks
    // on input already in path order.
    for (const char* order : {"walk order", "path order"}) {
        const SizeBuckets buckets = bucketBySize(records);
        const std::vector<DuplicateFileRecord> expected = plainSizeCandidates(records);
        EXPECT_EQ(buckets.candidates, expected) << order;
        // The same selection without the final ordering, hence the unsorted reference. The number
        // of files found must not depend on which order was asked for.
        const SizeBuckets inRecordOrder = bucketBySizeInRecordOrder(records);
        EXPECT_EQ(inRecordOrder.candidates, plainSizeCandidatesInRecordOrder(records)) << order;
        EXPECT_EQ(inRecordOrder.representativeCount, buckets.representativeCount) << order;
        // Picking out shared identities straight from the records must match grouping all records
        // first and then dropping the groups of one.
        EXPECT_EQ(multiRecordIdentityGroups(records),
                  multiRecordIdentityGroups(groupByIdentity(records)))
            << order;
        sortByPath(records);
        EXPECT_TRUE(std::is_sorted(records.begin(), records.end(), pathLess)) << order;
    }
}

TEST(DuplicateCandidateSelectionTests, EqualPathsKeepTheEarlierName) {
    // Two names of one file with equal paths, and equal paths of two files: the earlier name of
    // the file stays, and both files do, in input order.
    const auto name = [](const char* url, const char* path, std::uint64_t inode) {
        // The url tells records apart once their paths are equal; path + 1 skips the slash to give
        // the name.
        return DuplicateFileRecord(url, path, path + 1, 5, {1, inode}, 2);
    };
    const std::vector<DuplicateFileRecord> records{name("b1", "/b", 1), name("a1", "/a", 2),
                                                   name("b3", "/b", 3), name("a2", "/a", 2)};
    std::vector<std::string> urls;
    for (const DuplicateFileRecord& each : selectRepresentatives(records))
        urls.push_back(each.url);
    // a2 goes because a1 has the same inode and an equal path and came first. b1 and b3 are
    // different files, so both stay, in input order after the lower path.
    EXPECT_EQ(urls, (std::vector<std::string>{"a1", "b1", "b3"}));
    EXPECT_EQ(bucketBySize(records).candidates, plainSizeCandidates(records));
}

TEST(DuplicateCandidateSelectionTests, HashesEachFileOnceThroughItsLowestPath) {
    // Inode 7 is seen as /x/b and then as /x/a; the lower path stands for it although it comes
    // last.
    const auto representatives = selectRepresentatives(
        {record("/x/b", 10, 7), record("/y/c", 10, 8), record("/x/a", 10, 7)});
    EXPECT_EQ(pathsWithSizes(representatives), (std::vector<std::string>{"/x/a:10", "/y/c:10"}));

    const auto twoNamesOfOneFile = selectRepresentatives({record("/b", 4, 3), record("/a", 4, 3)});
    EXPECT_EQ(pathsWithSizes(twoNamesOfOneFile), std::vector<std::string>{"/a:4"});
    // Both names have become one record, so size 4 has a single file and no possible duplicate.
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
    // In the last order, positions 0, 3 and 2 hold /d, /c and /a, a cycle of three, while /e and
    // /b have swapped places, so one input mixes two cycle lengths.
    for (const auto& order : orders) {
        std::vector<DuplicateFileRecord> records;
        // Each path has its own inode, so no record is merged away, and its size follows from the
        // path alone. The sorted result is therefore the same for all the orders.
        for (std::size_t index = 0; index < order.size(); ++index)
            records.push_back(record(order[index], order[index] < "/c" ? 5 : 9, index + 1));
        // One call must match the two separate steps. It runs before the sort below so that it
        // sees the records in their given order.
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
    // Size and digest form the key together: aa at size 8 keeps /b and /c, aa at size 9 keeps /y
    // and /z, and /a is alone with bb.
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

TEST(DuplicateCandidateSelectionTests, ManyPartialSuccessesNarrowAsThePlainRuleSays) {
    std::vector<DuplicateHashOutput> outputs;
    // The digest is size % 7 plus the parity of the path length, so size 8 yields 1 or 2. Files of
    // one size can split into two groups, and the same digest recurs under other sizes.
    for (const DuplicateFileRecord& each : manyRecords())
        outputs.push_back({each,
                           {"sha256", DuplicateHashScope::partial,
                            std::to_string(each.sizeInBytes % 7 + each.path.size() % 2), 1}});
    for (const char* order : {"walk order", "byte order"}) {
        // The keys borrow their digest text from outputs, and the sort at the end of the pass
        // moves those outputs, so the counts are rebuilt in each pass.
        std::map<std::pair<std::int64_t, std::string_view>, int> counts;
        for (const DuplicateHashOutput& each : outputs)
            ++counts[{each.record.sizeInBytes, each.hash.hexDigest}];
        // Counting goes by output, not by identity: two names of one inode with the same size and
        // digest keep each other.
        std::vector<DuplicateFileRecord> shared;
        for (const DuplicateHashOutput& each : outputs)
            if (counts[{each.record.sizeInBytes, each.hash.hexDigest}] > 1)
                shared.push_back(each.record);
        EXPECT_EQ(fullHashCandidates(outputs), largerThenByPath(shared)) << order;
        EXPECT_EQ(fullHashCandidatesInOutputOrder(outputs), shared) << order;
        std::stable_sort(outputs.begin(), outputs.end(), [](const auto& lhs, const auto& rhs) {
            return lhs.record.path.view() < rhs.record.path.view();
        });
    }
}

TEST(DuplicateCandidateSelectionTests, SameFileGroupsKeepOnlyIdentitiesWithSeveralNames) {
    const IdentityGroups shared = groupByIdentity({record("/b", 1, 1), record("/a", 1, 1)});
    EXPECT_EQ(multiRecordIdentityGroups(shared), shared);
    EXPECT_TRUE(multiRecordIdentityGroups(groupByIdentity({record("/a", 1, 1), record("/b", 1, 2)}))
                    .empty());
    // Inodes 3 and 1 have two names each and inode 2 has one, which gives the two groups expected
    // below.
    const std::vector<DuplicateFileRecord> mixed{record("/c", 1, 3), record("/b", 1, 1),
                                                 record("/d", 1, 2), record("/a", 1, 1),
                                                 record("/e", 1, 3)};
    EXPECT_EQ(multiRecordIdentityGroups(mixed), multiRecordIdentityGroups(groupByIdentity(mixed)));
    EXPECT_EQ(multiRecordIdentityGroups(mixed).size(), 2U);

    const auto groups = makeSameFileIdentityGroups(shared);
    // Stops the test on failure, because the next line reads the first group.
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(pathsWithSizes(groups[0].records), (std::vector<std::string>{"/a:1", "/b:1"}));
}

} // namespace
} // namespace kelvane::duplicateengine
