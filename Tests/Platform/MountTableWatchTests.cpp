/*
 * Checks when a mount table watch rereads its source and when it keeps the table it has. Two tests
 * use a file in a temporary folder, which shows the cached and the missing case without special
 * rights. The third mounts and unmounts a real file system in a child process with its own mount
 * namespace, and skips where that is not permitted.
 */
#include "Platform/MountTableWatch.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <sched.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

bool lists(const MountTable& table, const std::string& mountPoint) {
    return std::ranges::any_of(table.mounts(), [&](const MountTable::Mount& mount) {
        return mount.mountPoint == mountPoint;
    });
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the caller's next line reads it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

// A plain file never carries the kernel's change mark, so the watch keeps what it read first.
TEST(MountTableWatchTests, KeepsTheTableUntilTheKernelMarksAChange) {
    const testing::TemporaryFolder folder("kelvane-mount-watch");
    const std::string path = folder.path() + "/mountinfo";
    writeText(path, "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    // The constructor has to read the file itself: the longer text is written before the first
    // call of current(), and its "/mnt/Backup" must not show up.
    MountTableWatch watch(path);
    writeText(path, "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                    "23 22 8:2 / /mnt/Backup rw - ext4 /dev/sda2 rw\n");

    const auto table = watch.current();
    EXPECT_EQ(table, watch.current());
    EXPECT_TRUE(lists(*table, "/"));
    EXPECT_FALSE(lists(*table, "/mnt/Backup"));
}

TEST(MountTableWatchTests, AMissingFileIsAnEmptyTableUntilItAppears) {
    const testing::TemporaryFolder folder("kelvane-mount-watch");
    const std::string path = folder.path() + "/mountinfo";
    MountTableWatch watch(path);
    EXPECT_TRUE(watch.current()->mounts().empty());

    // Unlike a file already read, one that was missing is tried again without any mark from the
    // kernel.
    writeText(path, "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    EXPECT_TRUE(lists(*watch.current(), "/"));
}

TEST(MountTableWatchTests, AMountAndAnUnmountAreSeenAtTheNextCall) {
    const testing::TemporaryFolder folder("kelvane-mount-watch");
    const std::string mountPoint = folder.path() + "/volume";
    // mount needs an existing folder as its target; as a plain folder it is not listed yet, which
    // gives the first "absent".
    std::filesystem::create_directory(mountPoint);
    const auto lines = testing::linesFromChild([&]() -> std::vector<std::string> {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return {"skip"};
        // Created after unshare, so it follows the child's own namespace, and before the mount, so
        // the later calls have a change to notice.
        MountTableWatch watch;
        std::vector<std::string> seen{lists(*watch.current(), mountPoint) ? "listed" : "absent"};
        if (::mount("kelvane-test", mountPoint.c_str(), "tmpfs", 0, nullptr) != 0)
            return {"skip"};
        // No wait or retry comes between the mount and this call, so a change noticed only later
        // would fail the test.
        seen.emplace_back(lists(*watch.current(), mountPoint) ? "listed" : "absent");
        ::umount(mountPoint.c_str());
        seen.emplace_back(lists(*watch.current(), mountPoint) ? "listed" : "absent");
        return seen;
    });
    if (lines == std::vector<std::string>{"skip"})
        GTEST_SKIP() << "mount namespaces are not available";
    EXPECT_EQ(lines, (std::vector<std::string>{"absent", "listed", "absent"}));
}

} // namespace
} // namespace kelvane
