/*
 * Checks which paths count towards the footprint of an application or a Steam game, and how
 * footprints become size hints that are reported, logged and persisted. Folders are really created
 * under a temporary home because existence decides what is measured, while byte counts and
 * durations come from the fixture's stub strategy. The footprint functions are called directly
 * with a scope whose cache is shared between calls; the hint tests go through an
 * InventoryFootprintHints built by hints(). Elapsed times in the log follow the capture's clock
 * and are therefore exact.
 */
#include "AppUninstaller/InMemoryAppInventoryFootprintHintStore.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "AppUninstaller/InventoryFootprintHints.h"
#include "AppUninstaller/InventoryFootprintMeasurement.h"
#include "AppUninstaller/UninstallerLogCapture.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using testing::writeRawFile;

using testing::LogCapture;

class FootprintFixture : public ::testing::Test {
protected:
    // Declaration order matters: home is built from folder, library from home, steamApps from
    // library and log from capture, and members are initialised from top to bottom.
    TemporaryFolder folder{"kelvane-footprint"};
    std::string home = folder.path() + "/home";
    std::string library = home + "/Library";
    std::string steamApps = library + "/Application Support/Steam/steamapps";
    std::shared_ptr<InMemoryInventoryPathSizeStore> sizeStore =
        std::make_shared<InMemoryInventoryPathSizeStore>();
    LogCapture capture;
    AppUninstallerLog log = capture.log();
    /// Extra bytes by path; every other path measures 1000.
    std::map<std::string, std::int64_t> sizes;
    /// Milliseconds a path's measurement takes on the test clock.
    std::map<std::string, double> durations;
    // Looks in the maps at each call, so a test can fill sizes and durations after the fixture is
    // built. The result is unrelated to the file on disk.
    PathSizeStrategy strategy = [this](const std::string& path) -> std::int64_t {
        if (const auto duration = durations.find(path); duration != durations.end())
            capture.advance(duration->second);
        const auto size = sizes.find(path);
        return size == sizes.end() ? 1000 : size->second;
    };

    /// A folder holding one small file.
    std::string make(const std::string& relative) const {
        const std::string path = home + "/" + relative;
        std::filesystem::create_directories(path);
        writeRawFile(path + "/file", "x");
        return path;
    }
    static InstalledAppDescriptor app(std::string name, std::optional<std::string> bundleID,
                                      std::string bundlePath) {
        return {std::move(name), std::move(bundleID), std::nullopt, std::move(bundlePath), 0,
                "/Applications"};
    }
    // Drops home and the slash after it, so expected lists can be written relative to the
    // temporary home. Each measured path must therefore lie below home.
    std::vector<std::string> pathsOf(const InventoryFootprint& footprint) const {
        std::vector<std::string> paths;
        for (const auto& measurement : footprint.measurements)
            paths.push_back(measurement.path.substr(home.size() + 1));
        return paths;
    }
    SteamAppManifest manifest(std::string appID, std::string installDir) const {
        // appID is copied, not moved, because the manifest's file name needs it again.
        return {appID, "Space Game", std::move(installDir),
                steamApps + "/appmanifest_" + appID + ".acf", steamApps};
    }
};

