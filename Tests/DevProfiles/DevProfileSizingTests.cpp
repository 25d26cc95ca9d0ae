/*
 * Measures real folder trees and compares the result with block counts taken through lstat. Most
 * tests build a tree under a temporary home, add up what should count, and then call measure(),
 * which runs the walk on the fixture's pool. Together they set the rules of the walk: allocated
 * size instead of length, no symbolic links, a depth limit that depends on how wide the top folder
 * is, unreadable folders passed over, and early stopping.
 */
#include "DevProfileFixture.h"
#include "DevProfiles/DevProfileSizing.h"
#include "TestSupport/ChildProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace kelvane::testing;
namespace Sizing = DevProfileSizing;

class DevProfileSizingTest : public ::testing::Test {
protected:
    std::int64_t measure(const std::string& path) {
        // A default stop token can never be triggered, so these walks run to their end.
        return Sizing::measureExistingPath(pool_, path, std::stop_token());
    }

    /// `levels` nested folders below `top`, named l1, l1/l2, …, each holding one file of 100
    /// bytes; returns the allocated bytes of the files on levels 1 to `countedLevels`.
    static std::int64_t makeChain(const std::string& top, int levels, int countedLevels) {
        std::string folder = top;
        std::int64_t counted = 0;
        for (int level = 1; level <= levels; ++level) {
            folder += "/l" + std::to_string(level);
            makeFile(folder + "/file", 100);
            // Files below the counted levels are still written, so a walk that goes too deep gives
            // too large a sum instead of passing unnoticed.
            if (level <= countedLevels)
                counted += allocatedBytesOf(folder + "/file");
        }
        return counted;
    }

    TemporaryFolder home_{"kelvane-devprofiles"};
    TaskPool pool_;
};

TEST_F(DevProfileSizingTest, AFileCountsWhatItOccupiesNotItsLength) {
    const std::string sparse = home_.path() + "/sparse";
    {
        const int descriptor = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(descriptor, 0);
        // Extends the file to 64 MiB without writing data. The single byte written next makes the
        // file occupy something, so a result of zero would not pass as correct.
        ASSERT_EQ(::ftruncate(descriptor, 64 * 1024 * 1024), 0);
        ASSERT_EQ(::pwrite(descriptor, "x", 1, 0), 1);
        ::close(descriptor);
    }
    EXPECT_EQ(measure(sparse), allocatedBytesOf(sparse));
    EXPECT_LT(measure(sparse), 64 * 1024 * 1024);
}

TEST_F(DevProfileSizingTest, CountsHiddenEntriesAndEveryHardLinkButNoSymbolicLink) {
    const std::string root = home_.path() + "/cache";
    makeFile(root + "/.hidden/inner", 5000);
    makeFile(root + "/Package.bundle/Contents/file", 7000);
    makeFile(root + "/visible", 3000);
    ASSERT_EQ(::link((root + "/visible").c_str(), (root + "/.hidden/second-link").c_str()), 0);
    makeFile(home_.path() + "/outside/big", 50000);
    std::filesystem::create_directory_symlink(home_.path() + "/outside", root + "/folder-link");
    std::filesystem::create_symlink(home_.path() + "/outside/big", root + "/file-link");

    // The file "visible" counts twice because it has two names in the tree; the linked
    // "outside/big" adds nothing.
    const std::int64_t expected = allocatedBytesOf(root + "/.hidden/inner") +
                                  allocatedBytesOf(root + "/Package.bundle/Contents/file") +
                                  2 * allocatedBytesOf(root + "/visible");
    EXPECT_EQ(measure(root), expected);
    EXPECT_EQ(measure(root), regularFileBlocksBelow(root));
    // A profile path that is itself a link measures nothing, even to a folder with files.
    EXPECT_EQ(measure(root + "/folder-link"), 0);
    EXPECT_EQ(measure(home_.path() + "/absent"), 0);
}

TEST_F(DevProfileSizingTest, ANarrowFolderIsReadThirtyOneLevelsDeep) {
    const std::string root = home_.path() + "/narrow";
    makeFolder(root);
    // 33 levels are made but only 30 counted: l1 is level 2 of the walk and l30 is level 31, so
    // the files in l31 to l33 must be left out.
    const std::int64_t expected = makeChain(root + "/a", 33, 30);
    // With "a" this makes 15 subfolders, one fewer than in the wide test below.
    for (int index = 1; index < 15; ++index)
        makeFolder(root + "/sibling" + std::to_string(index));
    // "a" is level 1 and the chain starts below it: levels 2 to 31 are read.
    EXPECT_EQ(measure(root), expected);
}

