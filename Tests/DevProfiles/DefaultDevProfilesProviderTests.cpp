/*
 * Checks how developer tool folders under a home are found and measured, using a temporary home, a
 * fake environment and a task pool. A typical test lays out files, runs a provider over them and
 * compares either the drained event stream or the final list of detections. A refresh has two
 * phases: each catalogue profile is looked for in order, then the ones found are sized, and a last
 * event carries the full list. Detections are indexed by the numeric value of the profile id,
 * which relies on the ids being numbered in catalogue order. The last test checks the concurrency
 * rule by itself, without the fixture.
 */
#include "DevProfileFixture.h"
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "TestSupport/FakeEnvironment.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using Event = DevProfileRefreshEvent;

/// One line per event, so a whole stream compares at once and reads well in a failure.
std::string describe(const Event& event) {
    const auto phase = [](DevProfileRefreshPhase value) { return std::string(rawValue(value)); };
    const auto counts = [](int done, int total) {
        return std::to_string(done) + "/" + std::to_string(total);
    };
    if (auto* started = std::get_if<Event::PhaseStarted>(&event.value))
        return "started " + phase(started->phase) + " " + std::to_string(started->totalCount);
    if (auto* progress = std::get_if<Event::PhaseProgress>(&event.value))
        return "progress " + phase(progress->phase) + " " +
               counts(progress->completedCount, progress->totalCount);
    if (auto* discovered = std::get_if<Event::ProfileDiscovered>(&event.value))
        return "discovered " + std::string(rawValue(discovered->detection.profile.id)) + " " +
               counts(discovered->discoveredCount, discovered->totalCount);
    // The profile is left out of this line, because the order in which sizes arrive can depend on
    // the workers when there are several.
    if (auto* sized = std::get_if<Event::ProfileSized>(&event.value))
        return "sized " + counts(sized->completedCount, sized->totalCount);
    if (auto* finished = std::get_if<Event::PhaseFinished>(&event.value))
        return "finished " + phase(finished->phase) + " " +
               counts(finished->completedCount, finished->totalCount);
    // Reached when no other alternative matches, which is how the final event with the list of
    // detections is shown.
    return "end";
}

class DefaultDevProfilesProviderTest : public ::testing::Test {
protected:
    DefaultDevProfilesProvider
    provider(std::map<std::string, std::string, std::less<>> variables = {}) {
        // The pool and the home folder belong to the fixture, so a provider can be a short-lived
        // temporary. The callback gives the home used when a caller passes none.
        return DefaultDevProfilesProvider(
            pool_, {fakeEnvironment(std::move(variables)), [this] { return home_.path(); }, 4});
    }

    static std::vector<Event> allEvents(DevProfileRefreshStream stream) {
        std::vector<Event> events;
        while (auto event = stream.next())
            events.push_back(std::move(*event));
        return events;
    }

    std::string home(const std::string& relative) const { return home_.path() + "/" + relative; }

    TemporaryFolder home_{"kelvane-devprofiles-home"};
    // Declared after home_ and therefore destroyed first, so the folder is still there while the
    // pool goes down.
    TaskPool pool_;
};

TEST_F(DefaultDevProfilesProviderTest, AnEmptyHomeGivesTheBareEventSequence) {
    const std::vector<Event> events = allEvents(provider().refreshEvents(home_.path()));
    std::vector<std::string> expected = {"started discoveringRoots 27"};
    // Every catalogue entry reports progress whether or not it is found, so an empty home still
    // gives 27 steps.
    for (int index = 1; index <= 27; ++index)
        expected.push_back("progress discoveringRoots " + std::to_string(index) + "/27");
    expected.insert(expected.end(), {"finished discoveringRoots 27/27", "started measuringSizes 0",
                                     "finished measuringSizes 0/0", "end"});
    std::vector<std::string> described;
    for (const Event& event : events)
        described.push_back(describe(event));
    EXPECT_EQ(described, expected);

    const auto& finished = std::get<Event::Finished>(events.back().value);
    ASSERT_EQ(finished.detections.size(), 27u);
    // Profiles that were not found stay in the final list, with no paths and zero bytes, which
    // keeps positions usable as indexes.
    for (std::size_t index = 0; index < 27; ++index) {
        EXPECT_EQ(finished.detections[index].profile, DefaultDevProfilesProvider::catalog()[index]);
        EXPECT_TRUE(finished.detections[index].existingPaths.empty());
        EXPECT_EQ(finished.detections[index].estimatedBytes, 0);
    }
}

