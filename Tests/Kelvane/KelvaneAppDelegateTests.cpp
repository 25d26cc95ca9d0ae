#include "Kelvane/App/KelvaneAppDelegate.h"
#include "Platform/CrashReportingClient.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

void setModificationTime(const std::string& path, std::chrono::system_clock::time_point time) {
    const auto sinceEpoch = time.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec stamp{seconds.count(), static_cast<long>((sinceEpoch - seconds).count())};
    const timespec times[2] = {stamp, stamp};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(KelvaneAppDelegateTests, RemovesOnlyStaleNodeStreamFiles) {
    testing::TemporaryFolder folder;
    const auto now = std::chrono::system_clock::now();
    const std::string stale = "6F9619FF-8B86-D011-B42D-00C04FC964FF.nodes-stream.json";
    const std::vector<std::pair<std::string, std::chrono::seconds>> files{
        {stale, std::chrono::seconds(301)},
        {"A0000000-0000-0000-0000-000000000000.nodes-stream.json", std::chrono::seconds(299)},
        {"old.json", std::chrono::seconds(10'000)},
        {".hidden.nodes-stream.json", std::chrono::seconds(10'000)},
    };
    for (const auto& [name, age] : files) {
        testing::writeRawFile(folder.path() + "/" + name, "[]");
        setModificationTime(folder.path() + "/" + name, now - age);
    }
    removeStaleNodesStreamFiles(folder.path(), now);
    std::set<std::string> expected;
    for (const auto& [name, age] : files)
        expected.insert(name);
    expected.erase(stale);
    EXPECT_EQ(testing::folderEntries(folder.path()), expected);

    removeStaleNodesStreamFiles(folder.path() + "/missing", now);
}

TEST(KelvaneAppDelegateTests, LaunchAppliesTheCrashReportingSwitch) {
    testing::TemporaryFolder folder;
    auto settings = std::make_shared<InMemorySettings>();
    CrashReportingClient client("1.0", [](std::string_view) {});
    const auto environment =
        testing::fakeEnvironment({{"KELVANE_SENTRY_DSN", "http://key@127.0.0.1:9/1"}});
    KelvaneAppDelegate delegate({settings, AppBundle{}, environment, &client, folder.path()});

    delegate.applicationDidFinishLaunching();
    EXPECT_TRUE(client.isEnabled());
    settings->setBool("kelvane.sentry.diagnostics.enabled.v1", false);
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(client.isEnabled());
}

} // namespace
} // namespace kelvane
