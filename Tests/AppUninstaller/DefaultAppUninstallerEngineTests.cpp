/*
 * Runs the uninstaller engine against a temporary home of small bundles, Steam manifests and
 * leftovers, and compares its lists, plans and log lines with exact expectations. Discovery comes
 * first and yields a context, which planning and remeasuring can take over together with its path
 * size cache. The log's clock stands still, so whole log lines can be compared, durations
 * included. Expected sizes come from a separate count of disk blocks. The tests at the end build
 * the default engine on an otherwise empty home and check its stores, and then the time limits of
 * the short hint calls.
 */
#include "AppUninstaller/FileBackedAppInventoryFootprintHintStore.h"
#include "AppUninstaller/FileBackedInventoryPathSizeStore.h"
#include "EngineFixture.h"

#include <sys/stat.h>

#include <filesystem>

using namespace kelvane;
using namespace kelvane::testing;
using Category = UninstallCandidateCategory;

namespace {

/// Allocated bytes of the regular files at and below `path`, counted independently of the engine.
std::int64_t allocatedBytes(const std::string& path) {
    // Counts blocks in units of 512 bytes, so the result follows what the file system reserved and
    // not the length of the files. lstat does not follow links, so a symbolic link adds nothing,
    // and neither does a folder's own entry.
    std::int64_t total = 0;
    const auto add = [&](const std::filesystem::path& file) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            total += static_cast<std::int64_t>(status.st_blocks) * 512;
    };
    // Needed for candidates that are a single file, such as the preferences list; for a folder
    // this adds nothing and the walk below does the counting.
    add(path);
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            add(entry.path());
    }
    return total;
}

// A home with six bundles that discovery can find, of which five become applications, and with
// leftovers of one of them, Widget Pro. Each leftover has its own size, so a plan's order can be
// told from its sizes.
class EngineOnFixtureHome : public EngineTest {
protected:
    // The base class sets h before these initialisers run, and container is built from library and
    // so has to stay declared after it.
    const std::string apps = h + "/Applications";
    const std::string library = h + "/Library";
    const std::string steamapps = h + "/Library/Application Support/Steam/steamapps";
    const std::string widgetID = "com.acme.Widget";
    const std::string container = library + "/Containers/com.acme.Widget";

    void SetUp() override {
        // The display name differs from the file name Xml.app, so a test can tell which of the two
        // the engine lists and matches.
        makeBundle(apps + "/Xml.app", {{"CFBundleIdentifier", widgetID},
                                       {"CFBundleDisplayName", "Widget Pro"},
                                       {"CFBundleShortVersionString", "2.1"}});
        makeBundle(apps + "/Bin.app",
                   {{"CFBundleIdentifier", "com.bin.Tool"}, {"CFBundleName", "tool"}},
                   PlistFormat::binary);
        // This bundle keeps its property list under WrappedBundle instead of Contents, and is
        // still expected in the list.
        writeFile(apps + "/Wrapped.app/WrappedBundle/Info.plist",
                  propertyListBytes({{"CFBundleIdentifier", "com.mobile.game"},
                                     {"CFBundleName", "Mobile Game"}}));
        // The one bundle that is found but not listed: its script starts Steam application 77,
        // which has a manifest below but no folder under common.
        makeBundle(apps + "/Launcher.app", {{"CFBundleExecutable", "run.sh"}});
        writeFile(apps + "/Launcher.app/Contents/MacOS/run.sh", "open steam://run/77\n");
        // Neither a bundle nested in another bundle nor one in a hidden folder may show up, while
        // Deep.app in a plain subfolder must.
        makeFolder(apps + "/Suite.app/Contents/Helper.app");
        makeFolder(apps + "/.Hidden/Secret.app");
        makeFolder(apps + "/Games/Deep.app");

        writeFile(steamapps + "/appmanifest_70.acf",
                  R"("AppState" { "appid" "70" "name" "Half Game" "installdir" "Half" })");
        writeFile(steamapps + "/appmanifest_77.acf",
                  R"("AppState" { "appid" "77" "name" "Gone Game" "installdir" "Gone" })");
        // Only Half gets its folder. That is why the log reports two manifests but a single
        // installed ID.
        makeFolder(steamapps + "/common/Half");

        writeFile(library + "/Caches/" + widgetID + "/cache.db", std::string(64 * 1024, 'c'));
        writeFile(container + "/Data/Documents/doc", std::string(8 * 1024, 'd'));
        writeFile(container + "/Data/Library/Caches/c", std::string(16 * 1024, 'e'));
        writeFile(library + "/Preferences/" + widgetID + ".plist", std::string(12 * 1024, 'p'));
        writeFile(library + "/Application Support/Widget Pro/data", std::string(32 * 1024, 's'));
    }

