#include "Kelvane/App/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/OverviewInsights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using enum OverviewSuggestedDestination;

constexpr std::int64_t GB = 1'000'000'000;
constexpr std::int64_t MB = 1'000'000;
const std::string home = "/home/ana";

FileNode node(const std::string& path, std::int64_t size, FileNodeKind kind = FileNodeKind::file) {
    FileNode result;
    result.id = UUID::random();
    result.path = path;
    result.name = path.substr(path.rfind('/') + 1);
    result.sizeInBytes = size;
    result.kind = kind;
    return result;
}

FileNode named(std::string name, std::int64_t size) {
    FileNode result = node(home + "/" + name, size);
    result.name = std::move(name);
    return result;
}

using KeyedBytes = std::vector<std::pair<std::string, std::int64_t>>;

std::vector<AggregatedItem> aggregated(const KeyedBytes& items) {
    std::vector<AggregatedItem> result;
    for (const auto& [key, bytes] : items)
        result.push_back({key, bytes, 1, ""});
    return result;
}

ScanSession session(std::string root, std::int64_t discoveredBytes, const KeyedBytes& folders = {},
                    const KeyedBytes& categories = {}) {
    ScanSession result;
    result.id = UUID::random();
    result.rootPath = std::move(root);
    result.stats.discoveredBytes = discoveredBytes;
    result.topFolders = aggregated(folders);
    result.topCategories = aggregated(categories);
    return result;
}

std::vector<std::string> pathsOf(const std::vector<FileNode>& nodes) {
    std::vector<std::string> paths;
    for (const FileNode& item : nodes)
        paths.push_back(item.path);
    return paths;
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

    OverviewInputs inputs() const {
        return {scanState,         latestSession, liveScanRuntime,
                scanTopFoundNodes, previewNodes,  detections};
    }

    void complete(ScanSession completed) { scanState.value = ScanState::Completed{completed}; }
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
    EXPECT_EQ(displayedScanSession(state.scanState, state.latestSession), nullptr);
    EXPECT_EQ(overviewRootPath(state.inputs()), std::nullopt);
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 0);
    EXPECT_EQ(largestVisibleItem(state.inputs()), std::nullopt);
    EXPECT_FALSE(largeItemStandsOut(state.inputs()));
    EXPECT_EQ(insight(), std::nullopt);
}

TEST_F(OverviewInsightsTests, ACompletedSessionIsShownOverTheLatestOneAndTheLiveRuntimeLast) {
    state.latestSession = session("/latest", 0);
    state.latestSession->stats.inaccessibleItemsCount = 3;
    EXPECT_EQ(displayedScanSession(state.scanState, state.latestSession)->rootPath, "/latest");

    state.scanState.value = ScanState::Failed{"boom"};
    EXPECT_EQ(overviewRootPath(state.inputs()), "/latest");
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 3);

    state.complete(session("/completed", 0));
    EXPECT_EQ(overviewRootPath(state.inputs()), "/completed");
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 0);

    // The runtime's root counts only without a session; its inaccessible count always wins.
    state.liveScanRuntime.emplace();
    state.liveScanRuntime->rootPath = "/live";
    state.liveScanRuntime->inaccessibleItemsCount = 7;
    EXPECT_EQ(overviewRootPath(state.inputs()), "/completed");
    EXPECT_EQ(overviewInaccessibleCount(state.inputs()), 7);
    state.scanState.value = ScanState::Scanning{};
    state.latestSession.reset();
    EXPECT_EQ(overviewRootPath(state.inputs()), "/live");
}

TEST_F(OverviewInsightsTests, VisibleListsSkipTheSummaryAndEmptyNodesAndKeepTheFirstInOrder) {
    std::vector<FileNode> found{node("/r/[Summary] scan", 200 * GB), node("/r/empty", 0)};
    for (int index = 1; index <= 11; ++index)
        found.push_back(node("/r/f" + std::to_string(index), index));
    std::vector<FileNode> preview;
    for (int index = 1; index <= 13; ++index)
        preview.push_back(node("/r/p" + std::to_string(index), 100 - index));

    const std::vector<FileNode> visibleFound = visibleTopFoundNodes(found);
    ASSERT_EQ(visibleFound.size(), 10u);
    EXPECT_EQ(visibleFound.front().path, "/r/f1");
    EXPECT_EQ(visibleFound.back().path, "/r/f10");
    const std::vector<FileNode> visiblePreview = visiblePreviewNodes(preview);
    ASSERT_EQ(visiblePreview.size(), 12u);
    EXPECT_EQ(visiblePreview.back().path, "/r/p12");

    state.scanTopFoundNodes = found;
    EXPECT_EQ(largestVisibleItem(state.inputs())->path, "/r/f10");
    EXPECT_FALSE(largeItemStandsOut(state.inputs()));
}

