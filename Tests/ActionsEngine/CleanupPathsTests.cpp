/*
 * Checks the helpers that clean up a list of paths, recognise special ones and predict how many
 * bytes a removal gives back. Expected sizes come from lstat block counts through allocatedBytes,
 * so they follow whatever file system holds the temporary folder. Footprints are measured item by
 * item and then passed to freedBytes together, because only the whole set shows whether a file
 * loses its last name. The bundle and root tests work on plain strings with a made-up home and
 * create nothing on disk.
 */
#include "ActionsEngine/CleanupPaths.h"
#include "ActionsEngine/ItemFootprint.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using testing::writeRawFile;

TEST(CleanupPathsTests, NormalisationKeepsOneEntryPerItemInInputOrder) {
    const std::string cwd = std::filesystem::current_path().string();
    // Nine inputs shrink to four. The first, second and fifth all become /tmp/a/b, the two blank
    // ones vanish, and the two names with bytes that are not UTF-8 match byte for byte. The
    // relative entry is anchored at the working directory, hence cwd in the expected list.
    const std::vector<std::string> paths{" /tmp/a/b \n", "/tmp/a/b",         "",
                                         " \t ",         "/tmp/a/./c/../b/", "/tmp/z",
                                         "relative/x",   "/tmp/\xff\xfe",    "/tmp/\xff\xfe"};
    EXPECT_EQ(
        normalizedCleanupPaths(paths),
        (std::vector<std::string>{"/tmp/a/b", "/tmp/z", cwd + "/relative/x", "/tmp/\xff\xfe"}));
    // Blank entries must not turn into the working directory, which a plain "make absolute" step
    // could produce from an empty string.
    EXPECT_TRUE(normalizedCleanupPaths({"", "   ", "\n"}).empty());
}