    // The descriptor that discovery must produce for Xml.app, with size 0 because nothing has
    // measured the bundle and with the searched root as its last field. Plans are asked for with
    // the same value.
    InstalledAppDescriptor widget() const {
        return {"Widget Pro", widgetID, "2.1", apps + "/Xml.app", 0, apps};
    }
};

TEST_F(EngineOnFixtureHome, DiscoversTheApplicationsOfItsRootsSortedByName) {
    const InstalledAppsWithContext found = engine().installedAppsWithContext({apps}, false);
    std::vector<std::tuple<std::string, std::optional<std::string>, std::string>> listed;
    for (const InstalledAppDescriptor& app : found.apps)
        listed.emplace_back(app.displayName, app.bundleID, app.bundlePath);
    // The order ignores case: tool stands before Widget Pro, though a comparison of bytes would
    // put the capital W first. The two bundles without a property list take their names from their
    // file names and have no identifier. The extra parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(listed, (decltype(listed){
                          {"Deep", std::nullopt, apps + "/Games/Deep.app"},
                          {"Mobile Game", "com.mobile.game", apps + "/Wrapped.app"},
                          {"Suite", std::nullopt, apps + "/Suite.app"},
                          {"tool", "com.bin.Tool", apps + "/Bin.app"},
                          {"Widget Pro", widgetID, apps + "/Xml.app"},
                      }));
    EXPECT_EQ(found.apps.back(), widget());
    EXPECT_EQ(found.context.homePath, h);
    EXPECT_EQ(found.context.steamManifests.size(), 2u);
    // Six bundles are found and five descriptors are valid, the difference being Launcher.app. A
    // change in the wording or order of these lines fails the test.
    EXPECT_EQ(captured.linesStartingWith("[Phase1]"),
              (std::vector<std::string>{
                  "[Phase1] START installedApps — additionalRoots=1, includeDefault=false",
                  "[Phase1] inventory context took 0.0ms, manifests=2, groupContainers=0, "
                  "steamUserdataRoots=0, installedIDs=1",
                  "[Phase1] search roots: [\"" + apps + "\"]",
                  "[Phase1] discoverAppBundles took 0.0ms, found 6 bundles",
                  "[Phase1] descriptor() for 6 bundles took 0.0ms, valid 5",
                  "[Phase1] DONE installedApps — 5 apps in 0.0ms",
              }));
}

TEST_F(EngineOnFixtureHome, SearchesTheDefaultRootsOnceAndNothingWithoutRoots) {
    EXPECT_TRUE(engine().installedAppsWithContext({}, false).apps.empty());
    EXPECT_EQ(captured.linesStartingWith("[Phase1] search roots")[0], "[Phase1] search roots: []");

    // Without this, index 0 below would still read the line of the first search.
    captured.clear();
    // The three given paths and the default roots shrink to two entries, since a trailing slash
    // and a "/./" are normalised away before duplicates are dropped. Only the log is checked,
    // because the machine's own /Applications may hold anything.
    engine().installedApps({"/Applications/", apps, h + "/./Applications"}, true);
    EXPECT_EQ(captured.linesStartingWith("[Phase1] search roots")[0],
              "[Phase1] search roots: [\"/Applications\", \"" + apps + "\"]");
}

