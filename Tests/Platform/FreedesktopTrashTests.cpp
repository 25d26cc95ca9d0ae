/*
 * Moves files, links and folder trees into trash folders built inside a temporary folder, then
 * compares what lies on disk with the expected item, description file and permissions. The fixture
 * supplies a data home for the home trash and a folder that a made-up mount table presents as a
 * separate volume; the last test mounts a real tmpfs in a child process instead. Failures are
 * checked through the returned error number and by looking for leftovers. Most tests build a new
 * trash object for a call, so what one move knows of an earlier one comes from the disk.
 */
#include "Platform/FreedesktopTrash.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/Process.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::folderEntries;
using testing::writeRawFile;

// A fixed moment makes the DeletionDate line predictable, so whole description files can be
// compared.
constexpr std::time_t deletionTime = 1'800'000'000;

// The date is written in local time, so it is computed here with the machine's own zone instead of
// being spelled out as text.
std::string localDeletionDate() {
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}", fmt::localtime(deletionTime));
}

// Takes the path already percent-encoded, so that a test states the expected encoding itself
// instead of repeating the code under test.
std::string infoText(const std::string& encodedPath) {
    return "[Trash Info]\nPath=" + encodedPath + "\nDeletionDate=" + localDeletionDate() + "\n";
}

// symlink_status looks at the link itself. Following it would report a dangling link as a missing
// file.
bool isLink(const std::string& path) {
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

class FreedesktopTrashTest : public ::testing::Test {
protected:
    // The data home is deliberately not made here: the trash has to create it along with its own
    // folders.
    void SetUp() override {
        std::filesystem::create_directories(items());
        std::filesystem::create_directories(volume() + "/dir");
    }

    std::string dataHome() const { return folder.path() + "/data"; }
    std::string homeTrash() const { return dataHome() + "/Trash"; }
    std::string items() const { return folder.path() + "/items"; }
    std::string volume() const { return folder.path() + "/volume"; }

    // Returns the full path for passing straight to moveToTrash. A name with a folder in it, such
    // as other/a.txt, needs that folder to be made first.
    std::string item(const std::string& name, const std::string& bytes = "x") const {
        const std::string path = items() + "/" + name;
        writeRawFile(path, bytes);
        return path;
    }

    // The fixture's volume folder stands for a file system of its own, mounted below the root.
    MountTable mountsWithVolume() const {
        // Only the table says that the volume is another file system. In truth it shares one with
        // the rest of the temporary folder, so these tests need no right to mount anything.
        return MountTable::parse("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                 "2 1 8:17 / " +
                                 volume() + " rw - ext4 /dev/sdb1 rw\n");
    }
    // With the default empty table there is no volume to find, and items go to the home trash.
    FreedesktopTrash trash(MountTable mounts = {}) const {
        return FreedesktopTrash(dataHome(), std::move(mounts), ::geteuid());
    }
    // The user's own trash at the top of a volume; for user id 1000 it is .Trash-1000.
    std::string ownVolumeTrash() const {
        return fmt::format("{}/.Trash-{}", volume(), ::geteuid());
    }

    testing::TemporaryFolder folder{"kelvane-trash"};
};

TEST_F(FreedesktopTrashTest, MovesIntoTheHomeTrashWithAPercentEncodedPath) {
    // The name mixes two-byte UTF-8 letters, a space, a hash and a percent sign, which all need
    // encoding in the description but have to stay unchanged in the trashed file's name.
    const std::string name = "Notes \xC3\xA9t\xC3\xA9 #1 100%.txt";
    const std::string path = item(name, "notes");
    const auto result = trash().moveToTrash(path, deletionTime);

    ASSERT_EQ(result.errorNumber, 0) << systemMessage(result.errorNumber);
    ASSERT_TRUE(result.item);
    EXPECT_EQ(result.item->trashedPath, homeTrash() + "/files/" + name);
    EXPECT_EQ(result.item->infoPath, homeTrash() + "/info/" + name + ".trashinfo");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(fileContents(result.item->trashedPath), "notes");
    EXPECT_EQ(FreedesktopTrash::infoPathOf(result.item->trashedPath), result.item->infoPath);
    // The original path doesn't lie in a trash's files folder, so it has no description to point
    // to.
    EXPECT_EQ(FreedesktopTrash::infoPathOf(path), std::nullopt);
    // Space becomes %20, each byte of the accented letter its own escape, # becomes %23 and %
    // becomes %25, while slashes stay. The items folder is put in unencoded, which relies on the
    // temporary path having no characters that need encoding.
    EXPECT_EQ(fileContents(result.item->infoPath),
              infoText(items() + "/Notes%20%C3%A9t%C3%A9%20%231%20100%25.txt"));
    for (const std::string& created : {homeTrash(), homeTrash() + "/files", homeTrash() + "/info"})
        EXPECT_EQ(testing::filePermissions(created), 0700u) << created;
}

TEST_F(FreedesktopTrashTest, TrashListShowsTheOriginalPath) {
    const ProcessRunner runner;
    if (!runner.locate("trash-list"))
        GTEST_SKIP() << "trash-list is not installed (Debian package trash-cli)";
    const std::string path = item("r\xC3\xA9sum\xC3\xA9 final.txt");
    ASSERT_EQ(trash().moveToTrash(path, deletionTime).errorNumber, 0);

    // Both variables lead the tool to the fixture's folders instead of the real user's trash, and
    // the UTF-8 locale lets it print the accented name.
    const ProcessResult listed =
        runner.run({.tool = "trash-list",
                    .environment = std::vector<std::string>{"XDG_DATA_HOME=" + dataHome(),
                                                            "HOME=" + folder.path(),
                                                            "PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"},
                    .timeLimit = std::chrono::seconds(60)});
    ASSERT_TRUE(listed.exitedWithSuccess()) << listed.standardError;
    // The tool prints a space between date and time where the description file has a T.
    const std::string expected =
        fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(deletionTime)) + " " + path;
    EXPECT_THAT(listed.standardOutput, ::testing::HasSubstr(expected + "\n"));
}

