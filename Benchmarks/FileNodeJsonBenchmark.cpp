// Encoding and decoding throughput of file nodes in the node-file form (sorted keys, ISO dates).
#include "DomainModels/FileNode.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace kelvane {
namespace {

// Times encoding a list of nodes to one JSON text and decoding such a text back, both on lists
// made here. The nodes share one parent and differ in identifier, name, size and date, each date
// value being 1 above the last. Building the list, and for decoding also encoding the input,
// happens before the timed loop.
std::vector<FileNode> sampleNodes(std::size_t count) {
    std::vector<FileNode> nodes;
    nodes.reserve(count);
    const UUID parent = UUID::random();
    for (std::size_t index = 0; index < count; ++index) {
        const std::string name = "file-" + std::to_string(index) + ".dat";
        nodes.push_back({UUID::random(), parent, "/home/user/Projects/sample/" + name, name,
                         static_cast<std::int64_t>(index * 4096), FileNodeKind::file,
                         Date(7e8 + static_cast<double>(index)), FileNodeFlags{true, false}});
    }
    return nodes;
}

const JsonEncoderOptions nodeFileEncoder{.keyOrder = JsonKeyOrder::sorted,
                                         .dateForm = JsonDateForm::iso8601};

void encodeNodes(benchmark::State& state) {
    const auto nodes = sampleNodes(8192);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeJson(nodes, nodeFileEncoder));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes.size()));
}
BENCHMARK(encodeNodes)->Unit(benchmark::kMillisecond);

void decodeNodes(benchmark::State& state) {
    const std::string json = encodeJson(sampleNodes(8192), nodeFileEncoder);
    // Has to name the same date form as nodeFileEncoder, because the text being parsed was written
    // with it.
    const JsonDecoderOptions decoder{.dateForm = JsonDateForm::iso8601};
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJson<std::vector<FileNode>>(json, decoder));
    // The literal repeats the count passed to sampleNodes above, as the list itself is not kept;
    // change both together.
    state.SetItemsProcessed(state.iterations() * 8192);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(decodeNodes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvane

BENCHMARK_MAIN();