TEST_F(DefaultDevProfilesProviderTest, FoundProfilesAreDiscoveredThenSizedAndListedInOrder) {
    makeFile(home(".npm/_cacache/index"), 12000);
    makeFile(home(".npm/_logs/one.log"), 3000);
    makeFile(home(".docker/config.json"), 500);
    makeFile(home("Library/Caches/pnpm/metadata"), 800); // first of pnpm's three paths…
    makeFile(home(".pnpm-store/v3/files"), 9000);        // …and its second; the third is absent

    const std::vector<Event> events = allEvents(provider().refreshEvents(home_.path()));
    std::vector<std::string> described;
    for (const Event& event : events)
        described.push_back(describe(event));

    std::vector<std::string> expected = {"started discoveringRoots 27"};
    for (int index = 1; index <= 27; ++index) {
        // The index counts catalogue positions from 1, and a discovery comes just before the
        // progress line of its own position. The total in a discovery is the catalogue size, not
        // the number found.
        if (index == 8)
            expected.push_back("discovered npmCache 1/27");
        if (index == 9)
            expected.push_back("discovered pnpmCache 2/27");
        if (index == 25)
            expected.push_back("discovered dockerData 3/27");
        expected.push_back("progress discoveringRoots " + std::to_string(index) + "/27");
    }
    expected.insert(expected.end(),
                    {"finished discoveringRoots 27/27", "started measuringSizes 3", "sized 1/3",
                     "progress measuringSizes 1/3", "sized 2/3", "progress measuringSizes 2/3",
                     "sized 3/3", "progress measuringSizes 3/3", "finished measuringSizes 3/3",
                     "end"});
    EXPECT_EQ(described, expected);

    // Event 10 is pnpm's discovery: the start is 0, seven progress events take 1 to 7, and npm's
    // discovery and progress take 8 and 9. Its size is still zero, because measuring has not
    // begun.
    const auto& discovered = std::get<Event::ProfileDiscovered>(events[10].value);
    EXPECT_EQ(discovered.detection.estimatedBytes, 0);
    EXPECT_EQ(discovered.detection.existingPaths,
              (std::vector<std::string>{home("Library/Caches/pnpm"), home(".pnpm-store")}));

    const auto& finished = std::get<Event::Finished>(events.back().value).detections;
    ASSERT_EQ(finished.size(), 27u);
    const auto& npm = finished[static_cast<std::size_t>(DevProfileID::npmCache)];
    EXPECT_EQ(npm.existingPaths, std::vector<std::string>{home(".npm")});
    // Compared with the blocks the files occupy rather than the lengths written above, since
    // allocation depends on the file system.
    EXPECT_EQ(npm.estimatedBytes, regularFileBlocksBelow(home(".npm")));
    const auto& pnpm = finished[static_cast<std::size_t>(DevProfileID::pnpmCache)];
    EXPECT_EQ(pnpm.estimatedBytes, regularFileBlocksBelow(home("Library/Caches/pnpm")) +
                                       regularFileBlocksBelow(home(".pnpm-store")));
    // Looks each sized event up by id, so the check holds in whatever order the sizes arrive.
    for (const Event& event : events) {
        if (auto* sized = std::get_if<Event::ProfileSized>(&event.value)) {
            EXPECT_EQ(sized->detection,
                      finished[static_cast<std::size_t>(sized->detection.profile.id)]);
        }
    }
    EXPECT_TRUE(finished[static_cast<std::size_t>(DevProfileID::yarnCache)].existingPaths.empty());

    EXPECT_EQ(provider().detectProfiles(home_.path()), finished);
}

