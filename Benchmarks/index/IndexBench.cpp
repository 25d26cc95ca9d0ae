// Writes a node-stream file of N nodes (default 1,000,000) with realistic paths, saves it into a
// fresh file-backed index store with saveFromFile, then loads the session's nodes through a
// second store instance as the application does after a restart. Prints one JSON line: the save
// and load times and the resident memory the loaded list holds per node (the growth of VmRSS
// across the load, divided by the node count).
#include "IndexStore/IndexStore.h"
#include "IndexStore/MemoryFootprint.h"
#include "NodeStream/NodeStreamWriter.h"

#include <fmt/format.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Paths like a home folder's: a few levels of folders, names of varying length.
FileNode syntheticNode(std::int64_t index) {
    const std::string folder = fmt::format("/home/bench/Projects/project{}/src/module{}/part{}",
                                           index % 97, index % 1013, index % 7);
    std::string name = fmt::format("source_file_{}.cpp", index);
    std::string path = folder + "/" + name;
    return FileNode{UUID::random(),
                    UUID::random(),
                    std::move(path),
                    std::move(name),
                    (index * 7919) % 5'000'000,
                    FileNodeKind::file,
                    Date(700'000'000.0 + static_cast<double>(index)),
                    FileNodeFlags{true, false}};
}

std::string writeNodeStream(const std::string& folder, std::int64_t count) {
    NodeStreamWriter writer(folder, UUID::random(), 8192);
    for (std::int64_t index = 0; index < count; ++index)
        writer.append(syntheticNode(index));
    return writer.finalize().filePath;
}

int run(std::int64_t nodeCount) {
    char pattern[] = "/tmp/kelvane-index-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    const std::string folder = pattern;
    const std::string root = folder + "/IndexStore";
    const LogSink quiet = [](std::string_view) {};
    const HomeDirectory home("/home/bench");

    const std::string streamPath = writeNodeStream(folder, nodeCount);
    const auto fileSize = std::filesystem::file_size(streamPath);

    ScanSession session;
    session.id = UUID::random();
    session.rootPath = "/home/bench";
    double saveSeconds = 0;
    {
        FileBackedIndexStore store(root, 12, 1, 2, home, quiet);
        const auto start = Clock::now();
        store.saveFromFile(session, streamPath);
        saveSeconds = secondsSince(start);
    }

    FileBackedIndexStore store(root, 12, 1, 2, home, quiet);
    store.allSessions();
    ::malloc_trim(0);
    const std::int64_t before = memoryFootprintBytes();
    const auto start = Clock::now();
    const NodeList nodes = store.nodes(session.id);
    const double loadSeconds = secondsSince(start);
    ::malloc_trim(0);
    const std::int64_t after = memoryFootprintBytes();
    const double bytesPerNode =
        static_cast<double>(after - before) / static_cast<double>(nodes->size());

    fmt::print("{{\"nodes\":{},\"nodeFileBytes\":{},\"saveFromFileSeconds\":{:.3f},"
               "\"loadSeconds\":{:.3f},\"residentBytesPerNode\":{:.1f},"
               "\"sizeofFileNode\":{}}}\n",
               nodes->size(), fileSize, saveSeconds, loadSeconds, bytesPerNode, sizeof(FileNode));
    std::filesystem::remove_all(folder);
    return nodes->size() == static_cast<std::size_t>(nodeCount) ? 0 : 1;
}

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    const std::int64_t count = argc > 1 ? std::stoll(argv[1]) : 1'000'000;
    return kelvane::run(count);
}
