// kelvane-diskmap-layout-bench [--repetitions N]
// Makes 1,000,000 scanned nodes shaped like a home folder (a flat folder of 200,000 files whose
// names pair up differing only in case, deep folder chains, many equal sizes, large files
// spread through source trees), builds their disk map without a depth limit, then on that tree
// times the treemap build at 1200 x 700 points (gap scale 10, share 0.002 of the root), the
// sunburst build, 10,000 hit tests per mode at random points (fixed seed), and the main thread's
// part of one refresh: the workspace storing a finished build and showing its elements, in turn
// for the home folder and its largest subfolder, so that every element is replaced. Prints one
// JSON line: each figure in milliseconds (the median of N runs, default 5), the tile and segment
// counts, and each figure over its target (at most 1 when met): a layout within 1/25 of the
// disk-map build and within one 60 Hz frame, the main thread's part within a tenth of a frame, a
// hit test within 1/100 of a frame.

#include "BenchmarkProgram.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapElements.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/DiskAnalysis/SunburstLayout.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "QueryEngine/DiskMapBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

using namespace kelvane;

namespace {

constexpr std::string_view usageText = "usage: kelvane-diskmap-layout-bench [--repetitions N]";
constexpr std::string_view home = "/home/user";
constexpr std::string_view localeIdentifier = "en_US";
constexpr std::size_t nodeCount = 1'000'000;
constexpr std::size_t flatFolderFiles = 200'000;
constexpr std::size_t chainCount = 200;
constexpr std::size_t chainDepth = 50;
constexpr std::size_t largeFileCount = 40;
constexpr std::size_t modulesPerProject = 256;
constexpr std::size_t filesPerModule = 24;
constexpr std::size_t assetEvery = 2500;
constexpr double canvasWidth = 1200;
constexpr double canvasHeight = 700;
constexpr double gapScale = 10;
constexpr double shareFraction = 0.002;
constexpr int hitTestCount = 10'000;
constexpr double frameMilliseconds = 16.7;

class NodeMaker {
public:
    std::vector<FileNode> nodes;

