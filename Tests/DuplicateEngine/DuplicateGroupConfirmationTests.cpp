/*
 * Checks how hashed files are turned into confirmed duplicate groups. The tests feed confirmGroups
 * hash outputs made in memory, together with the list of scanned files, and compare the groups,
 * their members and the logged totals. Files are grouped by size and digest, and paths with the
 * same file identity count as one file, so a group needs at least two distinct files. The last
 * test repeats this with thousands of buckets to show that order and totals hold at scale.
 */
#include "DuplicateEngine/DuplicateGroupConfirmation.h"
#include "FileRecordFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using testing::record;

// The number of hashed bytes is set to the file's size, as a full hash covers the whole file.
DuplicateHashOutput output(const DuplicateFileRecord& hashed, const std::string& digest) {
    return {hashed,
            {"sha256", DuplicateHashScope::full, digest,
             static_cast<std::uint64_t>(hashed.sizeInBytes)}};
}

struct LogLines {
    std::vector<std::pair<std::string, LogMetadata>> lines;
    DuplicateScanLogger logger() {
        // The logger's callback holds a pointer to this object, so the object must stay in place
        // and outlive the logger.
        return DuplicateScanLogger(LogLevel::debug, [this](LogLevel, std::string_view message,
                                                           const LogMetadata& metadata,
                                                           const std::source_location&) {
            lines.emplace_back(std::string(message), metadata);
        });
    }
};

TEST(DuplicateGroupConfirmationTests, OtherNamesOfAMemberBecomeAliasesAndTheLowestPathIsKept) {
    const auto xa = record("/x/a", 100, 1);
    // The last argument is the inode: /x/a and /x/b share inode 1 and are two names of one file.
    const auto xb = record("/x/b", 100, 1);
    const auto yc = record("/y/c", 100, 2);
    LogLines log;
    // No hash output is given for /x/b. It can only be found through the second argument, the full
    // list of files.
    const auto groups =
        confirmGroups({output(yc, "ff"), output(xa, "ff")}, {xa, xb, yc}, log.logger());

    ASSERT_EQ(groups.size(), 1U);
    const DuplicateGroup& group = groups[0];
    EXPECT_EQ(group.id, "100-ff");
    EXPECT_EQ(group.proof.sizeInBytes, 100);
    EXPECT_EQ(group.proof.fullHash, output(yc, "ff").hash);
    ASSERT_EQ(group.members.size(), 2U);
    // /x/a is kept because its path sorts lowest, although the output for /y/c came first.
    EXPECT_EQ(group.members[0].record, xa);
    EXPECT_FALSE(group.members[0].isReclaimableDuplicate);
    EXPECT_EQ(group.members[0].sameFileIdentityAliases, std::vector<DuplicateFileRecord>{xb});
    EXPECT_EQ(group.members[1].record, yc);
    EXPECT_TRUE(group.members[1].isReclaimableDuplicate);
    EXPECT_TRUE(group.members[1].sameFileIdentityAliases.empty());
    // One extra file of 100 bytes can be reclaimed. The alias adds nothing, since removing one
    // name of a file frees no space.
    EXPECT_EQ(group.logicalReclaimableBytes, 100);
}

TEST(DuplicateGroupConfirmationTests, OrdersGroupsAndDiscardsUniqueOrSingleFileContents) {
    // Two contents must be dropped: dd has a single file, and the two ee paths share inode 11.
    // They make up the 2 discarded groups in the log.
    const std::vector<DuplicateHashOutput> successes = {
        output(record("/c", 100, 1), "aa"),   output(record("/a", 100, 2), "aa"),
        output(record("/b", 100, 3), "aa"),   output(record("/s1", 10, 4), "bb"),
        output(record("/s2", 10, 5), "bb"),   output(record("/t1", 10, 6), "0a"),
        output(record("/t2", 10, 7), "0a"),   output(record("/big", 20, 8), "cc"),
        output(record("/big2", 20, 9), "cc"), output(record("/lone", 30, 10), "dd"),
        output(record("/h1", 40, 11), "ee"),  output(record("/h2", 40, 11), "ee"),
    };
    LogLines log;
    const auto groups = confirmGroups(successes, {}, log.logger());

    std::vector<std::string> order;
    for (const DuplicateGroup& group : groups)
        order.push_back(group.id + " " + group.members.front().record.path);
    EXPECT_EQ(order,
              (std::vector<std::string>{"100-aa /a", "20-cc /big", "10-0a /t1", "10-bb /s1"}));
    // Three files of 100 bytes leave two to reclaim, 200 in all. With 20, 10 and 10 from the other
    // groups the log's total is 240.
    EXPECT_EQ(groups[0].logicalReclaimableBytes, 200);
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_EQ(log.lines[0].first, "groups confirmed");
    EXPECT_EQ(log.lines[0].second, (LogMetadata{{"groupCount", "4"},
                                                {"discardedSameIdentityGroups", "2"},
                                                {"logicalReclaimableBytes", "240"}}));
}