TEST_F(FreedesktopTrashTest, ATakenNameGetsTheNextFreeOne) {
    // Three items share the name a.txt but come from different folders. The first keeps its name,
    // the second gets .2, and the third has to pass over the orphan at .3 and end at .4.
    const auto first = trash().moveToTrash(item("a.txt", "1"), deletionTime);
    std::filesystem::create_directories(items() + "/other");
    const auto second = trash().moveToTrash(item("other/a.txt", "2"), deletionTime);
    // An item left in files/ without its description still holds its name.
    writeRawFile(homeTrash() + "/files/a.txt.3", "orphan");
    std::filesystem::create_directories(items() + "/third");
    const auto third = trash().moveToTrash(item("third/a.txt", "3"), deletionTime);

    ASSERT_TRUE(first.item && second.item && third.item);
    EXPECT_EQ(second.item->trashedPath, homeTrash() + "/files/a.txt.2");
    EXPECT_EQ(third.item->trashedPath, homeTrash() + "/files/a.txt.4");
    EXPECT_EQ(fileContents(homeTrash() + "/files/a.txt.3"), "orphan");
    EXPECT_EQ(fileContents(third.item->trashedPath), "3");
    EXPECT_EQ(fileContents(second.item->infoPath), infoText(items() + "/other/a.txt"));
    // No a.txt.3.trashinfo may be left from the attempt at the name that the orphan holds.
    EXPECT_EQ(folderEntries(homeTrash() + "/info"),
              (std::set<std::string>{"a.txt.trashinfo", "a.txt.2.trashinfo", "a.txt.4.trashinfo"}));
}

