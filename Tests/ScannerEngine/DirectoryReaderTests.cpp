#include "Platform/PseudoFileSystem.h"
#include "ScannerEngine/DirectoryReader.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

const DirectoryEntry* entryNamed(const DirectoryListing& listing, const std::string& name) {
    const auto found =
        std::find_if(listing.entries.begin(), listing.entries.end(),
                     [&](const DirectoryEntry& entry) { return entry.name == name; });
    return found == listing.entries.end() ? nullptr : &*found;
}

// A chroot or a container may list none of these mounts in its table.
TEST(DirectoryReaderTests, PseudoFileSystemsAreKnownByTheirOwnTypeWithoutAMountTable) {
    struct stat root {};
    ASSERT_EQ(::lstat("/", &root), 0);
    const LinuxDirectoryReader reader{MountTable()};
    const DirectoryListing listing = reader.read({"/", FileIdentity::of(root)}, {});
    ASSERT_EQ(listing.openError, 0);
    int mounted = 0;
    for (const char* name : {"proc", "sys"}) {
        const DirectoryEntry* entry = entryNamed(listing, name);
        if (entry == nullptr || !entry->identity || entry->identity->device == root.st_dev)
            continue;
        ++mounted;
        EXPECT_EQ(entry->errorCode, 0) << name;
        EXPECT_TRUE(entry->isOnPseudoFileSystem) << name;
    }
    if (mounted == 0)
        GTEST_SKIP() << "neither /proc nor /sys is mounted";
}

// Every mount point below "/" against the name the mount table gives its file system, where it
// gives one: tmpfs folders are walked, devtmpfs is not.
TEST(DirectoryReaderTests, TheFileSystemsOwnTypeAgreesWithTheMountTable) {
    struct stat root {};
    ASSERT_EQ(::lstat("/", &root), 0);
    const MountTable mounts = MountTable::current();
    const LinuxDirectoryReader reader{mounts};
    const DirectoryListing listing = reader.read({"/", FileIdentity::of(root)}, {});
    ASSERT_EQ(listing.openError, 0);
    for (const DirectoryEntry& entry : listing.entries) {
        if (!entry.identity || entry.kind != FileNodeKind::directory)
            continue;
        const std::string_view type = mounts.fileSystemType(entry.identity->device);
        if (type.empty())
            continue;
        EXPECT_EQ(entry.isOnPseudoFileSystem, isPseudoFileSystemType(type))
            << entry.path << " " << type;
    }
}

} // namespace
} // namespace kelvane
