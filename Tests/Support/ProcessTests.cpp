/*
 * Checks how ProcessRunner finds a tool, starts it, collects its output and reports its end, using
 * small shell scripts in a temporary folder. Most tests go through one fixture helper that writes
 * a script and runs it by its path; tests of the search hand the runner a made-up PATH instead.
 * Tools that must hang block on a FIFO that nobody writes. After each test the fixture checks that
 * no child process is left, so each run is a check of reaping too.
 */
#include "Support/FileDescriptor.h"
#include "Support/Process.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace kelvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: only there so that a hang fails the test instead of blocking the run.
constexpr auto hangGuard = 20s;

class ProcessTests : public ::testing::Test {
protected:
    void TearDown() override {
        // Every child was reaped: none is left running or as a zombie.
        errno = 0;
        // With WNOHANG, waitpid returns 0 while a child still runs and a pid when it collects a
        // zombie; -1 with ECHILD means there are no children at all. errno is cleared first so
        // that an old ECHILD cannot stand in for a new one.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    std::string makeFolder(const std::string& name) const {
        const std::string path = folder + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }

    // Returns the path of the script. The explicit chmod sets the exact mode whatever the umask
    // is, so 0644 gives a file that exists but cannot be executed.
    std::string writeTool(const std::string& directory, const std::string& name,
                          const std::string& script, mode_t mode = 0755) const {
        const std::string path = directory + "/" + name;
        testing::writeRawFile(path, "#!/bin/sh\n" + script + "\n");
        ::chmod(path.c_str(), mode);
        return path;
    }

    // A FIFO that no one writes: opening it for reading blocks, without any outside tool.
    std::string blockingFifo() const {
        const std::string path = folder + "/never-written";
        ::mkfifo(path.c_str(), 0600);
        return path;
    }

    // The lookup answers for PATH only and calls every other variable unset; an empty optional
    // stands for an unset PATH. The lambda holds its own copy of the value, so the runner may
    // outlive the argument.
    static ProcessRunner runnerWithPath(std::optional<std::string> path) {
        return ProcessRunner([path](std::string_view name) -> std::optional<std::string> {
            return name == "PATH" ? path : std::nullopt;
        });
    }

    // The script replaces whatever tool the request names. Every call in a test rewrites the same
    // file, so runs must follow one another.
    ProcessResult runTool(const std::string& script, ProcessRequest request = {}) const {
        request.tool = writeTool(folder, "tool", script);
        return ProcessRunner().run(request);
    }

    testing::TemporaryFolder temporary{"kelvane-process"};
    // Built from temporary, so it must be declared after it.
    const std::string folder = temporary.path();
};

