#include "EngineFixture.h"
#include "Support/Paths.h"

using namespace kelvane;
using namespace kelvane::testing;
using Category = UninstallCandidateCategory;

namespace {

struct ProgressCall {
    std::vector<std::string> names;
    std::size_t processed;
    std::size_t total;

    friend bool operator==(const ProgressCall&, const ProgressCall&) = default;
};

class RemovedAppInventoryTest : public EngineTest {
protected:
    const std::string library = h + "/Library";
    const std::string steamapps = h + "/Library/Application Support/Steam/steamapps";
    std::vector<ProgressCall> calls;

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
        makeBundle(h + "/Applications/Widget.app",
                   {{"CFBundleIdentifier", "com.acme.Widget"}, {"CFBundleName", "Widget"}});
        writeFile(library + "/Caches/com.acme.Widget/c", std::string(4096, 'w'));
        writeFile(library + "/Preferences/com.acme.Widget.plist", "w");

        writeFile(library + "/Application Support/com.gone.Editor/data", std::string(32768, 'e'));
        writeFile(library + "/Caches/com.gone.Editor/c", std::string(8192, 'e'));
        writeFile(library + "/Preferences/com.gone.Editor.plist", "e");

        writeFile(steamapps + "/appmanifest_70.acf",
                  R"("AppState" { "appid" "70" "name" "Half Game" "installdir" "Half" })");
        makeFolder(steamapps + "/common/Half");
        makeFolder(steamapps + "/shadercache/70");
        writeFile(steamapps + "/appmanifest_77.acf",
                  R"("AppState" { "appid" "77" "name" "Starforge Odyssey" "installdir" "SO" })");
        writeFile(steamapps + "/shadercache/77/s", std::string(4096, 's'));
        writeFile(steamapps + "/compatdata/77/c", std::string(4096, 'c'));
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
    const auto plans = engine().removedAppLeftoversInventory(installed(), h, recorder());
    ASSERT_EQ(plans.size(), 2u);

    const AppUninstallPlan& editor = plans[0];
    EXPECT_EQ(editor.app.bundleID, "com.gone.editor");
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
    EXPECT_EQ(game.app.bundleID, std::nullopt);
    std::vector<std::tuple<std::string, Category, RiskLevel, double, std::string>> gameCandidates;
    for (const auto& c : game.candidates)
        gameCandidates.emplace_back(c.path, c.category, c.risk, c.confidence, c.matchReason);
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
    EXPECT_EQ(calls.back(), (ProgressCall{{}, calls.back().total, calls.back().total}));
    EXPECT_EQ(calls.size(), 3u);
    for (std::size_t index = 0; index + 1 < calls.size(); ++index) {
        EXPECT_EQ(calls[index].names.size(), 1u);
        EXPECT_LE(calls[index].processed, calls.back().total);
    }
}

TEST_F(RemovedAppInventoryTest, ANameOnlyAnInstalledAppOrAStopWordNamesGivesNothing) {
    std::vector<InstalledAppDescriptor> apps = installed();
    apps.push_back({"Starforge Odyssey", std::nullopt, std::nullopt, "/A/SO.app", 0, "/A"});
    const auto plans = engine().removedAppLeftoversInventory(apps, h);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].app.bundleID, "com.gone.editor");
}

TEST_F(RemovedAppInventoryTest, WithNothingLeftTheProgressIsCalledOnceWithNothing) {
    TemporaryFolder empty;
    const auto plans = engine().removedAppLeftoversInventory({}, empty.path(), recorder());
    EXPECT_TRUE(plans.empty());
    EXPECT_EQ(calls, (std::vector<ProgressCall>{{{}, 0, 0}}));
}

TEST_F(RemovedAppInventoryTest, AContextOfAnotherHomeLendsOnlyItsManifests) {
    AppInventoryContext other = engine().installedAppsWithContext({}, false).context;
    other.homePath = "/elsewhere";
    other.steamManifests = {};
    other.steamUserdataAccountPaths = {"/elsewhere/userdata/1"};
    EXPECT_EQ(engine().removedAppLeftoversInventory(installed(), h, &other).size(), 1u);

    other.steamManifests = engine().installedAppsWithContext({}, false).context.steamManifests;
    const auto plans = engine().removedAppLeftoversInventory(installed(), h, &other);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[1].candidates.back().path,
              library + "/Application Support/Steam/userdata/1001/77");
}

TEST_F(RemovedAppInventoryTest, PathsOutsideTheirLibraryAreNeverProposed) {
    writeFile(h + "/Library/Application Support/Steam/Precious/file", std::string(4096, 'p'));
    writeFile(steamapps + "/../Escape.acf", "x");
    AppInventoryContext context = engine().installedAppsWithContext({}, false).context;
    context.steamManifests = {
        {"../../Precious", "Moonlit Odyssey", "Gone", steamapps + "/../Escape.acf", steamapps}};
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
    std::vector<AppUninstallPlan> plans{plan("beta", {10}), plan("Alpha", {10}),
                                        plan("gamma", {5, 5}), plan("delta", {-4, 30})};
    sortRemovedAppPlans(plans);
    std::vector<std::string> names;
    for (const auto& p : plans)
        names.push_back(p.app.displayName);
    EXPECT_EQ(names, (std::vector<std::string>{"delta", "gamma", "Alpha", "beta"}));
}

} // namespace