TEST_F(EngineOnFixtureHome, PlansTheBundleAndItsLeftoversInOrder) {
    const InstalledAppsWithContext found = engine().installedAppsWithContext({apps}, false);
    captured.clear();
    const AppUninstallPlan plan = engine().buildPlan(widget(), std::nullopt, {}, &found.context);

    // Safe candidates come before those that need caution, and within each group the larger one
    // leads: 64, 16 and 12 KiB and then the tiny bundle, followed by 32 and 8 KiB. The 32 KiB
    // folder therefore stands below smaller safe entries.
    const std::vector<std::tuple<std::string, Category, RiskLevel, double, std::string>> expected{
        {library + "/Caches/" + widgetID, Category::caches, RiskLevel::safe, 1.0,
         "Exact bundle identifier match."},
        {container + "/Data/Library/Caches", Category::caches, RiskLevel::safe, 0.95,
         "Sandbox container caches."},
        {library + "/Preferences/" + widgetID + ".plist", Category::preferences, RiskLevel::safe,
         1.0, "Exact bundle identifier match."},
        {apps + "/Xml.app", Category::appBundle, RiskLevel::safe, 1.0,
         "Selected application bundle."},
        {library + "/Application Support/Widget Pro", Category::applicationSupport,
         RiskLevel::caution, 0.7, "Application name alias match: Widget Pro."},
        {container + "/Data/Documents", Category::containers, RiskLevel::caution, 0.97,
         "Sandbox container documents."},
    };
    ASSERT_EQ(plan.candidates.size(), expected.size());
    std::int64_t total = 0;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& [path, category, risk, confidence, reason] = expected[index];
        EXPECT_EQ(plan.candidates[index],
                  (UninstallCandidate{path, category, risk, confidence, allocatedBytes(path),
                                      PermissionAccessStatus::accessible, reason}))
            << index;
        total += allocatedBytes(path);
    }
    EXPECT_EQ(plan.app, widget());
    // The counts in brackets add up to the 29 seeds. One of the seven raw candidates does not
    // reach the plan; the container folder exists too, but only its caches and documents are among
    // the six.
    EXPECT_EQ(captured.linesStartingWith("[Preview]"),
              (std::vector<std::string>{
                  "[Preview] START buildPlan — Widget Pro bundleID=com.acme.Widget, "
                  "contextReuse=true, knownBundleSize=false",
                  "[Preview] seeds ready — Widget Pro: 29 in 0.0ms [appBundle=1, "
                  "applicationSupport=4, caches=4, containers=2, cookies=2, httpStorages=4, "
                  "launchAgents=1, logs=4, preferences=2, savedState=1, webKit=4]",
                  "[Preview] candidate evaluation — Widget Pro <com.acme.Widget>: "
                  "rawCandidates=7, finalCandidates=6, totalBytes=" +
                      std::to_string(total) + ", elapsed=0.0ms",
                  "[Preview] DONE buildPlan — Widget Pro: seeds=29, rawCandidates=7, "
                  "finalCandidates=6, totalBytes=" +
                      std::to_string(total) + ", seedsMs=0.0ms, evaluateMs=0.0ms, totalMs=0.0ms",
              }));
}

TEST_F(EngineOnFixtureHome, ARemeasuredPlanHoldsTheSizesOnDiskAndTheInventoryLearnsThem) {
    const InstalledAppsWithContext found = engine().installedAppsWithContext({apps}, false);
    const AppUninstallPlan planned = engine().buildPlan(widget(), std::nullopt, {}, &found.context);
    const std::string caches = library + "/Caches/" + widgetID;
    // The folder grows after planning, so the planned size is out of date and only a new
    // measurement can give the right one.
    writeFile(caches + "/grown.db", std::string(40 * 1024, 'g'));

    // The last candidate is left alone as blocked; the one before it went meanwhile.
    AppUninstallPlan blocked = planned;
    blocked.candidates.back().accessStatus = PermissionAccessStatus::blocked;
    // With six candidates this is index 4, the Application Support folder, and the blocked one is
    // index 5.
    const std::string gone = planned.candidates[planned.candidates.size() - 2].path;
    std::filesystem::remove_all(gone);
    const AppUninstallPlan measured = engine().remeasuredPlan(blocked, &found.context);
    ASSERT_EQ(measured.candidates.size(), planned.candidates.size());
    // Adding 2 to the index instead of subtracting it from the unsigned size cannot wrap around on
    // a short list.
    for (std::size_t index = 0; index + 2 < measured.candidates.size(); ++index) {
        const UninstallCandidate& candidate = measured.candidates[index];
        EXPECT_EQ(candidate.path, planned.candidates[index].path);
        EXPECT_EQ(candidate.accessStatus, PermissionAccessStatus::accessible);
        EXPECT_EQ(candidate.estimatedBytes, allocatedBytes(candidate.path)) << candidate.path;
    }
    // A path that has gone keeps its place with 0 bytes, ahead of the 8 KiB documents, so
    // remeasuring neither drops entries nor sorts them again.
    const UninstallCandidate& vanished = measured.candidates[measured.candidates.size() - 2];
    EXPECT_EQ(vanished.path, gone);
    EXPECT_EQ(vanished.accessStatus, PermissionAccessStatus::missing);
    EXPECT_EQ(vanished.estimatedBytes, 0);
    // A blocked candidate is not measured again and keeps the estimate it came with.
    EXPECT_EQ(measured.candidates.back().estimatedBytes, planned.candidates.back().estimatedBytes);
    EXPECT_EQ(measured.candidates.front().path, caches);
    EXPECT_GT(measured.candidates.front().estimatedBytes,
              planned.candidates.front().estimatedBytes);

    // Remeasuring also has to write the new size into the context's cache, or the application list
    // would go on showing the old one.
    EXPECT_EQ(found.context.pathSizeCache->size(caches, engine().fields().pathSizeStrategy).bytes,
              allocatedBytes(caches));
    // Without a context the sizes are measured all the same.
    EXPECT_EQ(engine().remeasuredPlan(planned, nullptr).candidates.front(),
              measured.candidates.front());
}

