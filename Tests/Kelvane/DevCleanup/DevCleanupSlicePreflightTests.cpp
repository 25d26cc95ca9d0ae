/*
 * Checks the guided preflight at two levels. The builder tests call buildGuidedPreflight with
 * scripted container tools, a path judge and a fixed clock, then compare the returned record with
 * the exact English texts and the exact tool calls. The slice tests start the same work through
 * runGuidedPreflight, let the event loop run until no preflight is in progress, and then read what
 * the slice stored: selection, status text, record and detected sizes. Response scripts and judge
 * entries have to be in place before the build, since the record is filled during that call.
 */
#include "Analytics/AnalyticsFallbackStore.h"
#include "Analytics/AnalyticsRecords.h"
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"
#include "Kelvane/DevCleanupSlice/GuidedPreflightBuilder.h"
#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane::testing {
namespace {

using Calls = std::vector<FakeContainerTools::Arguments>;
using Lines = std::vector<std::string>;

/// Judges every path by a table: existing and deletable unless listed.
class TableJudge : public PathAccessJudge {
public:
    // The two tables are independent: a path listed only in blocked still exists, so it counts as
    // blocked and not as missing.
    bool exists(const std::string& path) const override { return !missing.contains(path); }
    bool isReadable(const std::string&) const override { return true; }
    bool isDeletable(const std::string& path) const override { return !blocked.contains(path); }

    std::set<std::string> missing;
    std::set<std::string> blocked;
};

// Words the lines through an English lookup of its own, so the expected texts do not depend on the
// lookup the record was built with.
Lines words(const PreflightLines& lines) {
    LocalizationLookup english{"en_US", noLocalizationTable};
    return wordedLines(lines, english);
}

// Compares whole worded lines, so a line with anything before or after the given text does not
// match.
bool contains(const PreflightLines& lines, const std::string& line) {
    const Lines worded = words(lines);
    return std::ranges::find(worded, line) != worded.end();
}

class GuidedPreflightBuilderTests : public ::testing::Test {
protected:
    // The 2048 bytes given here are what the summary shows as "2 KB", and the clock that returns
    // Date(5) makes checkedAt comparable. Tests that need another size, tool set or language call
    // buildGuidedPreflight themselves.
    DevProfileGuidedPreflight build(DevProfileID id, std::vector<std::string> paths,
                                    DockerCleanupPlanSignature plan = {}) {
        return buildGuidedPreflight(
            detectionOf(id, std::move(paths), 2048), plan, tools.cli(), lookup,
            [] { return Date(5); }, judge);
    }