TEST_F(DefaultDevProfilesProviderTest, OneWorkerFromTheEnvironmentSizesInCatalogueOrder) {
    // The first profile is by far the slowest to measure: with more workers the small ones
    // would be done before it.
    for (int index = 0; index < 3000; ++index)
        makeFile(home("Library/Developer/Xcode/DerivedData/d" + std::to_string(index % 50) + "/f" +
                      std::to_string(index)),
                 10);
    for (const char* path : {".npm/f", ".cache/pip/f", ".gradle/caches/f", ".colima/f"})
        makeFile(home(path), 10);

    // The spaces around the 1 also check that the value is trimmed before it is read.
    const std::vector<Event> events = allEvents(
        provider({{"KELVANE_DEV_PROFILE_SIZE_MAX_CONCURRENT", " 1 "}}).refreshEvents(home_.path()));
    std::vector<DevProfileID> sizedOrder;
    for (const Event& event : events) {
        if (auto* sized = std::get_if<Event::ProfileSized>(&event.value))
            sizedOrder.push_back(sized->detection.profile.id);
    }
    EXPECT_EQ(sizedOrder,
              (std::vector<DevProfileID>{DevProfileID::xcodeDerivedData, DevProfileID::npmCache,
                                         DevProfileID::pythonPipCache, DevProfileID::gradleCaches,
                                         DevProfileID::colimaData}));
}

TEST_F(DefaultDevProfilesProviderTest, LinksAreFollowedToFindAProfileButNeverMeasured) {
    makeFile(home("elsewhere/big"), 40000);
    makeFolder(home(".cache"));
    // The link leads to a folder with a 40000-byte file, so the profile counts as found, under the
    // link's own path and not its target's. The expected zero shows that the file behind the link
    // is not counted.
    std::filesystem::create_directory_symlink(home("elsewhere"), home(".cache/pip"));
    std::filesystem::create_directory_symlink(home("nowhere"), home(".pytest_cache"));

    const auto detections = provider().detectProfiles(home_.path());
    const auto& pip = detections[static_cast<std::size_t>(DevProfileID::pythonPipCache)];
    EXPECT_EQ(pip.existingPaths, std::vector<std::string>{home(".cache/pip")});
    EXPECT_EQ(pip.estimatedBytes, 0);
    EXPECT_TRUE(detections[static_cast<std::size_t>(DevProfileID::pythonPytestCache)]
                    .existingPaths.empty());
}

// What a cleanup of the items inside a profile's folder leaves is an empty folder: nothing to
// clean, so no profile. A folder holding only an empty folder, or one that cannot be read, may
// still be worth a look.
TEST_F(DefaultDevProfilesProviderTest, AnEmptyFolderIsNotFoundButAnyEntryOrAnUnreadableOneIs) {
    makeFolder(home(".android/avd"));
    // The profile's folder is download, and its one entry is itself an empty folder; that entry is
    // enough.
    makeFolder(home("go/pkg/mod/cache/download/example.com"));
    makeFolder(home(".gradle/caches"));
    ::chmod(home(".gradle/caches").c_str(), 0);
    // A plain file where a folder is usual, and an empty one: the emptiness rule applies to
    // folders, so this is found.
    makeFile(home(".npm"), 0);

    // Detection runs while the folder has mode 0; its permissions are given back straight
    // afterwards so that cleaning up the temporary home can read it.
    const auto detections = provider().detectProfiles(home_.path());
    ::chmod(home(".gradle/caches").c_str(), 0700);
    const auto paths = [&](DevProfileID id) {
        return detections[static_cast<std::size_t>(id)].existingPaths;
    };
    EXPECT_TRUE(paths(DevProfileID::androidEmulatorArtifacts).empty());
    EXPECT_EQ(paths(DevProfileID::goModuleDownloadCache),
              std::vector<std::string>{home("go/pkg/mod/cache/download")});
    // Root can read a folder in spite of mode 0 and would see an empty one, so the expectation is
    // checked for other users only.
    if (::geteuid() != 0) {
        EXPECT_EQ(paths(DevProfileID::gradleCaches),
                  std::vector<std::string>{home(".gradle/caches")});
    }
    EXPECT_EQ(paths(DevProfileID::npmCache), std::vector<std::string>{home(".npm")});
}