TEST_F(EngineOnFixtureHome, APlanHoldsTheSizesOnDiskWhateverTheInventoryMeasuredBefore) {
    const InstalledAppsWithContext found = engine().installedAppsWithContext({apps}, false);
    const std::string caches = library + "/Caches/" + widgetID;
    const PathSizeStrategy& strategy = engine().fields().pathSizeStrategy;
    const std::int64_t before = found.context.pathSizeCache->size(caches, strategy).bytes;
    writeFile(caches + "/grown.db", std::string(40 * 1024, 'g'));
    // Makes sure the file really took up more blocks; otherwise the old cached size would pass for
    // a fresh one below.
    ASSERT_GT(allocatedBytes(caches), before);

    // The cache in the context still holds the size from before the growth, and the plan must not
    // take it over.
    const AppUninstallPlan plan = engine().buildPlan(widget(), std::nullopt, {}, &found.context);
    ASSERT_EQ(plan.candidates.front().path, caches);
    EXPECT_EQ(plan.candidates.front().estimatedBytes, allocatedBytes(caches));
    // The list that shares the cache shows the new size from now on.
    EXPECT_EQ(
        found.context.pathSizeCache->size(caches, strategy),
        (InventoryPathSizeResult{allocatedBytes(caches), InventoryPathSizeSource::completedCache}));
}

TEST_F(EngineOnFixtureHome, AKnownBundleSizeIsUsedAndALoneContainerIsListed) {
    // With Data gone there are no container caches or documents to list, so the container folder
    // itself has to appear.
    std::filesystem::remove_all(container + "/Data");
    makeFolder(container + "/Other");
    InstalledAppDescriptor sized = widget();
    // A count of 512-byte blocks can never come to 123, so finding this number in the plan proves
    // that the given size was used and the bundle was not measured.
    sized.bundleSizeBytes = 123;
    const AppUninstallPlan plan = engine().buildPlan(sized, h, {});
    const auto find = [&](const std::string& path) {
        return std::find_if(plan.candidates.begin(), plan.candidates.end(),
                            [&](const UninstallCandidate& c) { return c.path == path; });
    };
    ASSERT_NE(find(apps + "/Xml.app"), plan.candidates.end());
    EXPECT_EQ(find(apps + "/Xml.app")->estimatedBytes, 123);
    ASSERT_NE(find(container), plan.candidates.end());
    EXPECT_EQ(find(container)->risk, RiskLevel::caution);
    EXPECT_EQ(captured.linesStartingWith("[Preview] START")[0],
              "[Preview] START buildPlan — Widget Pro bundleID=com.acme.Widget, "
              "contextReuse=false, knownBundleSize=true");
}

