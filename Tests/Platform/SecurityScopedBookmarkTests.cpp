/*
 * Checks the parts that decide which folders can be reached on this platform and under this build.
 * Bookmarks are created from real folders and resolved again after the folder was left alone,
 * moved away or replaced, and damaged bytes must fail with a reason. The access probe is tried on
 * folders and files in different states, in a child process without privileges where root would
 * hide the result. The settings opener and the distribution channel are checked by their plain
 * return values.
 */
#include "Platform/AccessProbe.h"
#include "Platform/DistributionChannel.h"
#include "Platform/SecurityScopedBookmark.h"
#include "Platform/SystemSettingsOpener.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

// Turns the expected exception into its reason so that tests can compare it. If the bookmark
// resolves after all, the failure is recorded first; the value returned then only completes the
// function.
BookmarkError::Reason resolutionFailure(const std::vector<std::uint8_t>& bookmark) {
    try {
        (void)SecurityScopedBookmark::resolve(bookmark);
    } catch (const BookmarkError& error) {
        return error.reason();
    }
    ADD_FAILURE() << "resolved";
    return BookmarkError::Reason::malformedBookmark;
}

TEST(SecurityScopedBookmarkTests, ResolvesToTheStandardisedFolderWhileItIsTheSame) {
    const testing::TemporaryFolder temporary("kelvane-bookmark");
    // The byte 0xE9 followed by "ts" is not valid UTF-8, so the bookmark has to keep names as
    // bytes.
    const std::string folder = temporary.path() + "/Proj\xe9ts";
    std::filesystem::create_directory(folder);
    const auto bookmark = SecurityScopedBookmark::create(folder + "/./");
    const auto resolution = SecurityScopedBookmark::resolve(bookmark);
    EXPECT_EQ(resolution.url, folder);
    EXPECT_FALSE(resolution.isStale);
}

TEST(SecurityScopedBookmarkTests, StaleWhenTheFolderWasReplacedMissingWhenGone) {
    const testing::TemporaryFolder temporary("kelvane-bookmark");
    const std::string folder = temporary.path() + "/Projects";
    std::filesystem::create_directory(folder);
    const auto bookmark = SecurityScopedBookmark::create(folder);

    // The folder still exists under another name, but the bookmark looks for it at its old path
    // and does not follow it.
    std::filesystem::rename(folder, temporary.path() + "/Moved");
    EXPECT_EQ(resolutionFailure(bookmark), BookmarkError::Reason::folderNotFound);

    // The first folder still exists as "Moved", so the new one cannot have been given the same
    // inode number and is sure to be a different folder at the same path.
    std::filesystem::create_directory(folder);
    const auto resolution = SecurityScopedBookmark::resolve(bookmark);
    EXPECT_EQ(resolution.url, folder);
    EXPECT_TRUE(resolution.isStale);
}

TEST(SecurityScopedBookmarkTests, ClearErrorsForMissingFoldersAndForeignBytes) {
    try {
        (void)SecurityScopedBookmark::create("/nonexistent/kelvane/folder");
        FAIL() << "created";
    } catch (const BookmarkError& error) {
        EXPECT_EQ(error.reason(), BookmarkError::Reason::folderNotFound);
        EXPECT_NE(std::string(error.what()).find("/nonexistent/kelvane/folder"), std::string::npos);
    }
    EXPECT_EQ(resolutionFailure({}), BookmarkError::Reason::malformedBookmark);
    // The header line is whole but the JSON object lacks its closing brace, so a check of the
    // header alone would not catch it.
    const std::string truncated = "kelvane-bookmark-1\n{\"path\":\"/tmp\"";
    EXPECT_EQ(resolutionFailure({truncated.begin(), truncated.end()}),
              BookmarkError::Reason::malformedBookmark);
    EXPECT_TRUE(SecurityScopedBookmark::startAccessing("/anything"));
}

// Root reads every folder, so as root the probe runs in a child that drops to "nobody".
FolderAccess folderAccessAsUnprivilegedUser(const AccessProbe& probe, const std::string& path) {
    if (::geteuid() != 0)
        return probe.folderAccess(path);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process would no longer have the right to
        // change it. The child leaves through _exit, so it runs no destructors or exit handlers
        // and cannot delete the parent's temporary folder.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped ? static_cast<int>(probe.folderAccess(path)) : 100);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The answer travels as the exit status, which carries eight bits, so the enumerators must
    // stay between 0 and 255.
    return static_cast<FolderAccess>(WEXITSTATUS(status));
}

TEST(AccessProbeTests, JudgesAccessByTrying) {
    const testing::TemporaryFolder temporary("kelvane-probe");
    const AccessProbe probe;
    EXPECT_EQ(probe.folderAccess(temporary.path()), FolderAccess::readable);
    EXPECT_EQ(probe.folderAccess(temporary.path() + "/missing"), FolderAccess::missing);
    testing::writeRawFile(temporary.path() + "/file", "x");
    // A path that exists but is a file is told apart from both a missing and a blocked folder.
    EXPECT_EQ(probe.folderAccess(temporary.path() + "/file"), FolderAccess::unreadable);

    const std::string locked = temporary.path() + "/locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_EQ(folderAccessAsUnprivilegedUser(probe, locked), FolderAccess::blocked);
    // Gives the owner access again, so that a recursive delete without root rights can list the
    // folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST(SystemSettingsOpenerTests, LinuxCannotOpenPrivacyPanes) {
    LinuxSystemSettingsOpener opener;
    EXPECT_FALSE(opener.openSettingsAddress(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_AppBundles"));
    EXPECT_FALSE(opener.openSettingsApplication());
}

TEST(DistributionChannelTests, BuildOptionMapsThroughTheDetector) {
    using Channel = AppleDistributionChannel;
    // A debug build turns the two store channels into development but leaves direct alone. Names
    // are matched with their case, so "AppStore" gives no channel.
    const struct {
        const char* configured;
        bool isDebugBuild;
        std::optional<Channel> expected;
    } cases[] = {
        {"development", false, Channel::development},
        {"direct", false, Channel::direct},
        {"direct", true, Channel::direct},
        {"appStore", false, Channel::appStore},
        {"appStore", true, Channel::development},
        {"testFlight", false, Channel::testFlight},
        {"testFlight", true, Channel::development},
        {"AppStore", false, std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(distributionChannel(testCase.configured, testCase.isDebugBuild),
                  testCase.expected)
            << testCase.configured << " debug=" << testCase.isDebugBuild;
    }
}

} // namespace
} // namespace kelvane
