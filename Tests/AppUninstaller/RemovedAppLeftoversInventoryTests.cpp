/*
 * Runs the whole inventory of removed apps through the engine, on home folders built on disk, and
 * checks the finished plans. Each fixture sets installed apps beside the data of apps that are
 * gone: one with a Steam library, one in the Linux layout with Flatpak data, and one like a user's
 * Library. A test passes the list of installed apps, or an empty one, and compares the plans by
 * name, paths, sizes, risk and order. Progress calls, a context taken from another home and paths
 * that climb out of their library are checked on the first of these homes.
 */
#include "EngineFixture.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <filesystem>

using namespace kelvane;
using namespace kelvane::testing;
using Category = UninstallCandidateCategory;

namespace {

// One progress call as the test saw it: the names of the plans handed over, then the two counters.
struct ProgressCall {
    std::vector<std::string> names;
    std::size_t processed;
    std::size_t total;

    friend bool operator==(const ProgressCall&, const ProgressCall&) = default;
};

// A home with one installed app, one removed app and three Steam games, of which one is a leftover
// that should be listed.
class RemovedAppInventoryTest : public EngineTest {
protected:
    const std::string library = h + "/Library";
    const std::string steamapps = h + "/Library/Application Support/Steam/steamapps";
    std::vector<ProgressCall> calls;

    // The callback writes into this fixture and must not be called after the test has ended. It
    // stores names, not the plans, which it gets by reference.
    RemovedAppInventoryProgress recorder() {
        return [this](const std::vector<AppUninstallPlan>& plans, std::size_t processed,
                      std::size_t total) {
            ProgressCall call{{}, processed, total};
            for (const AppUninstallPlan& plan : plans)
                call.names.push_back(plan.app.displayName);
            calls.push_back(call);
        };
    }

    void SetUp() override {
        // The installed app has a cache and preferences just like the removed one, so a plan for
        // it would show that the comparison with installed apps had failed.
        makeBundle(h + "/Applications/Widget.app",
                   {{"CFBundleIdentifier", "com.acme.Widget"}, {"CFBundleName", "Widget"}});
        writeFile(library + "/Caches/com.acme.Widget/c", std::string(4096, 'w'));
        writeFile(library + "/Preferences/com.acme.Widget.plist", "w");

        // The three sizes differ clearly, which fixes the order of the candidates: 32768 bytes,
        // 8192, then a single one.
        writeFile(library + "/Application Support/com.gone.Editor/data", std::string(32768, 'e'));
        writeFile(library + "/Caches/com.gone.Editor/c", std::string(8192, 'e'));
        writeFile(library + "/Preferences/com.gone.Editor.plist", "e");

        writeFile(steamapps + "/appmanifest_70.acf",
                  R"("AppState" { "appid" "70" "name" "Half Game" "installdir" "Half" })");
        // The game's install folder is still there, so game 70 counts as installed and its shader
        // cache is not a leftover.
        makeFolder(steamapps + "/common/Half");
        makeFolder(steamapps + "/shadercache/70");
        // Nothing is created under common/SO, so game 77 is gone, while its manifest, shader
        // cache, compatibility data and userdata remain.
        writeFile(steamapps + "/appmanifest_77.acf",
                  R"("AppState" { "appid" "77" "name" "Starforge Odyssey" "installdir" "SO" })");
        writeFile(steamapps + "/shadercache/77/s", std::string(4096, 's'));
        writeFile(steamapps + "/compatdata/77/c", std::string(4096, 'c'));
        // Game 78 is gone as well, but its name is too general a word to stand for one app, so it
        // gets no plan.
        writeFile(steamapps + "/appmanifest_78.acf",
                  R"("AppState" { "appid" "78" "name" "Unity" "installdir" "U" })");
        makeFolder(steamapps + "/shadercache/78");
        makeFolder(library + "/Application Support/Steam/userdata/1001/77");
    }

