#include "Platform/InotifyWatchSet.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stop_token>
#include <string>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// In a chroot or a container the mount table may not name /proc at all; the folder's own file
// system type still shows it.
TEST(InotifyWatchSetTests, APseudoFileSystemRootIsRefusedWithoutTheMountTable) {
    InotifyWatchSet watches("/proc/self/fdinfo", 16, {}, MountTable{});
    EXPECT_FALSE(watches.watchTree());
}

/// A tree wide and deep enough for the walk's threads to share it: three levels of eight
/// folders below "wide" and a chain of 64 below "deep".
class InotifyWatchSetTreeTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-watch-set"};
    const std::string root = temporary.path() + "/tree";
    /// Every folder of the tree, the root included.
    std::set<std::string> folders{root};
    static constexpr int fanOut = 8;
    /// "wide/3" and the folders below it.
    static constexpr std::size_t branchFolderCount = 1 + fanOut + fanOut * fanOut;

    void SetUp() override {
        addWideLevels(root + "/wide", 3);
        std::string deep = root + "/deep";
        addFolder(deep);
        for (int depth = 0; depth < 64; ++depth)
            addFolder(deep += "/" + std::to_string(depth));
    }

    void addFolder(const std::string& folder) {
        fs::create_directories(folder);
        folders.insert(folder);
    }

    void addWideLevels(const std::string& folder, int levels) {
        addFolder(folder);
        if (levels > 0)
            for (int index = 0; index < fanOut; ++index)
                addWideLevels(folder + "/" + std::to_string(index), levels - 1);
    }
};

/// The folders whose watches reported the events queued so far.
std::set<std::string> foldersWithEvents(const InotifyWatchSet& watches) {
    std::set<std::string> reporting;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t read = 0;
    while ((read = ::read(watches.descriptor(), buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < read;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (const std::string* folder = watches.folderOf(event->wd))
                reporting.insert(*folder);
        }
    }
    return reporting;
}

TEST_F(InotifyWatchSetTreeTests, EveryFolderIsWatchedWhicheverThreadReachedIt) {
    InotifyWatchSet watches(root, 65'536, {}, MountTable::current());
    ASSERT_TRUE(watches.watchTree());
    EXPECT_EQ(watches.watchCount(), folders.size());
    for (const auto& folder : folders)
        fs::create_directory(folder + "/new");
    EXPECT_EQ(foldersWithEvents(watches), folders);

    watches.forgetFolder(root + "/wide/3");
    EXPECT_EQ(watches.watchCount(), folders.size() - branchFolderCount);
}

TEST_F(InotifyWatchSetTreeTests, TheCapCountsEveryFolderExactly) {
    for (const std::size_t cap : {std::size_t{10}, folders.size() - 1, folders.size()}) {
        SCOPED_TRACE(cap);
        InotifyWatchSet watches(root, cap, {}, MountTable::current());
        const bool fits = cap >= folders.size();
        EXPECT_EQ(watches.watchTree(), fits);
        EXPECT_EQ(watches.descriptor() >= 0, fits);
        EXPECT_EQ(watches.watchCount(), fits ? folders.size() : 0);
    }
}

TEST_F(InotifyWatchSetTreeTests, AStopRequestedEndsTheWalkUnwatched) {
    InotifyWatchSet watches(root, 65'536, {}, MountTable::current());
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(watches.watchTree(stop.get_token()));
    EXPECT_EQ(watches.descriptor(), -1);
    EXPECT_EQ(watches.watchCount(), 0u);
}

} // namespace
} // namespace kelvane