// A context applies only to the home it was made for. This one carries a manifest named like the
// widget, and its install folder exists, so using it would add to the plan.
TEST_F(EngineOnFixtureHome, AContextOfAnotherHomeIsNotUsed) {
    AppInventoryContext elsewhere = engine().installedAppsWithContext({}, false).context;
    elsewhere.homePath = "/elsewhere";
    elsewhere.steamManifests = {
        {"90", "Widget Pro", "Widget", steamapps + "/appmanifest_90.acf", steamapps}};
    makeFolder(steamapps + "/common/Widget");
    captured.clear();
    const AppUninstallPlan plan = engine().buildPlan(widget(), h, {}, &elsewhere);
    // Six is the same count as without the foreign manifest. The log still says contextReuse=true,
    // which tells that a context was handed over and not that it was used.
    EXPECT_EQ(plan.candidates.size(), 6u);
    EXPECT_NE(captured.linesStartingWith("[Preview] START")[0].find("contextReuse=true"),
              std::string::npos);
}

// Plans from a name and an identifier alone, both trimmed first. There is no bundle, so the plan
// has 28 seeds instead of 29 and five candidates instead of six, and the descriptor gets a made-up
// path that ends in the identifier.
TEST_F(EngineOnFixtureHome, PlansTheLeftoversOfARemovedApplication) {
    const AppUninstallPlan plan =
        engine().buildRemovedAppPlan(" Widget Pro ", " com.acme.Widget ", h, {});
    EXPECT_EQ(plan.app, (InstalledAppDescriptor{"Widget Pro", widgetID, std::nullopt,
                                                "/Removed App Search/com.acme.Widget", 0,
                                                "Removed app leftovers search"}));
    EXPECT_EQ(plan.candidates.size(), 5u);
    EXPECT_TRUE(std::none_of(plan.candidates.begin(), plan.candidates.end(),
                             [](const auto& c) { return c.category == Category::appBundle; }));
    EXPECT_EQ(captured.linesStartingWith("[Preview] START")[0],
              "[Preview] START removed-app buildPlan — Widget Pro bundleID=com.acme.Widget, "
              "contextReuse=false");
    EXPECT_TRUE(captured.linesStartingWith("[Preview] removed-app seeds ready")[0].starts_with(
        "[Preview] removed-app seeds ready — Widget Pro: 28 in 0.0ms [applicationSupport=4, "));

    captured.clear();
    // With both inputs blank the placeholder stands in for the name and for the end of the path,
    // the identifier is absent rather than empty, and nothing on disk is proposed.
    const AppUninstallPlan blank = engine().buildRemovedAppPlan(" ", " ", h, {});
    EXPECT_EQ(blank.app.displayName, "Removed App Search");
    EXPECT_EQ(blank.app.bundlePath, "/Removed App Search/Removed App Search");
    EXPECT_EQ(blank.app.bundleID, std::nullopt);
    EXPECT_TRUE(blank.candidates.empty());
    EXPECT_EQ(captured.linesStartingWith("[Preview] candidate evaluation")[0],
              "[Preview] candidate evaluation — Removed App <Removed App Search>: "
              "rawCandidates=0, finalCandidates=0, totalBytes=0, elapsed=0.0ms");
}

} // namespace

