/*
 * Checks where the program's data, cache, configuration and temporary folders lie, given a home
 * folder and a fake environment, and how the temporary folder is prepared. Working out the paths
 * needs no disk access in these tests, while the second group creates real folders and looks at
 * their kind, mode and owner. Its fixture turns the expected exception into a reason that a test
 * can compare.
 */
#include "Platform/AppDirectories.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::fakeEnvironment;

TEST(HomeDirectoryTests, CurrentHomeIsAnAbsoluteStandardisedPath) {
    const HomeDirectory home =
        HomeDirectory::current(fakeEnvironment({{"HOME", "/ignored/when/pw"}}));
    // The real home differs between machines, so only its form is checked: absolute, and without a
    // trailing slash unless it is the root itself.
    EXPECT_TRUE(home.path().starts_with('/'));
    EXPECT_TRUE(home.path() == "/" || !home.path().ends_with('/'));
}

TEST(AppDirectoriesTests, FoldersFollowTheBaseDirectoryVariables) {
    // The byte e9 followed by an ASCII letter isn't valid UTF-8. Paths are plain bytes on Linux,
    // so it has to come through unchanged.
    const HomeDirectory home("/home/t\xe9st");
    const AppDirectories defaults(home, fakeEnvironment({}));
    EXPECT_EQ(defaults.applicationSupportFolder(), "/home/t\xe9st/.local/share/Kelvane");
    EXPECT_EQ(defaults.temporaryFolderPath(), "/home/t\xe9st/.cache/Kelvane/tmp");
    EXPECT_EQ(defaults.ownDataFolders(),
              (std::vector<std::string>{"/home/t\xe9st/.local/share/Kelvane",
                                        "/home/t\xe9st/.cache/Kelvane",
                                        "/home/t\xe9st/.config/Kelvane"}));

    const AppDirectories custom(
        home, fakeEnvironment({{"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}}));
    EXPECT_EQ(custom.applicationSupportFolder(), "/data/Kelvane");
    EXPECT_EQ(custom.temporaryFolderPath(), "/cache/Kelvane/tmp");
    // The configuration folder is the last of the list, which is why back() finds it.
    EXPECT_EQ(AppDirectories(home, fakeEnvironment({{"XDG_CONFIG_HOME", "/etc/user"}}))
                  .ownDataFolders()
                  .back(),
              "/etc/user/Kelvane");

    // A relative value and an empty one are both treated as if the variable weren't set, so the
    // defaults below the home folder return.
    const AppDirectories relative(
        home, fakeEnvironment({{"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", ""}}));
    EXPECT_EQ(relative.applicationSupportFolder(), "/home/t\xe9st/.local/share/Kelvane");
    EXPECT_EQ(relative.temporaryFolderPath(), "/home/t\xe9st/.cache/Kelvane/tmp");
}

class PrivateTemporaryFolderTests : public ::testing::Test {
protected:
    // The order of these members matters: cache is built from temporary, and directories and
    // folder from cache, and members are initialised in the order of declaration.
    testing::TemporaryFolder temporary{"kelvane-appdirs"};
    const std::string cache = temporary.path() + "/cache";
    const AppDirectories directories{HomeDirectory(temporary.path()),
                                     fakeEnvironment({{"XDG_CACHE_HOME", cache}})};
    const std::string folder = cache + "/Kelvane/tmp";

    // Calls preparedTemporaryFolder expecting it to throw, and checks the path in the error on the
    // way. If it doesn't throw, the failure is recorded here and the returned reason is one that
    // no test expects.
    AppDirectoriesError::Reason failureReason() const {
        try {
            (void)directories.preparedTemporaryFolder();
        } catch (const AppDirectoriesError& error) {
            EXPECT_EQ(error.path(), folder);
            return error.reason();
        }
        ADD_FAILURE() << "the folder was accepted";
        return AppDirectoriesError::Reason::cannotCreate;
    }
};

TEST_F(PrivateTemporaryFolderTests, CreatedPrivateAndNarrowedWhenTooOpen) {
    EXPECT_EQ(directories.preparedTemporaryFolder(), folder);
    EXPECT_EQ(testing::filePermissions(folder), 0700u);
    EXPECT_EQ(testing::filePermissions(cache + "/Kelvane"), 0700u);
    // Opens the existing folder to everyone, so the second call has to bring 0777 back to 0700
    // instead of trusting what it finds.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    EXPECT_EQ(directories.preparedTemporaryFolder(), folder);
    EXPECT_EQ(testing::filePermissions(folder), 0700u);
}

TEST_F(PrivateTemporaryFolderTests, RefusesASymbolicLinkOrAFile) {
    std::filesystem::create_directories(cache + "/Kelvane");
    std::filesystem::create_directory(temporary.path() + "/elsewhere");
    std::filesystem::create_directory_symlink(temporary.path() + "/elsewhere", folder);
    EXPECT_EQ(failureReason(), AppDirectoriesError::Reason::symbolicLink);
    // With the usual umask of 022 the group and other bits stay 0055. Narrowing the mode through
    // the link would have left them 0.
    EXPECT_EQ(testing::filePermissions(temporary.path() + "/elsewhere") & 0077, 0755u & 0077);

    // This removes the link and not its target, which frees the name for a plain file.
    std::filesystem::remove(folder);
    testing::writeRawFile(folder, "not a folder");
    EXPECT_EQ(failureReason(), AppDirectoriesError::Reason::notADirectory);
}

TEST_F(PrivateTemporaryFolderTests, RefusesAFolderOfAnotherUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    std::filesystem::create_directories(folder);
    // The folder's kind is right, so the owner is what has to be refused.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(failureReason(), AppDirectoriesError::Reason::foreignOwner);
}

} // namespace
} // namespace kelvane
