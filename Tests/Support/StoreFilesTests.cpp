/*
 * Runs the file store helpers against real temporary folders and checks what is left on disk
 * afterwards. Corrupt files are moved aside, leftovers of atomic writes are cleaned up, folders
 * are created and listed, and files are copied over others. The cleanup test needs real processes,
 * since whether a leftover goes depends on the pid in its name and on whether that process could
 * have written it. A last test covers date and time text by locale and zone.
 */
#include "Support/AtomicFile.h"
#include "Support/DateTimeText.h"
#include "Support/FileSystemError.h"
#include "Support/StoreFiles.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::endedProcess;
using testing::fileContents;
using testing::folderEntries;
using testing::writeRawFile;

TEST(StoreFilesTests, MovesACorruptFileAsideWithoutReplacingAnother) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/manifest.json";
    writeRawFile(path, "first");
    const std::string firstAside = moveAsideAsCorrupt(path);
    writeRawFile(path, "second");
    const std::string secondAside = moveAsideAsCorrupt(path);
    EXPECT_TRUE(firstAside.starts_with(path + ".corrupt-"));
    // Searching backwards from position 0 matches only a prefix, so the second name must be the
    // first one, possibly with more added, while both files keep their own contents.
    EXPECT_EQ(secondAside.rfind(firstAside, 0), 0u);
    EXPECT_EQ(fileContents(firstAside), "first");
    EXPECT_EQ(fileContents(secondAside), "second");
    EXPECT_FALSE(pathExists(path));
    // The file has already been moved, and a missing source is an error here.
    EXPECT_THROW(moveAsideAsCorrupt(path), FileSystemError);
}

/// A process that runs until the object goes.
class RunningProcess {
public:
    // The child only waits for a signal. It would leave through _exit, which skips the exit
    // handlers and buffered output it inherited from the test program.
    RunningProcess() : pid_(::fork()) {
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~RunningProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and reap the same pid a second time, when it may already belong to
    // another process.
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

TEST(StoreFilesTests, RemovesOnlyTheAtomicWriteSiblingsOfEndedWriters) {
    testing::TemporaryFolder folder;
    // Before any process of this machine started, as a copy left before a restart would be.
    const auto file = [&](const std::string& name, bool old) {
        const std::string path = folder.path() + "/" + name;
        writeRawFile(path, "x");
        if (old) {
            // The first entry is the access time and the second the modification time; both are
            // set to the same moment.
            const timespec times[2] = {{946684800, 0}, {946684800, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
    };
    // Started before the files below are written, so a fresh file with this pid is newer than the
    // process and may still be in use by it.
    const RunningProcess running;
    const std::string ended = std::to_string(endedProcess());
    const std::string live = std::to_string(running.pid());
    const std::string ours = std::to_string(::getpid());
    file(".settings.plist." + ended + ".0123456789AB.tmp", false);
    // A pid of a live process started after the copy was written names another writer.
    file(".settings.plist.1.0123456789AB.tmp", true);
    file(".settings.plist." + live + ".0123456789AB.tmp", true);
    // Same pid as the old copy above, but this file is newer than the process, so it stays.
    file(".token.1.0123456789AB.tmp", false);
    file(".token." + live + ".0123456789AB.tmp", false);
    file(".settings.plist." + ours + ".0123456789AB.tmp", false);
    // Without a pid in the name there is no writer to look up and age decides: this one and the
    // next pid-less name go, while the new ".fresh.json" one stays.
    file(".settings.plist.0123456789AB.tmp", true);
    file(".a.b.FFFFFFFFFFFF.tmp", true);
    // This and the next three are old too, so only their names spare them: an extra ending, lower
    // case hex digits, no identifier at all, and no leading dot.
    file(".settings.plist.0123456789AB.tmp.keep", true);
    file(".settings.plist.0123456789ab.tmp", true);
    file(".short.tmp", true);
    file("visible.0123456789AB.tmp", true);
    file(".fresh.json.0123456789AB.tmp", false);
    writeFileAtomically(folder.path() + "/written.json", "{}");

    // The five are the file of the ended process, the two old files naming pid 1 and the live
    // process, and the two old files without a pid.
    EXPECT_EQ(removeStaleTemporaryFiles(folder.path()), 5u);
    EXPECT_EQ(folderEntries(folder.path()),
              (std::set<std::string>{
                  ".token.1.0123456789AB.tmp", ".token." + live + ".0123456789AB.tmp",
                  ".settings.plist." + ours + ".0123456789AB.tmp",
                  ".settings.plist.0123456789AB.tmp.keep", ".settings.plist.0123456789ab.tmp",
                  ".short.tmp", "visible.0123456789AB.tmp", ".fresh.json.0123456789AB.tmp",
                  "written.json"}));
    // A missing folder counts as nothing to remove, not as an error.
    EXPECT_EQ(removeStaleTemporaryFiles(folder.path() + "/missing"), 0u);
}

TEST(StoreFilesTests, FoldersAndListings) {
    testing::TemporaryFolder folder;
    const std::string nested = folder.path() + "/a/b/c";
    createFolderWithParents(nested, 0700);
    // Creating a folder that already exists must succeed.
    createFolderWithParents(nested, 0700);
    EXPECT_EQ(testing::filePermissions(nested), 0700u);
    writeRawFile(nested + "/visible", "x");
    writeRawFile(nested + "/.hidden", "x");
    EXPECT_EQ(listVisibleFolderEntries(nested), std::vector<std::string>{"visible"});
    EXPECT_THROW(createFolderWithParents(nested + "/visible"), FileSystemError);
    EXPECT_THROW(listVisibleFolderEntries(nested + "/missing"), FileSystemError);
    // The two listings differ on a missing folder: the one above throws, this one returns an empty
    // list.
    EXPECT_TRUE(visibleFolderEntries(nested + "/missing").empty());
    EXPECT_EQ(readWholeFile(nested + "/visible"), "x");
}

TEST(StoreFilesTests, CopyReplacesTheDestinationWholeOrNotAtAll) {
    testing::TemporaryFolder folder;
    const std::string source = folder.path() + "/source";
    const std::string destination = folder.path() + "/destination";
    writeRawFile(source, std::string(3 * 1024 * 1024, 'q'));
    writeRawFile(destination, "old");
    copyFileReplacing(source, destination, 0600);
    EXPECT_EQ(fileContents(destination), fileContents(source));
    EXPECT_EQ(testing::filePermissions(destination), 0600u);
    // A failed copy must leave the earlier contents in place, and the listing below shows that no
    // temporary file stays behind either.
    EXPECT_THROW(copyFileReplacing(folder.path() + "/missing", destination), FileSystemError);
    EXPECT_EQ(fileContents(destination), fileContents(source));
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"destination", "source"}));
}

TEST(DateTimeTextTests, AbbreviatedDateAndStandardTimeInTheLocaleAndZone) {
    // The fraction is dropped, not rounded: rounding .9 up would show 09:15:01.
    const Date date = Date::fromSecondsSince1970(1'769'850'900.9);
    EXPECT_EQ(abbreviatedDateTimeText(date, InterfaceLocale("de_DE.UTF-8"), "UTC"),
              "31.01.2026, 09:15:00");
    EXPECT_EQ(abbreviatedDateTimeText(date, InterfaceLocale("de"), "Europe/Berlin"),
              "31.01.2026, 10:15:00");
    EXPECT_NE(abbreviatedDateTimeText(date, InterfaceLocale("en_US"), "UTC").find("2026"),
              std::string::npos);
}

} // namespace
} // namespace kelvane