    std::vector<InstalledAppDescriptor> installed() {
        return engine().installedApps({h + "/Applications"}, false);
    }
};

TEST_F(RemovedAppInventoryTest, ListsTheLeftoversOfRemovedAppsAndGamesLargestFirst) {
    // The editor has at least 40960 bytes, the game two files of 4096 and a small manifest, so the
    // editor comes first.
    const auto plans = engine().removedAppLeftoversInventory(installed(), h, recorder());
    ASSERT_EQ(plans.size(), 2u);

    const AppUninstallPlan& editor = plans[0];
    // The identifier is given in lower case, while the candidate paths further down keep the
    // capitals they have on disk.
    EXPECT_EQ(editor.app.bundleID, "com.gone.editor");
    // A removed app has no bundle to point to, so the plan carries a path and a source that merely
    // mark where it came from.
    EXPECT_TRUE(editor.app.bundlePath.starts_with("/Removed App Inventory/"));
    EXPECT_EQ(editor.app.sourceRootPath, "Removed app leftovers inventory");
    std::vector<std::pair<std::string, Category>> editorPaths;
    for (const auto& candidate : editor.candidates)
        editorPaths.emplace_back(candidate.path, candidate.category);
    EXPECT_EQ(editorPaths,
              (std::vector<std::pair<std::string, Category>>{
                  {library + "/Application Support/com.gone.Editor", Category::applicationSupport},
                  {library + "/Caches/com.gone.Editor", Category::caches},
                  {library + "/Preferences/com.gone.Editor.plist", Category::preferences},
              }));

    const AppUninstallPlan& game = plans[1];
    EXPECT_EQ(game.app.displayName, "Starforge Odyssey");
    // A Steam manifest gives a name but no bundle identifier.
    EXPECT_EQ(game.app.bundleID, std::nullopt);
    std::vector<std::tuple<std::string, Category, RiskLevel, double, std::string>> gameCandidates;
    for (const auto& c : game.candidates)
        gameCandidates.emplace_back(c.path, c.category, c.risk, c.confidence, c.matchReason);
    // The manifest is the one safe candidate and goes first. The two folders with 4096 bytes each
    // tie in risk and size, so compatdata precedes shadercache by path, and the userdata folder,
    // which holds no file, comes last.
    EXPECT_EQ(
        gameCandidates,
        (decltype(gameCandidates){
            {steamapps + "/appmanifest_77.acf", Category::preferences, RiskLevel::safe, 0.95,
             "Steam manifest remains after the game app was removed."},
            {steamapps + "/compatdata/77", Category::applicationSupport, RiskLevel::caution, 0.85,
             "Steam compatibility data remains after the game app was removed."},
            {steamapps + "/shadercache/77", Category::caches, RiskLevel::caution, 0.85,
             "Steam shader cache remains after the game app was removed."},
            {library + "/Application Support/Steam/userdata/1001/77", Category::applicationSupport,
             RiskLevel::caution, 0.7, "Steam userdata remains after the game app was removed."},
        }));

    ASSERT_FALSE(calls.empty());
    // The closing call hands over no plans and reports everything as processed. The total itself
    // is not fixed here, as it need not equal the number of plans.
    EXPECT_EQ(calls.back(), (ProgressCall{{}, calls.back().total, calls.back().total}));
    // One call for each of the two plans, then the closing one.
    EXPECT_EQ(calls.size(), 3u);
    for (std::size_t index = 0; index + 1 < calls.size(); ++index) {
        EXPECT_EQ(calls[index].names.size(), 1u);
        EXPECT_LE(calls[index].processed, calls.back().total);
    }
}

TEST_F(RemovedAppInventoryTest, ANameOnlyAnInstalledAppOrAStopWordNamesGivesNothing) {
    std::vector<InstalledAppDescriptor> apps = installed();
    // This app has no identifier, so its name alone has to be enough to show that game 77 is still
    // installed.
    apps.push_back({"Starforge Odyssey", std::nullopt, std::nullopt, "/A/SO.app", 0, "/A"});
    const auto plans = engine().removedAppLeftoversInventory(apps, h);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].app.bundleID, "com.gone.editor");
}

