#include "Platform/RunningApplicationQuit.h"
#include "Platform/RunningApplications.h"
#include "TestSupport/SleepingApplication.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kelvane {
namespace {

using testing::SleepingApplication;
using testing::TemporaryFolder;

class RunningApplicationsTests : public ::testing::Test {
protected:
    std::optional<RunningApplication> find(pid_t pid) const {
        for (RunningApplication& application : applications.runningApplications())
            if (application.pid == pid)
                return application;
        return std::nullopt;
    }

    RunningApplicationQuit::State quitUntilDone(RunningApplicationQuit& quit, int& polls) {
        while (quit.state() == RunningApplicationQuit::State::running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            quit.poll();
            ++polls;
        }
        return quit.state();
    }

    TemporaryFolder folder;
    ProcRunningApplications applications{[](const std::string& bundle) {
        return bundle.ends_with("/Sleeper.app") ? std::optional<std::string>("com.example.sleeper")
                                                : std::nullopt;
    }};
};

TEST(EnclosingApplicationBundleTests, NamesTheInnermostBundleFolder) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"/Applications/Foo.app/Contents/MacOS/Foo", "/Applications/Foo.app"},
        {"/opt/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/x",
         "/opt/Outer.app/Contents/Helpers/Inner.app"},
        {"/usr/bin/sleep", std::nullopt},
        {"/opt/.app/bin/tool", std::nullopt},
        {"/Foo.app", std::nullopt},
    };
    for (const auto& [executable, bundle] : cases)
        EXPECT_EQ(enclosingApplicationBundle(executable), bundle) << executable;
}

TEST(BundlePathsOverlapTests, EqualNestedAndContainingPathsOverlapButSiblingsDoNot) {
    EXPECT_TRUE(bundlePathsOverlap("/A/Foo.app", "/A/Foo.app/"));
    EXPECT_TRUE(bundlePathsOverlap("/A/Foo.app/Contents/Helper.app", "/A/Foo.app"));
    EXPECT_TRUE(bundlePathsOverlap("/A/Foo.app", "/A/Foo.app/Contents/Helper.app"));
    EXPECT_FALSE(bundlePathsOverlap("/A/Foo.app", "/A/Foo.apple"));
}

TEST_F(RunningApplicationsTests, FindsAStartedBundleAndQuitsItPolitely) {
    SleepingApplication sleeper(folder.path(), "Sleeper");
    sleeper.start();

    const auto found = find(sleeper.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bundlePath, sleeper.bundlePath());
    EXPECT_EQ(found->bundleIdentifier, "com.example.sleeper");

    const auto byIdentifier =
        RunningApplicationQuit::instancesOf(applications, "com.example.sleeper", "/elsewhere.app");
    ASSERT_EQ(byIdentifier.size(), 1u);
    EXPECT_EQ(byIdentifier[0].pid, sleeper.pid());
    EXPECT_EQ(RunningApplicationQuit::instancesOf(applications, std::nullopt,
                                                  sleeper.bundlePath() + "/Contents")
                  .size(),
              1u);

    RunningApplicationQuit quit(applications, byIdentifier);
    int polls = 0;
    EXPECT_EQ(quitUntilDone(quit, polls), RunningApplicationQuit::State::quit);
    EXPECT_LT(polls, RunningApplicationQuit::politePolls);
    // Not yet reaped by its parent, the process is a zombie: it counts as ended and is not listed.
    EXPECT_TRUE(applications.isTerminated(sleeper.pid()));
    EXPECT_FALSE(find(sleeper.pid()));
}

TEST_F(RunningApplicationsTests, ForceEndsAnApplicationThatIgnoresTheRequestAfterThePolitePolls) {
    SleepingApplication stubborn(folder.path(), "Stubborn");
    stubborn.start(true);

    RunningApplicationQuit quit(
        applications,
        RunningApplicationQuit::instancesOf(applications, std::nullopt, stubborn.bundlePath()));
    int polls = 0;
    EXPECT_EQ(quitUntilDone(quit, polls), RunningApplicationQuit::State::quit);
    EXPECT_GT(polls, RunningApplicationQuit::politePolls);
    EXPECT_LE(polls, RunningApplicationQuit::politePolls + RunningApplicationQuit::forcedPolls);
}

class UnendingApplications final : public RunningApplications {
public:
    std::vector<RunningApplication> runningApplications() const override {
        return {{7, "/x.app", std::nullopt}};
    }
    bool terminate(pid_t) const override { return ++terminations, true; }
    bool forceTerminate(pid_t) const override { return ++forcedTerminations, true; }
    bool isTerminated(pid_t) const override { return false; }
    mutable int terminations = 0;
    mutable int forcedTerminations = 0;
};

TEST(RunningApplicationQuitTests, FailsAfterTheForcedPollsAndQuitsAtOnceWithoutInstances) {
    UnendingApplications applications;
    RunningApplicationQuit quit(applications, applications.runningApplications());
    int polls = 0;
    while (quit.poll() == RunningApplicationQuit::State::running)
        ++polls;
    EXPECT_EQ(polls + 1, RunningApplicationQuit::politePolls + RunningApplicationQuit::forcedPolls);
    EXPECT_EQ(quit.state(), RunningApplicationQuit::State::failed);
    EXPECT_EQ(applications.terminations, 1);
    EXPECT_EQ(applications.forcedTerminations, 1);

    EXPECT_EQ(RunningApplicationQuit(applications, {}).state(),
              RunningApplicationQuit::State::quit);
}

} // namespace
} // namespace kelvane