// The target doesn't exist, so code that followed the link at any step would fail with a missing
// file. The description has to name the link's own path, not its target.
TEST_F(FreedesktopTrashTest, ADanglingLinkIsTrashedAsItself) {
    const std::string link = items() + "/dangling";
    std::filesystem::create_symlink(folder.path() + "/missing", link);
    const auto result = trash().moveToTrash(link, deletionTime);
    ASSERT_TRUE(result.item) << systemMessage(result.errorNumber);
    EXPECT_TRUE(isLink(result.item->trashedPath));
    EXPECT_EQ(std::filesystem::read_symlink(result.item->trashedPath), folder.path() + "/missing");
    EXPECT_EQ(fileContents(result.item->infoPath), infoText(link));
}

// One way of spoiling the home trash and the error number it has to produce. The arranging
// function gets the data home and an empty folder outside it that a link can point to.
struct Refusal {
    const char* name;
    std::function<void(const std::string& dataHome, const std::string& elsewhere)> arrange;
    int errorNumber;
};

TEST_F(FreedesktopTrashTest, AnUnsafeHomeTrashIsRefusedAndNothingMoves) {
    const bool isRoot = ::geteuid() == 0;
    const std::vector<Refusal> refusals{
        {"Trash is a link",
         [](const std::string& data, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, data + "/Trash");
         },
         ELOOP},
        {"files is a link",
         [](const std::string& data, const std::string& elsewhere) {
             // The info folder is made as a normal one, so that the link at files is the only
             // thing left to object to.
             std::filesystem::create_directories(data + "/Trash/info");
             std::filesystem::create_symlink(elsewhere, data + "/Trash/files");
         },
         ELOOP},
        {"Trash is a file",
         [](const std::string& data, const std::string&) { writeRawFile(data + "/Trash", ""); },
         ENOTDIR},
        {"Trash is another user's",
         [](const std::string& data, const std::string&) {
             // The folder has the right kind and name, so ownership alone has to cause the
             // refusal.
             std::filesystem::create_directories(data + "/Trash");
             ASSERT_EQ(::chown((data + "/Trash").c_str(), 4242, 4242), 0);
         },
         EPERM},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        if (refusal.errorNumber == EPERM && !isRoot)
            continue; // Only root can hand a folder to another user.
        // Each case starts from empty folders. A Trash left by the case before would make
        // create_symlink throw, because it doesn't replace an existing entry.
        std::filesystem::remove_all(dataHome());
        std::filesystem::remove_all(folder.path() + "/elsewhere");
        std::filesystem::create_directories(dataHome());
        std::filesystem::create_directories(folder.path() + "/elsewhere");
        refusal.arrange(dataHome(), folder.path() + "/elsewhere");

        const std::string path = item("kept.txt");
        const auto result = trash().moveToTrash(path, deletionTime);
        EXPECT_FALSE(result.item);
        EXPECT_EQ(result.errorNumber, refusal.errorNumber) << systemMessage(result.errorNumber);
        EXPECT_TRUE(std::filesystem::exists(path));
        // An entry here would mean that something was written through the link before the refusal.
        EXPECT_TRUE(folderEntries(folder.path() + "/elsewhere").empty());
    }
}

// Moving an item takes two steps that can fail separately, writing its description and renaming
// the item. Whichever fails, the other's result has to be undone and the item stay where it was.
TEST_F(FreedesktopTrashTest, AFailedMoveLeavesNoDescriptionBehind) {
    const std::string path = item("busy.txt");
    for (const auto& [operation, errorNumber] :
         {std::pair{FileOperation::rename, EBUSY}, std::pair{FileOperation::write, ENOSPC}}) {
        SCOPED_TRACE(errorNumber);
        // The fault object lives for one round of the loop, so the second round meets only its own
        // fault, and the call after the loop runs without one.
        testing::FileFaults faults({operation});
        faults.refuseFrom(1, errorNumber);
        const auto result = trash().moveToTrash(path, deletionTime);
        EXPECT_FALSE(result.item);
        EXPECT_EQ(result.errorNumber, errorNumber);
        EXPECT_TRUE(std::filesystem::exists(path));
        // The trash folders themselves may stay once they were made; what counts is that they are
        // empty, since a leftover description would list an item that isn't there.
        EXPECT_TRUE(folderEntries(homeTrash() + "/info").empty());
        EXPECT_TRUE(folderEntries(homeTrash() + "/files").empty());
    }
    EXPECT_EQ(trash().moveToTrash(items() + "/missing", deletionTime).errorNumber, ENOENT);
}