TEST_F(ProcessTests, LocatesToolsByPathOrderSkippingWhatCannotRun) {
    const std::string first = makeFolder("first");
    const std::string second = makeFolder("second");
    const std::string relative = makeFolder("relative");
    const std::string fallbacks = makeFolder("fallbacks");
    for (const std::string& directory : {first, second})
        writeTool(directory, "both", "");
    // In first, plain lacks the execute bit and folder is a directory; the usable files of the
    // same names in second must be found instead.
    writeTool(first, "plain", "", 0644);
    writeTool(second, "plain", "");
    makeFolder("first/folder");
    writeTool(second, "folder", "");
    writeTool(relative, "relative-only", "");
    writeTool(fallbacks, "fallback", "");
    std::filesystem::create_symlink(second + "/both", first + "/linked");
    const std::string relativeEntry =
        std::filesystem::relative(relative, std::filesystem::current_path()).string();
    ASSERT_FALSE(relativeEntry.empty());
    ASSERT_NE(relativeEntry.front(), '/');

    // For the tool named fallback, the relative entry and the missing file are passed over and the
    // third entry is the answer.
    const std::vector<std::string> fallbackList{"fallbacks/fallback", folder + "/missing",
                                                fallbacks + "/fallback", fallbacks + "/both"};
    struct Case {
        std::string tool;
        std::optional<std::string> path;
        std::vector<std::string> fallbacks;
        std::optional<std::string> expected;
    };
    // PATH comes before the fallbacks, and its empty and relative entries are skipped. A trailing
    // slash on an entry does not show up doubled in the result. A name that contains a slash is
    // taken as a path, so neither PATH nor the fallbacks help 'missing/both', and a relative one
    // comes back absolute.
    const std::vector<Case> cases{
        {"both", first + ":" + second, {}, first + "/both"},
        {"both", second + ":" + first, {}, second + "/both"},
        {"both", "::" + second + "/:", {}, second + "/both"},
        {"plain", first + ":" + second, {}, second + "/plain"},
        {"folder", first + ":" + second, {}, second + "/folder"},
        {"linked", first, {}, first + "/linked"},
        {"relative-only", relativeEntry + "::.", {}, std::nullopt},
        {"relative-only",
         relativeEntry,
         {relative + "/relative-only"},
         relative + "/relative-only"},
        {"fallback", first, fallbackList, fallbacks + "/fallback"},
        {"both", first, fallbackList, first + "/both"},
        {"fallback", std::nullopt, fallbackList, fallbacks + "/fallback"},
        {"fallback", std::nullopt, {}, std::nullopt},
        {"", first, {}, std::nullopt},
        {first + "/both", second, {}, first + "/both"},
        {first + "/plain", second, {}, std::nullopt},
        {first + "/folder", second, {}, std::nullopt},
        {"missing/both", first, fallbackList, std::nullopt},
        {relativeEntry + "/relative-only",
         std::nullopt,
         {},
         std::filesystem::absolute(relativeEntry + "/relative-only").string()},
    };
    for (const Case& test : cases)
        EXPECT_EQ(runnerWithPath(test.path).locate(test.tool, test.fallbacks), test.expected)
            << "tool '" << test.tool << "' with PATH '" << test.path.value_or("(unset)") << "'";
}

TEST_F(ProcessTests, ArgumentsReachTheToolLiterallyAndArgvZeroIsTheResolvedPath) {
    const std::string bin = makeFolder("bin");
    // printf repeats its format for each argument, giving one bracketed item per argument with $0
    // first. For a #! script the kernel hands the shell the executed path, which is what $0 shows.
    writeTool(bin, "echo-args", R"(printf '<%s>\n' "$0" "$@")");
    const std::vector<std::string> arguments{"two words",
                                             "it's \"quoted\"",
                                             "$(touch " + folder + "/substituted)",
                                             "; touch " + folder + "/chained",
                                             "*",
                                             "",
                                             "back\\slash",
                                             "line\nbreak",
                                             "-n"};

    const ProcessResult result =
        runnerWithPath(bin).run({.tool = "echo-args", .arguments = arguments});

    std::string expected = "<" + bin + "/echo-args>\n";
    for (const std::string& argument : arguments)
        expected += "<" + argument + ">\n";
    EXPECT_EQ(result.executablePath, bin + "/echo-args");
    EXPECT_EQ(result.standardOutput, expected);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.exitedWithSuccess());
    // Neither touch command ran, or its file would be listed beside bin.
    EXPECT_EQ(testing::folderEntries(folder), (std::set<std::string>{"bin"}));
}

TEST_F(ProcessTests, LargeOutputOnBothStreamsDoesNotDeadlock) {
    // 1 MiB built by doubling, written alternately to each stream: a reader that drained one
    // stream to its end first would leave the tool blocked on the other.
    const std::string script = R"(
o=o; e=e; i=0
while [ $i -lt 20 ]; do o="$o$o"; e="$e$e"; i=$((i + 1)); done
i=0
while [ $i -lt 8 ]; do printf '%s' "$o"; printf '%s' "$e" >&2; i=$((i + 1)); done
exit 5)";
    const auto start = Clock::now();
    const ProcessResult result = runTool(script, {.timeLimit = hangGuard});

    EXPECT_LT(Clock::now() - start, hangGuard);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 5);
    // Twenty doublings give 2^20 characters, and eight rounds of them make 8 MiB for each stream.
    EXPECT_EQ(result.standardOutput, std::string(8u << 20, 'o'));
    EXPECT_EQ(result.standardError, std::string(8u << 20, 'e'));
}

