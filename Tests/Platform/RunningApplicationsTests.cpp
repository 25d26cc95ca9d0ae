#include "Platform/RunningApplicationQuit.h"
#include "Platform/RunningApplications.h"
#include "TestSupport/SleepingApplication.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace kelvane {
namespace {

using testing::SleepingApplication;
using testing::TemporaryFolder;

using Clock = RunningApplicationQuit::Clock;

class RunningApplicationsTests : public ::testing::Test {
protected:
    // Takes a fresh list at each call, so a test can look up the same pid before and after the
    // process ends.
    std::optional<RunningApplication> find(pid_t pid) const {
        for (RunningApplication& application : applications.runningApplications())
            if (application.pid == pid)
                return application;
        return std::nullopt;
    }

    TemporaryFolder folder;
    // Identifiers come from the bundle's path here, with no bundle metadata needed. Only
    // "Sleeper.app" has one; any other bundle has to be matched by its path.
    ProcRunningApplications applications{[](const std::string& bundle) {
        return bundle.ends_with("/Sleeper.app") ? std::optional<std::string>("com.example.sleeper")
                                                : std::nullopt;
    }};
};

TEST(EnclosingApplicationBundleTests, NamesTheInnermostBundleFolder) {
    // With nested bundles the inner one wins. A bare ".app" has no name before the extension and
    // does not count, and "/Foo.app" is the executable itself, not a folder around it.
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
    // The shared characters "/A/Foo.app" are not enough: the next one is "l", not a separator, so
    // these are siblings.
    EXPECT_FALSE(bundlePathsOverlap("/A/Foo.app", "/A/Foo.apple"));
}

TEST_F(RunningApplicationsTests, FindsAStartedBundleByIdentifierOrPathAndQuitsIt) {
    SleepingApplication sleeper(folder.path(), "Sleeper");
    sleeper.start();

    const auto found = find(sleeper.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bundlePath, sleeper.bundlePath());
    EXPECT_EQ(found->bundleIdentifier, "com.example.sleeper");
    EXPECT_EQ(found->processName, "Sleeper");

    // Either criterion is enough: here the identifier matches while the path points elsewhere.
    // Below, the identifier is wrong but the path lies inside the bundle.
    const auto byIdentifier = RunningApplicationQuit::instancesOf(
        applications, {{"com.example.sleeper", "/elsewhere.app"}});
    ASSERT_EQ(byIdentifier.size(), 1u);
    EXPECT_EQ(byIdentifier[0].pid, sleeper.pid());
    EXPECT_EQ(RunningApplicationQuit::instancesOf(
                  applications, {{"com.example.other", sleeper.bundlePath() + "/Contents"}})
                  .size(),
              1u);

    const Clock::time_point start = Clock::now();
    RunningApplicationQuit quit(applications, byIdentifier, start);
    // The loop is bounded: poll stops answering `running` once the grace period is over, so a
    // process that won't end leads to a failed check and not to a hang.
    while (quit.poll(Clock::now()) == RunningApplicationQuit::State::running)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(quit.state(), RunningApplicationQuit::State::quit);
    // Not yet reaped by its parent, the process is a zombie: it counts as ended and is not listed.
    EXPECT_TRUE(applications.isTerminated(sleeper.pid()));
    EXPECT_FALSE(find(sleeper.pid()));
}

TEST_F(RunningApplicationsTests, LeavesAnApplicationThatIgnoresTheRequestRunning) {
    SleepingApplication stubborn(folder.path(), "Stubborn");
    stubborn.start(true);

    const Clock::time_point start = Clock::now();
    RunningApplicationQuit quit(
        applications,
        RunningApplicationQuit::instancesOf(applications, {{std::nullopt, stubborn.bundlePath()}}),
        start);
    // Gives the process time to act on the request, so finding it alive afterwards shows that it
    // ignored it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Passes a time at the end of the grace period instead of waiting for it.
    EXPECT_EQ(quit.poll(start + RunningApplicationQuit::gracePeriod),
              RunningApplicationQuit::State::failed);
    ASSERT_EQ(quit.stillRunning().size(), 1u);
    EXPECT_EQ(quit.stillRunning()[0].pid, stubborn.pid());
    EXPECT_FALSE(applications.isTerminated(stubborn.pid()));
}

/// Copies that end on the request when `endsOnRequest` holds their pid; the others keep running.
class ScriptedApplications final : public RunningApplications {
public:
    std::vector<RunningApplication> runningApplications() const override { return running; }
    // Records the request in order and always reports it as accepted, even for a pid that keeps
    // running. Whether a copy ended is told by isTerminated alone.
    bool terminate(pid_t pid) const override {
        requested.push_back(pid);
        if (endsOnRequest.contains(pid))
            ended.insert(pid);
        return true;
    }
    bool isTerminated(pid_t pid) const override { return ended.contains(pid); }

    // Does not shrink when a copy ends, so an ended pid is still listed here.
    std::vector<RunningApplication> running;
    std::set<pid_t> endsOnRequest;
    // Mutable, like `requested`, because terminate is const in the interface but has to record its
    // effect.
    mutable std::set<pid_t> ended;
    mutable std::vector<pid_t> requested;
};

TEST(RunningApplicationQuitTests, QuitsOnceEveryCopyEndedAndFailsOnlyAtTheEndOfTheGracePeriod) {
    ScriptedApplications applications;
    applications.running = {{7, "/x.app", std::nullopt, "x"}, {9, "/x.app", std::nullopt, "x"}};
    applications.endsOnRequest = {7, 9};
    const Clock::time_point start{std::chrono::seconds(100)};
    RunningApplicationQuit polite(applications, applications.running, start);
    EXPECT_EQ(applications.requested, (std::vector<pid_t>{7, 9}));
    // Polling at the start time itself already gives `quit`: both pids ended during construction,
    // and success does not wait for the grace period.
    EXPECT_EQ(polite.poll(start), RunningApplicationQuit::State::quit);

    // Without clearing both, pids 7 and 9 would still count as ended and the next quit would
    // succeed at once.
    applications.requested.clear();
    applications.ended.clear();
    applications.endsOnRequest = {7};
    RunningApplicationQuit stubborn(applications, applications.running, start);
    const auto justBefore =
        start + RunningApplicationQuit::gracePeriod - std::chrono::milliseconds(1);
    // Pid 7 has ended and 9 has not, so one millisecond before the limit the state is still open.
    // The limit itself already counts as over.
    EXPECT_EQ(stubborn.poll(justBefore), RunningApplicationQuit::State::running);
    EXPECT_EQ(stubborn.poll(start + RunningApplicationQuit::gracePeriod),
              RunningApplicationQuit::State::failed);
    ASSERT_EQ(stubborn.stillRunning().size(), 1u);
    EXPECT_EQ(stubborn.stillRunning()[0].pid, 9);
    // Asked once, never again, and never by force.
    EXPECT_EQ(applications.requested, (std::vector<pid_t>{7, 9}));
    EXPECT_EQ(stubborn.poll(start + std::chrono::hours(1)), RunningApplicationQuit::State::failed);

    // With no instances there is nothing to wait for, so the state is `quit` straight after
    // construction, without a poll.
    EXPECT_EQ(RunningApplicationQuit(applications, {}, start).state(),
              RunningApplicationQuit::State::quit);
}

} // namespace
} // namespace kelvane