    // A tool that has no scripted response is not found at all, which is how the missing colima is
    // staged. Once one response is scripted for a tool, its other commands can be run and are
    // recorded too.
    FakeContainerTools tools;
    LocalizationLookup lookup{"en_US", noLocalizationTable};
    TableJudge judge;
};

// Nothing is scripted, so colima cannot be found. The empty call list proves that not even a
// version check was tried, while the suggested commands are still offered for the user to run by
// hand.
TEST_F(GuidedPreflightBuilderTests, AMissingToolBlocksAtOnceAndNothingElseRuns) {
    const DevProfileGuidedPreflight record = build(DevProfileID::colimaData, {"/c"});
    // The size holds a non-breaking space between number and unit; an ordinary space in the
    // expected text would not match.
    EXPECT_EQ(words(record.summaryLines),
              (Lines{"Detected paths: 1", "Estimated reclaimable: 2\u00a0KB"}));
    EXPECT_EQ(words(record.blockers),
              (Lines{"colima CLI not found in app environment. Install runtime CLI and ensure "
                     "standard path symlink is available (for Docker Desktop: "
                     "/usr/local/bin/docker)."}));
    EXPECT_TRUE(record.warnings.empty());
    EXPECT_EQ(words(record.suggestedCommands),
              (Lines{"colima list", "colima stop", "colima delete --force"}));
    EXPECT_TRUE(tools.calls().empty());
    EXPECT_EQ(record.checkedAt, Date(5));
}

TEST_F(GuidedPreflightBuilderTests, ARunningColimaBlocksAndItsOutputIsSummarised) {
    // Only the first line of the version output reaches the summary; "git commit: x" must not show
    // up there.
    tools.respond("colima", {"--version"}, {"colima version 0.6.8\ngit commit: x"});
    // The status arrives as error text with exit code 0 and an empty output, so the builder has to
    // read both streams to notice that colima is running. Each of its lines becomes a summary line
    // of its own.
    tools.respond("colima", {"status"}, {"", 0, "INFO colima is running\nINFO arch: x86_64"});
    tools.respond("colima", {"list"}, {"PROFILE STATUS\ndefault Running"});
    const DevProfileGuidedPreflight record = build(DevProfileID::colimaData, {"/c"});
    EXPECT_EQ(words(record.summaryLines),
              (Lines{"Detected paths: 1", "Estimated reclaimable: 2\u00a0KB",
                     "CLI: " + tools.binFolder() + "/colima", "Version: colima version 0.6.8",
                     "Status: INFO colima is running", "Status: INFO arch: x86_64",
                     "Dry-run: PROFILE STATUS", "Dry-run: default Running"}));
    EXPECT_EQ(words(record.blockers),
              (Lines{"Runtime appears active. Stop containers/machine before cleanup."}));
    EXPECT_EQ(tools.calls(),
              (Calls{{"colima", "--version"}, {"colima", "status"}, {"colima", "list"}}));
}

// Two signs can mark podman as active: a running machine in the JSON list, or container IDs
// printed by "ps -q". Here the machine is stopped but two IDs are printed, which is enough to
// block.
TEST_F(GuidedPreflightBuilderTests, PodmanIsBlockedByRunningContainersWhateverItsMachineSays) {
    const FakeContainerTools::Arguments machineList{"machine", "list", "--format", "json"};
    tools.respond("podman", machineList, {R"([{"Name":"m","Running":false}])"});
    tools.respond("podman", {"ps", "-q"}, {"4f2a\n9c1b\n"});
    DevProfileGuidedPreflight record = build(DevProfileID::podmanData, {"/p"});
    EXPECT_EQ(words(record.blockers),
              (Lines{"Runtime appears active. Stop containers/machine before cleanup."}));
    // The version and the disk usage are asked for although no response is scripted for them, and
    // the usage is still read after the blocker was found.
    EXPECT_EQ(tools.calls(), (Calls{{"podman", "--version"},
                                    {"podman", "machine", "list", "--format", "json"},
                                    {"podman", "ps", "-q"},
                                    {"podman", "system", "df"}}));

    // A running machine and running containers block once; a failed status with an error text
    // is a summary line, without one no line at all.
    FakeContainerTools running;
    // Both signs are present at once, and the blocker must not be added twice.
    running.respond("podman", machineList, {R"([{"Running": true}])"});
    running.respond("podman", {"ps", "-q"}, {"4f2a\n"});
    record = buildGuidedPreflight(detectionOf(DevProfileID::podmanData, {"/p"}), {}, running.cli(),
                                  lookup);
    EXPECT_EQ(record.blockers.size(), 1U);

    FakeContainerTools failing;
    failing.respond("podman", machineList, {"", 1, "no machine"});
    record = buildGuidedPreflight(detectionOf(DevProfileID::podmanData, {"/p"}), {}, failing.cli(),
                                  lookup);
    EXPECT_TRUE(
        contains(record.summaryLines, "Status check returned code 1; runtime likely inactive."));
    EXPECT_TRUE(record.warnings.empty());
    EXPECT_TRUE(record.blockers.empty());
    FakeContainerTools silent;
    silent.respond("podman", machineList, {"", 1, ""});
    record = buildGuidedPreflight(detectionOf(DevProfileID::podmanData, {"/p"}), {}, silent.cli(),
                                  lookup);
    // The missing status line can only be seen through the count, so a failure prints the last
    // line to show what was there instead.
    EXPECT_EQ(record.summaryLines.size(), 4U) << words(record.summaryLines).back();
}

// Both plans see the same tool answers and differ only in the preset. Balanced turns the running
// container into a blocker, conservative turns it into a warning and leaves the blockers empty.
TEST_F(GuidedPreflightBuilderTests, DockerBlocksOnRunningContainersOnlyWhenItPrunesStoppedOnes) {
    tools.respond("docker", {"info"}, {"Server: running"});
    // The columns are separated by tabs: ID, name, status. One row gives the singular wording "1
    // running container".
    tools.respond("docker", {"ps", "--format", "{{.ID}}\t{{.Names}}\t{{.Status}}"},
                  {"a1\tweb\tUp 2 hours\n"});
    tools.respond("docker", {"buildx", "version"}, {"github.com/docker/buildx v0.12"});
    // The header row is skipped and the Images row is read by column: 17 in total, 3 active,
    // 12.3GB in size, 8.1GB (65%) reclaimable. That becomes "active 3/17" in the summary.
    tools.respond("docker", {"system", "df"},
                  {"TYPE TOTAL ACTIVE SIZE RECLAIMABLE\nImages 17 3 12.3GB 8.1GB (65%)\n"});
    const DevProfileGuidedPreflight balanced =
        build(DevProfileID::dockerData, {"/d"}, {DockerCleanupPreset::balanced, true, false});
    EXPECT_EQ(words(balanced.blockers),
              (Lines{"Detected 1 running container. Stop it before guided cleanup."}));
    EXPECT_TRUE(contains(balanced.summaryLines,
                         "Usage Images: 12.3GB total · reclaimable 8.1GB (65%) · active 3/17."));
    EXPECT_TRUE(contains(balanced.summaryLines, "Plan mode: Balanced"));
    EXPECT_TRUE(
        contains(balanced.summaryLines, "Stopped container prune in plan: enabled (until=240h)"));
    EXPECT_TRUE(contains(balanced.summaryLines, "Volume prune in plan: disabled"));
    EXPECT_FALSE(balanced.suggestedCommands.empty());

    const DevProfileGuidedPreflight conservative =
        build(DevProfileID::dockerData, {"/d"}, {DockerCleanupPreset::conservative, true, false});
    EXPECT_TRUE(conservative.blockers.empty());
    EXPECT_TRUE(contains(conservative.warnings, "Running containers detected. Current plan does "
                                                "not require stopping them."));
}

// A folder item of a preflight run in one language is titled in the one chosen after it, in its
// summary line and wherever its title is shown.
TEST_F(GuidedPreflightBuilderTests, FolderTitlesReadInTheLanguageChosenAfterThePreflight) {
    TemporaryFolder home("kelvane-preflight");
    const std::string cache = home.path() + "/.cargo/registry/cache";
    std::filesystem::create_directories(cache + "/a");
    writeRawFile(cache + "/a/f", "12345");
    // This lookup is made without noLocalizationTable, as the test needs real translations.
    LocalizationLookup translated{"ru_RU"};
    const DevProfileGuidedPreflight record = buildGuidedPreflight(
        detectionOf(DevProfileID::rustCargoRegistry, {cache}, 2048), {}, tools.cli(), translated,
        [] { return Date(5); }, judge);
    ASSERT_EQ(record.reviewItems.size(), 1U);
    // The item's title is worded during the build, in the language of that moment.
    EXPECT_EQ(record.reviewItems[0].title, "Кэш crate-пакетов · a");
    // The first three lines are the path count, the estimate and the folder count, so index 3 is
    // the first folder line. A result of 0 from rfind means the line starts with the prefix; the
    // size after it is left out of the comparison.
    EXPECT_EQ(
        wordedLines(record.summaryLines, translated)[3].rfind("Папка: Кэш crate-пакетов · a · ", 0),
        0U);

    // The record is not built again. Its summary lines are worded on demand, so the same record
    // now reads in English, and the title is derived anew from the item's path.
    translated.applyInterfaceLanguage("en");
    EXPECT_EQ(
        wordedLines(record.summaryLines, translated)[3].rfind("Folder: Crate Cache · a · ", 0), 0U);
    EXPECT_EQ(folderArtifactTitle(DevProfileID::rustCargoRegistry,
                                  record.reviewItems[0].primaryPath, translated),
              "Crate Cache · a");
    // A path that is the cache root itself gets the bare title, with no folder name after a dot.
    EXPECT_EQ(folderArtifactTitle(DevProfileID::cocoapodsArtifacts,
                                  home.path() + "/Library/Caches/CocoaPods", translated),
              "CocoaPods Cache");
    // The path lies outside the folders known for this profile, so there is no title to give.
    EXPECT_EQ(folderArtifactTitle(DevProfileID::androidEmulatorArtifacts, cache + "/a", translated),
              std::nullopt);
}

TEST_F(GuidedPreflightBuilderTests, FolderItemsAreListedAndTheirPathsCheckedOnceInOrder) {
    TemporaryFolder home("kelvane-preflight");
    const std::string cache = home.path() + "/.cargo/registry/cache";
    const std::string index = home.path() + "/.cargo/registry/index";
    // The folder b is created before a, so finding a first in the summary shows that the items are
    // sorted and do not follow the order of creation.
    for (const std::string& folder :
         {cache + "/b", cache + "/a", cache + "/c", cache + "/d", cache + "/e", index + "/x"}) {
        std::filesystem::create_directories(folder);
        writeRawFile(folder + "/f", "12345");
    }
    for (const char* name : {"/a", "/b", "/c", "/d", "/e"})
        judge.blocked.insert(cache + name);
    // The folder is on the disk, but the judge has the last word on whether a path exists.
    judge.missing.insert(index + "/x");

    // The index root ends in a slash on purpose. The judge lists "index/x" with one slash, so
    // counting it as missing works only if the item path is joined without doubling the slash.
    const DevProfileGuidedPreflight record =
        build(DevProfileID::rustCargoRegistry, {cache, index + "/"});
    ASSERT_EQ(record.reviewItems.size(), 6U);
    // All six folders are counted, but only four get a line of their own (indexes 3 to 6), which
    // is why the closing line of the list sits at index 7.
    EXPECT_EQ(words(record.summaryLines)[2], "Detected Cargo registry folders: 6");
    // The folder's size is the blocks its file holds, as every size of the review.
    EXPECT_EQ(words(record.summaryLines)[3],
              "Folder: Crate Cache · a · " +
                  fileByteCountFormatter(pathByteSize(cache + "/a"), InterfaceLocale("en_US")));
    EXPECT_EQ(words(record.summaryLines)[7], "Filesystem preflight completed for caution profile.");
    // Each of the six paths falls into one group: 0 + 1 + 5 = 6.
    EXPECT_EQ(words(record.summaryLines)[8], "Accessible: 0 · Missing: 1 · Blocked: 5.");
    const Lines summary = words(record.summaryLines);
    // Of the five blocked paths only the first three are named.
    EXPECT_EQ(Lines(summary.begin() + 9, summary.end()),
              (Lines{"Blocked path: " + cache + "/a", "Blocked path: " + cache + "/b",
                     "Blocked path: " + cache + "/c"}));
    // A missing path merely warns, because there is nothing left to delete; a path that cannot be
    // deleted blocks.
    EXPECT_EQ(words(record.warnings), (Lines{"Missing paths: 1. They may already be removed."}));
    EXPECT_EQ(words(record.blockers), (Lines{"Not deletable with current permissions: 5 paths."}));
    EXPECT_TRUE(record.suggestedCommands.empty());
}

class DevCleanupSlicePreflightTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // Waiting runs the event loop, which lets the result reach the slice. A preflight that is
    // refused leaves the set empty, so the wait then ends at once. The assertion needs a void
    // function and leaves only this helper when it fails, not the calling test.
    void preflightAndWait(DevProfileID id) {
        slice.runGuidedPreflight(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slice.devProfilePreflightInProgress().empty(); }));
    }
    std::string cargoFolder(const std::string& name) {
        const std::string folder = home.path() + "/.cargo/registry/cache/" + name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // The base classes are constructed before this member, so the fixture is ready when
    // makeSlice() runs.
    DevCleanupSlice& slice = makeSlice();
};

