/*
 * Parses hand-written mount table text and checks lookups by device number and by path, then asks
 * the same questions about folders of the running system. The live tests go through one helper
 * that opens a folder and combines its descriptor, its device number and a table into a verdict.
 * They also run it with a table that lacks the folder's mount, so the verdict can't rest on the
 * table alone. The chroot case runs in a child process and hands text lines back to the parent,
 * which does the checking. A last test covers which folder names count as packages.
 */
#include "Platform/MountTable.h"
#include "Platform/PackageDirectory.h"
#include "Platform/PseudoFileSystem.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace kelvane {
namespace {

TEST(MountTableTests, ReadsTheTypeOfEachMountedDevice) {
    // The fields between the mount options and the lone hyphen vary in number: one, two or none
    // here. The type therefore has to be found after the hyphen, not at a fixed position.
    const MountTable table = MountTable::parse(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
        "24 22 0:5 / /dev rw,nosuid shared:2 master:1 - devtmpfs udev rw,size=100k\n"
        "garbage line\n"
        "25 22 0:44 / /run/user rw - tmpfs tmpfs rw\n");
    EXPECT_EQ(table.fileSystemType(makedev(8, 1)), "ext4");
    EXPECT_TRUE(table.isPseudoFileSystem(makedev(0, 21)));
    // Devices 0:5 and 0:44 share major number 0, yet only the first is pseudo, so the type decides
    // and not the number.
    EXPECT_TRUE(table.isPseudoFileSystem(makedev(0, 5)));
    EXPECT_FALSE(table.isPseudoFileSystem(makedev(0, 44)));
    EXPECT_FALSE(table.isPseudoFileSystem(makedev(8, 1)));
    EXPECT_EQ(table.fileSystemType(makedev(9, 9)), "");
}

TEST(MountTableTests, FindsTheMountPointThatHoldsAPath) {
    const MountTable table =
        MountTable::parse("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                          "25 22 0:44 / /run/user rw - tmpfs tmpfs rw\n"
                          "26 22 8:17 / /media/My\\040Disk rw - vfat /dev/sdb1 rw\n");
    // The kernel writes a space inside a path as an octal escape, because spaces separate the
    // fields. Octal 040 is 32, the space character.
    EXPECT_EQ(table.mounts()[2].mountPoint, "/media/My Disk");
    EXPECT_EQ(table.mounts()[2].fileSystemType, "vfat");
    // A match has to end at a path separator: "/media/My Diskette" starts with the characters of
    // "/media/My Disk", but the next one is "t", so it falls back to "/".
    for (const auto& [path, top] :
         std::vector<std::pair<std::string, std::string>>{{"/media/My Disk/a/b", "/media/My Disk"},
                                                          {"/media/My Disk", "/media/My Disk"},
                                                          {"/media/My Diskette", "/"},
                                                          {"/run/user/1000", "/run/user"},
                                                          {"/home/ana", "/"}})
        EXPECT_EQ(table.topDirectoryOf(path), top) << path;
    EXPECT_EQ(MountTable().topDirectoryOf("/home"), "");
}

// An empty `isPseudo` means the folder could not be opened or examined. It equals neither true nor
// false, so such a folder fails an EXPECT_EQ against either.
struct FolderType {
    std::optional<bool> isPseudo;
    std::uint64_t device = 0;
};

FolderType folderType(const char* path, const MountTable& mounts) {
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (folder < 0 || ::fstat(folder, &status) != 0)
        return {};
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    // The check queries the open descriptor, so it has to run before the close.
    FolderType type{isOnPseudoFileSystem(folder, device, mounts), device};
    ::close(folder);
    return type;
}

// In a chroot or a container the root's own mount is missing from the table; the type the file
// system reports itself is there wherever the test runs.
TEST(PseudoFileSystemTests, TheRootIsARealFileSystemAndProcIsNotWithOrWithoutTheTable) {
    const MountTable current = MountTable::current();
    const MountTable empty;
    for (const MountTable* table : {&current, &empty}) {
        SCOPED_TRACE(table == &empty ? "empty mount table" : "current mount table");
        const FolderType root = folderType("/", *table);
        EXPECT_EQ(root.isPseudo, false);
        EXPECT_FALSE(table->isPseudoFileSystem(root.device));
        const FolderType proc = folderType("/proc", *table);
        // With nothing mounted at /proc, the folder lies on the root's own device and there is no
        // proc file system to check.
        if (proc.device != root.device) {
            EXPECT_EQ(proc.isPseudo, true);
        }
    }
    EXPECT_FALSE(isOnPseudoFileSystem(-1, 0, current));
}

// A devtmpfs built on tmpfs reports the same type number as tmpfs, so only the name in the mount
// table tells them apart.
TEST(PseudoFileSystemTests, DevtmpfsIsKnownByNameAndOtherTmpfsFoldersAreReal) {
    const MountTable mounts = MountTable::current();
    const FolderType devices = folderType("/dev", mounts);
    if (mounts.fileSystemType(devices.device) != "devtmpfs")
        GTEST_SKIP() << "/dev is not a devtmpfs";
    EXPECT_EQ(devices.isPseudo, true);
    const FolderType shared = folderType("/dev/shm", mounts);
    if (mounts.fileSystemType(shared.device) == "tmpfs") {
        EXPECT_EQ(shared.isPseudo, false);
    }
}

// The mount table of a chroot lists only the mounts inside it: here /proc, not the root.
TEST(PseudoFileSystemTests, InAChrootTheRootIsStillARealFileSystem) {
    const testing::TemporaryFolder temporary("kelvane-chroot");
    const std::string jail = temporary.path() + "/jail";
    std::filesystem::create_directories(jail + "/proc");
    const auto lines = testing::linesFromChild([&]() -> std::vector<std::string> {
        // The order matters: the new namespace and the private propagation come first, so the proc
        // mount does not spread to the host. chroot leaves the working directory alone, hence the
        // chdir, and "/proc" then means the folder inside the jail.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::chroot(jail.c_str()) != 0 || ::chdir("/") != 0 ||
            ::mount("proc", "/proc", "proc", 0, nullptr) != 0)
            return {"skip"};
        const MountTable mounts = MountTable::current();
        const FolderType root = folderType("/", mounts);
        const FolderType proc = folderType("/proc", mounts);
        // Each fallback is the opposite of the expected value, so a folder that could not be
        // examined shows up as a mismatch.
        return {fmt::format("root listed {} pseudo {}", !mounts.fileSystemType(root.device).empty(),
                            root.isPseudo.value_or(true)),
                fmt::format("proc {} pseudo {}", mounts.fileSystemType(proc.device),
                            proc.isPseudo.value_or(false))};
    });
    if (lines == std::vector<std::string>{"skip"})
        GTEST_SKIP() << "chroot and mount namespaces are not available";
    EXPECT_EQ(lines, (std::vector<std::string>{"root listed false pseudo false",
                                               "proc proc pseudo true"}));
}

TEST(PackageDirectoryTests, BundleExtensionsAfterAnInnerDot) {
    for (const char* name : {"Safari.app", "Photos.photoslibrary", "Kit.framework", "x.bundle"})
        EXPECT_TRUE(isPackageDirectoryName(name)) << name;
    // Both sides of the dot must be filled, which rules out ".app" and "app.", and the extension
    // must match whole: "library" is not "photoslibrary".
    for (const char* name : {"library", ".app", "app.", "notes.txt", "Photos.library", "App"})
        EXPECT_FALSE(isPackageDirectoryName(name)) << name;
}

} // namespace
} // namespace kelvane
