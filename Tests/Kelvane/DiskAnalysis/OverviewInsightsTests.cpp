/*
 * Checks how scan state becomes the Overview's headline insight, its findings and the paths and
 * titles they show. Tests fill an OverviewState, whose inputs() feeds the functions under test,
 * while small builders create sessions, maps and nodes with just the figures a rule looks at.
 * Developer storage and a heavy item each take the headline ahead of a folder, a folder goes ahead
 * of a category, and with none of these there is no insight. Folders come from a disk map that
 * must belong to the displayed session, so session and map are usually set together.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Support/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::fileNode;
using testing::pathsOf;
using enum OverviewSuggestedDestination;

// Decimal units, matching the texts, where 3 * GB reads as 3 GB. The floor for a large item is
// binary instead: 512 MiB is 536,870,912 bytes, so 600 * MB is above it.
constexpr std::int64_t GB = 1'000'000'000;
constexpr std::int64_t MB = 1'000'000;
const std::string anaHome = "/home/ana";

FileNode named(std::string name, std::int64_t size) {
    // The path is built from the name before the name is moved out on the next line; the order
    // must stay.
    FileNode result = fileNode(anaHome + "/" + name, size);
    result.name = std::move(name);
    return result;
}

using KeyedBytes = std::vector<std::pair<std::string, std::int64_t>>;

// Each entry gets an item count of 1 and an empty last field, so only key and bytes differ between
// entries.
std::vector<AggregatedItem> aggregated(const KeyedBytes& items) {
    std::vector<AggregatedItem> result;
    for (const auto& [key, bytes] : items)
        result.push_back({key, bytes, 1, ""});
    return result;
}

ScanSession aggregatedSession(std::string root, std::int64_t discoveredBytes,
                              const KeyedBytes& folders = {}, const KeyedBytes& categories = {}) {
    ScanSession result;
    // Every call makes a new id, so two sessions with the same root are still different sessions
    // and do not share a map.
    result.id = UUID::random();
    result.rootPath = std::move(root);
    result.stats.discoveredBytes = discoveredBytes;
    result.topFolders = aggregated(folders);
    result.topCategories = aggregated(categories);
    return result;
}

// `entries` only sets how many default children the folder has; their content is irrelevant, since
// the tests look at the number alone.
DiskMapNode mapFolder(std::string path, std::int64_t size, std::size_t entries = 0) {
    std::vector<DiskMapNode> children(entries);
    // The name is taken as a string of its own before the path is moved into the result.
    std::string name(lastPathComponent(path));
    return {std::move(path), std::move(name),     size,  FileNodeKind::directory,
            std::nullopt,    std::move(children), false, true};
}

/// A built disk map of `session` whose root holds the given folders.
DiskMapNode mapOf(const ScanSession& session, const KeyedBytes& folders) {
    DiskMapNode root = mapFolder(session.rootPath, session.stats.discoveredBytes);
    for (const auto& [path, bytes] : folders)
        root.children.push_back(mapFolder(path, bytes));
    return root;
}

std::vector<std::string> idsOf(const std::vector<OverviewFindingItem>& findings) {
    std::vector<std::string> ids;
    for (const OverviewFindingItem& item : findings)
        ids.push_back(item.id);
    return ids;
}

/// The view model's observable state the Overview reads, set field by field.
struct OverviewState {
    ScanState scanState;
    std::optional<ScanSession> latestSession;
    std::optional<LiveScanRuntime> liveScanRuntime;
    std::vector<FileNode> scanTopFoundNodes;
    std::vector<FileNode> previewNodes;
    std::vector<OverviewDeveloperDetection> detections;
    std::vector<std::string> ownDataFolders;
    std::optional<DiskMapNode> diskMap;
    std::optional<UUID> diskMapSessionID;

    // The map is passed as a pointer into this object, or as null when there is none. The result
    // must therefore not outlive the state or a change of its map, and the tests call inputs()
    // afresh for each check.
    OverviewInputs inputs() const {
        return {scanState,       latestSession, liveScanRuntime, scanTopFoundNodes,
                previewNodes,    detections,    ownDataFolders,  diskMap ? &*diskMap : nullptr,
                diskMapSessionID};
    }

    void complete(ScanSession completed) { scanState.value = ScanState::Completed{completed}; }

    // Stores the id together with the tree, because a map counts only for the session with that
    // id.
    void showMap(DiskMapNode tree, const ScanSession& of) {
        diskMap = std::move(tree);
        diskMapSessionID = of.id;
    }

    /// Completes `completed` with a built map whose root holds `folders`.
    void completeWithMap(ScanSession completed, const KeyedBytes& folders) {
        // The map must be set first: it reads root, size and id from the session, which the next
        // line moves away.
        showMap(mapOf(completed, folders), completed);
        complete(std::move(completed));
    }
};

class OverviewInsightsTests : public ::testing::Test {
protected:
    std::optional<OverviewInsightSummary> insight() {
        return primaryInsight(state.inputs(), english);
    }

    LocalizationLookup english{"en_US"};
    OverviewState state;
};

TEST_F(OverviewInsightsTests, NothingToShowWithoutSessionRuntimeOrNodes) {
    // A fresh state has no source at all. Missing objects come back as null or nullopt, while the
    // inaccessible count falls back to 0.
    EXPECT_EQ(displayedScanSession(state.scanState, state.latestSession), nullptr);
    EXPECT_EQ(overviewRootPath(state.inputs()), std::nullopt);
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 0);
    EXPECT_EQ(largestVisibleItem(state.inputs()), std::nullopt);
    EXPECT_FALSE(largeItemStandsOut(state.inputs()));
    EXPECT_EQ(insight(), std::nullopt);
}

TEST_F(OverviewInsightsTests, ACompletedSessionIsShownOverTheLatestOneAndTheLiveRuntimeLast) {
    state.latestSession = aggregatedSession("/latest", 0);
    // The count of 3 makes it visible later whether a figure still comes from this session.
    state.latestSession->stats.inaccessibleItemsCount = 3;
    EXPECT_EQ(displayedScanSession(state.scanState, state.latestSession)->rootPath, "/latest");

    EXPECT_EQ(overviewRootPath(state.inputs()), "/latest");
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 3);

    // The completed session replaces the latest one as a whole: the count is its own 0, not the 3
    // of the older session.
    state.complete(aggregatedSession("/completed", 0));
    EXPECT_EQ(overviewRootPath(state.inputs()), "/completed");
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 0);

    // The runtime's root counts only without a session; its inaccessible count always wins.
    state.liveScanRuntime.emplace();
    state.liveScanRuntime->rootPath = "/live";
    state.liveScanRuntime->inaccessibleItemsCount = 7;
    EXPECT_EQ(overviewRootPath(state.inputs()), "/completed");
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 7);
    // Only now, with neither a completed nor a latest session, does the runtime supply the root.
    state.scanState.value = ScanState::Scanning{};
    state.latestSession.reset();
    EXPECT_EQ(overviewRootPath(state.inputs()), "/live");
}

TEST_F(OverviewInsightsTests, VisibleListsSkipTheSummaryAndEmptyNodesAndKeepTheFirstInOrder) {
    // The summary entry is by far the largest and the second node has no bytes; both must be gone
    // before the list is cut to length, or f10 would not be the last of ten.
    std::vector<FileNode> found{fileNode("/r/[Summary] scan", 200 * GB), fileNode("/r/empty", 0)};
    for (int index = 1; index <= 11; ++index)
        found.push_back(fileNode("/r/f" + std::to_string(index), index));
    std::vector<FileNode> preview;
    // Thirteen nodes against a limit of twelve, so p13 is cut off.
    for (int index = 1; index <= 13; ++index)
        preview.push_back(fileNode("/r/p" + std::to_string(index), 100 - index));

    const std::vector<FileNode> visibleFound = visibleTopFoundNodes(found);
    ASSERT_EQ(visibleFound.size(), 10u);
    EXPECT_EQ(visibleFound.front().path, "/r/f1");
    EXPECT_EQ(visibleFound.back().path, "/r/f10");
    const std::vector<FileNode> visiblePreview = visiblePreviewNodes(preview);
    ASSERT_EQ(visiblePreview.size(), 12u);
    EXPECT_EQ(visiblePreview.back().path, "/r/p12");

    state.scanTopFoundNodes = found;
    // f11 is larger with 11 bytes but lies beyond the cut, so the largest item is sought among the
    // ten kept nodes only.
    EXPECT_EQ(largestVisibleItem(state.inputs())->path, "/r/f10");
    // At 10 bytes the item is far below the floor. The 200 GB summary entry would have stood out,
    // had it been counted.
    EXPECT_FALSE(largeItemStandsOut(state.inputs()));
}

TEST_F(OverviewInsightsTests, TheTopFoundListWinsATieForTheLargestItem) {
    // Both lists offer a 5 GB item; on equal sizes the one from the top-found list is taken, even
    // though it is not first in its own list.
    state.previewNodes = {fileNode("/r/preview", 5 * GB)};
    state.scanTopFoundNodes = {fileNode("/r/small", 1), fileNode("/r/found", 5 * GB)};
    EXPECT_EQ(largestVisibleItem(state.inputs())->path, "/r/found");
}

TEST_F(OverviewInsightsTests, TheSameFileInBothListsCountsOnceWhateverItsCase) {
    state.complete(aggregatedSession(anaHome, 0));
    // The two clip paths differ only in case and count as one file. The spelling from the
    // top-found list is kept, and the merged result runs from the heaviest to the lightest: 4, 3
    // and 1 GB.
    state.scanTopFoundNodes = {fileNode(anaHome + "/Movies/Clip.MOV", 3 * GB),
                               fileNode(anaHome + "/a.txt", 1 * GB)};
    state.previewNodes = {fileNode(anaHome + "/movies/clip.mov", 3 * GB),
                          fileNode(anaHome + "/Downloads/big.iso", 4 * GB)};

    EXPECT_EQ(pathsOf(distinctVisibleNodes(state.inputs())),
              (std::vector<std::string>{anaHome + "/Downloads/big.iso",
                                        anaHome + "/Movies/Clip.MOV", anaHome + "/a.txt"}));
    const std::vector<OverviewFindingItem> findings =
        overviewFindings(nullptr, nullptr, nullptr, distinctVisibleNodes(state.inputs()),
                         overviewRootPath(state.inputs()), english);
    // A node's id joins its name and its displayed location, both in lower case. A file directly
    // in the root uses the root's own name, here "ana".
    EXPECT_EQ(idsOf(findings),
              (std::vector<std::string>{"node-big.iso|downloads", "node-clip.mov|movies",
                                        "node-a.txt|ana"}));
}

TEST_F(OverviewInsightsTests, TopFoldersAreTheMapsFoldersBelowTheRootHeaviestFirst) {
    const std::string root = anaHome + "/.local/share";
    state.ownDataFolders = {root + "/Kelvane"};
    ScanSession result = aggregatedSession(root, 100, {}, {{"media", 0}, {"apps", 2}, {"dev", 9}});
    // Only c, a and d may remain: b is empty, Kelvane is one of the application's own folders, and
    // /elsewhere lies outside the root. The order also matters, since c is addressed by index 3
    // further down.
    DiskMapNode tree = mapOf(result, {{root + "/a", 5},
                                      {root + "/b", 0},
                                      {root + "/Kelvane", 40},
                                      {root + "/c", 7},
                                      {root + "/d", 5},
                                      {"/elsewhere", 30}});
    // A synthetic node and, after it, a plain file. Both are heavier than c and would lead the
    // result if they were not filtered out.
    tree.children.push_back(mapFolder(root + "/.kelvane-other", 20));
    tree.children.back().isSynthetic = true;
    tree.children.push_back(mapFolder(root + "/big.iso", 50));
    tree.children.back().kind = FileNodeKind::file;
    // Gives c four children, which become the item count of 4 in the result.
    tree.children[3].children.resize(4);
    state.completeWithMap(result, {});
    // Swaps in the prepared tree while the session id set by completeWithMap stays, so the tree
    // still belongs to the displayed session.
    state.diskMap = tree;

    const std::vector<AggregatedItem> folders = overviewTopFolders(state.inputs());
    // Folders a and d tie at 5 bytes and keep the order they have in the map.
    EXPECT_EQ(folders,
              (std::vector<AggregatedItem>{
                  {root + "/c", 7, 4, ""}, {root + "/a", 5, 0, ""}, {root + "/d", 5, 0, ""}}));
    std::vector<std::string> categoryKeys;
    // Categories are sorted by size too, 9 before 2, and the one with zero bytes is left out.
    for (const AggregatedItem& category : overviewTopCategories(&result))
        categoryKeys.push_back(category.key);
    EXPECT_EQ(categoryKeys, (std::vector<std::string>{"dev", "apps"}));
    EXPECT_TRUE(overviewTopCategories(nullptr).empty());

    // No map, a map of another session and the placeholder that stands in until the tree is
    // built name no folder.
    state.diskMapSessionID = UUID::random();
    EXPECT_TRUE(overviewTopFolders(state.inputs()).empty());
    state.diskMap.reset();
    state.diskMapSessionID = result.id;
    EXPECT_TRUE(overviewTopFolders(state.inputs()).empty());
    state.diskMap = placeholderDiskMapRoot(result);
    EXPECT_TRUE(overviewTopFolders(state.inputs()).empty());
}

// Downloads holds two large files directly, Projects little beside a large subfolder: the
// session's folder table, keyed by each file's own folder, ranks Downloads first, the map
// Projects. The Overview names the folder the map shows largest, with the map's figure.
TEST_F(OverviewInsightsTests, TheLeadingFolderIsTheOneTheMapShowsLargestWithItsFigure) {
    // The table lists Projects/build with 300 MB and Projects with 1 MB separately; the map's
    // figure of 301 MB covers the folder with everything in it.
    const ScanSession result = aggregatedSession(anaHome, 500 * MB,
                                                 {{anaHome + "/Downloads", 102'760'448},
                                                  {anaHome + "/Downloads/set0", 1'800'000},
                                                  {anaHome + "/Projects/build", 300 * MB},
                                                  {anaHome + "/Projects", 1 * MB}},
                                                 {{"media", 100 * MB}});
    state.completeWithMap(result,
                          {{anaHome + "/Projects", 301 * MB}, {anaHome + "/Downloads", 108 * MB}});

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    // No visible nodes are set, so no heavy item can take the headline. Sizes inside sentences
    // carry a no-break space as well.
    EXPECT_EQ(summary->message,
              "Projects currently leads with 301\u00a0MB, so Disk Map is the clearest next step.");
    ASSERT_FALSE(summary->findings.empty());
    EXPECT_EQ(summary->findings.front(),
              (OverviewFindingItem{"folder-" + anaHome + "/Projects", "Projects",
                                   "Largest folder in this analysis", 301 * MB, "folder.fill"}));

    // A restored session whose map is still the placeholder names no folder rather than the
    // table's: the category leads.
    state.showMap(placeholderDiskMapRoot(result), result);
    const std::optional<OverviewInsightSummary> restored = insight();
    ASSERT_TRUE(restored);
    EXPECT_EQ(
        restored->message,
        "Media currently holds 100\u00a0MB of the result, so Disk Map is the clearest next step.");
    EXPECT_EQ(idsOf(restored->findings), (std::vector<std::string>{"category-media"}));
}

TEST_F(OverviewInsightsTests, DetectionsAreHeaviestFirstThenByPathCountThenInGivenOrder) {
    // Yarn has zero bytes and is dropped despite its three paths. Gradle leads with 9; among the
    // three with 5, Archives comes first for its four paths, and npm and Go, with one path each,
    // keep the given order.
    const std::vector<OverviewDeveloperDetection> detections{
        {"npmCache", "npm Cache", 1, 5},  {"yarnCache", "Yarn Cache", 3, 0},
        {"gradleCaches", "Gradle", 1, 9}, {"xcodeArchives", "Archives", 4, 5},
        {"goBuildCache", "Go", 1, 5},
    };
    std::vector<std::string> order;
    for (const OverviewDeveloperDetection& detection : developerStorageDetections(detections))
        order.push_back(detection.profileID);
    EXPECT_EQ(order, (std::vector<std::string>{"gradleCaches", "xcodeArchives", "npmCache",
                                               "goBuildCache"}));
}

TEST_F(OverviewInsightsTests, DeveloperPathsAreFoundByTheirMarkersInAnyCase) {
    struct Case {
        const char* path;
        bool developer;
    };
    // A marker needs its exact shape apart from case: ".npm" with the dot counts and "npm" does
    // not, and neither "Library" nor "Android" is enough without "Developer" or "Sdk" behind it.
    const Case cases[] = {
        {"/home/ana/Library/Developer/Xcode", true},
        {"/Users/x/LIBRARY/DEVELOPER", true},
        {"/data/DerivedData/App", true},
        {"/opt/Docker.raw", true},
        {"/home/ana/.npm/_cacache", true},
        {"/home/ana/.gradle/caches", true},
        {"/home/ana/.cargo/registry", true},
        {"/home/ana/Android/Sdk/platforms", true},
        {"/home/ana/.local/share/containers/podman", true},
        {"/home/ana/npm/cache", false},
        {"/home/ana/Library/Caches", false},
        {"/home/ana/Android/platforms", false},
        {"", false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(isDeveloperPath(item.path), item.developer) << item.path;
}

TEST_F(OverviewInsightsTests, TheDeveloperSignalComesFromTheRootACategoryOrAVisibleNode) {
    state.complete(aggregatedSession(anaHome, 0, {}, {{"media", 4}}));
    // Neither the media category nor a path under Videos carries a marker, so this is the baseline
    // without a signal.
    state.scanTopFoundNodes = {fileNode(anaHome + "/Videos/a.mkv", 3)};
    EXPECT_FALSE(hasOverviewDeveloperSignal(state.inputs()));

    // The path of one preview node is enough, whatever its size.
    state.previewNodes = {fileNode(anaHome + "/Library/Developer/Xcode/x.ipa", 2)};
    EXPECT_TRUE(hasOverviewDeveloperSignal(state.inputs()));

    // The node is removed again, so the signal that follows can come only from the category, whose
    // key matches in upper case too.
    state.previewNodes.clear();
    state.complete(aggregatedSession(anaHome, 0, {}, {{"media", 4}, {"DEV", 1}}));
    EXPECT_TRUE(hasOverviewDeveloperSignal(state.inputs()));

    // This session has no categories and the visible video gives no signal, so the root path alone
    // decides.
    state.complete(aggregatedSession(anaHome + "/.cargo", 0));
    EXPECT_TRUE(hasOverviewDeveloperSignal(state.inputs()));
}

TEST_F(OverviewInsightsTests, ALargeItemStandsOutAtATenthOfTheDiscoveredBytesAndAtLeast512MiB) {
    struct Case {
        std::optional<std::int64_t> discovered;
        std::int64_t largest;
        bool standsOut;
    };
    // An item needs both 512 MiB and a tenth of the discovered bytes, and the tenth is rounded
    // down. For 20 GB + 9 it is 2,000,000,000, which 2 GB just reaches; for 20 GB + 10 it is one
    // byte more. Without a session only the floor applies, and a tiny session of 9 bytes does not
    // lower it.
    const Case cases[] = {
        {4 * GB, 600 * MB, true},
        {20 * GB, 1'500 * MB, false},
        {20 * GB, 2 * GB, true},
        {20 * GB + 9, 2 * GB, true},
        {20 * GB + 10, 2 * GB, false},
        {std::nullopt, 536'870'912, true},
        {std::nullopt, 536'870'911, false},
        {4 * GB, 536'870'911, false},
        {9, 536'870'912, true},
    };
    for (const Case& item : cases) {
        // A new state for each case, so that a case without discovered bytes really has no
        // session.
        OverviewState scenario;
        if (item.discovered)
            scenario.complete(aggregatedSession("/r", *item.discovered));
        scenario.scanTopFoundNodes = {fileNode("/r/item", item.largest)};
        EXPECT_EQ(largeItemStandsOut(scenario.inputs()), item.standsOut)
            << item.largest << " of " << item.discovered.value_or(-1);
    }
}

TEST_F(OverviewInsightsTests, DisplayPathsAreRelativeToTheRootAndShortenedToTheirTop) {
    struct Case {
        const char* path;
        std::optional<std::string> root;
        std::size_t maximum;
        const char* displayed;
    };
    // Below the root the path is shown relative to it, otherwise from the top of the file system,
    // and then cut to the first `maximum` components. Redundant "." and "//" parts disappear, as
    // does a trailing slash on the root. The root itself shows its own name. /home/anaconda is not
    // inside /home/ana, because components are compared whole.
    const Case cases[] = {
        {"/home/ana/Library/Caches/com.app", anaHome, 2, "Library/Caches"},
        {"/home/ana/Library/Caches/com.app", anaHome + "/", 2, "Library/Caches"},
        {"/home/ana/Library/./Caches//", anaHome, 2, "Library/Caches"},
        {"/home/ana/Library", anaHome, 2, "Library"},
        {"/home/ana/Library/Caches/com.app", anaHome, 3, "Library/Caches/com.app"},
        {"/home/ana", anaHome, 2, "ana"},
        {"/home/ana/", anaHome, 2, "ana"},
        {"/home/anaconda/envs/x", anaHome, 2, "home/anaconda"},
        {"/media/disk/Photos", anaHome, 2, "media/disk"},
        {"/etc/hosts", std::string("/"), 2, "etc/hosts"},
        {"/", std::string("/"), 2, "/"},
        {"/home/ana/a/../b/c", std::nullopt, 2, "home/ana"},
        {"/", std::nullopt, 2, "/"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(overviewDisplayPath(item.path, item.root, item.maximum), item.displayed)
            << item.path << " under " << item.root.value_or("none");
}

TEST_F(OverviewInsightsTests, ParentLocationsNameTheFolderOrTheRootForItemsAtTheTop) {
    struct Case {
        const char* path;
        std::optional<std::string> root;
        const char* location;
    };
    // The location is the item's folder in the same display form: Movies/Trips/2024 is cut to
    // Movies/Trips. An item directly in the root, or one given as a bare name, gets the root's
    // name, and "/" stands for the top of the file system.
    const Case cases[] = {
        {"/home/ana/Movies/Trips/2024/clip.mov", anaHome, "Movies/Trips"},
        {"/home/ana/Movies/clip.mov", anaHome, "Movies"},
        {"/home/ana/clip.mov", anaHome, "ana"},
        {"clip.mov", anaHome, "ana"},
        {"/clip.mov", std::string("/"), "/"},
        {"/home/ana/Movies/clip.mov", std::nullopt, "home/ana"},
        {"/clip.mov", std::nullopt, "/"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(parentLocationText(item.path, item.root), item.location) << item.path;
}

TEST_F(OverviewInsightsTests, CategoryTitlesIgnoreTheKeysCase) {
    // An unknown key and an empty one both fall into "Other" instead of being shown raw.
    const std::pair<const char*, const char*> cases[] = {
        {"dev", "Developer Data"}, {"DEV", "Developer Data"}, {"Apps", "Apps"}, {"media", "Media"},
        {"System", "System"},      {"documents", "Other"},    {"", "Other"},
    };
    for (const auto& [key, title] : cases)
        EXPECT_EQ(overviewCategoryTitle(key, english), title) << key;
}

TEST_F(OverviewInsightsTests, DeveloperTitleKeysUseTheCataloguesSnakeCaseNames) {
    // The key cannot be derived from the profile id by splitting at capitals alone: "swiftPM"
    // becomes one word, and "dockerData" gains a "runtime" that the id does not contain.
    const std::pair<const char*, const char*> cases[] = {
        {"xcodeDerivedData", "dev_profile.title.xcode_derived_data"},
        {"swiftPMCache", "dev_profile.title.swiftpm_cache"},
        {"dockerData", "dev_profile.title.docker_runtime_data"},
        {"goModuleDownloadCache", "dev_profile.title.go_module_download_cache"},
        {"bazelOutputBase", "dev_profile.title.bazel_output_base"},
    };
    for (const auto& [profile, key] : cases)
        EXPECT_EQ(developerProfileTitleKey(profile), key);
}

TEST_F(OverviewInsightsTests, UniqueDestinationsKeepTheFirstOfEach) {
    // The order of first appearance is kept, not the order of the enum: the second largeFiles and
    // diskMap are dropped where they stand.
    EXPECT_EQ(uniqueDestinations({largeFiles, diskMap, largeFiles, devCleanup, diskMap}),
              (std::vector<OverviewSuggestedDestination>{largeFiles, diskMap, devCleanup}));
    EXPECT_TRUE(uniqueDestinations({}).empty());
}

TEST_F(OverviewInsightsTests, FindingsPutTheEvidenceFirstAndStopAtFive) {
    // The sizes fall from 7 GB to 3 GB along the expected list, with developer, folder and
    // category evidence ahead of the nodes.
    const OverviewDeveloperDetection developer{"xcodeDerivedData", "Xcode Derived Data", 2, 7 * GB};
    const AggregatedItem folder{anaHome + "/Library/Caches/com.app", 6 * GB, 10, ""};
    const AggregatedItem category{"Media", 5 * GB, 10, ""};
    // The second and third node differ only in case, so they produce the same id, "node-x.iso|a".
    const std::vector<FileNode> nodes{
        fileNode(anaHome + "/Movies", 4 * GB, FileNodeKind::directory),
        fileNode(anaHome + "/a/x.iso", 3 * GB), fileNode(anaHome + "/A/X.ISO", 2 * GB),
        fileNode(anaHome + "/b/y.zip", 1 * GB), fileNode(anaHome + "/c/z.zip", 1 * MB)};

    const std::vector<OverviewFindingItem> findings =
        overviewFindings(&developer, &folder, &category, nodes, anaHome, english);
    // Three pieces of evidence leave room for two nodes under the limit of five. The folder's id
    // keeps its full path while its title is shortened to Library/Caches; the category's id is in
    // lower case.
    const std::vector<OverviewFindingItem> expected{
        {"dev-xcodeDerivedData", "Xcode Derived Data", "Detected developer storage", 7 * GB,
         "hammer.fill"},
        {"folder-" + folder.key, "Library/Caches", "Largest folder in this analysis", 6 * GB,
         "folder.fill"},
        {"category-media", "Media", "Dominant storage category", 5 * GB, "square.grid.2x2.fill"},
        {"node-movies|ana", "Movies", "Heavy item in ana", 4 * GB, "folder"},
        {"node-x.iso|a", "x.iso", "Heavy item in a", 3 * GB, "doc"},
    };
    EXPECT_EQ(findings, expected);

    // A repeated id is skipped and the walk goes on to the next node.
    const std::vector<OverviewFindingItem> withoutEvidence =
        overviewFindings(nullptr, nullptr, nullptr, nodes, anaHome, english);
    // Four findings out of five nodes: the limit is not reached, and the one skipped is the 2 GB
    // duplicate.
    EXPECT_EQ(idsOf(withoutEvidence), (std::vector<std::string>{"node-movies|ana", "node-x.iso|a",
                                                                "node-y.zip|b", "node-z.zip|c"}));
}

TEST_F(OverviewInsightsTests, DeveloperEvidenceLeadsWhenTheSignalAndASizedDetectionMeet) {
    // With 100 GB discovered, an item needs 10 GB to stand out. The 8 GB node therefore gives the
    // developer signal through its path without being a heavy item.
    state.completeWithMap(aggregatedSession(anaHome, 100 * GB), {{anaHome + "/Library", 6 * GB}});
    state.scanTopFoundNodes = {fileNode(anaHome + "/Library/Developer/Xcode/DerivedData", 8 * GB,
                                        FileNodeKind::directory)};
    // The npm entry comes first but has no bytes, so the sized Xcode entry is the one named.
    state.detections = {{"npmCache", "npm Cache", 1, 0},
                        {"xcodeDerivedData", "Xcode Derived Data", 2, 3 * GB}};

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->title, "Developer data stands out");
    EXPECT_EQ(summary->message,
              "The strongest reusable cleanup lead is Xcode Derived Data at 3\u00a0GB.");
    EXPECT_EQ(summary->systemImage, "hammer.fill");
    EXPECT_EQ(summary->tint, OverviewInsightTint::green);
    EXPECT_EQ(summary->primaryDestination, devCleanup);
    EXPECT_EQ(summary->secondaryDestinations,
              (std::vector<OverviewSuggestedDestination>{diskMap, largeFiles}));
    // The supporting text names the largest visible item, which is a different thing from the 3 GB
    // detection in the message.
    EXPECT_EQ(summary->supportingText, "Largest visible item: DerivedData at 8\u00a0GB.");
    EXPECT_EQ(idsOf(summary->findings),
              (std::vector<std::string>{"dev-xcodeDerivedData", "folder-" + anaHome + "/Library",
                                        "node-deriveddata|library/developer"}));

    // The same detections without the signal give no developer evidence at all.
    state.scanTopFoundNodes = {fileNode(anaHome + "/Videos/film.mkv", 8 * GB)};
    const std::optional<OverviewInsightSummary> withoutSignal = insight();
    ASSERT_TRUE(withoutSignal);
    EXPECT_EQ(withoutSignal->primaryDestination, diskMap);
    EXPECT_EQ(idsOf(withoutSignal->findings),
              (std::vector<std::string>{"folder-" + anaHome + "/Library", "node-film.mkv|videos"}));
}

TEST_F(OverviewInsightsTests, TheSignalWithoutASizedDetectionBuildsNoDeveloperFinding) {
    state.completeWithMap(aggregatedSession(anaHome, 100 * GB), {{anaHome + "/Library", 6 * GB}});
    // Its path gives the developer signal, while the only detection has three paths but zero
    // bytes. Both are needed, so the folder leads instead.
    state.scanTopFoundNodes = {fileNode(anaHome + "/Library/Developer/CoreSimulator", 1 * GB)};
    state.detections = {{"xcodeCoreSimulator", "Simulators", 3, 0}};

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->primaryDestination, diskMap);
    EXPECT_EQ(summary->message,
              "Library currently leads with 6\u00a0GB, so Disk Map is the clearest next step.");
    EXPECT_EQ(idsOf(summary->findings).front(), "folder-" + anaHome + "/Library");
}

TEST_F(OverviewInsightsTests, AHeavyItemPointsToLargeFiles) {
    // The folder is larger than the file at 700 MB, yet the file leads: 600 MB is above both the
    // 512 MiB floor and the tenth of 4 GB, which is 400 MB.
    state.completeWithMap(aggregatedSession(anaHome, 4 * GB), {{anaHome + "/Downloads", 700 * MB}});
    state.previewNodes = {fileNode(anaHome + "/Downloads/disk.iso", 600 * MB)};

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->title, "A few heavy items dominate this result");
    EXPECT_EQ(summary->message, "disk.iso is the heaviest visible item at 600\u00a0MB.");
    EXPECT_EQ(summary->systemImage, "arrow.up.right.square.fill");
    EXPECT_EQ(summary->tint, OverviewInsightTint::blue);
    EXPECT_EQ(summary->primaryDestination, largeFiles);
    EXPECT_EQ(summary->secondaryDestinations, (std::vector<OverviewSuggestedDestination>{diskMap}));
    EXPECT_EQ(summary->supportingText, "Largest visible item: disk.iso at 600\u00a0MB.");
}

TEST_F(OverviewInsightsTests, FolderOrElseCategoryPointsToTheDiskMap) {
    // Folder and category are both present and no nodes are visible, which is also why the
    // supporting text is missing below.
    state.completeWithMap(aggregatedSession(anaHome, 100 * GB, {}, {{"media", 5 * GB}}),
                          {{anaHome + "/Library", 6 * GB}});
    const std::optional<OverviewInsightSummary> folder = insight();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->title, "Space is concentrated in a few folders");
    EXPECT_EQ(folder->message,
              "Library currently leads with 6\u00a0GB, so Disk Map is the clearest next step.");
    EXPECT_EQ(folder->systemImage, "square.grid.3x3.fill");
    EXPECT_EQ(folder->tint, OverviewInsightTint::teal);
    EXPECT_EQ(folder->primaryDestination, diskMap);
    EXPECT_EQ(folder->secondaryDestinations,
              (std::vector<OverviewSuggestedDestination>{largeFiles}));
    EXPECT_EQ(folder->supportingText, std::nullopt);

    // Session and map are replaced together, the new map having no folders, so nothing of the
    // earlier Library finding remains.
    state.completeWithMap(aggregatedSession(anaHome, 100 * GB, {}, {{"Media", 5 * GB}}), {});
    const std::optional<OverviewInsightSummary> category = insight();
    ASSERT_TRUE(category);
    EXPECT_EQ(
        category->message,
        "Media currently holds 5\u00a0GB of the result, so Disk Map is the clearest next step.");
    EXPECT_EQ(category->primaryDestination, diskMap);
    EXPECT_EQ(idsOf(category->findings), (std::vector<std::string>{"category-media"}));
}

TEST_F(OverviewInsightsTests, HeavyItemsAloneGiveNoInsight) {
    state.complete(aggregatedSession(anaHome, 100 * GB));
    // At 1 GB the file is above the floor but far below the tenth of 100 GB, and there is no
    // folder or category to fall back on.
    state.scanTopFoundNodes = {fileNode(anaHome + "/a.bin", 1 * GB)};
    EXPECT_EQ(insight(), std::nullopt);
}

// A run stopped or failed after a complete one is shown alone: the older session lends it neither
// its root, its figures nor its folders.
TEST_F(OverviewInsightsTests, ARunEndedWithoutAResultLendsNothingToAnOlderOne) {
    state.latestSession = aggregatedSession(anaHome, 100 * GB);
    // The map belongs to the older session, so its id matches; the folders must vanish because
    // that session is no longer displayed.
    state.showMap(mapOf(*state.latestSession, {{anaHome + "/Movies", 60 * GB}}),
                  *state.latestSession);
    state.latestSession->stats.inaccessibleItemsCount = 1;
    state.liveScanRuntime.emplace();
    state.liveScanRuntime->rootPath = "/";
    state.liveScanRuntime->inaccessibleItemsCount = 12;
    state.scanTopFoundNodes = {fileNode("/var/big.img", 40 * GB)};
    // A cancelled run, even one that carries figures of its own, and a failed one behave alike: no
    // session is shown, and root and inaccessible count come from the live runtime.
    for (const ScanState& ended :
         {ScanState{ScanState::Cancelled{{"/", 1'061'000, std::nullopt, 50 * GB}}},
          ScanState{ScanState::Failed{"boom"}}}) {
        state.scanState = ended;
        EXPECT_EQ(overviewSession(state.inputs()), nullptr);
        EXPECT_EQ(overviewRootPath(state.inputs()), "/");
        EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 12);
        EXPECT_TRUE(overviewTopFolders(state.inputs()).empty());
    }
    // Back in the initial state, the older session is displayed again and its map counts once
    // more, which yields an insight.
    state.scanState = {};
    state.liveScanRuntime.reset();
    state.scanTopFoundNodes.clear();
    EXPECT_EQ(overviewSession(state.inputs())->rootPath, anaHome);
    ASSERT_TRUE(insight());
}

// A home that holds Kelvane's own store: its node files and folder are the heaviest, but the
// insight and the findings name the user's own file and folder.
TEST_F(OverviewInsightsTests, KelvanesOwnDataIsNeverAFinding) {
    const std::string dataFolder = anaHome + "/.local/share/Kelvane";
    state.ownDataFolders = {dataFolder, anaHome + "/.cache/Kelvane", anaHome + "/.config/Kelvane"};
    // A tenth of 6 GB is 600 MB, so holiday.mkv with 700 MB stands out and leads over the larger
    // Videos folder.
    state.completeWithMap(aggregatedSession(anaHome, 6 * GB), {{anaHome + "/Videos", 1'200 * MB}});
    state.scanTopFoundNodes = {fileNode(dataFolder + "/IndexStore/nodes-1.bin", 880 * MB),
                               fileNode(anaHome + "/.cache/Kelvane/tmp/walk.nodes", 447 * MB),
                               fileNode(anaHome + "/Videos/holiday.mkv", 700 * MB)};
    state.previewNodes = {fileNode(dataFolder + "/DuplicateIndex/hashes.db", 201 * MB)};

    // Root and own folders are passed explicitly here; insight() receives the same values through
    // the state.
    EXPECT_EQ(pathsOf(visibleTopFoundNodes(state.scanTopFoundNodes, anaHome, state.ownDataFolders)),
              (std::vector<std::string>{anaHome + "/Videos/holiday.mkv"}));
    EXPECT_TRUE(visiblePreviewNodes(state.previewNodes, anaHome, state.ownDataFolders).empty());
    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->message, "holiday.mkv is the heaviest visible item at 700\u00a0MB.");
    EXPECT_EQ(idsOf(summary->findings), (std::vector<std::string>{"folder-" + anaHome + "/Videos",
                                                                  "node-holiday.mkv|videos"}));

    // Without the app's folders named, the same scan would lead with its index file.
    state.ownDataFolders.clear();
    // With nothing excluded, the 880 MB file is the largest visible item, which shows that the
    // list of own folders alone kept it out.
    EXPECT_EQ(insight()->message, "nodes-1.bin is the heaviest visible item at 880\u00a0MB.");
}

TEST_F(OverviewInsightsTests, SizesInTextsFollowTheInterfaceLocale) {
    LocalizationLookup german{"de_DE"};
    // The file of 1.5 GB exceeds the tenth of 4 GB, so the message names it with its size.
    state.complete(aggregatedSession(anaHome, 4 * GB));
    state.scanTopFoundNodes = {named("Film.mkv", 1'500 * MB)};
    const std::optional<OverviewInsightSummary> summary = primaryInsight(state.inputs(), german);
    ASSERT_TRUE(summary);
    // Only the figure with its decimal comma is searched for; the sentence around it is left open.
    EXPECT_NE(summary->message.find("1,5\u00a0GB"), std::string::npos) << summary->message;
}

TEST_F(OverviewInsightsTests, ACustomFolderShowsOnlyWhatLiesInsideItAndEachFolderOnce) {
    // The root and what lies above it reach the lists as the scan's own nodes do.
    const std::string root = "/tmp/shots/Pictures";
    state.completeWithMap(aggregatedSession(root, 20 * GB), {{root + "/Trip", 9 * GB}});
    // The first node is the root itself, and the first preview node lies above it. They are the
    // two largest, 20 and 30 GB, and would win if they were not left out.
    state.scanTopFoundNodes = {fileNode(root, 20 * GB, FileNodeKind::directory),
                               fileNode(root + "/Trip", 9 * GB, FileNodeKind::directory),
                               fileNode(root + "/Trip/beach.raw", 2 * GB)};
    state.previewNodes = {fileNode("/tmp/shots", 30 * GB, FileNodeKind::directory),
                          fileNode(root + "/Trip", 9 * GB, FileNodeKind::directory)};

    EXPECT_EQ(largestVisibleItem(state.inputs())->path, root + "/Trip");
    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->supportingText, "Largest visible item: Trip at 9\u00a0GB.");
    std::vector<std::string> subtitles;
    // Trip is reported by the map and by both node lists. It appears once, as the folder finding,
    // so the only node left is the file inside it.
    for (const OverviewFindingItem& finding : summary->findings)
        subtitles.push_back(finding.title + " | " + finding.subtitle);
    EXPECT_EQ(subtitles, (std::vector<std::string>{"Trip | Largest folder in this analysis",
                                                   "beach.raw | Heavy item in Trip"}));
}

} // namespace
} // namespace kelvane