TEST_F(FootprintFixture, AppDataFootprintTakesEachExistingPathOnceInOrder) {
    // Seven of these eight folders belong to Photo Editor: the bundle, three found by bundle
    // identifier (one behind a group prefix), one by name, one by the name in lower case without
    // its space, and one inside a vendor folder. Plain must stay out.
    const std::string bundle = make("Applications/Photo Editor.app");
    make("Library/Containers/com.vendorco.photoeditor");
    make("Library/Application Support/com.vendorco.photoeditor");
    make("Library/Group Containers/ABCDE12345.com.vendorco.photoeditor");
    make("Library/Application Support/Photo Editor");
    make("Library/Caches/photoeditor");
    make("Library/Application Support/VendorCo/Photo Editor");
    make("Library/Application Support/Plain");
    const auto context = makeInventoryContext(home, sizeStore, 86'400);
    InventoryPathSizeCache& cache = *context.pathSizeCache;
    const InventoryFootprintScope scope{home, context, cache, strategy, log};

    // White space around the identifier and the slash after the bundle path neither hide a folder
    // nor lead to a second entry.
    const auto photo = measureAppDataFootprint(
        app("Photo Editor", " com.vendorco.photoeditor\n", bundle + "/"), scope);
    EXPECT_EQ(pathsOf(photo), (std::vector<std::string>{
                                  "Applications/Photo Editor.app",
                                  "Library/Containers/com.vendorco.photoeditor",
                                  "Library/Application Support/com.vendorco.photoeditor",
                                  "Library/Group Containers/ABCDE12345.com.vendorco.photoeditor",
                                  "Library/Application Support/Photo Editor",
                                  "Library/Caches/photoeditor",
                                  "Library/Application Support/VendorCo/Photo Editor",
                              }));
    EXPECT_EQ(photo.totalBytes, 7000);
    EXPECT_EQ(photo.measurements[0].source, InventoryPathSizeSource::computed);

    // A blank identifier matches nothing, which leaves the bundle and the folder named after the
    // application. The bundle was already measured for Photo Editor through the same cache, hence
    // completedCache although the path now lacks its slash.
    const auto plain = measureAppDataFootprint(app("Plain", "  ", bundle), scope);
    EXPECT_EQ(pathsOf(plain), (std::vector<std::string>{"Applications/Photo Editor.app",
                                                        "Library/Application Support/Plain"}));
    EXPECT_EQ(plain.measurements[0].source, InventoryPathSizeSource::completedCache);

    // A bundle that does not exist yields an empty footprint, not a measurement of zero bytes.
    EXPECT_EQ(measureAppDataFootprint(app("Nothing", std::nullopt, home + "/Gone.app"), scope)
                  .measurements.size(),
              0u);
}

TEST_F(FootprintFixture, SteamFootprintMeasuresGameDataInsideTheLibraryOnce) {
    make("Library/Application Support/Steam/steamapps/common/SpaceGame");
    make("Library/Application Support/Steam/steamapps/shadercache/42");
    make("Library/Application Support/Steam/steamapps/compatdata/42");
    make("Library/Application Support/Steam/userdata/777/42");
    make("Library/Application Support/Steam/steamapps/compatdata/43");
    writeRawFile(steamApps + "/appmanifest_42.acf", "\"AppState\" {}");
    const auto context = makeInventoryContext(home, sizeStore, 86'400);
    const InventoryFootprintScope scope{home, context, *context.pathSizeCache, strategy, log};

    // The first entry has no install folder but still brings in the manifest file and the three
    // folders named 42. The second repeats that ID, so it adds just common/SpaceGame. The third
    // names ../.., which leads from common up to the Steam folder and out of steamapps, so it is
    // not measured; compatdata/43 is all that remains, as no manifest file 43 was created.
    const auto steam = measureSteamGameFootprint(
        {manifest("42", "Missing Folder"), manifest("42", "SpaceGame"), manifest("43", "../..")},
        scope);
    EXPECT_EQ(pathsOf(steam), (std::vector<std::string>{
                                  "Library/Application Support/Steam/steamapps/appmanifest_42.acf",
                                  "Library/Application Support/Steam/steamapps/shadercache/42",
                                  "Library/Application Support/Steam/steamapps/compatdata/42",
                                  "Library/Application Support/Steam/userdata/777/42",
                                  "Library/Application Support/Steam/steamapps/common/SpaceGame",
                                  "Library/Application Support/Steam/steamapps/compatdata/43",
                              }));
    EXPECT_EQ(measureSteamGameFootprint({}, scope).totalBytes, 0);
}

class FootprintHintsTest : public FootprintFixture {
protected:
    TaskPool pool;
    std::shared_ptr<InMemoryAppInventoryFootprintHintStore> hintStore =
        std::make_shared<InMemoryAppInventoryFootprintHintStore>();

    // The cast is needed because a const method sees pool as const while the engine takes it by
    // non-const reference. The fixture object itself is not const, so using the pool this way is
    // well defined.
    InventoryFootprintHints hints(int workers) const {
        return InventoryFootprintHints(const_cast<TaskPool&>(pool),
                                       {HomeDirectory(home), strategy, sizeStore, 86'400, workers,
                                        hintStore, log,
                                        [](std::string_view) { return std::nullopt; }});
    }
};

TEST_F(FootprintHintsTest, PhaseTwoBReportsPositiveHintsWithTheLargerOfLibraryAndSteam) {
    const std::string photo = make("Applications/Photo Editor.app");
    const std::string game = make("Applications/Space Game.app");
    make("Library/Application Support/Steam/steamapps/common/SpaceGame");
    // The game's bundle measures 1000 and its Steam folder 40'000; the hint is the larger value,
    // not the sum of 41'000.
    sizes[steamApps + "/common/SpaceGame"] = 40'000;
    // 350 ms is logged without a warning, while 1500 ms also brings the SLOW line. Ghost takes no
    // time, so the run ends at 1850 ms.
    durations[photo] = 350;
    durations[game] = 1500;
    auto context = makeInventoryContext(home, sizeStore, 86'400);
    context.steamManifests = {manifest("42", "SpaceGame")};
    const std::vector apps{app("Photo Editor", std::nullopt, photo),
                           app("Ghost", std::nullopt, home + "/Applications/Ghost.app"),
                           app("Space Game", std::nullopt, game)};
    std::vector<std::pair<std::size_t, std::size_t>> batches;

    const auto found = hints(1).populateInventoryFootprintHints(
        apps, std::nullopt, &context,
        [&](const FootprintHintsByAppID& batch, std::size_t finished, std::size_t) {
            batches.emplace_back(batch.size(), finished);
        });

    EXPECT_EQ(found, (FootprintHintsByAppID{{photo, 1000}, {game, 40'000}}));
    // After two applications just one hint exists and no callback comes; the single call arrives
    // with the third application and holds both hints.
    EXPECT_EQ(batches, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 3}}))
        << "an application without a hint adds nothing to a batch";
    const std::string shownGame = game.substr(game.size() - 40);
    EXPECT_EQ(capture.all(),
              (std::vector<std::string>{
                  "[Phase2b] START populateInventoryFootprintHints — 3 apps (1 steam-linked), "
                  "maxConcurrent=1, progressBatch=2",
                  "[Phase2b] footprint hint ready: " + photo.substr(photo.size() - 40) +
                      " = 1000 bytes in 350.0ms",
                  "[Phase2b] footprint hint ready: " + shownGame + " = 40000 bytes in 1500.0ms",
                  "[Phase2b] ⚠️ SLOW app hint: " + shownGame +
                      " — 1500.0ms, top=[Space Game.app=1000B/1500.0ms/computed, "
                      "SpaceGame=40000B/0.0ms/computed]",
                  "[Phase2b] DONE populateInventoryFootprintHints — 3 apps in 1850.0ms, hints=2",
              }));
}

TEST_F(FootprintHintsTest, PhaseTwoBBuildsItsOwnContextForAnotherHomeAndHonoursAStop) {
    const std::string photo = make("Applications/Photo Editor.app");
    // This context is for /elsewhere, and its manifest carries the install folder name Photo
    // Editor. The run asks for home, so the context is passed over, as the 0 steam-linked in the
    // START line shows.
    auto otherHome = makeInventoryContext("/elsewhere", sizeStore, 86'400);
    otherHome.steamManifests = {manifest("42", "Photo Editor")};
    std::stop_source stop;
    // With two workers the first two applications still start. The second path does not exist, so
    // 2 finish and 1 hint is found.
    stop.request_stop();
    const std::vector apps{app("Photo Editor", std::nullopt, photo),
                           app("Photo Editor", std::nullopt, photo + "-copy"),
                           app("Photo Editor", std::nullopt, photo + "-other")};

    const auto found =
        hints(2).populateInventoryFootprintHints(apps, home, &otherHome, nullptr, stop.get_token());
    EXPECT_EQ(found.size(), 1u) << "only the first two applications start";
    EXPECT_EQ(capture.all().front(), "[Phase2b] START populateInventoryFootprintHints — 3 apps (0 "
                                     "steam-linked), maxConcurrent=2, progressBatch=4");
    EXPECT_EQ(capture.all().back(),
              "[Phase2b] DONE populateInventoryFootprintHints — 2 apps in 0.0ms, hints=1");

    EXPECT_TRUE(hints(2).populateInventoryFootprintHints({}, home, nullptr, nullptr).empty());
    // The 2 lines are START and DONE of the run above. Its hint took 0 ms and got no ready line,
    // unlike the one of 350 ms in the test before.
    EXPECT_EQ(capture.all().size(), 2u) << "no applications, no line";
}

TEST_F(FootprintHintsTest, PersistedHintsAreFreshOnlyWhenPositiveAndRecentEnough) {
    const Date now{800'000'000};
    const auto engine = hints(1);
    const std::vector apps{app("A", "a", "/Apps/A.app/"), app("B", "b", "/Apps/B.app"),
                           app("C", std::nullopt, "/Apps/C.app"),
                           app("D", std::nullopt, "/Apps/D.app")};
    // Two of the four are kept: C has no positive size and Unknown.app is not among the
    // applications. Those kept are exactly 86'400 seconds old at now.
    engine.storeFootprintHints(
        {{"/Apps/A.app/", 10}, {"/Apps/B.app", 20}, {"/Apps/C.app", 0}, {"/Apps/Unknown.app", 5}},
        apps, now.addingSeconds(-86'400));
    EXPECT_EQ(hintStore->hintsByBundlePath().size(), 2u);
    // Stored under the slashless path, while the status below returns A under its descriptor's
    // spelling.
    EXPECT_EQ(hintStore->hintsByBundlePath().at("/Apps/A.app").bundleID, "a");
    engine.invalidateFootprintHint(apps[1]);

    // B keeps its record but is no longer fresh after the invalidation, so it joins C and D in the
    // order of the applications.
    EXPECT_EQ(engine.persistedHintsStatus(apps, now, 86'400),
              (AppInventoryPersistedHintsStatus{{{"/Apps/A.app/", 10}},
                                                {"/Apps/B.app", "/Apps/C.app", "/Apps/D.app"}}));
    // An age equal to the limit counts as fresh; with the limit one second shorter, A drops out.
    EXPECT_EQ(engine.persistedHintsStatus(apps, now, 86'399).freshHintsByAppID.size(), 0u);
    EXPECT_EQ(engine.persistedHintsStatus({}, now, 86'400), AppInventoryPersistedHintsStatus{});

    engine.pruneFootprintHints({apps[1]}, now, 86'400);
    EXPECT_EQ(hintStore->hintsByBundlePath().size(), 2u) << "A is recent enough, B is listed";
    // A record survives if its application is listed or it is recent enough. With an empty list
    // and a limit one second below A's age, neither reason holds for either record.
    engine.pruneFootprintHints({}, now, 86'399);
    EXPECT_TRUE(hintStore->hintsByBundlePath().empty());
}

} // namespace
} // namespace kelvane
