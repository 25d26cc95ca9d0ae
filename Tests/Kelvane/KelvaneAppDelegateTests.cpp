#include "IndexStore/InMemoryIndexStore.h"
#include "IndexStore/IndexStore.h"
#include "IndexStore/IndexStoreFixtures.h"
#include "Kelvane/App/KelvaneAppDelegate.h"
#include "Platform/CrashReportingClient.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Sets access and modification time alike, and stamps a symbolic link itself rather than its
// target. A failed ASSERT_EQ leaves only this helper, so the calling test carries on with the
// failure recorded.
void setModificationTime(const std::string& path, std::chrono::system_clock::time_point time) {
    const auto sinceEpoch = time.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec stamp{seconds.count(), static_cast<long>((sinceEpoch - seconds).count())};
    const timespec times[2] = {stamp, stamp};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(KelvaneAppDelegateTests, RemovesTheNodeStreamFilesNoStoredSessionOwnsWhateverTheirAge) {
    testing::TemporaryFolder folder;
    const std::string scans = folder.path() + "/tmp";
    ASSERT_EQ(::mkdir(scans.c_str(), 0700), 0);
    auto store = std::make_shared<FileBackedIndexStore>(folder.path() + "/IndexStore");
    const ScanSession session = testing::sampleSession("/data/a");
    store->saveFromFile(session, testing::writeNodeStream(scans, {testing::sampleNode("/a", 1)}));
    // The stored session's node file, reached under a node-stream name in the scans' folder.
    const std::string owned = "0B6E6A5E-3F4C-4D86-9C1E-1D3A2F4B5C6D.nodes-stream.json";
    // A hard link gives the stored file a second name, so the name alone looks like the ones
    // removed below. The session must be saved first, because the link needs its node file to
    // exist.
    ASSERT_EQ(::link(store->nodesFileURL(session.id)->c_str(), (scans + "/" + owned).c_str()), 0);

    const auto now = std::chrono::system_clock::now();
    struct Case {
        std::string name;
        std::chrono::seconds age;
        bool stays;
    };
    // Matching names go at 0 seconds, 1 second and 24 hours old. Those that stay are all 24 hours
    // old, so only their names can spare them.
    const std::vector<Case> cases{
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF.nodes-stream.json", std::chrono::seconds(1), false},
        {"A0000000-0000-0000-0000-000000000000.nodes-stream.json", std::chrono::hours(24), false},
        {"C0000000-0000-0000-0000-000000000000.nodes-stream.json.tmp", std::chrono::seconds(0),
         false},
        {"notes.nodes-stream.json", std::chrono::hours(24), true},
        {"old.json", std::chrono::hours(24), true},
        {"B0000000-0000-0000-0000-000000000000.nodes-stream.json.part", std::chrono::hours(24),
         true},
        {".D0000000-0000-0000-0000-000000000000.nodes-stream.json", std::chrono::hours(24), true},
    };
    // The stream written for the save is not listed here, so it too must be gone by the
    // comparison.
    std::set<std::string> expected{owned};
    for (const Case& file : cases) {
        testing::writeRawFile(scans + "/" + file.name, "[]");
        // Stamped after the write, which would otherwise reset the time to the present.
        setModificationTime(scans + "/" + file.name, now - file.age);
        if (file.stays)
            expected.insert(file.name);
    }

    removeOrphanedNodesStreamFiles(scans, *store);
    EXPECT_EQ(testing::folderEntries(scans), expected);
    EXPECT_TRUE(store->nodesFileURL(session.id).has_value());

    // A folder that does not exist must be tolerated: an exception here would fail the test.
    removeOrphanedNodesStreamFiles(folder.path() + "/missing", *store);
}

TEST(KelvaneAppDelegateTests, LaunchAppliesTheCrashReportingSwitch) {
    testing::TemporaryFolder folder;
    auto settings = std::make_shared<InMemorySettings>();
    CrashReportingClient client("1.0", [](std::string_view) {});
    const auto environment =
        testing::fakeEnvironment({{"KELVANE_SENTRY_DSN", "http://key@127.0.0.1:9/1"}});
    // The delegate gets a plain pointer to the client, which is declared earlier and so outlives
    // it.
    KelvaneAppDelegate delegate({settings, AppBundle{}, environment, &client, folder.path(),
                                 std::make_shared<InMemoryIndexStore>()});

    // The switch has not been set yet, so this launch shows that reporting is on by default.
    delegate.applicationDidFinishLaunching();
    EXPECT_TRUE(client.isEnabled());
    settings->setBool("kelvane.sentry.diagnostics.enabled.v1", false);
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(client.isEnabled());
}

} // namespace
} // namespace kelvane