    void folder(std::string path) { add(std::move(path), 0, FileNodeKind::directory); }
    void file(std::string path, std::int64_t size) {
        add(std::move(path), size, FileNodeKind::file);
    }

private:
    void add(std::string path, std::int64_t size, FileNodeKind kind) {
        std::string name = path.substr(path.rfind('/') + 1);
        nodes.push_back({UUID::random(), std::nullopt, std::move(path), std::move(name), size, kind,
                         std::nullopt, FileNodeFlags{}});
    }
};

constexpr std::int64_t gibibyte = 1LL << 30;

std::vector<FileNode> homeFolderNodes() {
    NodeMaker maker;
    maker.nodes.reserve(nodeCount);
    std::mt19937_64 random(20261217);
    const std::string root(home);

    const std::string flat = root + "/Downloads/Camera Uploads";
    maker.folder(flat);
    constexpr std::array<std::int64_t, 4> flatSizes{4096, 8192, 65'536, 1'048'576};
    for (std::size_t index = 0; index < flatFolderFiles; ++index) {
        const char* stem = index % 2 == 0 ? "photo-" : "PHOTO-";
        maker.file(fmt::format("{}/{}{:06}.jpg", flat, stem, index / 2), flatSizes[index % 4]);
    }

    // Chains 50 folders deep; every fifth ends in a large file, so its whole chain is drawn.
    for (std::size_t chain = 0; chain < chainCount; ++chain) {
        std::string path = fmt::format("{}/Projects/deep/chain{}", root, chain);
        for (std::size_t level = 0; level < chainDepth; ++level) {
            path += fmt::format("/level{}", level);
            maker.folder(path);
            maker.file(path + "/notes.txt", 4096);
            maker.file(path + "/Notes.txt", 4096);
        }
        if (chain % 5 == 0)
            maker.file(path + "/weights.bin", (chain % 2 == 0 ? 3 : 5) * gibibyte);
    }

    // Equal sizes in pairs of names that differ only in case: the name order decides.
    for (std::size_t index = 0; index < largeFileCount; ++index) {
        const char* stem = index % 2 == 0 ? "movie-" : "Movie-";
        maker.file(fmt::format("{}/Movies/{}{}.mkv", root, stem, index / 2),
                   static_cast<std::int64_t>(2 + 2 * (index / 2 % 4)) * gibibyte);
    }

    // Source trees of mostly small files of a few common sizes, with a large asset file in one
    // module of about a hundred.
    constexpr std::array<std::int64_t, 6> commonSizes{512, 4096, 4096, 16'384, 131'072, 0};
    constexpr std::array<std::int64_t, 4> assetSizes{26, 29, 32, 35};
    std::uniform_int_distribution<std::size_t> sizePick(0, commonSizes.size() - 1);
    std::uniform_int_distribution<std::int64_t> oddSize(1, 1'000'000);
    std::size_t fileCount = 0;
    for (std::size_t folder = 0; maker.nodes.size() < nodeCount; ++folder) {
        const std::string path =
            fmt::format("{}/Projects/p{}/src/module{}", root, folder / modulesPerProject,
                        folder % modulesPerProject);
        maker.folder(path);
        for (std::size_t file = 0; file < filesPerModule && maker.nodes.size() < nodeCount;
             ++file, ++fileCount) {
            if (fileCount % assetEvery == assetEvery / 2) {
                maker.file(path + (fileCount % 2 == 0 ? "/assets.car" : "/Assets.car"),
                           assetSizes[fileCount / assetEvery % 4] * gibibyte / 10);
                continue;
            }
            const std::int64_t common = commonSizes[sizePick(random)];
            maker.file(
                fmt::format("{}/{}{}.swift", path, file % 3 == 0 ? "Source" : "source", file / 2),
                common != 0 ? common : oddSize(random));
        }
    }
    return maker.nodes;
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double medianMilliseconds(int repetitions, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < repetitions; ++run)
        times.push_back(millisecondsOf(work));
    return median(std::move(times));
}

/// The median time of `build` alone: the previous run's result is freed before the clock starts.
template <typename Build>
double medianBuildMilliseconds(int repetitions, std::optional<std::invoke_result_t<Build>>& result,
                               const Build& build) {
    std::vector<double> times;
    for (int run = 0; run < repetitions; ++run) {
        result.reset();
        times.push_back(millisecondsOf([&] { result.emplace(build()); }));
    }
    return median(std::move(times));
}

/// The main thread's part of refreshing the workspace: the median time of storing a
/// prepared build of the home folder, then of its largest subfolder, alternately, each replacing
/// every element.
template <typename Prepare, typename Apply>
double medianApplyMilliseconds(int repetitions, const Prepare& prepare, const Apply& apply) {
    std::vector<double> times;
    for (int run = 0; run < 2 * repetitions; ++run) {
        auto build = prepare(run % 2 == 0);
        times.push_back(millisecondsOf([&] { apply(std::move(build)); }));
    }
    return median(std::move(times));
}

struct Point {
    double x = 0;
    double y = 0;
};

std::vector<Point> randomPoints() {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> x(0, canvasWidth);
    std::uniform_real_distribution<double> y(0, canvasHeight);
    std::vector<Point> points(hitTestCount);
    for (Point& point : points)
        point = {x(random), y(random)};
    return points;
}

int parseRepetitions(int argc, char** argv) {
    int repetitions = 5;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument != "--repetitions" || index + 1 >= argc)
            throw UsageError(fmt::format("unexpected argument: {}", argument));
        repetitions = std::stoi(argv[++index]);
        if (repetitions < 1)
            throw UsageError("--repetitions needs at least 1");
    }
    return repetitions;
}

