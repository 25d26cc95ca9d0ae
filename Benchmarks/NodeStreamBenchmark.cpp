// Throughput of the node-stream file: writing 200,000 nodes (batches of 8192, synchronised at the
// end) and reading them back in chunks of 8192, as a scan and its post-processing do. Reading runs
// on 1, 2, 4 and 8 threads; the general decoder on the whole file is the yardstick.
#include "NodeStream/FastNodeDecoder.h"
#include "NodeStream/NodeStreamReader.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/Json.h"

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Writes the same kind of node list to a file in a temporary folder and times either that writing
// or one of three ways of getting the nodes back: in chunks, all at once, or through the general
// JSON decoder. Each benchmark owns its folder, which goes away with its files when the function
// returns. The reading benchmarks prepare their file before the loop, and all of them report nodes
// and file bytes per second through one helper.
constexpr std::int64_t nodeCount = 200'000;
// 200,000 nodes fill 24 batches and leave 3,392 for a last, partial one.
constexpr std::int64_t batchSize = 8192;

std::vector<FileNode> sampleNodes() {
    std::vector<FileNode> nodes;
    nodes.reserve(nodeCount);
    const UUID parent = UUID::random();
    for (std::int64_t index = 0; index < nodeCount; ++index) {
        const std::string name = "file-" + std::to_string(index) + ".dat";
        nodes.push_back({UUID::random(), parent, "/home/user/Projects/sample/src/" + name, name,
                         index * 4096, FileNodeKind::file, Date(7e8 + static_cast<double>(index)),
                         FileNodeFlags{true, false}});
    }
    return nodes;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "/tmp/kelvane-node-stream-bench-XXXXXX";
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be writable,
        // and the path is taken from it only after success.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Appends the nodes one by one and then finalizes; the result names the finished file. Each call
// uses a new random identifier.
NodeStreamWriter::Finished writeNodes(const std::string& folder,
                                      const std::vector<FileNode>& nodes) {
    NodeStreamWriter writer(folder, UUID::random(), batchSize);
    for (const FileNode& node : nodes)
        writer.append(node);
    return writer.finalize();
}

// Reads the size from disk, so the file at the path must still exist when this is called, after
// the timed loop.
void setThroughput(benchmark::State& state, const std::string& path) {
    state.SetItemsProcessed(state.iterations() * nodeCount);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void writeStream(benchmark::State& state) {
    const ScratchFolder folder;
    const auto nodes = sampleNodes();
    for (auto _ : state) {
        const std::string path = writeNodes(folder.path(), nodes).filePath;
        state.PauseTiming();
        // Deleted with the clock stopped, so files don't pile up over the iterations and removal
        // isn't counted.
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    // The loop has removed its own files, so one more is written, untimed, to have a size to
    // report.
    setThroughput(state, writeNodes(folder.path(), nodes).filePath);
}
BENCHMARK(writeStream)->Unit(benchmark::kMillisecond);

void readStream(benchmark::State& state) {
    const ScratchFolder folder;
    const std::string path = writeNodes(folder.path(), sampleNodes()).filePath;
    const auto parallelism = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::int64_t count = 0;
        NodeStreamReader::readNodes(
            path, NodeStreamReader::defaultChunkSize,
            [&count](const std::vector<FileNode>& nodes) {
                count += static_cast<std::int64_t>(nodes.size());
            },
            parallelism);
        benchmark::DoNotOptimize(count);
    }
    setThroughput(state, path);
}
// Wall time is needed here: the default, the calling thread's CPU time, would leave out work done
// on other threads.
BENCHMARK(readStream)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void loadWholeStream(benchmark::State& state) {
    const ScratchFolder folder;
    const std::string path = writeNodes(folder.path(), sampleNodes()).filePath;
    for (auto _ : state)
        benchmark::DoNotOptimize(NodeStreamReader::loadNodes(path));
    setThroughput(state, path);
}
BENCHMARK(loadWholeStream)->UseRealTime()->Unit(benchmark::kMillisecond);

void decodeWithGeneralDecoder(benchmark::State& state) {
    const ScratchFolder folder;
    const std::string path = writeNodes(folder.path(), sampleNodes()).filePath;
    std::ifstream file(path, std::ios::binary);
    // The text is loaded once, before the loop, so this figure covers decoding alone, while the
    // reader benchmarks start from the path in each iteration.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            decodeJson<std::vector<FileNode>>(text, FastNodeDecoder::jsonOptions));
    setThroughput(state, path);
}
BENCHMARK(decodeWithGeneralDecoder)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvane

BENCHMARK_MAIN();
