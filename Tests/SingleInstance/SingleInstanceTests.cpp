#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {
namespace {

// Long enough for a Debug build's start on a loaded machine; a wait that runs out fails the
// test instead of hanging it.
constexpr int waitLimitMilliseconds = 120'000;

/// A child process with its standard output and error in one pipe that the test reads.
class Child {
public:
    Child(std::vector<std::string> arguments, std::vector<std::string> environment) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        std::vector<char*> argv = pointersTo(arguments);
        std::vector<char*> envp = pointersTo(environment);
        if (::posix_spawn(&pid_, argv.front(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        output_ = ends[0];
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    /// Reads the output until a line holds `text`; false when the output ends first.
    bool waitForLine(std::string_view text) {
        for (;;) {
            for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
                const std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                lines_ += line + "\n";
                if (line.find(text) != std::string::npos)
                    return true;
            }
            pollfd readable{output_, POLLIN, 0};
            if (::poll(&readable, 1, waitLimitMilliseconds) <= 0)
                return false;
            char chunk[4096];
            const ssize_t count = ::read(output_, chunk, sizeof chunk);
            if (count <= 0) {
                outputEnded_ = true;
                return false;
            }
            buffer_.append(chunk, static_cast<std::size_t>(count));
        }
    }

    /// Its exit code once it ended by itself, reading its output meanwhile; none when it died
    /// of a signal, or went on running for longer than the wait allows and was killed.
    std::optional<int> exitCode() {
        while (waitForLine("\n")) {
        }
        if (!outputEnded_)
            ::kill(pid_, SIGKILL);
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_)
            return std::nullopt;
        pid_ = -1;
        return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
    }

    std::optional<int> terminate() {
        ::kill(pid_, SIGTERM);
        return exitCode();
    }

    /// What it wrote so far, for a failure's message.
    const std::string& lines() const { return lines_; }

private:
    static std::vector<char*> pointersTo(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    std::string lines_;
    bool outputEnded_ = false;
};

/// The folders of one start: HOME and the XDG folders, each under `root`.
struct StartFolders {
    std::string home, data, config, cache;

    static StartFolders in(const std::string& root) {
        StartFolders folders{root + "/home", root + "/data", root + "/config", root + "/cache"};
        for (const std::string& folder : folders.all())
            std::filesystem::create_directories(folder);
        return folders;
    }

    std::vector<std::string> all() const { return {home, data, config, cache}; }
};

/// Every file and folder below `folders`.
std::vector<std::string> contentsOf(const std::vector<std::string>& folders) {
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            found.push_back(entry.path().string());
    return found;
}

/// This process's environment without what points at the user's session, home, display or
/// bus, with the folders of `folders`, the offscreen platform, and `extra`.
std::vector<std::string> startEnvironment(const StartFolders& folders,
                                          const std::vector<std::string>& extra) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (name != "HOME" && !name.starts_with("XDG_") && !name.starts_with("DBUS_") &&
            name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            environment.emplace_back(entry);
    }
    environment.insert(environment.end(),
                       {"HOME=" + folders.home, "XDG_DATA_HOME=" + folders.data,
                        "XDG_CONFIG_HOME=" + folders.config, "XDG_CACHE_HOME=" + folders.cache,
                        "QT_QPA_PLATFORM=offscreen"});
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// A session bus of the test alone, which starts no service of the machine's on demand.
constexpr std::string_view busConfiguration = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

enum class Claim { sessionBus, sessionBusThenNoBus, runtimeFolderLock, dataFolderLock };

std::string claimName(const ::testing::TestParamInfo<Claim>& info) {
    switch (info.param) {
    case Claim::sessionBus:
        return "SessionBusName";
    case Claim::sessionBusThenNoBus:
        return "BusHolderAndAStartWithoutTheBus";
    case Claim::runtimeFolderLock:
        return "LockInTheRuntimeFolder";
    case Claim::dataFolderLock:
        return "LockInTheDataFolder";
    }
    return "";
}

class SingleInstanceTests : public ::testing::TestWithParam<Claim> {};

TEST_P(SingleInstanceTests, ASecondStartRaisesTheFirstAndExitsWithoutTouchingItsFolders) {
    testing::TemporaryFolder root;
    std::vector<std::string> shared;
    std::vector<std::string> firstOnly;
    std::optional<Child> bus;
    if (GetParam() == Claim::sessionBus || GetParam() == Claim::sessionBusThenNoBus) {
        const std::string configuration = root.path() + "/bus.conf";
        std::ofstream(configuration) << busConfiguration;
        bus.emplace(std::vector<std::string>{"/usr/bin/dbus-daemon",
                                             "--config-file=" + configuration, "--nofork",
                                             "--print-address=1"},
                    std::vector<std::string>{});
        if (!bus->started() || !bus->waitForLine("unix:"))
            GTEST_SKIP() << "dbus-daemon did not start";
        std::string address = bus->lines();
        address.pop_back();
        // A start from a shell that lacks the session's bus address finds the first by its lock.
        (GetParam() == Claim::sessionBus ? shared : firstOnly)
            .push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    }
    if (GetParam() != Claim::dataFolderLock) {
        const std::string runtime = root.path() + "/runtime";
        ::mkdir(runtime.c_str(), 0700);
        shared.push_back("XDG_RUNTIME_DIR=" + runtime);
    }

    const StartFolders firstFolders = StartFolders::in(root.path() + "/first");
    std::vector<std::string> firstEnvironment = shared;
    firstEnvironment.insert(firstEnvironment.end(), firstOnly.begin(), firstOnly.end());
    Child first({KELVANE_APPLICATION}, startEnvironment(firstFolders, firstEnvironment));
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.waitForLine("the session's one Kelvane")) << first.lines();

    // The second start has folders of its own, so that whatever it wrote would show; only
    // the lock in the data folder makes it share the first one's.
    StartFolders secondFolders = StartFolders::in(root.path() + "/second");
    std::vector<std::string> secondOwnFolders = secondFolders.all();
    if (GetParam() == Claim::dataFolderLock) {
        secondFolders.data = firstFolders.data;
        secondOwnFolders = {secondFolders.home, secondFolders.config, secondFolders.cache};
    }
    Child second({KELVANE_APPLICATION}, startEnvironment(secondFolders, shared));
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.exitCode(), 0) << second.lines();
    EXPECT_EQ(contentsOf(secondOwnFolders), std::vector<std::string>{}) << second.lines();

    EXPECT_TRUE(first.waitForLine("another start asked to show the window")) << first.lines();
    EXPECT_EQ(first.terminate(), 0) << first.lines();
    if (bus)
        bus->terminate();
}

INSTANTIATE_TEST_SUITE_P(, SingleInstanceTests,
                         ::testing::Values(Claim::sessionBus, Claim::sessionBusThenNoBus,
                                           Claim::runtimeFolderLock, Claim::dataFolderLock),
                         claimName);

} // namespace
} // namespace kelvane
