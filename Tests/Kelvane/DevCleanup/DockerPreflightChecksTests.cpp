/*
 * Feeds canned answers for docker command lines to the preflight checks and compares the count,
 * summary, warnings, blockers and buildx flag that come back. Answers are registered on the fake
 * tools first, then the checks run through the command-line object those tools hand out, and the
 * fake's call log shows what was run. The checks take no lookup, so their lines are turned into
 * text afterwards by the fixture, and that is where language and number grouping come in.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DockerPreflightChecks.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::FakeContainerTools;
using Calls = std::vector<FakeContainerTools::Arguments>;

// The escapes here are real tab characters inside the argument. The answer registered under these
// arguments is meant for the exact query the checks send, so a changed format string has to change
// here as well as in the expected call list.
const FakeContainerTools::Arguments runningListing{"ps", "--format",
                                                   "{{.ID}}\t{{.Names}}\t{{.Status}}"};

using Lines = std::vector<std::string>;

class DockerPreflightChecksTests : public ::testing::Test {
protected:
    // Wording happens at the moment of this call with the fixture's lookup, so a language applied
    // to the lookup earlier in a test shows up in the text.
    Lines words(const PreflightLines& lines) { return wordedLines(lines, lookup); }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    FakeContainerTools tools;
};

// Counts come from output lines: two listing rows give 2, three ids give 3, and empty output gives
// 0 rather than a warning. A non-zero running count alone produces the blocker. The order matters
// because the call log is compared as a sequence.
TEST_F(DockerPreflightChecksTests, RunsTheFiveQueriesInOrderAndSummarisesThem) {
    tools.respond("docker", runningListing, {"a1\tweb\tUp 2 hours\nb2\tdb\tUp 1 hour\n"});
    tools.respond("docker", {"ps", "-aq", "--filter", "status=exited"}, {"x\ny\nz\n"});
    tools.respond("docker", {"image", "ls", "-q", "--filter", "dangling=true"}, {""});
    tools.respond("docker", {"volume", "ls", "-q", "--filter", "dangling=true"}, {"v1\n"});
    tools.respond("docker", {"buildx", "version"}, {"github.com/docker/buildx v0.12.1 abc\n"});

    const auto checks = dockerPreflightChecks(tools.cli());

    EXPECT_EQ(tools.calls(), (Calls{
                                 {"docker", "ps", "--format", "{{.ID}}\t{{.Names}}\t{{.Status}}"},
                                 {"docker", "ps", "-aq", "--filter", "status=exited"},
                                 {"docker", "image", "ls", "-q", "--filter", "dangling=true"},
                                 {"docker", "volume", "ls", "-q", "--filter", "dangling=true"},
                                 {"docker", "buildx", "version"},
                             }));
    EXPECT_EQ(checks.runningContainerCount, 2);
    EXPECT_EQ(words(checks.summaryLines),
              (Lines{"Running containers: 2", "Running: a1\tweb\tUp 2 hours",
                     "Running: b2\tdb\tUp 1 hour", "Stopped containers: 3", "Dangling images: 0",
                     "Dangling volumes: 1", "Buildx: github.com/docker/buildx v0.12.1 abc"}));
    EXPECT_TRUE(checks.warnings.empty());
    EXPECT_EQ(words(checks.blockers),
              Lines{"Detected 2 running containers. Stop them before guided cleanup."});
    EXPECT_TRUE(checks.buildxAvailable);
}

// 250 rows go in, 200 is the highest count reported, and the blocker repeats the capped number.
// Only the first three rows are quoted in the summary.
TEST_F(DockerPreflightChecksTests, CountsAtMost200RunningContainersAndListsThree) {
    std::string listing;
    for (int index = 0; index < 250; ++index)
        listing += "c" + std::to_string(index) + "\tname\tUp\n";
    tools.respond("docker", runningListing, {listing});
    tools.respond("docker", {"buildx", "version"}, {""});

    const auto checks = dockerPreflightChecks(tools.cli());

    EXPECT_EQ(checks.runningContainerCount, 200);
    EXPECT_EQ(words(checks.blockers),
              std::vector<std::string>{
                  "Detected 200 running containers. Stop them before guided cleanup."});
    const Lines summary = words(checks.summaryLines);
    // Takes the count line plus the three quoted rows, so the summary must hold at least four
    // lines for this range to be valid.
    const Lines firstLines(summary.begin(), summary.begin() + 4);
    EXPECT_EQ(firstLines,
              (std::vector<std::string>{"Running containers: 200", "Running: c0\tname\tUp",
                                        "Running: c1\tname\tUp", "Running: c2\tname\tUp"}));
    // A successful buildx query with empty output has no version to show, so the line falls back
    // to a fixed word.
    EXPECT_EQ(summary.back(), "Buildx: available");
}

// Exit codes alone do not decide the warnings. Stopped containers (1) and volumes (3) fail without
// an error text and stay silent, images (2) warns because it has one, and the running-container
// query warns even with none given. A failed query adds no summary line, not even a zero.
TEST_F(DockerPreflightChecksTests, FailuresBecomeWarningsAndOnlyWithAnErrorText) {
    tools.respond("docker", runningListing, {"", 1});
    tools.respond("docker", {"ps", "-aq", "--filter", "status=exited"}, {"", 1, ""});
    tools.respond("docker", {"image", "ls", "-q", "--filter", "dangling=true"},
                  {"", 2, "permission denied"});
    tools.respond("docker", {"volume", "ls", "-q", "--filter", "dangling=true"}, {"", 3});
    tools.respond("docker", {"buildx", "version"}, {"", 1, "unknown command"});

    const auto checks = dockerPreflightChecks(tools.cli());

    EXPECT_EQ(checks.runningContainerCount, 0);
    EXPECT_TRUE(checks.summaryLines.empty());
    EXPECT_TRUE(checks.blockers.empty());
    EXPECT_FALSE(checks.buildxAvailable);
    EXPECT_EQ(words(checks.warnings),
              (std::vector<std::string>{
                  "Failed to query running containers (1).", "Failed to query dangling images (2).",
                  "docker buildx plugin is unavailable; build cache cleanup stays on docker "
                  "builder prune."}));
}

// With no answer registered at all, every query ends with code 127 and leaves a warning, and the
// count stays 0 without a blocker.
TEST_F(DockerPreflightChecksTests, WithoutDockerEveryQueryWarns) {
    const auto checks = dockerPreflightChecks(tools.cli());

    EXPECT_EQ(checks.runningContainerCount, 0);
    EXPECT_TRUE(checks.summaryLines.empty());
    EXPECT_TRUE(checks.blockers.empty());
    EXPECT_EQ(
        words(checks.warnings),
        (std::vector<std::string>{
            "Failed to query running containers (127).",
            "Failed to query stopped containers (127).", "Failed to query dangling images (127).",
            "Failed to query dangling volumes (127).",
            "docker buildx plugin is unavailable; build cache cleanup stays on docker "
            "builder prune."}));
}

TEST_F(DockerPreflightChecksTests, CountsAreGroupedInTheInterfaceLocale) {
    // Only the grouping changes: the lookup has no translations, so the words stay English while
    // 1234 becomes 1.234.
    lookup.applyInterfaceLanguage("de");
    std::string listing;
    for (int index = 0; index < 1234; ++index)
        listing += "x\n";
    tools.respond("docker", {"ps", "-aq", "--filter", "status=exited"}, {listing});

    const auto checks = dockerPreflightChecks(tools.cli());

    // Index 1 expects one summary line ahead of this one, although only the stopped-container
    // query was given an answer.
    EXPECT_EQ(words(checks.summaryLines).at(1), "Stopped containers: 1.234");
}

} // namespace
} // namespace kelvane