// Walks through the three refusals in turn: a profile that takes no guided preflight, one that is
// still being sized, and one whose detection has no paths.
TEST_F(DevCleanupSlicePreflightTests, StartsOnlyForAReadyRiskyProfileWithPaths) {
    slice.setDevProfileDetections(
        {detectionOf(DevProfileID::npmCache, {"/n"}), detectionOf(DevProfileID::rustCargoGit, {})});
    slice.setDevProfileSelectedPaths(
        {{DevProfileID::npmCache, {"/n"}}, {DevProfileID::rustCargoGit, {"/g"}}});
    // An old record is planted to tell the refusals apart: the one for sizing keeps it, the one
    // for missing paths removes it together with the selection.
    slice.setDevProfileGuidedPreflight({{DevProfileID::rustCargoGit, {}}});
    slice.runGuidedPreflight(DevProfileID::npmCache);
    EXPECT_FALSE(slice.devProfileSelectedPaths().contains(DevProfileID::npmCache));
    EXPECT_FALSE(slice.devProfileStatusMessages().contains(DevProfileID::npmCache));

    slice.setDevProfileReadinessStates(
        {{DevProfileID::rustCargoGit, DevProfileReadinessState::sizing}});
    slice.runGuidedPreflight(DevProfileID::rustCargoGit);
    EXPECT_EQ(slice.devProfileStatusMessages().at(DevProfileID::rustCargoGit),
              "Wait until the profile is ready before running preflight.");
    EXPECT_TRUE(slice.devProfileGuidedPreflight().contains(DevProfileID::rustCargoGit));

    // A profile without any readiness state is not held back as unready, so the check for paths is
    // reached.
    slice.setDevProfileReadinessStates({});
    slice.runGuidedPreflight(DevProfileID::rustCargoGit);
    EXPECT_EQ(slice.devProfileStatusMessages().at(DevProfileID::rustCargoGit),
              "No detected paths are available for review.");
    EXPECT_TRUE(slice.devProfileGuidedPreflight().empty());
    EXPECT_TRUE(slice.devProfileSelectedPaths().empty());
    EXPECT_TRUE(slice.devProfilePreflightInProgress().empty());
}