TEST_F(RemovedAppInventoryTest, WithNothingLeftTheProgressIsCalledOnceWithNothing) {
    TemporaryFolder empty;
    const auto plans = engine().removedAppLeftoversInventory({}, empty.path(), recorder());
    EXPECT_TRUE(plans.empty());
    // Even an empty home gets the closing call, with both counters at zero, so a caller can rely
    // on it as the end signal.
    EXPECT_EQ(calls, (std::vector<ProgressCall>{{{}, 0, 0}}));
}

// A context is gathered for one home. Used with another, its Steam manifests are still taken as
// given, but its userdata folders are looked up anew.
TEST_F(RemovedAppInventoryTest, AContextOfAnotherHomeLendsOnlyItsManifests) {
    AppInventoryContext other = engine().installedAppsWithContext({}, false).context;
    other.homePath = "/elsewhere";
    // With no manifests lent, the game disappears from the result although its manifest lies on
    // disk in this home; the editor alone is left.
    other.steamManifests = {};
    other.steamUserdataAccountPaths = {"/elsewhere/userdata/1"};
    EXPECT_EQ(engine().removedAppLeftoversInventory(installed(), h, &other).size(), 1u);

    other.steamManifests = engine().installedAppsWithContext({}, false).context.steamManifests;
    const auto plans = engine().removedAppLeftoversInventory(installed(), h, &other);
    ASSERT_EQ(plans.size(), 2u);
    // The userdata path comes from the home that was asked for, not from the /elsewhere account
    // set above.
    EXPECT_EQ(plans[1].candidates.back().path,
              library + "/Application Support/Steam/userdata/1001/77");
}

TEST_F(RemovedAppInventoryTest, PathsOutsideTheirLibraryAreNeverProposed) {
    // From shadercache inside steamapps, "../../Precious" leads to exactly this folder. It exists
    // and holds data, so a path joined without a check would find something to propose.
    writeFile(h + "/Library/Application Support/Steam/Precious/file", std::string(4096, 'p'));
    writeFile(steamapps + "/../Escape.acf", "x");
    AppInventoryContext context = engine().installedAppsWithContext({}, false).context;
    // The first field stands where a game's number belongs and climbs two levels up; the manifest
    // path leaves steamapps as well. The name belongs to no installed app, so it does not end the
    // search early.
    context.steamManifests = {
        {"../../Precious", "Moonlit Odyssey", "Gone", steamapps + "/../Escape.acf", steamapps}};
    // Each candidate has to lie inside Library, and neither the folder nor the manifest beyond
    // steamapps may turn up among them.
    for (const AppUninstallPlan& plan :
         engine().removedAppLeftoversInventory(installed(), h, &context)) {
        for (const UninstallCandidate& candidate : plan.candidates)
            EXPECT_TRUE(
                isPathInside(library, candidate.path) &&
                !isPathInside(h + "/Library/Application Support/Steam/Precious", candidate.path) &&
                !candidate.path.ends_with("Escape.acf"))
                << candidate.path;
    }
}

/// A Linux home: Flatpak applications' data folders, of which one belongs to a per-user, one to
/// a system-wide and one to an exported-only installation, and one to an application that is
/// gone; and the Steam client in its Linux folder, reached through its usual link as well.
class RemovedAppsOnLinuxHome : public EngineTest {
protected:
    const std::string appData = h + "/.var/app";
    const std::string steamapps = h + "/.local/share/Steam/steamapps";