TEST_F(ProcessTests, ReportsExitCodesAndDeathBySignal) {
    struct Case {
        std::string script;
        std::optional<int> exitCode;
        std::optional<int> signal;
    };
    // A tool ends in one of two ways, so each case fills either the exit code or the signal and
    // leaves the other empty. With $$ the shell signals itself.
    const std::vector<Case> cases{
        {"exit 0", 0, std::nullopt},
        {"echo out; echo err >&2; exit 3", 3, std::nullopt},
        {"exit 255", 255, std::nullopt},
        {"kill -TERM $$", std::nullopt, SIGTERM},
        {"kill -KILL $$", std::nullopt, SIGKILL},
    };
    for (const Case& test : cases) {
        const ProcessResult result = runTool(test.script);
        EXPECT_EQ(result.exitCode, test.exitCode) << test.script;
        EXPECT_EQ(result.terminationSignal, test.signal) << test.script;
        EXPECT_FALSE(result.launchError) << test.script;
        EXPECT_FALSE(result.timedOut || result.cancelled) << test.script;
        EXPECT_EQ(result.exitedWithSuccess(), test.exitCode == 0) << test.script;
    }
}

TEST_F(ProcessTests, StandardErrorIsCapturedApartOrInterleavedWithOutput) {
    const std::string script = "echo out; echo err >&2; echo more";
    const ProcessResult apart = runTool(script);
    EXPECT_EQ(apart.standardOutput, "out\nmore\n");
    EXPECT_EQ(apart.standardError, "err\n");

    const ProcessResult merged = runTool(script, {.standardErrorToOutput = true});
    // The order shows that both streams went into one as they were written; joining two separate
    // captures would give out, more, err.
    EXPECT_EQ(merged.standardOutput, "out\nerr\nmore\n");
    EXPECT_EQ(merged.standardError, "");
}

TEST_F(ProcessTests, TimeLimitTerminatesAToolAndKillsOneThatIgnoresTheRequest) {
    const std::string fifo = blockingFifo();
    struct Case {
        std::string script;
        int signal;
    };
    // read is a builtin, so the shell itself blocks while opening the FIFO and receives the signal
    // directly. The first script dies of SIGTERM at about 200 ms; the second ignores it and is
    // killed once the further 300 ms of grace are over.
    const std::vector<Case> cases{
        {"read line < " + fifo, SIGTERM},
        {"trap '' TERM; read line < " + fifo, SIGKILL},
    };
    for (const Case& test : cases) {
        const auto start = Clock::now();
        const ProcessResult result =
            runTool(test.script, {.timeLimit = 200ms, .terminationGrace = 300ms});
        const auto elapsed = Clock::now() - start;

        EXPECT_TRUE(result.timedOut) << test.script;
        EXPECT_FALSE(result.cancelled) << test.script;
        EXPECT_EQ(result.terminationSignal, test.signal) << test.script;
        EXPECT_FALSE(result.exitCode) << test.script;
        EXPECT_FALSE(result.exitedWithSuccess()) << test.script;
        EXPECT_GE(elapsed, 200ms) << test.script;
        EXPECT_LT(elapsed, hangGuard) << test.script;
    }
}

bool processIsGone(pid_t pid) {
    // An orphan is reparented; the new parent may leave it a zombie for a while, which is dead.
    const std::string stat = testing::fileContents("/proc/" + std::to_string(pid) + "/stat");
    // The program name stands in parentheses and may itself contain ') ', so the last match is the
    // one that ends it, and the state letter follows. In '42 (sh) Z 1' the match is at 6 and the
    // letter at 8. Empty contents are taken to mean that the process has no entry in /proc any
    // more.
    const auto state = stat.rfind(") ");
    return stat.empty() || (state != std::string::npos && stat[state + 2] == 'Z');
}

/// Waits until `descriptor` is readable or hung up; false when it was not within the guard.
bool waitUntilReadable(int descriptor) {
    pollfd entry{descriptor, POLLIN, 0};
    const auto timeout = static_cast<int>(std::chrono::milliseconds(hangGuard).count());
    int ready = 0;
    while ((ready = ::poll(&entry, 1, timeout)) < 0 && errno == EINTR) {
    }
    // poll returns 0 on a timeout. A hang-up also counts as an event, even though only POLLIN was
    // asked for.
    return ready == 1;
}

