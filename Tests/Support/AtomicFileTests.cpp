/*
 * Exercises replacing a file in one step, through a single call or through a stream into a ".tmp"
 * sibling that is renamed at commit, and also moving a file between file systems. Most tests
 * compare the folder's full listing afterwards as well as the target's contents, so a leftover
 * temporary file fails them. The failure cases provoke real errors, a missing parent folder and a
 * directory in the target's place, and check which operation is reported.
 */
#include "Support/AtomicFile.h"
#include "Support/UUID.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace kelvane {
namespace {

class AtomicFileTests : public ::testing::Test {
protected:
    std::set<std::string> entries() const { return testing::folderEntries(folder); }

    // Must stay declared before `folder`, which is initialized from its path.
    testing::TemporaryFolder temporary{"kelvane-atomicfile"};
    const std::string folder = temporary.path();
};

TEST_F(AtomicFileTests, WritesBytesWithTheRequestedModeWhateverTheUmask) {
    // This umask would cut a plain 0644 creation down to 0600, so finding 0644 below shows that
    // the mode does not depend on it. It belongs to the whole process and has to be put back for
    // the tests that follow.
    const mode_t previousUmask = ::umask(077);
    const std::string path = folder + "/settings.plist";
    // The explicit length keeps the NUL and the "b"; built from the literal alone, the string
    // would end after "a".
    writeFileAtomically(path, std::string("a\0b", 3));
    writeFileAtomically(folder + "/secret", "s", 0600);
    ::umask(previousUmask);

    EXPECT_EQ(testing::fileContents(path), std::string("a\0b", 3));
    EXPECT_EQ(testing::filePermissions(path), 0644u);
    EXPECT_EQ(testing::filePermissions(folder + "/secret"), 0600u);
    EXPECT_EQ(entries(), (std::set<std::string>{"settings.plist", "secret"}));
}

// The lone bytes E9 and FF are not valid UTF-8, so the name has to pass through as raw bytes. The
// shorter and then empty contents show that nothing of a longer predecessor remains.
TEST_F(AtomicFileTests, ReplacesAnExistingFileAndANameThatIsNotUTF8) {
    const std::string path = folder + "/caf\xe9-\xff.json";
    writeFileAtomically(path, "old and longer");
    writeFileAtomically(path, "new");
    writeFileAtomically(path, "");
    EXPECT_EQ(testing::fileContents(path), "");
    EXPECT_EQ(entries(), std::set<std::string>{"caf\xe9-\xff.json"});
}

TEST_F(AtomicFileTests, FailureLeavesTargetAndFolderAsTheyWere) {
    // A file cannot be renamed over a directory, so the failure comes at the last step, when the
    // new bytes have already been written beside the target.
    const std::string directoryTarget = folder + "/occupied";
    ASSERT_EQ(::mkdir(directoryTarget.c_str(), 0755), 0);
    try {
        writeFileAtomically(directoryTarget, "bytes");
        FAIL() << "expected an error";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.operation(), "rename");
        EXPECT_EQ(error.path(), directoryTarget);
        EXPECT_EQ(error.errorNumber(), EISDIR);
        EXPECT_EQ(error.typeName(), "FileSystemError");
        EXPECT_NE(std::string(error.what()).find(directoryTarget), std::string::npos);
    }
    EXPECT_EQ(entries(), std::set<std::string>{"occupied"});

    try {
        writeFileAtomically(folder + "/missing/file", "bytes");
        FAIL() << "expected an error";
    } catch (const FileSystemError& error) {
        // Here the failure comes at the first step, as there is no folder in which to create the
        // temporary file.
        EXPECT_EQ(error.operation(), "open");
        EXPECT_EQ(error.errorNumber(), ENOENT);
    }
    EXPECT_EQ(entries(), std::set<std::string>{"occupied"});
}