TEST_F(OverviewInsightsTests, TheTopFoundListWinsATieForTheLargestItem) {
    state.previewNodes = {node("/r/preview", 5 * GB)};
    state.scanTopFoundNodes = {node("/r/small", 1), node("/r/found", 5 * GB)};
    EXPECT_EQ(largestVisibleItem(state.inputs())->path, "/r/found");
}

TEST_F(OverviewInsightsTests, TheSameFileInBothListsCountsOnceWhateverItsCase) {
    state.complete(session(home, 0));
    state.scanTopFoundNodes = {node(home + "/Movies/Clip.MOV", 3 * GB),
                               node(home + "/a.txt", 1 * GB)};
    state.previewNodes = {node(home + "/movies/clip.mov", 3 * GB),
                          node(home + "/Downloads/big.iso", 4 * GB)};

    EXPECT_EQ(pathsOf(distinctVisibleNodes(state.inputs())),
              (std::vector<std::string>{home + "/Downloads/big.iso", home + "/Movies/Clip.MOV",
                                        home + "/a.txt"}));
    const std::vector<OverviewFindingItem> findings =
        overviewFindings(nullptr, nullptr, nullptr, distinctVisibleNodes(state.inputs()),
                         overviewRootPath(state.inputs()), english);
    EXPECT_EQ(idsOf(findings),
              (std::vector<std::string>{"node-big.iso|downloads", "node-clip.mov|movies",
                                        "node-a.txt|ana"}));
}

TEST_F(OverviewInsightsTests, TopFoldersLeaveOutTheRootSlashAndEmptyOnesAndSortStably) {
    EXPECT_TRUE(overviewTopFolders(nullptr).empty());
    EXPECT_TRUE(overviewTopCategories(nullptr).empty());
    const ScanSession result = session(home, 0,
                                       {{"/", 90},
                                        {home, 80},
                                        {home + "/a", 5},
                                        {home + "/b", 0},
                                        {home + "/c", 7},
                                        {home + "/d", 5}},
                                       {{"media", 0}, {"apps", 2}, {"dev", 9}, {"other", -1}});

    std::vector<std::string> folderKeys;
    for (const AggregatedItem& folder : overviewTopFolders(&result))
        folderKeys.push_back(folder.key);
    EXPECT_EQ(folderKeys, (std::vector<std::string>{home + "/c", home + "/a", home + "/d"}));
    std::vector<std::string> categoryKeys;
    for (const AggregatedItem& category : overviewTopCategories(&result))
        categoryKeys.push_back(category.key);
    EXPECT_EQ(categoryKeys, (std::vector<std::string>{"dev", "apps"}));
}

TEST_F(OverviewInsightsTests, DetectionsAreHeaviestFirstThenByPathCountThenInGivenOrder) {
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
    state.complete(session(home, 0, {}, {{"media", 4}}));
    state.scanTopFoundNodes = {node(home + "/Videos/a.mkv", 3)};
    EXPECT_FALSE(hasOverviewDeveloperSignal(state.inputs()));

    state.previewNodes = {node(home + "/Library/Developer/Xcode/x.ipa", 2)};
    EXPECT_TRUE(hasOverviewDeveloperSignal(state.inputs()));

    state.previewNodes.clear();
    state.complete(session(home, 0, {}, {{"media", 4}, {"DEV", 1}}));
    EXPECT_TRUE(hasOverviewDeveloperSignal(state.inputs()));

    state.complete(session(home + "/.cargo", 0));
    EXPECT_TRUE(hasOverviewDeveloperSignal(state.inputs()));
}

