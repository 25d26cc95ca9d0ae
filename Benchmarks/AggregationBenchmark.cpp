// Aggregation of one scan's nodes into the session summary: a million synthetic nodes spread
// over some 20,000 folders, with a mix of extensions, directories and bundle contents.
#include "IndexStore/StreamingAggregator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Makes one set of nodes and times how long a fresh StreamingAggregator takes to take them all in
// and produce its result. The nodes are generated before the loop, so string building and random
// identifiers stay out of the figure. Everything but the identifiers follows from the index, which
// keeps runs comparable.
constexpr std::size_t nodeCount = 1'000'000;
const std::string home = "/home/user";

std::vector<FileNode> syntheticNodes() {
    constexpr std::array<const char*, 8> extensions{"txt",  "JPG", "o",   "mp4",
                                                    "json", "h",   "cpp", "Makefile"};
    std::vector<FileNode> nodes;
    nodes.reserve(nodeCount);
    for (std::size_t index = 0; index < nodeCount; ++index) {
        // Multiples of 50 are also multiples of 10, so all directories land in the bundle folders:
        // index 50 becomes dir50 under Tool10.app, index 51 a file under p51/src/d11.
        const bool isDirectory = index % 50 == 0;
        std::string folder =
            index % 10 == 0 ? "/Applications/Tool" + std::to_string(index % 40) + ".app/Contents"
                            : home + "/Projects/p" + std::to_string(index % 500) + "/src/d" +
                                  std::to_string(index % 40);
        const char* extension = extensions[index % extensions.size()];
        std::string name = isDirectory ? "dir" + std::to_string(index)
                                       : "file" + std::to_string(index) + "." + extension;
        std::string path = folder + "/" + name;
        // The product first passes the modulus at index 264,826, which gets 5,094 bytes, so sizes
        // stay below 2,000 MiB. Both strings are moved, so the path has to be joined from the name
        // beforehand.
        nodes.push_back({UUID::random(), std::nullopt, std::move(path), std::move(name),
                         static_cast<std::int64_t>((index * 7919) % (2'000 * 1'048'576LL)),
                         isDirectory ? FileNodeKind::directory : FileNodeKind::file, std::nullopt,
                         FileNodeFlags{}});
    }
    return nodes;
}

void aggregateMillionNodes(benchmark::State& state) {
    const std::vector<FileNode> nodes = syntheticNodes();
    for (auto _ : state) {
        // Constructed inside the loop so that each iteration aggregates from an empty start; its
        // construction is timed too.
        StreamingAggregator aggregator(home);
        for (const FileNode& node : nodes) {
            aggregator.add(node);
        }
        benchmark::DoNotOptimize(aggregator.makeResult());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes.size()));
}
BENCHMARK(aggregateMillionNodes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvane

BENCHMARK_MAIN();
