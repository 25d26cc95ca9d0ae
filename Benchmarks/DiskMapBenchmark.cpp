// Disk-map building over one scan's nodes: a million synthetic nodes in 20,000 folders, each
// folder's files together and the folder's own record after them, as the scanner streams them.
#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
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
        benchmark::DoNotOptimize(builder.finalize());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes().size()));
}
BENCHMARK(incrementalAddAndFinalize)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvane

BENCHMARK_MAIN();