    void SetUp() override {
        // An app folder in the user's own installation is enough to keep Viewer's data off the
        // list.
        makeFolder(h + "/.local/share/flatpak/app/org.example.Viewer/x86_64");
        writeFile(appData + "/org.example.Viewer/config/viewer.ini", std::string(8192, 'v'));
        makeFolder(systemFlatpak.path() + "/app/org.example.Reader/current");
        writeFile(appData + "/org.example.Reader/data/books.db", std::string(8192, 'r'));
        // Mail has no app folder in either installation. Its exported desktop file alone shows
        // that it is installed.
        writeFile(systemFlatpak.path() + "/exports/share/applications/org.example.Mail.desktop",
                  "[Desktop Entry]\n");
        writeFile(appData + "/org.example.Mail/cache/m", std::string(8192, 'm'));
        // Nothing under either installation mentions Painter, so its data folder is the one left
        // behind.
        writeFile(appData + "/org.example.Painter/cache/brushes.bin", std::string(65536, 'p'));
        writeFile(appData + "/org.example.Painter/config/painter.conf", std::string(4096, 'c'));
        // "notes" is not an application identifier, so the folder is not taken for the data of a
        // removed app.
        writeFile(appData + "/notes/readme.txt", std::string(4096, 'n'));

        writeFile(steamapps + "/appmanifest_77.acf",
                  R"("AppState" { "appid" "77" "name" "Starforge Odyssey" "installdir" "SO" })");
        writeFile(steamapps + "/shadercache/77/s", std::string(4096, 's'));
        makeFolder(h + "/.local/share/Steam/userdata/1001/77");
        makeFolder(h + "/.steam");
        // The link makes the same Steam folder reachable by two paths. The game must still appear
        // once, with the paths of the real folder.
        std::filesystem::create_directory_symlink(h + "/.local/share/Steam", h + "/.steam/steam");
    }
};

TEST_F(RemovedAppsOnLinuxHome, OnlyTheDataOfGoneFlatpaksAndGamesIsListed) {
    const auto plans = engine().removedAppLeftoversInventory({}, h);
    ASSERT_EQ(plans.size(), 2u);

    const AppUninstallPlan& painter = plans[0];
    // The name keeps the capital of the identifier's last piece, while the identifier itself is
    // lower-cased.
    EXPECT_EQ(painter.app.displayName, "Painter");
    EXPECT_EQ(painter.app.bundleID, "org.example.painter");
    // The data folder is proposed as a whole, not as separate cache and config folders, and its
    // size is the sum of both files: 65536 + 4096 = 69632.
    ASSERT_EQ(painter.candidates.size(), 1u);
    EXPECT_EQ(painter.candidates[0].path, appData + "/org.example.Painter");
    EXPECT_EQ(painter.candidates[0].category, Category::containers);
    EXPECT_EQ(painter.candidates[0].estimatedBytes, 65536 + 4096);

    const AppUninstallPlan& game = plans[1];
    EXPECT_EQ(game.app.displayName, "Starforge Odyssey");
    std::vector<std::string> gamePaths;
    for (const UninstallCandidate& candidate : game.candidates)
        gamePaths.push_back(candidate.path);
    // There is no compatdata folder here, so three candidates are left, and none of them goes
    // through .steam.
    EXPECT_EQ(gamePaths, (std::vector<std::string>{steamapps + "/appmanifest_77.acf",
                                                   steamapps + "/shadercache/77",
                                                   h + "/.local/share/Steam/userdata/1001/77"}));
}

TEST(RemovedAppPlanOrder, EqualTotalsAndCountsGoByNameIgnoringCase) {
    const PinnedCollationLocale english("en_US");
    const auto plan = [](std::string name, std::vector<std::int64_t> sizes) {
        AppUninstallPlan result;
        result.app.displayName = std::move(name);
        for (const std::int64_t size : sizes)
            result.candidates.push_back({"/p", Category::caches, RiskLevel::safe, 1, size,
                                         PermissionAccessStatus::accessible, "R."});
        return result;
    };
    // Three plans have a total of 10. Gamma reaches it with two candidates and goes before those
    // with one; Alpha and beta are then left to the name. Delta leads either way, with 26 if the
    // negative size is added and 30 if it counts as nothing.
    std::vector<AppUninstallPlan> plans{plan("beta", {10}), plan("Alpha", {10}),
                                        plan("gamma", {5, 5}), plan("delta", {-4, 30})};
    sortRemovedAppPlans(plans);
    std::vector<std::string> names;
    for (const auto& p : plans)
        names.push_back(p.app.displayName);
    EXPECT_EQ(names, (std::vector<std::string>{"delta", "gamma", "Alpha", "beta"}));
}

} // namespace