// Each tool's Linux location is found and sized as its macOS one, in the default XDG folders and
// in the ones the environment names instead.
TEST_F(DefaultDevProfilesProviderTest, LinuxCacheLocationsAreFoundAndSizedPerProfile) {
    struct Case {
        DevProfileID id;
        std::string defaultPath;
        std::string relocatedPath;
    };
    const std::vector<Case> cases = {
        {DevProfileID::goBuildCache, ".cache/go-build", "xdg-cache/go-build"},
        {DevProfileID::yarnCache, ".cache/yarn", "xdg-cache/yarn"},
        {DevProfileID::homebrewCaches, ".cache/Homebrew", "xdg-cache/Homebrew"},
        {DevProfileID::jetbrainsCaches, ".cache/JetBrains", "xdg-cache/JetBrains"},
        {DevProfileID::swiftPMCache, ".cache/org.swift.swiftpm", "xdg-cache/org.swift.swiftpm"},
        {DevProfileID::pnpmCache, ".local/share/pnpm/store", "xdg-data/pnpm/store"},
        {DevProfileID::pnpmCache, ".cache/pnpm", "xdg-cache/pnpm"},
        {DevProfileID::composerCache, ".cache/composer", "xdg-cache/composer"},
    };
    for (const Case& item : cases) {
        for (const bool relocated : {false, true}) {
            // A fresh home for each pass keeps files of one case from being found in another;
            // pnpm, for instance, has two rows.
            const TemporaryFolder fixtureHome{"kelvane-devprofiles-linux-home"};
            const std::string path =
                fixtureHome.path() + "/" + (relocated ? item.relocatedPath : item.defaultPath);
            makeFile(path + "/00/first-a", 9000);
            makeFile(path + "/01/second-b", 300);
            std::map<std::string, std::string, std::less<>> variables;
            if (relocated)
                variables = {{"XDG_CACHE_HOME", fixtureHome.path() + "/xdg-cache"},
                             {"XDG_DATA_HOME", fixtureHome.path() + "/xdg-data"}};
            // The default location of a relocated folder is not where the tool looks any more.
            if (relocated)
                makeFile(fixtureHome.path() + "/" + item.defaultPath + "/stale", 100);

            const auto detections = provider(variables).detectProfiles(fixtureHome.path());
            const DevProfileDetection& found = detections[static_cast<std::size_t>(item.id)];
            // Exactly one path is expected, so the stale folder at the default location makes a
            // relocated case fail if it is listed.
            EXPECT_EQ(found.existingPaths, std::vector<std::string>{path}) << path;
            EXPECT_EQ(found.estimatedBytes, regularFileBlocksBelow(path)) << path;
        }
    }
}

TEST_F(DefaultDevProfilesProviderTest, WithoutAHomeTheInjectedDefaultIsUsed) {
    makeFile(home(".gradle/caches/modules/file"), 1000);
    const auto detections = provider().detectProfiles(std::nullopt);
    EXPECT_EQ(detections[static_cast<std::size_t>(DevProfileID::gradleCaches)].existingPaths,
              std::vector<std::string>{home(".gradle/caches")});
}

TEST_F(DefaultDevProfilesProviderTest, ALeavingReaderStopsTheRefresh) {
    makeFile(home(".npm/file"), 1000);
    // The provider is a temporary that ends with this statement, while the stream goes on being
    // read.
    DevProfileRefreshStream stream = provider().refreshEvents(home_.path());
    // One event is read first, so the cancel hits a refresh that has started. After it next must
    // give nothing, even though the refresh had more events to send.
    ASSERT_TRUE(stream.next());
    stream.cancel();
    EXPECT_EQ(stream.next(), std::nullopt);
    // The producer ends by itself; the pool's shutdown waits for it.
    pool_.shutdown();
}

TEST(DevProfileSizingConcurrencyTest, ThePositiveEnvironmentValueWinsUpToEight) {
    // Each row is the value, the processor count and the expected limit. A readable positive
    // number wins, with spaces, a line break or a plus sign allowed, and is capped: 20 gives 8.
    // Zero, negative, empty, non-numeric, partly numeric and overflowing values fall back on the
    // processors, here 4. That fallback is kept between 2 and 8, so 1 processor gives 2 and 12
    // give 8, while an explicit 1 stays 1.
    const std::vector<std::tuple<std::optional<std::string>, unsigned, int>> cases = {
        {" 3 \n", 4, 3},      {"20", 4, 8},
        {"1", 12, 1},         {"+5", 4, 5},
        {"0", 4, 4},          {"-2", 4, 4},
        {"abc", 4, 4},        {"", 4, 4},
        {"3x", 4, 4},         {"99999999999999999999", 4, 4},
        {std::nullopt, 1, 2}, {std::nullopt, 12, 8},
        {std::nullopt, 5, 5},
    };
    for (const auto& [value, processors, expected] : cases)
        EXPECT_EQ(DefaultDevProfilesProvider::maxSizingConcurrency(value, processors), expected)
            << value.value_or("(absent)") << " with " << processors << " processors";
}

} // namespace
} // namespace kelvane