TEST_F(OverviewInsightsTests, ALargeItemStandsOutAtATenthOfTheDiscoveredBytesAndAtLeast512MiB) {
    struct Case {
        std::optional<std::int64_t> discovered;
        std::int64_t largest;
        bool standsOut;
    };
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
        OverviewState scenario;
        if (item.discovered)
            scenario.complete(session("/r", *item.discovered));
        scenario.scanTopFoundNodes = {node("/r/item", item.largest)};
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
    const Case cases[] = {
        {"/home/ana/Library/Caches/com.app", home, 2, "Library/Caches"},
        {"/home/ana/Library/Caches/com.app", home + "/", 2, "Library/Caches"},
        {"/home/ana/Library/./Caches//", home, 2, "Library/Caches"},
        {"/home/ana/Library", home, 2, "Library"},
        {"/home/ana/Library/Caches/com.app", home, 3, "Library/Caches/com.app"},
        {"/home/ana", home, 2, "ana"},
        {"/home/ana/", home, 2, "ana"},
        {"/home/anaconda/envs/x", home, 2, "home/anaconda"},
        {"/media/disk/Photos", home, 2, "media/disk"},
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
    const Case cases[] = {
        {"/home/ana/Movies/Trips/2024/clip.mov", home, "Movies/Trips"},
        {"/home/ana/Movies/clip.mov", home, "Movies"},
        {"/home/ana/clip.mov", home, "ana"},
        {"clip.mov", home, "ana"},
        {"/clip.mov", std::string("/"), "/"},
        {"/home/ana/Movies/clip.mov", std::nullopt, "home/ana"},
        {"/clip.mov", std::nullopt, "/"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(parentLocationText(item.path, item.root), item.location) << item.path;
}

TEST_F(OverviewInsightsTests, CategoryTitlesIgnoreTheKeysCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"dev", "Developer Data"}, {"DEV", "Developer Data"}, {"Apps", "Apps"}, {"media", "Media"},
        {"System", "System"},      {"documents", "Other"},    {"", "Other"},
    };
    for (const auto& [key, title] : cases)
        EXPECT_EQ(overviewCategoryTitle(key, english), title) << key;
}

TEST_F(OverviewInsightsTests, DeveloperTitleKeysUseTheCataloguesSnakeCaseNames) {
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
    EXPECT_EQ(uniqueDestinations({largeFiles, diskMap, largeFiles, devCleanup, diskMap}),
              (std::vector<OverviewSuggestedDestination>{largeFiles, diskMap, devCleanup}));
    EXPECT_TRUE(uniqueDestinations({}).empty());
}

TEST_F(OverviewInsightsTests, FindingsPutTheEvidenceFirstAndStopAtFive) {
    const OverviewDeveloperDetection developer{"xcodeDerivedData", "Xcode Derived Data", 2, 7 * GB};
    const AggregatedItem folder{home + "/Library/Caches/com.app", 6 * GB, 10, ""};
    const AggregatedItem category{"Media", 5 * GB, 10, ""};
    const std::vector<FileNode> nodes{
        node(home + "/Movies", 4 * GB, FileNodeKind::directory), node(home + "/a/x.iso", 3 * GB),
        node(home + "/A/X.ISO", 2 * GB), node(home + "/b/y.zip", 1 * GB),
        node(home + "/c/z.zip", 1 * MB)};

    const std::vector<OverviewFindingItem> findings =
        overviewFindings(&developer, &folder, &category, nodes, home, english);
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
        overviewFindings(nullptr, nullptr, nullptr, nodes, home, english);
    EXPECT_EQ(idsOf(withoutEvidence), (std::vector<std::string>{"node-movies|ana", "node-x.iso|a",
                                                                "node-y.zip|b", "node-z.zip|c"}));
}

TEST_F(OverviewInsightsTests, DeveloperEvidenceLeadsWhenTheSignalAndASizedDetectionMeet) {
    state.complete(session(home, 100 * GB, {{home + "/Library/Caches/x", 6 * GB}}));
    state.scanTopFoundNodes = {
        node(home + "/Library/Developer/Xcode/DerivedData", 8 * GB, FileNodeKind::directory)};
    state.detections = {{"npmCache", "npm Cache", 1, 0},
                        {"xcodeDerivedData", "Xcode Derived Data", 2, 3 * GB}};

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->title, "Developer data stands out");
    EXPECT_EQ(summary->message,
              "The strongest reusable cleanup lead is Xcode Derived Data at 3 GB.");
    EXPECT_EQ(summary->systemImage, "hammer.fill");
    EXPECT_EQ(summary->tint, OverviewInsightTint::green);
    EXPECT_EQ(summary->primaryDestination, devCleanup);
    EXPECT_EQ(summary->secondaryDestinations,
              (std::vector<OverviewSuggestedDestination>{diskMap, largeFiles}));
    EXPECT_EQ(summary->supportingText, "Largest visible item: DerivedData at 8 GB.");
    EXPECT_EQ(
        idsOf(summary->findings),
        (std::vector<std::string>{"dev-xcodeDerivedData", "folder-" + home + "/Library/Caches/x",
                                  "node-deriveddata|library/developer"}));

    // The same detections without the signal give no developer evidence at all.
    state.scanTopFoundNodes = {node(home + "/Videos/film.mkv", 8 * GB)};
    const std::optional<OverviewInsightSummary> withoutSignal = insight();
    ASSERT_TRUE(withoutSignal);
    EXPECT_EQ(withoutSignal->primaryDestination, diskMap);
    EXPECT_EQ(
        idsOf(withoutSignal->findings),
        (std::vector<std::string>{"folder-" + home + "/Library/Caches/x", "node-film.mkv|videos"}));
}