TEST_F(AtomicFileTests, TmpSiblingFileAppearsOnlyAtCommit) {
    const std::string path = folder + "/node\xff.nodes.json";
    writeFileAtomically(path, "previous");
    {
        TmpSiblingFile file(path, 0600);
        EXPECT_EQ(file.temporaryPath(), path + ".tmp");
        file.write("[");
        // Larger than the buffer by 17 bytes, so this one write cannot fit in it, and the small
        // writes after it must still land in order.
        const std::string large(TmpSiblingFile::bufferCapacity + 17, 'x');
        file.write(large);
        for (int i = 0; i < 1000; ++i) {
            file.write(",{}");
        }
        file.write("]");
        // Two brackets, the large block and 1000 times the three bytes of ",{}".
        EXPECT_EQ(file.size(), 2 + large.size() + 3000);
        // Until the commit, readers of the target still get the complete old contents.
        EXPECT_EQ(testing::fileContents(path), "previous");
        file.commit();
        EXPECT_FALSE(file.isOpen());
        EXPECT_THROW(file.write("late"), std::logic_error);
    }
    std::string expected = "[" + std::string(TmpSiblingFile::bufferCapacity + 17, 'x');
    for (int i = 0; i < 1000; ++i) {
        expected += ",{}";
    }
    expected += "]";
    EXPECT_EQ(testing::fileContents(path), expected);
    EXPECT_EQ(testing::filePermissions(path), 0600u);
    EXPECT_EQ(entries(), std::set<std::string>{"node\xff.nodes.json"});
}

TEST_F(AtomicFileTests, UncommittedTmpSiblingFileIsDiscarded) {
    const std::string path = folder + "/a.nodes.json";
    writeFileAtomically(path, "kept");
    {
        TmpSiblingFile file(path);
        file.write("partial");
        // Pushes the buffered bytes to the temporary file so that they can be read there; the end
        // of the scope, without a commit, then has to delete it.
        file.flush();
        EXPECT_EQ(testing::fileContents(path + ".tmp"), "partial");
    }
    TmpSiblingFile discarded(path);
    discarded.write("x");
    discarded.discard();
    // A second discard must do no harm. The object is still alive when the folder is listed, so it
    // is discard() and not the destructor that removed the file.
    discarded.discard();
    EXPECT_EQ(testing::fileContents(path), "kept");
    EXPECT_EQ(entries(), std::set<std::string>{"a.nodes.json"});
}

TEST_F(AtomicFileTests, TmpSiblingFileReplacesALeftoverAndNeverWritesThroughALink) {
    const std::string path = folder + "/b.nodes.json";
    const std::string victim = folder + "/victim";
    writeFileAtomically(victim, "untouched");
    // A link left under the temporary name: opening it for writing in the usual way would follow
    // it and overwrite the victim.
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp").c_str()), 0);

    TmpSiblingFile file(path);
    file.write("fresh");
    file.commit();

    EXPECT_EQ(testing::fileContents(path), "fresh");
    EXPECT_EQ(testing::fileContents(victim), "untouched");
    EXPECT_EQ(entries(), (std::set<std::string>{"b.nodes.json", "victim"}));
}

TEST_F(AtomicFileTests, TmpSiblingFileFailuresLeaveNothingBehind) {
    try {
        TmpSiblingFile file(folder + "/missing/c.nodes.json");
        FAIL() << "expected an error";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.operation(), "open");
        // The error names the temporary file, since that is the one that could not be opened.
        EXPECT_EQ(error.path(), folder + "/missing/c.nodes.json.tmp");
        EXPECT_EQ(error.errorNumber(), ENOENT);
    }

    const std::string directoryTarget = folder + "/occupied";
    ASSERT_EQ(::mkdir(directoryTarget.c_str(), 0755), 0);
    TmpSiblingFile file(directoryTarget);
    file.write("bytes");
    // The failed commit itself closes and removes the temporary file; the destructor has not run
    // yet when the folder is listed.
    EXPECT_THROW(file.commit(), FileSystemError);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(entries(), std::set<std::string>{"occupied"});
}

TEST(AtomicFileMoveTests, MovesAcrossFileSystemsByCopying) {
    testing::TemporaryFolder destination;
    // This folder is shared by all processes of the machine, hence a random name.
    const std::string source = "/dev/shm/kelvane-move-" + UUID::random().uuidString();
    struct stat shm {
    }, tmp{};
    // A rename cannot cross devices, which is what forces the copy. With both folders on one
    // device, the test would pass without ever reaching it.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(destination.path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system";
    testing::writeRawFile(source, std::string(3'000'000, 'x'));
    testing::writeRawFile(destination.path() + "/target", "old");
    moveFileReplacing(source, destination.path() + "/target");
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(testing::fileContents(destination.path() + "/target").size(), 3'000'000u);
    EXPECT_EQ(testing::folderEntries(destination.path()), std::set<std::string>{"target"});
}

} // namespace
} // namespace kelvane