namespace {

TEST_F(EngineTest, TheDefaultEngineKeepsItsStoresInTheApplicationSupportFolder) {
    // The lookup finds no value for any name, and the stores then land under .local/share of the
    // fixture home.
    const AppDirectories directories(HomeDirectory(h),
                                     [](std::string_view) { return std::nullopt; });
    const DefaultAppUninstallerEngine defaults =
        DefaultAppUninstallerEngine::makeDefault(directories, pool);
    EXPECT_EQ(defaults.fields().pathSizeFreshnessInterval, 86'400);
    EXPECT_FALSE(defaults.fields().bundleSizeWorkerCountOverride);
    EXPECT_FALSE(defaults.fields().inventoryFootprintWorkerCountOverride);
    const auto* sizes = dynamic_cast<const FileBackedInventoryPathSizeStore*>(
        defaults.fields().pathSizeStore.get());
    const auto* hints = dynamic_cast<const FileBackedAppInventoryFootprintHintStore*>(
        defaults.fields().footprintHintStore.get());
    // A cast gives null if a store is of another class, so this has to hold before the pointers
    // are used.
    ASSERT_TRUE(sizes && hints);
    EXPECT_EQ(sizes->path(), h + "/.local/share/Kelvane/app-uninstaller-path-size-cache.json");
    EXPECT_EQ(hints->path(), h + "/.local/share/Kelvane/app-uninstaller-footprint-hints.json");
    makeFolder(h + "/Sized");
    writeFile(h + "/Sized/file", std::string(5000, 'x'));
    // The engine's strategy must give the same size for a path with "/./" and a trailing slash as
    // for the plain one.
    EXPECT_EQ(defaults.fields().pathSizeStrategy(h + "/./Sized/"), defaultPathSize(h + "/Sized"));
}

} // namespace

namespace {

TEST_F(EngineTest, TheDefaultEngineDropsPersistedSizesOlderThanThirtyDaysAsItOpens) {
    const std::string folder = h + "/.local/share/Kelvane";
    const double now = Date::now().secondsSinceReferenceDate();
    // The file must exist before the engine is made, since the old record is dropped on opening.
    // Thirty days are 2,592,000 seconds, so an age of 2,600,000 is just over the limit and 86,400
    // is one day. The escaped slashes must be read back as plain ones.
    writeFile(folder + "/app-uninstaller-path-size-cache.json",
              "[{\"path\":\"\\/fresh\",\"bytes\":1,\"updatedAt\":" + std::to_string(now - 86'400) +
                  "},{\"path\":\"\\/old\",\"bytes\":2,\"updatedAt\":" +
                  std::to_string(now - 2'600'000) + "}]");
    const AppDirectories directories(HomeDirectory(h),
                                     [](std::string_view) { return std::nullopt; });
    const auto defaults = DefaultAppUninstallerEngine::makeDefault(directories, pool);
    const auto records = defaults.fields().pathSizeStore->recordsByPath();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_TRUE(records.contains("/fresh"));
}

TEST_F(EngineTest, TheShortHintFormsUseOneDayOfFreshnessAndThirtyDaysOfAge) {
    // One engine is kept for the whole test because each call of engine() makes a new, empty hint
    // store.
    const DefaultAppUninstallerEngine uninstaller = engine();
    const InstalledAppDescriptor recent{"Recent", {}, {}, "/A/Recent.app", 0, "/A"};
    const InstalledAppDescriptor stale{"Stale", {}, {}, "/A/Stale.app", 0, "/A"};
    const InstalledAppDescriptor month{"Month", {}, {}, "/A/Month.app", 0, "/A"};
    const InstalledAppDescriptor older{"Older", {}, {}, "/A/Older.app", 0, "/A"};
    const Date now = Date::now();
    // The ages lie close to both limits: 86,000 and 87,000 seconds on either side of one day
    // (86,400), and 2,500,000 and 2,700,000 on either side of thirty days (2,592,000).
    uninstaller.storeFootprintHints({{recent.id(), 10}}, {recent}, now.addingSeconds(-86'000));
    uninstaller.storeFootprintHints({{stale.id(), 10}}, {stale}, now.addingSeconds(-87'000));
    uninstaller.storeFootprintHints({{month.id(), 10}}, {month}, now.addingSeconds(-2'500'000));
    uninstaller.storeFootprintHints({{older.id(), 10}}, {older}, now.addingSeconds(-2'700'000));

    const AppInventoryPersistedHintsStatus status =
        uninstaller.persistedHintsStatus({recent, stale});
    EXPECT_EQ(status.freshHintsByAppID.size(), 1u);
    EXPECT_TRUE(status.freshHintsByAppID.contains(recent.id()));
    EXPECT_EQ(status.appsNeedingRefresh, std::set<std::string>{stale.id()});

    // Stale and Month are not in the list given here and yet survive, so it is age that removes
    // Older.
    uninstaller.pruneFootprintHints({recent});
    // A freshness of 1e9 seconds accepts a hint of any age used here, so an application needs a
    // refresh only if its hint is gone.
    const auto kept = uninstaller.persistedHintsStatus({recent, stale, month, older}, now, 1e9);
    EXPECT_EQ(kept.appsNeedingRefresh, std::set<std::string>{older.id()});
}

} // namespace
