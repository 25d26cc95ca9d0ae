// Disk-map building over one scan's nodes: a million synthetic nodes in 20,000 folders, each
// folder's files together and the folder's own record after them, as the scanner streams them.
//
// The application builds once per scan, so the build users wait for is the first one of its
// process, which pays for memory the heap has never handed out. `firstBuildInFreshProcess` runs
// each build in a new process of this program: `--fresh-build DEPTH COUNT` makes the nodes, builds
// COUNT times and prints one line per build, its seconds and its minor page faults.
#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"
#include "Support/Process.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

constexpr std::size_t nodeCount = 1'000'000;
constexpr std::size_t folderCount = 20'000;
constexpr std::size_t chunkSize = 8192;
const std::string home = "/home/user";

std::string folderPath(std::size_t folder) {
    return home + "/Projects/p" + std::to_string(folder / 40) + "/src/d" +
           std::to_string(folder % 40);
}

FileNode syntheticNode(std::string path, std::int64_t size, FileNodeKind kind) {
    std::string name = path.substr(path.rfind('/') + 1);
    return {UUID::random(), std::nullopt, std::move(path), std::move(name),
            size,           kind,         std::nullopt,    FileNodeFlags{}};
}

std::vector<FileNode> syntheticNodes() {
    // Mixed case, a few non-ASCII names, and sizes that often tie, so the name order is used.
    constexpr std::array<const char*, 6> stems{"file",  "File",      "IMG_",
                                               "notes", "caf\u00E9", "Data"};
    std::vector<FileNode> nodes;
    nodes.reserve(nodeCount);
    const std::size_t filesPerFolder = (nodeCount - folderCount) / folderCount;
    std::size_t index = 0;
    for (std::size_t folder = 0; folder < folderCount; ++folder) {
        for (std::size_t file = 0; file < filesPerFolder; ++file, ++index) {
            const char* stem = stems[index % 97 == 0 ? 4 : index % 5];
            const auto size = static_cast<std::int64_t>((index * 7919) % 4096) * 1024;
            nodes.push_back(
                syntheticNode(folderPath(folder) + "/" + stem + std::to_string(index) + ".txt",
                              size, FileNodeKind::file));
        }
        nodes.push_back(syntheticNode(folderPath(folder), 0, FileNodeKind::directory));
    }
    return nodes;
}

// Generated once, outside the timed loops.
const std::vector<FileNode>& nodes() {
    static const std::vector<FileNode> shared = syntheticNodes();
    return shared;
}

void buildWithDepth(benchmark::State& state) {
    const std::int64_t depth = state.range(0);
    nodes();
    for (auto _ : state)
        benchmark::DoNotOptimize(DiskMapBuilder::build(home, nodes(), depth));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes().size()));
}
BENCHMARK(buildWithDepth)->Arg(5)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond);

void buildFromNodeSourceInChunks(benchmark::State& state) {
    nodes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DiskMapBuilder::buildFromNodeSource(
            home, 5, [](const DiskMapBuilder::NodeBatchSink& sink) {
                const std::span<const FileNode> all = nodes();
                for (std::size_t start = 0; start < all.size(); start += chunkSize)
                    sink(all.subspan(start, std::min(chunkSize, all.size() - start)));
            }));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes().size()));
}
BENCHMARK(buildFromNodeSourceInChunks)->Unit(benchmark::kMillisecond);

void incrementalAddAndFinalize(benchmark::State& state) {
    nodes();
    for (auto _ : state) {
        IncrementalDiskMapBuilder builder(home, 5, false);
        for (const FileNode& node : nodes())
            builder.add(node);
        benchmark::DoNotOptimize(std::move(builder).finish());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes().size()));
}
BENCHMARK(incrementalAddAndFinalize)->Unit(benchmark::kMillisecond);

struct FreshBuild {
    double seconds = 0;
    long minorFaults = 0;
};

long minorFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

int runFreshBuilds(std::int64_t depth, int count) {
    nodes();
    for (int build = 0; build < count; ++build) {
        const long faultsBefore = minorFaultsSoFar();
        const auto start = std::chrono::steady_clock::now();
        const DiskMapBuildArtifacts artifacts = DiskMapBuilder::build(home, nodes(), depth);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const long faults = minorFaultsSoFar() - faultsBefore;
        benchmark::DoNotOptimize(artifacts);
        fmt::print("{:.6f} {}\n", elapsed.count(), faults);
        std::fflush(stdout);
    }
    return 0;
}

std::vector<FreshBuild> freshBuilds(std::int64_t depth, int count) {
    const ProcessResult result = ProcessRunner().run(
        {.tool = "/proc/self/exe",
         .arguments = {"--fresh-build", std::to_string(depth), std::to_string(count)}});
    if (!result.exitedWithSuccess())
        throw std::runtime_error("the fresh build process failed: " + result.standardError);
    std::vector<FreshBuild> builds;
    std::istringstream lines(result.standardOutput);
    for (FreshBuild build; lines >> build.seconds >> build.minorFaults;)
        builds.push_back(build);
    if (builds.size() != static_cast<std::size_t>(count))
        throw std::runtime_error("the fresh build process printed no figures");
    return builds;
}

// Each iteration's time is the first build of a new process; the counters give that build's page
// faults and the time of a second build in the same process.
void firstBuildInFreshProcess(benchmark::State& state) {
    double laterSeconds = 0;
    double firstFaults = 0;
    for (auto _ : state) {
        const std::vector<FreshBuild> builds = freshBuilds(state.range(0), 2);
        state.SetIterationTime(builds[0].seconds);
        firstFaults += static_cast<double>(builds[0].minorFaults);
        laterSeconds += builds[1].seconds;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["firstBuildFaults"] = firstFaults / iterations;
    state.counters["laterBuildMs"] = laterSeconds * 1000 / iterations;
}
BENCHMARK(firstBuildInFreshProcess)
    ->Arg(5)
    ->Arg(12)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& values) {
                            return *std::min_element(values.begin(), values.end());
                        })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& values) {
                            return *std::max_element(values.begin(), values.end());
                        })
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--fresh-build")
        return kelvane::runFreshBuilds(std::stoll(argv[2]), std::stoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
