#include "Platform/MountTable.h"
#include "Platform/PackageDirectory.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(MountTableTests, ReadsTheTypeOfEachMountedDevice) {
    const MountTable table = MountTable::parse(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
        "24 22 0:5 / /dev rw,nosuid shared:2 master:1 - devtmpfs udev rw,size=100k\n"
        "garbage line\n"
        "25 22 0:44 / /run/user rw - tmpfs tmpfs rw\n");
    EXPECT_EQ(table.fileSystemType(makedev(8, 1)), "ext4");
    EXPECT_TRUE(table.isPseudoFileSystem(makedev(0, 21)));
    EXPECT_TRUE(table.isPseudoFileSystem(makedev(0, 5)));
    EXPECT_FALSE(table.isPseudoFileSystem(makedev(0, 44)));
    EXPECT_FALSE(table.isPseudoFileSystem(makedev(8, 1)));
    EXPECT_EQ(table.fileSystemType(makedev(9, 9)), "");
}

TEST(MountTableTests, TheRunningSystemNamesTheFileSystemOfItsRoot) {
    struct stat root {};
    ASSERT_EQ(::stat("/", &root), 0);
    const MountTable table = MountTable::current();
    EXPECT_FALSE(table.fileSystemType(root.st_dev).empty());
    EXPECT_FALSE(table.isPseudoFileSystem(root.st_dev));
}

TEST(PackageDirectoryTests, BundleExtensionsAfterAnInnerDot) {
    for (const char* name : {"Safari.app", "Photos.photoslibrary", "Kit.framework", "x.bundle"})
        EXPECT_TRUE(isPackageDirectoryName(name)) << name;
    for (const char* name : {"library", ".app", "app.", "notes.txt", "Photos.library", "App"})
        EXPECT_FALSE(isPackageDirectoryName(name)) << name;
}

} // namespace
} // namespace kelvane
