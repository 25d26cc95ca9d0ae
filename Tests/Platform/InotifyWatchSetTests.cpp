#include "Platform/InotifyWatchSet.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// In a chroot or a container the mount table may not name /proc at all; the folder's own file
// system type still shows it.
TEST(InotifyWatchSetTests, APseudoFileSystemRootIsRefusedWithoutTheMountTable) {
    InotifyWatchSet watches("/proc/self/fdinfo", 16, {}, MountTable{});
    EXPECT_FALSE(watches.watchTree());
}

} // namespace
} // namespace kelvane