TEST_F(DevCleanupSlicePreflightTests, TheSelectionCarriesOverAndNewItemsStartUnselected) {
    constexpr DevProfileID cargo = DevProfileID::rustCargoRegistry;
    const std::string root = home.path() + "/.cargo/registry/cache";
    const std::string a = cargoFolder("a");
    const std::string b = cargoFolder("b");
    // The detection holds only the root. The preflight lists the folders below it on each run, so
    // c is found later without another refresh.
    slice.setDevProfileDetections({detectionOf(cargo, {root}, 10)});

    preflightAndWait(cargo);
    // There was no earlier review, so everything found starts selected.
    EXPECT_EQ(slice.devProfileSelectedPaths().at(cargo), (std::set<std::string>{a, b}));
    EXPECT_EQ(slice.devProfileStatusMessages().at(cargo),
              "Preflight is ready. Review the summary and confirm apply.");
    const auto events = AnalyticsFallbackStore(settings).load();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().event, "dev_cleanup_preflight_completed");
    EXPECT_EQ(events.back().properties.at("can_proceed"), AnalyticsPropertyValue(true));

    // Items are sorted, so the first one is a. The second run must keep it unselected, keep b
    // selected and add c unselected, which leaves only b.
    slice.setGuidedReviewItemSelected(false, slice.guidedReviewItems(cargo)[0], cargo);
    const std::string c = cargoFolder("c");
    preflightAndWait(cargo);
    EXPECT_EQ(slice.guidedReviewItems(cargo).size(), 3U);
    EXPECT_EQ(slice.devProfileSelectedPaths().at(cargo), (std::set<std::string>{b}));
}

