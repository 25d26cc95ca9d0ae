// Stores a synthetic session of N nodes (default 1,000,000) in an in-memory index store and times
// the first page (100 nodes) of every sort and every filter through the query engine: cold (a
// fresh engine, so the index and the sort order are built within the request) and cached (the
// same request again), then a cached search-text page. The very first request is printed apart:
// it also pays for the fresh memory of the process. Prints one line per figure, the resident
// memory the cached index takes per node, and whether every figure met its target.
#include "IndexStore/InMemoryIndexStore.h"
#include "IndexStore/MemoryFootprint.h"
#include "QueryEngine/DefaultQueryEngine.h"

#include <fmt/format.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kelvane {
namespace {

constexpr double coldTargetMS = 300;
constexpr double cachedTargetMS = 5;
constexpr double searchTargetMS = 150;

/// Folders and names like a home folder's: mixed case, shared prefixes, a few accented names,
/// repeated sizes, some folders and links, some nodes without a date.
FileNode syntheticNode(std::int64_t index) {
    static const std::vector<std::string> stems{"Report", "photo_", "IMG_",  "Cache",
                                                "résumé", "notes",  "Build", "data"};
    const std::string folder = fmt::format("/home/bench/Projects/Project{}/src/Module{}/part{}",
                                           index % 97, index % 1013, index % 7);
    std::string name = fmt::format("{}{}.{}", stems[static_cast<std::size_t>(index % 8)], index,
                                   index % 3 == 0 ? "JPG" : "txt");
    std::string path = folder + "/" + name;
    const FileNodeKind kind = index % 10 == 0   ? FileNodeKind::directory
                              : index % 53 == 0 ? FileNodeKind::symlink
                                                : FileNodeKind::file;
    std::optional<Date> modifiedAt;
    if (index % 17 != 0)
        modifiedAt = Date(700'000'000.0 + static_cast<double>((index * 7919) % 86'400'000));
    return FileNode{UUID::random(),
                    std::nullopt,
                    std::move(path),
                    std::move(name),
                    (index * 104'729) % 50'000'000,
                    kind,
                    modifiedAt,
                    FileNodeFlags{false, false}};
}

struct Figures {
    int failures = 0;

    void print(const std::string& label, double milliseconds, double targetMS) {
        const bool met = milliseconds <= targetMS;
        failures += met ? 0 : 1;
        fmt::print("{:<44} {:>9.3f} ms  (target <= {:g} ms{})\n", label, milliseconds, targetMS,
                   met ? "" : ", MISSED");
    }
};

LargestQuery firstPage(LargestSort sort, LargestNodeType type = LargestNodeType::all,
                       std::int64_t minimumSize = 0, std::string search = "") {
    return LargestQuery{100, 0, minimumSize, type, std::move(search), sort};
}

void timeColdAndCached(IndexStoreType& store, const UUID& id, const std::string& label,
                       const LargestQuery& query, Figures& figures) {
    DefaultQueryEngine engine(store);
    figures.print(label + " cold", engine.largest(id, query).latencyMS, coldTargetMS);
    figures.print(label + " cached", engine.largest(id, query).latencyMS, cachedTargetMS);
}

int run(std::int64_t nodeCount) {
    InMemoryIndexStore store(HomeDirectory("/home/bench"));
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = "/home/bench";
    {
        std::vector<FileNode> nodes;
        nodes.reserve(static_cast<std::size_t>(nodeCount));
        for (std::int64_t index = 0; index < nodeCount; ++index)
            nodes.push_back(syntheticNode(index));
        store.save(session, makeNodeList(std::move(nodes)));
    }
    fmt::print("session of {} nodes, first page of 100\n", nodeCount);

    Figures figures;
    {
        // The first index of a process also pays for the kernel handing it fresh memory.
        DefaultQueryEngine engine(store);
        fmt::print("{:<44} {:>9.3f} ms  (first request of the process, no target)\n",
                   "sort sizeDescending cold",
                   engine.largest(session.id, firstPage(LargestSort::sizeDescending)).latencyMS);
    }
    for (const LargestSort sort : allCases<LargestSort>())
        timeColdAndCached(store, session.id, fmt::format("sort {}", rawValue(sort)),
                          firstPage(sort), figures);
    for (const LargestNodeType type : allCases<LargestNodeType>())
        timeColdAndCached(store, session.id, fmt::format("type {}", rawValue(type)),
                          firstPage(LargestSort::sizeDescending, type), figures);
    timeColdAndCached(store, session.id, "minimumSize 49,000,000",
                      firstPage(LargestSort::sizeDescending, LargestNodeType::all, 49'000'000),
                      figures);

    DefaultQueryEngine engine(store);
    ::malloc_trim(0);
    const std::int64_t before = memoryFootprintBytes();
    for (const LargestSort sort : allCases<LargestSort>())
        engine.largest(session.id, firstPage(sort));
    const std::int64_t after = memoryFootprintBytes();
    for (const std::string search : {"résumé", "  PROJECT96/src/module1012/PART6 ", "no such"}) {
        const LargestQuery query =
            firstPage(LargestSort::nameAscending, LargestNodeType::all, 0, search);
        const LargestQueryResult result = engine.largest(session.id, query);
        figures.print(
            fmt::format("search \"{}\" cached ({} scanned)", search, result.scannedCandidates),
            result.latencyMS, searchTargetMS);
    }
    fmt::print("cached index with three sort orders: {:.1f} bytes per node\n",
               static_cast<double>(after - before) / static_cast<double>(nodeCount));
    fmt::print("{}\n", figures.failures == 0 ? "all targets met"
                                             : fmt::format("{} targets missed", figures.failures));
    return figures.failures == 0 ? 0 : 1;
}

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    const std::int64_t nodeCount = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 1'000'000;
    return kelvane::run(nodeCount);
}