/// Waits for a process that is not our child to end: its pidfd becomes readable then.
void waitUntilGone(pid_t pid) {
    // Through syscall(): this glibc's <sys/pidfd.h> declares pidfd_open without C linkage.
    const FileDescriptor descriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    // When the process has already disappeared, pidfd_open fails and there is nothing to wait for.
    // A timeout is not reported here, so the caller checks the process afterwards.
    if (descriptor)
        waitUntilReadable(descriptor.get());
}

TEST_F(ProcessTests, HelpersThatIgnoreTerminationGoWithTheTool) {
    const std::string fifo = blockingFifo();
    const std::string pidFile = folder + "/helper.pid";
    // The background subshell ignores SIGTERM and blocks on the FIFO. The tool records the
    // helper's pid before it blocks as well.
    const std::string script = "(trap '' TERM; read line < " + fifo + ") &\necho $! > " + pidFile +
                               "\nread line < " + fifo;

    // The tool itself dies of SIGTERM well within the five seconds of grace, so the helper has to
    // be ended although the tool is already gone.
    const ProcessResult result = runTool(script, {.timeLimit = 300ms, .terminationGrace = 5s});

    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.terminationSignal, SIGTERM);
    const pid_t helper = std::atoi(testing::fileContents(pidFile).c_str());
    ASSERT_GT(helper, 0);
    waitUntilGone(helper);
    EXPECT_TRUE(processIsGone(helper));
}

TEST_F(ProcessTests, StopRequestEndsTheToolAndKeepsWhatItWrote) {
    // The tool opens and closes this FIFO once it has written; that wakes the canceller.
    const std::string ready = folder + "/ready";
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    // Opened before the tool starts: a non-blocking open for reading succeeds without a writer,
    // and with a reader in place the tool's own open does not block. On Linux poll reports the
    // hang-up only after a writer has come and gone.
    const FileDescriptor readyDescriptor(::open(ready.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(readyDescriptor);
    const std::string script = "trap '' TERM; echo started; echo warming >&2; : > " + ready +
                               "; read line < " + blockingFifo();
    std::stop_source stop;
    // Declared after the stop source and the descriptor, so it is joined before the things it
    // refers to are destroyed.
    std::jthread canceller([&] {
        waitUntilReadable(readyDescriptor.get());
        stop.request_stop();
    });

    const ProcessResult result =
        runTool(script, {.terminationGrace = 200ms, .stopToken = stop.get_token()});

    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.terminationSignal, SIGKILL);
    EXPECT_EQ(result.standardOutput, "started\n");
    EXPECT_EQ(result.standardError, "warming\n");
}

TEST_F(ProcessTests, AStopRequestedBeforeTheStartRunsNothing) {
    std::stop_source stop;
    stop.request_stop();
    const std::string marker = folder + "/ran";

    const ProcessResult result = runTool(": > " + marker, {.stopToken = stop.get_token()});

    EXPECT_TRUE(result.cancelled);
    // The tool is still looked up, so it counts as found, but with no process started there is no
    // exit code, signal or launch error.
    EXPECT_TRUE(result.wasFound());
    EXPECT_FALSE(result.exitCode || result.terminationSignal || result.launchError);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProcessTests, NotFoundAndLaunchFailureAreToldApart) {
    const ProcessResult missing = runnerWithPath(folder).run({.tool = "no-such-tool"});
    EXPECT_FALSE(missing.wasFound());
    EXPECT_FALSE(missing.launchError || missing.exitCode || missing.terminationSignal);

    // exec fails with ENOENT when the interpreter on the #! line is missing, although the script
    // itself exists.
    const std::string badInterpreter = folder + "/bad-interpreter";
    testing::writeRawFile(badInterpreter, "#!/nonexistent/interpreter\n");
    // An executable file in no known format. Expecting ENOEXEC also rules out the retry through a
    // shell that execvp makes.
    const std::string notAProgram = folder + "/not-a-program";
    testing::writeRawFile(notAProgram, std::string("\x7f\x01garbage\0", 10));
    for (const std::string& path : {badInterpreter, notAProgram})
        ::chmod(path.c_str(), 0755);
    const std::string fine = writeTool(folder, "fine", "exit 0");

    struct Case {
        ProcessRequest request;
        int errorNumber;
    };
    const std::vector<Case> cases{
        {{.tool = badInterpreter}, ENOENT},
        {{.tool = notAProgram}, ENOEXEC},
        {{.tool = fine, .workingDirectory = folder + "/missing"}, ENOENT},
    };
    for (const Case& test : cases) {
        const ProcessResult result = ProcessRunner().run(test.request);
        EXPECT_EQ(result.executablePath, test.request.tool);
        ASSERT_TRUE(result.launchError) << test.request.tool;
        EXPECT_EQ(result.launchError->errorNumber, test.errorNumber) << test.request.tool;
        EXPECT_EQ(result.launchError->description, std::strerror(test.errorNumber));
        EXPECT_FALSE(result.exitCode || result.terminationSignal) << test.request.tool;
    }
}

TEST_F(ProcessTests, AToolReapedElsewhereEndsTheRunWithoutStatus) {
    struct sigaction ignore {};
    struct sigaction previous {};
    // While SIGCHLD is ignored the kernel reaps children itself, so waiting for the tool fails
    // with ECHILD and its exit code 3 is lost. The setting belongs to the whole process and is
    // restored right after the run.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &previous);
    const ProcessResult result = runTool("echo done; exit 3", {.timeLimit = hangGuard});
    ::sigaction(SIGCHLD, &previous, nullptr);

    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.exitCode || result.terminationSignal || result.launchError);
    EXPECT_EQ(result.standardOutput, "done\n");
}