TEST(DuplicateGroupConfirmationTests, ManyBucketsKeepTheirOrderAndDiscardsAcrossTheCores) {
    // Each even size holds two files, each odd size one; inodes go down as paths go up, so that
    // the members' order is the paths', not the outputs'.
    constexpr int sizeCount = 5000;
    std::vector<DuplicateHashOutput> successes;
    for (int size = 1; size <= sizeCount; ++size) {
        // Steps of 3 leave room for the second file's inode - 1 without a clash between sizes.
        // Size 5000 gets 3 and 2, and size 1 gets 15000, well below the 90'000 range used further
        // down. A clash would turn separate files into aliases.
        const auto inode = static_cast<std::uint64_t>(3 * (sizeCount - size) + 3);
        successes.push_back(output(record("/y" + std::to_string(size), size, inode), "aa"));
        if (size % 2 == 0)
            successes.push_back(output(record("/x" + std::to_string(size), size, inode - 1), "aa"));
    }
    // Digests alike in their first eight bytes, or one the start of another, above them all.
    const std::vector<std::string> digests = {"b0000001", "12345678b", "1234567", "12345678a",
                                              "a0000009"};
    // These files have size 5001, one more than the largest above, so their five groups sort ahead
    // of all the others. Each digest gets one file in /p/ and one in /q/ with inodes of their own.
    for (std::size_t index = 0; index < digests.size(); ++index)
        for (const char* folder : {"/p/", "/q/"})
            successes.push_back(output(record(folder + std::to_string(index), sizeCount + 1,
                                              90'000 + 2 * index + (folder[1] == 'q')),
                                       digests[index]));
    LogLines log;
    auto groups = confirmGroups(successes, {}, log.logger());

    ASSERT_EQ(groups.size(), static_cast<std::size_t>(sizeCount / 2) + digests.size());
    const std::string top = std::to_string(sizeCount + 1) + "-";
    // The shorter digest sorts before those it begins, so 1234567 comes ahead of 12345678a.
    EXPECT_EQ(groups[0].id, top + "1234567");
    EXPECT_EQ(groups[1].id, top + "12345678a");
    EXPECT_EQ(groups[2].id, top + "12345678b");
    EXPECT_EQ(groups[3].id, top + "a0000009");
    EXPECT_EQ(groups[4].id, top + "b0000001");
    // With the five top groups gone, index 0 is size 5000 and each step goes down by 2, to size 2
    // at index 2499.
    groups.erase(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(digests.size()));
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const int size = sizeCount - 2 * static_cast<int>(index);
        ASSERT_EQ(groups[index].id, std::to_string(size) + "-aa");
        ASSERT_EQ(groups[index].members.size(), 2U);
        EXPECT_EQ(groups[index].members[0].record.path, "/x" + std::to_string(size));
        EXPECT_FALSE(groups[index].members[0].isReclaimableDuplicate);
        EXPECT_TRUE(groups[index].members[1].isReclaimableDuplicate);
    }
    ASSERT_EQ(log.lines.size(), 1U);
    // The 2500 odd sizes hold one file each and are all discarded; the digest groups add none.
    EXPECT_EQ(log.lines[0].second.at("discardedSameIdentityGroups"), std::to_string(sizeCount / 2));
}

} // namespace
} // namespace kelvane::duplicateengine
