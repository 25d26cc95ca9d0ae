/*
 * Checks how much space a Docker cleanup is expected to reclaim, worked out from the text of
 * docker system df. dockerSystemDFReclaimable sums the whole table, dockerReclaimableEstimate
 * counts just what the chosen mode and flags would prune, and dockerDryRunResult presents such an
 * estimate as a cleanup result. Failures travel as English error lines, which itemErrorLine words
 * in the interface language.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::FakeContainerTools;
using testing::MiB;

// The RECLAIMABLE column adds up to 500 + 30 + 200 + 100 = 830 MB, with the percentages in
// brackets ignored. Each row has its own figure, so a row wrongly counted or left out shows in the
// sum.
const std::string systemDFOutput = "TYPE            TOTAL   ACTIVE   SIZE     RECLAIMABLE\n"
                                   "Images          10      2        900MB    500MB (55%)\n"
                                   "Containers      4       1        40MB     30MB (75%)\n"
                                   "Local Volumes   3       1        300MB    200MB (66%)\n"
                                   "Build Cache     20      0        100MB    100MB\n";

// The tool name is left out because respond takes it separately, whereas calls() returns it as the
// first element. The format prints one size per line.
const FakeContainerTools::Arguments danglingSizes{"image",         "ls",       "--filter",
                                                  "dangling=true", "--format", "{{.Size}}"};

class DockerEstimatesTests : public ::testing::Test {
protected:
    FakeContainerTools tools;
};

TEST_F(DockerEstimatesTests, PlainEstimateSumsEveryRowAndReportsFailures) {
    // The extra row has no readable size: it still counts as the fifth row, but adds 0 bytes and
    // no error.
    tools.respond("docker", {"system", "df"}, {systemDFOutput + "Junk 1 1 1 N/A\n"});
    const auto estimate = dockerSystemDFReclaimable(tools.cli());
    EXPECT_EQ(estimate.reclaimableBytes, 830 * MiB);
    EXPECT_EQ(estimate.rows.size(), 5U);
    EXPECT_TRUE(estimate.errors.empty());
    EXPECT_EQ(tools.calls(),
              (std::vector<FakeContainerTools::Arguments>{{"docker", "system", "df"}}));

    // The first failure brings text, of which the first non-empty line is quoted with a full stop
    // added, and it is recognised as an unreachable daemon. The second brings none, so the exit
    // code is reported and the availability keeps its default.
    FakeContainerTools failing;
    failing.respondInTurn(
        "docker", {"system", "df"},
        std::vector<testing::FakeToolOutcome>{
            {"", 1, "\nCannot connect to the Docker daemon\nIs it running?"}, {"", 2, ""}});
    EXPECT_EQ(dockerSystemDFReclaimable(failing.cli()),
              (DockerReclaimableEstimate{
                  0,
                  {},
                  {"docker system df failed: Cannot connect to the Docker daemon."},
                  DockerAvailability::daemonUnreachable}));
    EXPECT_EQ(dockerSystemDFReclaimable(failing.cli()),
              (DockerReclaimableEstimate{0, {}, {"docker system df failed with code 2."}}));

    FakeContainerTools missing;
    const auto withoutTool = dockerSystemDFReclaimable(missing.cli());
    EXPECT_EQ(withoutTool.errors,
              std::vector<std::string>{"docker system df failed: docker not found."});
    EXPECT_EQ(withoutTool.availability, DockerAvailability::toolMissing);
}

TEST_F(DockerEstimatesTests, EachModeCountsWhatItPrunes) {
    tools.respond("docker", {"system", "df"}, {systemDFOutput});
    // Adds up to 15 MB; the blank line and N/A count for nothing.
    tools.respond("docker", danglingSizes, {"10MB\n\n5MB\nN/A\n"});
    struct Case {
        DockerCleanupPreset preset;
        bool stopped;
        bool volumes;
        std::int64_t expected;
    };
    using enum DockerCleanupPreset;
    // The build cache (100) counts in every mode. Balanced adds 15 for dangling images, aggressive
    // 500 for all unused ones. The flags add 30 for stopped containers and 200 for volumes, except
    // that conservative ignores the first flag. Balanced with both flags gives 100 + 15 + 30 + 200
    // = 345.
    const Case cases[] = {
        {conservative, false, false, 100 * MiB}, {conservative, true, false, 100 * MiB},
        {conservative, true, true, 300 * MiB},   {balanced, false, false, 115 * MiB},
        {balanced, true, true, 345 * MiB},       {aggressive, false, false, 600 * MiB},
        {aggressive, true, true, 830 * MiB},
    };
    for (const auto& test : cases) {
        const auto estimate =
            dockerReclaimableEstimate(tools.cli(), {test.preset, test.stopped, test.volumes});
        EXPECT_EQ(estimate.reclaimableBytes, test.expected)
            << rawValue(test.preset) << " " << test.stopped << test.volumes;
        EXPECT_TRUE(estimate.errors.empty());
    }
    // Only the balanced mode lists the dangling images.
    std::int64_t danglingListings = 0;
    // A true comparison adds 1. Two of the seven cases are balanced, hence two listings.
    for (const auto& call : tools.calls())
        danglingListings += call.size() > 1 && call[1] == "image";
    EXPECT_EQ(danglingListings, 2);
}

TEST_F(DockerEstimatesTests, DryRunNamesTheCategoriesOfTheMode) {
    tools.respond("docker", {"system", "df"}, {systemDFOutput});
    tools.respond("docker", danglingSizes, {"", 1});

    const auto balanced =
        dockerDryRunResult(tools.cli(), {DockerCleanupPreset::balanced, true, true});
    // Unused networks are named although the table has no row for them, so they add no bytes.
    EXPECT_EQ(
        balanced.successfulPaths,
        (std::vector<std::string>{"stopped containers (older than 10 days)", "dangling images",
                                  "build cache", "unused networks", "unused volumes"}));
    EXPECT_EQ(balanced.attemptedItemsCount, 5);
    EXPECT_EQ(balanced.successfulItemsCount, 5);
    // The dangling images could not be listed: the run still succeeds without them.
    EXPECT_EQ(balanced.estimatedFreedBytes, 330 * MiB);
    // 330 is 30 + 100 + 200. A dry run reports its estimate as the freed amount as well.
    EXPECT_EQ(balanced.successfulFreedBytes, 330 * MiB);
    ASSERT_EQ(balanced.itemErrors.size(), 1U);
    EXPECT_EQ(balanced.itemErrors[0],
              (CleanupItemError{"docker system df", CleanupErrorReason::unknown,
                                "Failed to estimate dangling image size (1).", std::nullopt}));

    // Stopped containers are left out despite the flag, in line with the conservative plan.
    EXPECT_EQ(dockerDryRunResult(tools.cli(), {DockerCleanupPreset::conservative, true, false})
                  .successfulPaths,
              (std::vector<std::string>{"build cache", "unused networks"}));
    EXPECT_EQ(dockerDryRunResult(tools.cli(), {DockerCleanupPreset::aggressive, false, false})
                  .successfulPaths,
              (std::vector<std::string>{"unused images", "build cache", "unused networks"}));
}

TEST_F(DockerEstimatesTests, DryRunWithoutAReadableTableIsOneItemError) {
    // First a table without rows but with exit code 0, then a failed command. Both must end as an
    // item error, not as a success with 0 bytes.
    tools.respondInTurn("docker", {"system", "df"},
                        std::vector<testing::FakeToolOutcome>{
                            {"TYPE TOTAL ACTIVE SIZE RECLAIMABLE\n"}, {"", 1, "daemon down"}});

    const auto headerOnly = dockerDryRunResult(tools.cli(), {});
    EXPECT_EQ(headerOnly.attemptedItemsCount, 1);
    EXPECT_EQ(headerOnly.successfulItemsCount, 0);
    EXPECT_EQ(headerOnly.estimatedFreedBytes, 0);
    EXPECT_TRUE(headerOnly.successfulPaths.empty());
    EXPECT_EQ(messagesOf(headerOnly.itemErrors),
              std::vector<std::string>{"Unable to build Docker reclaimable estimate."});

    EXPECT_EQ(messagesOf(dockerDryRunResult(tools.cli(), {}).itemErrors),
              std::vector<std::string>{"docker system df failed: daemon down."});
}

// The estimate keeps its failures in English, as the tests above read them; a screen words each
// in its language, the tool's own words inside them as they are.
TEST(DockerEstimateFailureTests, TheEstimatesFailuresReadInTheInterfaceLanguage) {
    LocalizationLookup german("de");
    const std::pair<std::string, std::string> cases[] = {
        {"docker system df failed with code 2.", "docker system df ist mit Code 2 fehlgeschlagen."},
        {"docker system df failed: daemon down.",
         "docker system df ist fehlgeschlagen: daemon down."},
        {"Failed to estimate dangling image size (1).",
         "Die Größe verwaister Images konnte nicht geschätzt werden (1)."},
        {"daemon down", "daemon down"},
    };
    // The code or the quoted tool text is carried over from the English into the German sentence.
    // The last pair matches no sentence and comes back as it is.
    for (const auto& [english, shown] : cases)
        EXPECT_EQ(itemErrorLine(english, german, dockerEstimateFailureSentences), shown) << english;
}

} // namespace
} // namespace kelvane