TEST_F(DevProfileSizingTest, AWideFolderReadsOneLevelMoreFourAtATime) {
    const std::string root = home_.path() + "/wide";
    makeFolder(root);
    // Here l31, which is level 32, counts too. The 15 siblings and "a" make 16 subfolders, and
    // that one extra folder is what changes the depth limit.
    const std::int64_t expected = makeChain(root + "/a", 33, 31);
    for (int index = 1; index < 16; ++index)
        makeFile(root + "/sibling" + std::to_string(index) + "/f", 2000);
    std::int64_t siblings = 0;
    for (int index = 1; index < 16; ++index)
        siblings += allocatedBytesOf(root + "/sibling" + std::to_string(index) + "/f");
    makeFile(root + "/top", 100);
    EXPECT_EQ(measure(root), expected + siblings + allocatedBytesOf(root + "/top"));
}

TEST_F(DevProfileSizingTest, AFolderThatCannotBeOpenedCountsNothingAndItsSiblingsStillCount) {
    // Root ignores permission bits, so the locked folder only has an effect once the child has
    // become another user, and only root can make that change.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to drop privileges from root";
    const std::string root = home_.path() + "/locked-parent";
    makeFile(root + "/locked/secret", 9000);
    makeFile(root + "/open/visible", 4000);
    makeFile(root + "/file", 1000);
    ::chmod(home_.path().c_str(), 0755);
    ::chmod((root + "/locked").c_str(), 0);
    // Worked out before the child starts. The locked file is left out of the sum because the child
    // cannot reach it.
    const std::int64_t expected =
        allocatedBytesOf(root + "/open/visible") + allocatedBytesOf(root + "/file");

    // Privileges are dropped in a child process, since the test process could not get them back
    // for the tests that follow.
    const auto lines = linesFromChild([&]() -> std::vector<std::string> {
        // The group has to change first: after setuid gives up root, setgid would no longer be
        // allowed. If either fails, the returned message cannot match the expected lines and the
        // test fails.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return {"cannot drop privileges"};
        // The child makes its own pool, as worker threads do not carry over into a forked process.
        TaskPool pool;
        return {
            std::to_string(Sizing::measureExistingPath(pool, root, std::stop_token())),
            std::to_string(Sizing::measureExistingPath(pool, root + "/locked", std::stop_token()))};
    });
    EXPECT_EQ(lines, (std::vector<std::string>{std::to_string(expected), "0"}));
}

TEST_F(DevProfileSizingTest, AStoppedWalkCountsNothingMore) {
    const std::string root = home_.path() + "/stopped";
    for (int index = 0; index < 20; ++index)
        makeFile(root + "/d" + std::to_string(index) + "/f", 1000);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(Sizing::allocatedSizeOfPath(root, stop.get_token()), 0);
    // The 7 is a starting sum that sizes are added to, so a stopped walk hands it back unchanged.
    EXPECT_EQ(
        Sizing::measureSubdirectories(pool_, {root + "/d1", root + "/d2"}, 7, stop.get_token()), 7);
    const ResolvedProfileSeed seed{3, DevProfile{}, {root}};
    EXPECT_EQ(Sizing::measureProfile(pool_, seed, stop.get_token()).second.estimatedBytes, 0);
    // The same seed without a stop gives more than zero, which shows that the zero above came from
    // stopping and not from an empty tree.
    EXPECT_GT(Sizing::measureProfile(pool_, seed, std::stop_token()).second.estimatedBytes, 0);
}

TEST_F(DevProfileSizingTest, ALevelListsFileBytesAndSubfoldersOnly) {
    const std::string root = home_.path() + "/level";
    makeFile(root + "/one", 3000);
    makeFile(root + "/sub/deep", 3000);
    std::filesystem::create_directory_symlink(root + "/sub", root + "/link");
    // One buffer serves all three reads, so a level's result must not depend on what an earlier
    // read left in it.
    std::vector<char> buffer(Sizing::readBufferSize);
    const auto level = Sizing::readDirectoryLevel(root, buffer);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->fileBytes, allocatedBytesOf(root + "/one"));
    // "deep" adds no bytes because a level does not descend, and "link" is missing although it
    // leads to a folder.
    EXPECT_EQ(level->subdirectories, std::vector<std::string>{root + "/sub"});
    // A link or a plain file gives no level at all, which a caller can tell apart from an empty
    // folder.
    EXPECT_FALSE(Sizing::readDirectoryLevel(root + "/link", buffer));
    EXPECT_FALSE(Sizing::readDirectoryLevel(root + "/one", buffer));
}

} // namespace
} // namespace kelvane