TEST_F(FreedesktopTrashTest, AnItemOnAnotherMountGoesToThatFileSystemsTrash) {
    struct Case {
        const char* name;
        std::function<void(const std::string& volume)> arrange;
        std::string trashFolder;
    };
    const std::string uid = std::to_string(::geteuid());
    // The shared .Trash is used only when it is a real folder with the sticky bit, and then
    // through a subfolder named after the user id. In the other three cases the item goes to
    // .Trash-<uid> beside it.
    const std::vector<Case> cases{
        {"no shared trash", [](const std::string&) {}, ownVolumeTrash()},
        {"sticky shared trash",
         [](const std::string& top) {
             // The mode is set by a separate chmod because the umask would take bits away from the
             // mode given at creation.
             std::filesystem::create_directory(top + "/.Trash");
             ::chmod((top + "/.Trash").c_str(), 01777);
         },
         volume() + "/.Trash/" + uid},
        {"shared trash without the sticky bit",
         [](const std::string& top) {
             std::filesystem::create_directory(top + "/.Trash");
             ::chmod((top + "/.Trash").c_str(), 0777);
         },
         ownVolumeTrash()},
        {"shared trash is a link to a sticky folder",
         [this](const std::string& top) {
             std::filesystem::create_directory(folder.path() + "/sticky");
             ::chmod((folder.path() + "/sticky").c_str(), 01777);
             // The target has the sticky bit, so a check that followed the link would accept it.
             // This case fails unless the link itself is examined.
             std::filesystem::create_directory_symlink(folder.path() + "/sticky", top + "/.Trash");
         },
         ownVolumeTrash()},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // remove_all deletes a link without following it, so the sticky folder behind the last
        // case's link has to be removed on its own.
        std::filesystem::remove_all(volume());
        std::filesystem::remove_all(folder.path() + "/sticky");
        std::filesystem::create_directories(volume() + "/dir");
        testCase.arrange(volume());
        writeRawFile(volume() + "/dir/x y.txt", "v");

        const auto result =
            trash(mountsWithVolume()).moveToTrash(volume() + "/dir/x y.txt", deletionTime);
        ASSERT_TRUE(result.item) << systemMessage(result.errorNumber);
        EXPECT_EQ(result.item->trashedPath, testCase.trashFolder + "/files/x y.txt");
        // On a volume the path is stored relative to its top folder, dir/x%20y.txt here, so it
        // stays valid when the volume is mounted somewhere else.
        EXPECT_EQ(fileContents(result.item->infoPath), infoText("dir/x%20y.txt"));
        EXPECT_EQ(testing::filePermissions(testCase.trashFolder), 0700u);
        EXPECT_FALSE(std::filesystem::exists(homeTrash())) << "never the home trash";
    }
}