// Uses lstat, so a link is measured as itself and not as its target. st_blocks counts units of 512
// bytes whatever the file system's own block size is: 8 blocks give 4096. If lstat fails, the test
// is marked as failed and the zeroed struct yields 0.
std::int64_t allocatedBytes(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

TEST(CleanupPathsTests, SizesCountRealFilesAndNeverFollowLinks) {
    TemporaryFolder fixture;
    // Lies beside the measured folder, so its 5000 bytes could only enter the total through one of
    // the links.
    const std::string outside = fixture.path() + "/outside";
    std::filesystem::create_directories(outside);
    writeRawFile(outside + "/big", std::string(5000, 'x'));

    const std::string folder = fixture.path() + "/folder";
    std::filesystem::create_directories(folder + "/nested");
    writeRawFile(folder + "/one", "12345");
    writeRawFile(folder + "/.hidden", "123");
    writeRawFile(folder + "/nested/two", "1234567");
    std::filesystem::create_directory_symlink(outside, folder + "/link-to-outside");
    std::filesystem::create_symlink(outside + "/big", folder + "/link-to-file");

    // Three regular files make up the whole sum, the hidden one included. Directories and both
    // links add nothing.
    EXPECT_EQ(estimatedItemSize(folder), allocatedBytes(folder + "/one") +
                                             allocatedBytes(folder + "/.hidden") +
                                             allocatedBytes(folder + "/nested/two"));
    // A link given as the item itself also counts as 0, and so does a path that does not exist;
    // neither is an error.
    EXPECT_EQ(estimatedItemSize(folder + "/link-to-outside"), 0);
    EXPECT_EQ(estimatedItemSize(fixture.path() + "/missing"), 0);
}

// A file's blocks are freed with its last name only, wherever the other names lie.
TEST(CleanupPathsTests, AFileWithSeveralNamesIsFreedOnceAndOnlyWithAllItsNames) {
    TemporaryFolder fixture;
    const std::string album = fixture.path() + "/album";
    const std::string linked = fixture.path() + "/linked";
    std::filesystem::create_directories(album);
    std::filesystem::create_directories(linked);
    writeRawFile(album + "/track", std::string(50'000, 't'));
    writeRawFile(album + "/cover", std::string(9'000, 'c'));
    // The track now has three names, two in the album and one in the other folder, while the cover
    // has one.
    std::filesystem::create_hard_link(album + "/track", album + "/track again");
    std::filesystem::create_hard_link(album + "/track", linked + "/track");
    const std::int64_t track = allocatedBytes(album + "/track");
    const std::int64_t cover = allocatedBytes(album + "/cover");

    // The plain estimate adds up names, so the track counts twice here even though its blocks
    // exist once.
    EXPECT_EQ(estimatedItemSize(album), 2 * track + cover);
    const ItemFootprint albumFootprint = itemFootprint(album);
    const ItemFootprint linkedFootprint = itemFootprint(linked);
    EXPECT_EQ(albumFootprint.bytesOfEveryName(), estimatedItemSize(album));
    // The name in the other folder would survive, so the track's blocks stay and only the cover is
    // freed.
    EXPECT_EQ(freedBytes({albumFootprint}), cover);
    EXPECT_EQ(freedBytes({linkedFootprint}), 0);
    // Three separate footprints together hold all three names, which frees the track exactly once.
    EXPECT_EQ(freedBytes({itemFootprint(album + "/track"), itemFootprint(album + "/track again"),
                          linkedFootprint}),
              track);
    EXPECT_EQ(freedBytes({albumFootprint, linkedFootprint}), track + cover);
    // One name measured twice, by a folder and by itself, is still one name.
    EXPECT_EQ(freedBytes({albumFootprint, itemFootprint(album + "/track")}), cover);
}

// The lists show what a scan measured, the bytes on disk; a removal that measured the length
// instead would report another figure for the same file (100 KB beside 102 KB).
TEST(CleanupPathsTests, AnItemMeasuresTheBytesItOccupiesOnDiskNotItsLength) {
    TemporaryFolder fixture;
    const std::string written = fixture.path() + "/written";
    writeRawFile(written, std::string(100'000, 'x'));
    const std::string sparse = fixture.path() + "/sparse";
    writeRawFile(sparse, "");
    // Extends the empty file to a length of 1 MiB without writing data, so length and occupied
    // blocks differ widely.
    ASSERT_EQ(::truncate(sparse.c_str(), 1 << 20), 0);

    EXPECT_EQ(estimatedItemSize(written), allocatedBytes(written));
    // 100,000 is no multiple of 512, so a size made of whole blocks can never equal it.
    EXPECT_NE(estimatedItemSize(written), 100'000);
    EXPECT_EQ(estimatedItemSize(sparse), allocatedBytes(sparse));
    EXPECT_LT(estimatedItemSize(sparse), 1 << 20);
}

TEST(CleanupPathsTests, ApplicationBundlesLieBelowAnApplicationsFolder) {
    const std::string home = "/home/ana";
    EXPECT_TRUE(isApplicationBundleInApplicationsFolder("/Applications/Sample.app", home));
    EXPECT_TRUE(isApplicationBundleInApplicationsFolder("/Applications/Utilities/X.app", home));
    // The home's own Applications folder counts as well, and a trailing slash does not hide the
    // bundle suffix.
    EXPECT_TRUE(isApplicationBundleInApplicationsFolder("/home/ana/Applications/Y.app/", home));
    // A folder inside Applications is not a bundle without the .app ending, and a bundle elsewhere
    // or in another user's home is refused too.
    EXPECT_FALSE(isApplicationBundleInApplicationsFolder("/Applications/Utilities", home));
    EXPECT_FALSE(isApplicationBundleInApplicationsFolder("/home/bob/Applications/Y.app", home));
    EXPECT_FALSE(isApplicationBundleInApplicationsFolder("/opt/Z.app", home));
}

TEST(CleanupPathsTests, HighRiskRootsAreTheRootsThemselvesOnly) {
    const std::string home = "/home/ana";
    // Several entries are other spellings of a root, with a trailing slash, "/." or "..", so the
    // check must not compare raw text: "/var/../var" is still /var.
    for (const char* path :
         {"/home/ana", "/home/ana/", "/home/ana/./", "/home/ana/Library", "/Library", "/System",
          "/", "/usr", "/etc/", "/home", "/root", "/var/../var"})
        EXPECT_TRUE(isHighRiskCleanupRoot(path, home)) << path;
    // Children of a root stay allowed: /Library is high risk, /Library/Caches is not. Another
    // user's home is not matched either, since only the given home counts.
    for (const char* path :
         {"/Users", "/home/ana/Documents", "/Library/Caches", "/usr/local", "/home/bob"})
        EXPECT_FALSE(isHighRiskCleanupRoot(path, home)) << path;
}

} // namespace
} // namespace kelvane