TEST_F(OverviewInsightsTests, TheSignalWithoutASizedDetectionBuildsNoDeveloperFinding) {
    state.complete(session(home, 100 * GB, {{home + "/Library/Developer", 6 * GB}}));
    state.scanTopFoundNodes = {node(home + "/Library/Developer/CoreSimulator", 1 * GB)};
    state.detections = {{"xcodeCoreSimulator", "Simulators", 3, 0}};

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->primaryDestination, diskMap);
    EXPECT_EQ(
        summary->message,
        "Library/Developer currently leads with 6 GB, so Disk Map is the clearest next step.");
    EXPECT_EQ(idsOf(summary->findings).front(), "folder-" + home + "/Library/Developer");
}

TEST_F(OverviewInsightsTests, AHeavyItemPointsToLargeFiles) {
    state.complete(session(home, 4 * GB, {{home + "/Downloads", 700 * MB}}));
    state.previewNodes = {node(home + "/Downloads/disk.iso", 600 * MB)};

    const std::optional<OverviewInsightSummary> summary = insight();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->title, "A few heavy items dominate this result");
    EXPECT_EQ(summary->message, "disk.iso is the heaviest visible item at 600 MB.");
    EXPECT_EQ(summary->systemImage, "arrow.up.right.square.fill");
    EXPECT_EQ(summary->tint, OverviewInsightTint::blue);
    EXPECT_EQ(summary->primaryDestination, largeFiles);
    EXPECT_EQ(summary->secondaryDestinations, (std::vector<OverviewSuggestedDestination>{diskMap}));
    EXPECT_EQ(summary->supportingText, "Largest visible item: disk.iso at 600 MB.");
}

TEST_F(OverviewInsightsTests, FolderOrElseCategoryPointsToTheDiskMap) {
    state.complete(session(home, 100 * GB,
                           {{home, 90 * GB}, {home + "/Library/Caches/a/b", 6 * GB}},
                           {{"media", 5 * GB}}));
    const std::optional<OverviewInsightSummary> folder = insight();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->title, "Space is concentrated in a few folders");
    EXPECT_EQ(folder->message,
              "Library/Caches currently leads with 6 GB, so Disk Map is the clearest next step.");
    EXPECT_EQ(folder->systemImage, "square.grid.3x3.fill");
    EXPECT_EQ(folder->tint, OverviewInsightTint::teal);
    EXPECT_EQ(folder->primaryDestination, diskMap);
    EXPECT_EQ(folder->secondaryDestinations,
              (std::vector<OverviewSuggestedDestination>{largeFiles}));
    EXPECT_EQ(folder->supportingText, std::nullopt);

    state.complete(session(home, 100 * GB, {{home, 90 * GB}}, {{"Media", 5 * GB}}));
    const std::optional<OverviewInsightSummary> category = insight();
    ASSERT_TRUE(category);
    EXPECT_EQ(category->message,
              "Media currently holds 5 GB of the result, so Disk Map is the clearest next step.");
    EXPECT_EQ(category->primaryDestination, diskMap);
    EXPECT_EQ(idsOf(category->findings), (std::vector<std::string>{"category-media"}));
}

TEST_F(OverviewInsightsTests, HeavyItemsAloneGiveNoInsight) {
    state.complete(session(home, 100 * GB));
    state.scanTopFoundNodes = {node(home + "/a.bin", 1 * GB)};
    EXPECT_EQ(insight(), std::nullopt);
}

TEST_F(OverviewInsightsTests, SizesInTextsFollowTheInterfaceLocale) {
    LocalizationLookup german{"de_DE"};
    state.complete(session(home, 4 * GB));
    state.scanTopFoundNodes = {named("Film.mkv", 1'500 * MB)};
    const std::optional<OverviewInsightSummary> summary = primaryInsight(state.inputs(), german);
    ASSERT_TRUE(summary);
    EXPECT_NE(summary->message.find("1,5 GB"), std::string::npos) << summary->message;
}

} // namespace
} // namespace kelvane