// Fills both the home trash and a volume's trash through one object, then empties them. The
// trashed tree has links to a file and to a folder outside it; emptying has to delete the links
// and leave alone what they lead to.
TEST_F(FreedesktopTrashTest, ListsAndEmptiesEveryTrashWithoutFollowingLinks) {
    const auto trashes = trash(mountsWithVolume());
    EXPECT_TRUE(trashes.existingTrashFolders().empty());
    EXPECT_FALSE(trashes.holdsItems());

    std::filesystem::create_directories(items() + "/tree/inner");
    writeRawFile(items() + "/tree/inner/deep.txt", "d");
    const std::string outside = item("outside.txt", "stays");
    std::filesystem::create_symlink(outside, items() + "/tree/link");
    // This link leads back to the folder that holds outside.txt, so a recursive delete that
    // followed it would destroy that file.
    std::filesystem::create_directory_symlink(items(), items() + "/tree/inner/folder-link");
    ASSERT_TRUE(trashes.moveToTrash(items() + "/tree").item);
    writeRawFile(volume() + "/dir/v.txt", "v");
    ASSERT_TRUE(trashes.moveToTrash(volume() + "/dir/v.txt").item);
    // A cache of folder sizes kept beside files and info. It has to go too when the trash is
    // emptied, because the entries it describes are gone.
    writeRawFile(homeTrash() + "/directorysizes", "1 2 tree\n");

    // The home trash comes first and has an empty top folder, since its descriptions hold absolute
    // paths; the volume's trash carries the top folder that its relative paths start from.
    EXPECT_EQ(trashes.existingTrashFolders(),
              (std::vector<TrashFolder>{{homeTrash(), ""}, {ownVolumeTrash(), volume()}}));
    EXPECT_TRUE(trashes.holdsItems());

    // This call deletes: despite its name it is no query. Zero means that no error occurred, and
    // holdsItems is the question to ask afterwards.
    EXPECT_EQ(trashes.empty(), 0);
    EXPECT_FALSE(trashes.holdsItems());
    for (const TrashFolder& emptied :
         {TrashFolder{homeTrash(), ""}, {ownVolumeTrash(), volume()}}) {
        EXPECT_EQ(folderEntries(emptied.path), (std::set<std::string>{"files", "info"}));
        EXPECT_TRUE(folderEntries(emptied.filesFolder()).empty());
    }
    EXPECT_EQ(fileContents(outside), "stays");
    EXPECT_EQ(folderEntries(items()), std::set<std::string>{"outside.txt"});
}

// A real second file system: a tmpfs mounted in a private mount namespace of a child process.
TEST_F(FreedesktopTrashTest, OnARealTmpfsTheItemIsRenamedIntoItsOwnTrash) {
    const std::string top = volume();
    // The mount is made in a child process because unshare changes the calling process, which
    // would otherwise keep the tmpfs for the tests that follow.
    const auto lines = testing::linesFromChild([&]() -> std::vector<std::string> {
        // The order matters: first a mount namespace of its own, then private propagation so that
        // nothing reaches the parent's namespace, and then the tmpfs. Missing rights at any of the
        // steps end in a skip.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", top.c_str(), "tmpfs", 0, "mode=0755") != 0)
            return {"skip"};
        writeRawFile(top + "/on-tmpfs.txt", "t");
        struct stat before {};
        ::lstat((top + "/on-tmpfs.txt").c_str(), &before);
        // The table is read after the mount, inside the namespace; one read earlier would not have
        // the tmpfs in it.
        const auto result = FreedesktopTrash(dataHome(), MountTable::current(), ::geteuid())
                                .moveToTrash(top + "/on-tmpfs.txt", deletionTime);
        if (!result.item)
            return {"failed: " + systemMessage(result.errorNumber)};
        struct stat after {};
        ::lstat(result.item->trashedPath.c_str(), &after);
        // A rename within one file system keeps the inode and device numbers, while a copy gets a
        // new inode. That tells the two apart although the contents are equal.
        return {result.item->trashedPath, fileContents(result.item->infoPath),
                after.st_ino == before.st_ino && after.st_dev == before.st_dev ? "renamed"
                                                                               : "copied",
                std::filesystem::exists(dataHome() + "/Trash") ? "home trash made" : "no home"};
    });
    if (lines == std::vector<std::string>{"skip"})
        GTEST_SKIP() << "private mount namespaces or tmpfs mounts are not available";
    // The child's four strings arrive as seven lines: the description file alone holds three, and
    // its final newline adds the empty one.
    EXPECT_EQ(lines,
              (std::vector<std::string>{ownVolumeTrash() + "/files/on-tmpfs.txt", "[Trash Info]",
                                        "Path=on-tmpfs.txt", "DeletionDate=" + localDeletionDate(),
                                        "", "renamed", "no home"}));
}

} // namespace
} // namespace kelvane
