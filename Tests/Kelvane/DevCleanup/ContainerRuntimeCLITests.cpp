/*
 * Checks how the runtime CLI finds a command-line tool, runs it and reports the outcome, and how
 * its text helpers split and join output. Most tests write small shell scripts into a temporary
 * folder, build a CLI whose PATH is set by the test, and compare the result of runCLI or
 * resolveCLIExecutable. Real processes are started, so exit codes, pipes, signals and time-outs
 * are those of the system. No installed docker, colima or podman is needed.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace kelvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Gives each test a folder of its own for fake tools, so that two tests can use the same tool name
// without seeing each other's scripts.
class ContainerRuntimeCLITests : public ::testing::Test {
protected:
    // Writes an executable shell script and returns its full path. Calling it again with the same
    // folder and name replaces the script; a mode such as 0644 makes a file that exists but cannot
    // be run.
    std::string makeTool(const std::string& folderName, const std::string& name,
                         const std::string& body = "exit 0", mode_t mode = 0755) const {
        const std::string directory = folder + "/" + folderName;
        std::filesystem::create_directories(directory);
        const std::string path = directory + "/" + name;
        testing::writeRawFile(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), mode);
        return path;
    }

    // The CLI sees just this PATH and these fallbacks, so a tool installed on the machine cannot
    // change a result.
    ContainerRuntimeCLI cliWithPath(const std::string& path,
                                    CLIFallbackPaths fallbacks = {}) const {
        return ContainerRuntimeCLI(ProcessRunner(testing::fakeEnvironment({{"PATH", path}})),
                                   std::move(fallbacks));
    }

    testing::TemporaryFolder temporary{"kelvane-cli"};
    // Initialised from temporary, which therefore has to be declared first.
    const std::string folder = temporary.path();
};

TEST_F(ContainerRuntimeCLITests, ResolvesPathDirectoriesThenTheToolsOwnFallbacks) {
    // An existing but empty PATH folder, which forces the search on to the fallbacks.
    const std::string usrBin = folder + "/usr-bin";
    std::filesystem::create_directories(usrBin);
    const std::string homebrew = makeTool("homebrew", "docker");
    const std::string desktop = makeTool("desktop", "docker");
    const std::string onPath = makeTool("onpath", "docker");
    makeTool("plain", "docker", "exit 0", 0644);
    // The first docker entry is never created, so the search has to pass over it to reach
    // homebrew.
    const CLIFallbackPaths fallbacks{{"docker", {folder + "/missing/docker", homebrew, desktop}},
                                     {"colima", {desktop}}};

    // Homebrew before the application bundle; PATH before both; empty and relative PATH
    // entries are skipped, and a file without the execute bit is no tool.
    EXPECT_EQ(cliWithPath(usrBin, fallbacks).resolveCLIExecutable("docker"), homebrew);
    // The PATH reads "::<folder>/plain:<folder>/onpath:", with empty entries at both ends. The
    // docker in plain lacks the execute bit, so the search goes on to onpath and never needs the
    // fallbacks.
    EXPECT_EQ(cliWithPath("::" + folder + "/plain:" + onPath.substr(0, onPath.rfind('/')) + ":",
                          fallbacks)
                  .resolveCLIExecutable("docker"),
              onPath);
    // The fallback table belongs to the exact name.
    EXPECT_EQ(cliWithPath(usrBin, fallbacks).resolveCLIExecutable("podman"), std::nullopt);
    // A name with "/" is taken as it is and nowhere else.
    EXPECT_EQ(cliWithPath(usrBin, fallbacks).resolveCLIExecutable(onPath), onPath);
    // The path names a file without the execute bit, and neither PATH nor the docker fallbacks
    // step in for it.
    EXPECT_EQ(cliWithPath(usrBin, fallbacks).resolveCLIExecutable(folder + "/plain/docker"),
              std::nullopt);
    EXPECT_EQ(cliWithPath(usrBin, fallbacks).resolveCLIExecutable("missing/docker"), std::nullopt);
}

TEST_F(ContainerRuntimeCLITests, DefaultFallbacksCoverTheThreeRuntimesInInstallOrder) {
    const auto& table = defaultCLIFallbackPaths();
    EXPECT_EQ(table.at("docker"),
              (std::vector<std::string>{"/usr/local/bin/docker", "/opt/homebrew/bin/docker",
                                        "/Applications/Docker.app/Contents/Resources/bin/docker",
                                        "/Applications/Docker.app/Contents/MacOS/com.docker.cli"}));
    EXPECT_EQ(table.at("colima"),
              (std::vector<std::string>{"/usr/local/bin/colima", "/opt/homebrew/bin/colima"}));
    EXPECT_EQ(table.at("podman"),
              (std::vector<std::string>{"/usr/local/bin/podman", "/opt/homebrew/bin/podman"}));
    // Fails when a tool is added to the table without its paths being listed above.
    EXPECT_EQ(table.size(), 3U);
}

// The fake tools' folder is empty and there are no fallbacks, so resolution fails before anything
// could start. 127 is the code a shell gives for a command it cannot find.
TEST_F(ContainerRuntimeCLITests, MissingToolIsExitCode127WithoutAProcess) {
    testing::FakeContainerTools tools;
    const auto result = tools.cli().runCLI("docker", {"info"}, 5);

    EXPECT_EQ(result, (CLICommandResult{.executablePath = std::nullopt,
                                        .exitCode = 127,
                                        .stdout = "",
                                        .stderr = "docker not found",
                                        .timedOut = false}));
    EXPECT_TRUE(tools.calls().empty());
}

TEST_F(ContainerRuntimeCLITests, RunsTheResolvedToolWithLiteralArgumentsAndItsOwnExitCode) {
    // printf repeats its format for each argument, so the brackets show where one argument ends
    // and the next begins.
    const std::string tool =
        makeTool("bin", "docker", R"(printf '<%s>' "$@"; echo oops >&2; exit 3)");
    const std::vector<std::string> arguments{"ps", "--format", "{{.ID}}\t{{.Names}}",
                                             "$(touch " + folder + "/ran)", "it's"};

    const auto result = cliWithPath(folder + "/bin").runCLI("docker", arguments, 5);

    EXPECT_EQ(result.executablePath, tool);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.stdout,
              "<ps><--format><{{.ID}}\t{{.Names}}><$(touch " + folder + "/ran)><it's>");
    EXPECT_EQ(result.stderr, "oops\n");
    EXPECT_FALSE(result.timedOut);
    // Had a shell expanded the $(touch ...) argument, this file would now exist.
    EXPECT_FALSE(std::filesystem::exists(folder + "/ran"));
}

TEST_F(ContainerRuntimeCLITests, ReadsOutputLargerThanAPipeBufferAndReplacesInvalidUTF8) {
    // 256 KiB on standard output, four times a pipe's buffer, then a stray byte.
    makeTool("bin", "docker", R"(o=x; i=0
while [ $i -lt 18 ]; do o="$o$o"; i=$((i + 1)); done
printf '%s' "$o"; printf '\377')");

    // The script doubles one "x" 18 times, giving 2^18 = 262,144 bytes. A runner that waited for
    // the exit before reading would hang, because the tool blocks once the pipe is full.
    const auto result = cliWithPath(folder + "/bin").runCLI("docker", {}, 20);

    EXPECT_EQ(result.exitCode, 0);
    // The stray byte 0xFF is not valid UTF-8 and becomes U+FFFD, which takes three bytes: EF BF
    // BD.
    ASSERT_EQ(result.stdout.size(), 262'144U + 3U);
    EXPECT_TRUE(result.stdout.ends_with("x\xEF\xBF\xBD"));
}

TEST_F(ContainerRuntimeCLITests, TimeOutIsMinusNineEvenForAToolThatIgnoresTerminate) {
    // The two tools end in different ways: sleep, which replaces its shell through exec, dies on
    // the terminate signal, while colima ignores it and has to be killed.
    makeTool("bin", "docker", "printf started; exec sleep 30");
    makeTool("bin", "colima", "trap '' TERM; printf started; while :; do sleep 1; done");

    for (const std::string& tool : {std::string("docker"), std::string("colima")}) {
        const auto start = Clock::now();
        const auto result = cliWithPath(folder + "/bin").runCLI(tool, {}, 0.3);
        const auto elapsed = Clock::now() - start;

        EXPECT_EQ(result.exitCode, -9) << tool;
        EXPECT_TRUE(result.timedOut) << tool;
        // Output written before the deadline is kept.
        EXPECT_EQ(result.stdout, "started") << tool;
        // The deadline, the grace period before the kill, and a margin for a loaded machine.
        EXPECT_LT(elapsed, 0.3s + 1.5s + 2s) << tool;
    }
}

TEST_F(ContainerRuntimeCLITests, AnExecutableThatIsNoProgramFailsToLaunch) {
    const std::string path = folder + "/bin/docker";
    std::filesystem::create_directories(folder + "/bin");
    // The literal is split because the E of ELF is a hex digit and would be read as part of \x7f.
    // One byte plus the eleven of "ELF garbage" makes 12.
    testing::writeRawFile(path, std::string("\x7f"
                                            "ELF garbage",
                                            12));
    ::chmod(path.c_str(), 0755);

    const auto result = cliWithPath(folder + "/bin").runCLI("docker", {"info"}, 5);

    // The path is filled in although the launch failed: the file was found, which sets this -1
    // apart from the 127 of a missing tool.
    EXPECT_EQ(result.executablePath, path);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_FALSE(result.stderr.empty());
    EXPECT_FALSE(result.timedOut);
}

TEST_F(ContainerRuntimeCLITests, CombinedOutputAndLineHelpers) {
    const auto combined = [](std::string out, std::string err) {
        return CLICommandResult{.executablePath = std::nullopt,
                                .exitCode = 0,
                                .stdout = std::move(out),
                                .stderr = std::move(err),
                                .timedOut = false}
            .combinedOutput();
    };
    // Each stream is trimmed before a single line break joins them; a blank stream adds neither
    // text nor a break.
    EXPECT_EQ(combined(" out\n", "\nerr \n"), "out\nerr");
    EXPECT_EQ(combined("\n \n", "err"), "err");
    EXPECT_EQ(combined("out", " \t"), "out");
    EXPECT_EQ(combined("", ""), "");

    // Every kind of line break separates lines; blank lines and surrounding blanks go.
    const std::string text = "  a \r\nb\x0B\x0C"
                             "c\xC2\x85"
                             "d\xE2\x80\xA8"
                             "e\xE2\x80\xA9\n  \nf ";
    // The breaks are CR LF, vertical tab, form feed, and U+0085, U+2028 and U+2029 in UTF-8. The
    // text's literals are split where a following c, d or e would extend a hex escape.
    EXPECT_EQ(firstNonEmptyLines(text, 100),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(firstNonEmptyLines(text, 2), (std::vector<std::string>{"a", "b"}));
    // A limit of 0 still yields one line.
    EXPECT_EQ(firstNonEmptyLines(text, 0), (std::vector<std::string>{"a"}));
    EXPECT_EQ(firstNonEmptyLines(" \n\n", 3), std::vector<std::string>{});
    EXPECT_EQ(nonEmptyLineCount(text), 6);
    // The final line break ends the second line and does not start a third.
    EXPECT_EQ(nonEmptyLineCount("id1\nid2\n"), 2);
    EXPECT_EQ(nonEmptyLineCount(""), 0);
}

} // namespace
} // namespace kelvane