namespace {

/// A home as users have it: installed bundles with their Library data, and the data of two
/// applications that are gone, one of them with "helper" at the end of its identifier.
class RemovedAppsOnUserHome : public EngineTest {
protected:
    const std::string library = h + "/Library";

    // Leaves data in five places: four under the identifier and one under the plain name.
    // Installed and removed apps get the same layout, so nothing but the installed bundles can
    // tell them apart.
    void leftovers(const std::string& bundleID, const std::string& name, std::size_t support,
                   std::size_t caches) {
        writeFile(library + "/Application Support/" + bundleID + "/store.db",
                  std::string(support, 's'));
        writeFile(library + "/Application Support/" + name + "/settings.json", "{}");
        writeFile(library + "/Caches/" + bundleID + "/cache.bin", std::string(caches, 'c'));
        // The file lies directly in Data, not in one of the sub-folders that would be proposed in
        // place of the container, so the container itself remains a candidate.
        writeFile(library + "/Containers/" + bundleID + "/Data/state.bin", std::string(4096, 'd'));
        writeFile(library + "/Preferences/" + bundleID + ".plist", "<plist/>");
    }

    void SetUp() override {
        for (const auto& [name, bundleID] : std::vector<std::pair<std::string, std::string>>{
                 {"Notely", "com.example.notely"},
                 {"PixelForge", "io.pixelforge.editor"},
                 {"ChatterBox", "org.chatterbox.client"}}) {
            makeBundle(h + "/Applications/" + name + ".app",
                       {{"CFBundleIdentifier", bundleID}, {"CFBundleName", name}});
            leftovers(bundleID, name, 65536, 8192);
        }
        // The name folder lacks the "helper" at the end of the identifier, so the two share no
        // key.
        leftovers("com.defunct.averyverylongnamedapplicationhelper",
                  "AVeryVeryLongNamedApplication", 262144, 131072);
        // Here the folder name equals the identifier's last piece when case is ignored, which ties
        // the name folder to the rest.
        leftovers("net.oldvendor.photostudio", "PhotoStudio", 131072, 65536);
    }

    std::vector<InstalledAppDescriptor> installed() {
        return engine().installedApps({h + "/Applications"}, false);
    }