// The cache grew and one of its folders went after the refresh: the preflight looked at the
// disk later, so the profile's size and paths (the card, every total) and the preflight's own
// estimate take what it found, while a runtime keeps the size its tool reported.
TEST_F(DevCleanupSlicePreflightTests, ThePreflightsLookAtTheDiskReplacesTheDetectedFigures) {
    constexpr DevProfileID cargo = DevProfileID::rustCargoRegistry;
    constexpr DevProfileID npm = DevProfileID::npmCache;
    const std::string cache = home.path() + "/.cargo/registry/cache";
    const std::string gone = home.path() + "/.cargo/registry/src";
    // 50000 is not a multiple of 512, so the size in whole disk blocks is strictly larger than the
    // text: with blocks of 4096 bytes it is 13 * 4096 = 53248.
    writeRawFile(cargoFolder("a") + "/crate", std::string(50000, 'x'));
    // The 10 bytes are far from the real size and the src folder is never created, so both figures
    // have to change. The npm entry must keep its 1 byte, as its profile was not preflighted.
    slice.setDevProfileDetections(
        {detectionOf(npm, {home.path()}, 1), detectionOf(cargo, {cache, gone}, 10)});

    preflightAndWait(cargo);
    const DevProfileDetection* detection = slice.devProfileDetection(cargo);
    ASSERT_NE(detection, nullptr);
    EXPECT_EQ(detection->existingPaths, std::vector<std::string>{cache});
    const std::int64_t onDisk = pathByteSize(cache);
    EXPECT_GT(onDisk, 50000);
    EXPECT_EQ(detection->estimatedBytes, onDisk);
    EXPECT_TRUE(contains(slice.devProfileGuidedPreflight().at(cargo).summaryLines,
                         "Estimated reclaimable: " +
                             fileByteCountFormatter(onDisk, InterfaceLocale("en_US"))));
    EXPECT_EQ(slice.devProfileDetection(npm)->estimatedBytes, 1);

    constexpr DevProfileID docker = DevProfileID::dockerData;
    // The path is the cache folder with its real content, yet the 7 bytes have to survive.
    slice.setDevProfileDetections({detectionOf(docker, {cache}, 7)});
    preflightAndWait(docker);
    EXPECT_EQ(slice.devProfileDetection(docker)->estimatedBytes, 7);
}

} // namespace
} // namespace kelvane::testing