TEST_F(ProcessTests, EnvironmentWorkingDirectoryAndStandardStreams) {
    const std::string work = makeFolder("work place");
    // The form ${NAME-unset} prints unset only for a variable that does not exist. read fails at
    // the end of input, so no-input means standard input was empty. Only the shell's own commands
    // are used, since the replaced environment has no PATH.
    const std::string script = R"(printf '%s|%s|%s|' "${KELVANE_PROBE-unset}" "${HOME-unset}" "$PWD"
if read line; then echo input; else echo no-input; fi)";

    const ProcessResult replaced =
        runTool(script, {.environment = std::vector<std::string>{"KELVANE_PROBE=a b"},
                         .workingDirectory = work});
    EXPECT_EQ(replaced.standardOutput, "a b|unset|" + work + "|no-input\n");

    const ProcessResult inherited = runTool(R"(printf '%s' "$PATH")");
    EXPECT_EQ(inherited.standardOutput, std::getenv("PATH"));
}

TEST_F(ProcessTests, DescriptorsOpenedWithoutCloseOnExecDoNotLeakIntoTheTool) {
    const int leaky = ::open("/dev/null", O_RDONLY);
    // A number below 3 would be a standard stream, which the tool has open in any case.
    ASSERT_GE(leaky, 3);
    const std::string fd = std::to_string(leaky);

    const ProcessResult result =
        runTool("if [ -e /proc/$$/fd/" + fd + " ]; then echo leaked; else echo closed; fi");
    ::close(leaky);

    EXPECT_EQ(result.standardOutput, "closed\n");
}

TEST_F(ProcessTests, ManyThreadsRunToolsAtOnce) {
    const std::string bin = makeFolder("bin");
    writeTool(bin, "echo-first", R"(printf '%s' "$1"; printf '%s' "$1" >&2)");
    const ProcessRunner runner = runnerWithPath(bin);
    // Sized before the threads start: each writes only its own element, and the vector never
    // reallocates meanwhile.
    std::vector<ProcessResult> results(16);
    {
        // The end of this block joins the threads, so all results are complete before they are
        // read.
        std::vector<std::jthread> threads;
        for (std::size_t index = 0; index < results.size(); ++index)
            threads.emplace_back([&, index] {
                results[index] = runner.run({.tool = "echo-first",
                                             .arguments = {std::to_string(index)},
                                             .timeLimit = hangGuard});
            });
    }
    for (std::size_t index = 0; index < results.size(); ++index) {
        // Each tool writes its own number to both streams, so a pipe mixed up between simultaneous
        // runs would show here.
        EXPECT_EQ(results[index].standardOutput, std::to_string(index));
        EXPECT_EQ(results[index].standardError, std::to_string(index));
        EXPECT_EQ(results[index].exitCode, 0);
    }
}

} // namespace
} // namespace kelvane