    std::vector<std::string> names(const std::vector<AppUninstallPlan>& plans) {
        std::vector<std::string> result;
        for (const AppUninstallPlan& plan : plans)
            result.push_back(plan.app.displayName);
        return result;
    }
};

using Row = std::tuple<std::string, Category, std::int64_t, RiskLevel>;

// Cuts the library path and its slash off each path, so that the expected rows are the same for
// every temporary home. The plan's order is kept.
std::vector<Row> rowsOf(const AppUninstallPlan& plan, const std::string& library) {
    std::vector<Row> rows;
    for (const UninstallCandidate& c : plan.candidates)
        rows.emplace_back(c.path.substr(library.size() + 1), c.category, c.estimatedBytes, c.risk);
    return rows;
}

TEST_F(RemovedAppsOnUserHome, FindsRemovedIdentifiersInFourAndInTwoPlacesWithSizesAndRisk) {
    // A third app with traces in two places and no folder under a plain name: the identifier alone
    // has to carry it.
    writeFile(library + "/Caches/org.gone.sketchpad/c", std::string(8192, 'k'));
    writeFile(library + "/Preferences/org.gone.sketchpad.plist", "<plist/>");
    const std::string helper = "com.defunct.averyverylongnamedapplicationhelper";
    const std::string studio = "net.oldvendor.photostudio";

    const auto plans = engine().removedAppLeftoversInventory(installed(), h);
    // PhotoStudio takes its spelling from the matching folder; the other two have no such folder
    // and are called after the last piece of their identifiers. The sizes set the order, and the
    // folder AVeryVeryLongNamedApplication appears in no plan.
    ASSERT_EQ(names(plans), (std::vector<std::string>{"averyverylongnamedapplicationhelper",
                                                      "PhotoStudio", "sketchpad"}));
    EXPECT_EQ(plans[0].app.bundleID, helper);
    // The identifier's own folders and file are safe and go by size. The container is rated
    // caution and follows them, although it is as large as the preferences.
    EXPECT_EQ(
        rowsOf(plans[0], library),
        (std::vector<Row>{
            {"Application Support/" + helper, Category::applicationSupport, 262144,
             RiskLevel::safe},
            {"Caches/" + helper, Category::caches, 131072, RiskLevel::safe},
            {"Preferences/" + helper + ".plist", Category::preferences, 4096, RiskLevel::safe},
            {"Containers/" + helper, Category::containers, 4096, RiskLevel::caution},
        }));
    // 262144 + 131072 + 4096 + 4096. The preference file holds a few bytes but counts with the
    // 4096 it takes up on disk.
    EXPECT_EQ(plans[0].totalEstimatedBytes(), 401408);
    // The folder found by name is rated caution, unlike those found by identifier, so it comes
    // after the preferences of the same size. It then precedes the container by path.
    EXPECT_EQ(
        rowsOf(plans[1], library),
        (std::vector<Row>{
            {"Application Support/" + studio, Category::applicationSupport, 131072,
             RiskLevel::safe},
            {"Caches/" + studio, Category::caches, 65536, RiskLevel::safe},
            {"Preferences/" + studio + ".plist", Category::preferences, 4096, RiskLevel::safe},
            {"Application Support/PhotoStudio", Category::applicationSupport, 4096,
             RiskLevel::caution},
            {"Containers/" + studio, Category::containers, 4096, RiskLevel::caution},
        }));
    EXPECT_EQ(
        rowsOf(plans[2], library),
        (std::vector<Row>{
            {"Caches/org.gone.sketchpad", Category::caches, 8192, RiskLevel::safe},
            {"Preferences/org.gone.sketchpad.plist", Category::preferences, 4096, RiskLevel::safe},
        }));
}

TEST_F(RemovedAppsOnUserHome, AnInstalledApplicationIsNeverListedAsRemoved) {
    // Without the caller's list, the bundles of the Applications folders still speak for them.
    for (const auto& apps : {installed(), std::vector<InstalledAppDescriptor>{}}) {
        for (const AppUninstallPlan& plan : engine().removedAppLeftoversInventory(apps, h)) {
            // Lower-casing the path lets one word catch both spellings, such as the folder
            // PixelForge and the identifier io.pixelforge.editor.
            for (const UninstallCandidate& candidate : plan.candidates)
                for (const std::string name : {"notely", "pixelforge", "chatterbox"})
                    EXPECT_EQ(unicode::lowercased(candidate.path).find(name), std::string::npos)
                        << candidate.path << " listed as " << plan.app.displayName;
        }
    }
}

TEST_F(RemovedAppsOnUserHome, ShortOrBareComponentNamesAreNotListed) {
    // A name of four characters or fewer is too short to stand for an application; an
    // identifier whose last piece is only "helper" names a component, not an application.
    for (const std::string identifier : {"com.tiny.abcd", "org.gone.helper"}) {
        // The same two places are enough to list org.gone.sketchpad in the test above, so it is
        // the identifier that keeps these two out, not a lack of traces.
        writeFile(library + "/Caches/" + identifier + "/c", std::string(8192, 'k'));
        writeFile(library + "/Preferences/" + identifier + ".plist", "<plist/>");
    }
    // The two apps from SetUp are still allowed. One of them ends in "helper" too, but as part of
    // a longer piece, which does name an application.
    for (const AppUninstallPlan& plan : engine().removedAppLeftoversInventory(installed(), h))
        EXPECT_TRUE(plan.app.bundleID == "com.defunct.averyverylongnamedapplicationhelper" ||
                    plan.app.bundleID == "net.oldvendor.photostudio")
            << plan.app.displayName;
}

} // namespace