int run(int argc, char** argv) {
    const int repetitions = parseRepetitions(argc, argv);
    const std::vector<FileNode> nodes = homeFolderNodes();

    std::optional<DiskMapBuildArtifacts> artifacts;
    const double buildMs = medianBuildMilliseconds(repetitions, artifacts, [&] {
        return DiskMapBuilder::build(home, nodes, DiskMapBuilder::unlimitedDepth);
    });
    const DiskMapNode& root = artifacts->root;
    const std::int64_t minimumBytes = minimumVisibleBytes(shareFraction, root.sizeInBytes);

    std::optional<TreemapBuildResult> treemapResult;
    const double treemapMs = medianBuildMilliseconds(repetitions, treemapResult, [&] {
        return buildTreemapTiles(root, minimumBytes, canvasWidth, canvasHeight, gapScale,
                                 localeIdentifier);
    });
    const TreemapBuildResult& treemap = *treemapResult;
    std::optional<SunburstBuildResult> sunburstResult;
    const double sunburstMs = medianBuildMilliseconds(repetitions, sunburstResult, [&] {
        return buildSunburstSegments(root, minimumBytes, localeIdentifier);
    });
    const SunburstBuildResult& sunburst = *sunburstResult;

    const std::vector<Point> points = randomPoints();
    std::size_t treemapHits = 0;
    const double treemapHitTestsMs = medianMilliseconds(repetitions, [&] {
        treemapHits = 0;
        for (const Point& point : points)
            treemapHits += hitTestTreemapTile(treemap.tiles, point.x, point.y).has_value() ? 1 : 0;
    });
    std::size_t sunburstHits = 0;
    const double sunburstHitTestsMs = medianMilliseconds(repetitions, [&] {
        sunburstHits = 0;
        for (const Point& point : points)
            sunburstHits +=
                hitTestSunburstSegment(point.x, point.y, canvasWidth, canvasHeight,
                                       sunburst.segments, sunburst.segmentIndicesByDepth)
                        .has_value()
                    ? 1
                    : 0;
    });

    const DiskMapNode& largestChild = root.children.front();
    LocalizationLookup lookup{std::string(localeIdentifier)};
    const DiskMapElementTexts texts = diskMapElementTexts(lookup);
    DiskMapWorkspaceView workspace;
    workspace.canvasAppeared(canvasWidth, canvasHeight);
    workspace.setVisualizationMode(DiskMapWorkspaceView::VisualizationMode::treemap);
    const double treemapApplyMs = medianApplyMilliseconds(
        repetitions,
        [&](bool homeFolder) {
            const DiskMapNode& node = homeFolder ? root : largestChild;
            DiskMapTreemapCacheKey key{node.path,
                                       node.sizeInBytes,
                                       static_cast<std::int64_t>(node.children.size()),
                                       shareFraction,
                                       gapScale,
                                       canvasWidth,
                                       canvasHeight,
                                       0,
                                       {}};
            return DiskMapWorkspaceView::prepareTreemapBuild(
                workspace.treemapGeneration(), std::move(key),
                buildTreemapTiles(node, minimumVisibleBytes(shareFraction, node.sizeInBytes),
                                  canvasWidth, canvasHeight, gapScale, localeIdentifier),
                texts);
        },
        [&](DiskMapTreemapBuild build) { workspace.applyTreemapBuild(std::move(build)); });
    workspace.setVisualizationMode(DiskMapWorkspaceView::VisualizationMode::sunburst);
    const double sunburstApplyMs = medianApplyMilliseconds(
        repetitions,
        [&](bool homeFolder) {
            const DiskMapNode& node = homeFolder ? root : largestChild;
            DiskMapSunburstCacheKey key{node.path, node.sizeInBytes,
                                        static_cast<std::int64_t>(node.children.size()),
                                        shareFraction, 0};
            return DiskMapWorkspaceView::prepareSunburstBuild(
                workspace.sunburstGeneration(), std::move(key),
                buildSunburstSegments(node, minimumVisibleBytes(shareFraction, node.sizeInBytes),
                                      localeIdentifier),
                texts, canvasWidth, canvasHeight);
        },
        [&](DiskMapSunburstBuild build) { workspace.applySunburstBuild(std::move(build)); });
    const double mainThreadRefreshMs = std::max(treemapApplyMs, sunburstApplyMs);

    const double layoutBudgetMs = std::min(buildMs / 25, frameMilliseconds);
    const double hitTestBudgetMs = frameMilliseconds / 100;
    const double treemapHitTestMs = treemapHitTestsMs / hitTestCount;
    const double sunburstHitTestMs = sunburstHitTestsMs / hitTestCount;
    fmt::print("{{\"nodes\":{},\"treeRootBytes\":{},\"minimumVisibleBytes\":{},"
               "\"repetitions\":{},\"diskMapBuildMs\":{:.3f},"
               "\"treemapBuildMs\":{:.3f},\"treemapTiles\":{},"
               "\"sunburstBuildMs\":{:.3f},\"sunburstSegments\":{},"
               "\"treemapHitTestsMs\":{:.3f},\"treemapHitTestMs\":{:.6f},\"treemapHits\":{},"
               "\"sunburstHitTestsMs\":{:.3f},\"sunburstHitTestMs\":{:.6f},\"sunburstHits\":{},"
               "\"treemapMainThreadRefreshMs\":{:.3f},\"sunburstMainThreadRefreshMs\":{:.3f},"
               "\"mainThreadRefreshMs\":{:.3f},\"mainThreadRefreshToTarget\":{:.4f},"
               "\"treemapBuildToTarget\":{:.4f},\"sunburstBuildToTarget\":{:.4f},"
               "\"treemapBuildToDiskMapBuild\":{:.4f},\"sunburstBuildToDiskMapBuild\":{:.4f},"
               "\"treemapHitTestToTarget\":{:.4f},\"sunburstHitTestToTarget\":{:.4f}}}\n",
               nodes.size(), root.sizeInBytes, minimumBytes, repetitions, buildMs, treemapMs,
               treemap.tiles.size(), sunburstMs, sunburst.segments.size(), treemapHitTestsMs,
               treemapHitTestMs, treemapHits, sunburstHitTestsMs, sunburstHitTestMs, sunburstHits,
               treemapApplyMs, sunburstApplyMs, mainThreadRefreshMs,
               mainThreadRefreshMs / (frameMilliseconds / 10), treemapMs / layoutBudgetMs,
               sunburstMs / layoutBudgetMs, treemapMs / buildMs, sunburstMs / buildMs,
               treemapHitTestMs / hitTestBudgetMs, sunburstHitTestMs / hitTestBudgetMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarkProgram("kelvane-diskmap-layout-bench", usageText, argc, argv, run);
}
