// Times the snapshot work of the reports: building the prepared snapshot of a session of N nodes
// (default 1,000,000) from its directory nodes and storing it, the file-node roll-up over the
// session's node file, and the diff of two snapshots of M entries each (default 200,000), read
// back from a snapshot store as the reports screen does. Prints one JSON line of seconds.
#include "NodeStream/NodeStreamWriter.h"
#include "ReportsEngine/DirectoryPreparedSnapshotBuilder.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "ReportsEngine/SnapshotDiffEngine.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <unordered_map>

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr std::string_view root = "/home/bench";

// The name is cut from the path before the path is moved into the node; the reverse order would
// read an emptied string. A path without a slash becomes its own name, as npos + 1 wraps to 0.
FileNode makeNode(std::string path, std::int64_t size, FileNodeKind kind) {
    std::string name = path.substr(path.rfind('/') + 1);
    return FileNode{UUID::random(), std::nullopt, std::move(path),     std::move(name),
                    size,           kind,         Date(700'000'000.0), FileNodeFlags{true, false}};
}

/// A home folder's worth of files under a few levels of folders, followed by one node per
/// folder carrying the total of everything below it, as the scanner emits them.
std::vector<FileNode> syntheticSession(std::int64_t nodeCount) {
    std::vector<FileNode> nodes;
    nodes.reserve(static_cast<std::size_t>(nodeCount));
    std::unordered_map<std::string, std::int64_t> folderBytes;
    // 1,000,000 nodes give 900,000 files and leave 100,000 slots for folders.
    const std::int64_t fileCount = nodeCount - nodeCount / 10;
    for (std::int64_t index = 0; index < fileCount; ++index) {
        // The three moduli share no factor, so a folder recurs only after 97 * 1013 * 7 = 687,827
        // files.
        const std::string folder = fmt::format("{}/Projects/project{}/src/module{}/part{}", root,
                                               index % 97, index % 1013, index % 7);
        // Sizes depend on the index alone, so runs time the same input: index 1 gives 7,919 bytes,
        // and index 632 wraps from 5,004,808 to 4,808.
        const std::int64_t size = (index * 7919) % 5'000'000;
        nodes.push_back(makeNode(fmt::format("{}/source_file_{}.cpp", folder, index), size,
                                 FileNodeKind::file));
        // Credits the size to the folder and each parent up to the root: part0, module0, src,
        // project0, Projects, then "/home/bench". The next cut, "/home", is shorter than the root
        // and ends the loop.
        for (std::string ancestor = folder; ancestor.size() >= root.size();
             ancestor.resize(ancestor.rfind('/')))
            folderBytes[ancestor] += size;
    }
    for (const auto& [path, bytes] : folderBytes) {
        if (static_cast<std::int64_t>(nodes.size()) >= nodeCount)
            break;
        nodes.push_back(makeNode(path, bytes, FileNodeKind::directory));
    }
    // Pads when the slots outnumber the folders: 10,000,000 nodes leave 1,000,000 slots for
    // 786,284 distinct folders, so 213,716 empty ones follow.
    while (static_cast<std::int64_t>(nodes.size()) < nodeCount)
        nodes.push_back(
            makeNode(fmt::format("{}/empty{}", root, nodes.size()), 0, FileNodeKind::directory));
    return nodes;
}

// Variant 0 is the baseline and variant 1 the target. Both derive rows from the index, so rows the
// target leaves alone match exactly.
std::vector<SnapshotFootprintEntry> syntheticFootprint(std::int64_t entryCount, int variant) {
    std::vector<SnapshotFootprintEntry> entries;
    entries.reserve(static_cast<std::size_t>(entryCount));
    for (std::int64_t index = 0; index < entryCount; ++index) {
        // The target renames one row in twenty and changes the size of one in five.
        const std::int64_t name = variant == 1 && index % 20 == 0 ? index + entryCount : index;
        std::int64_t bytes = 1 + (index * 104'729) % 90'000'000;
        // Multiples of 20 leave remainder 0 here, so no row is both renamed and resized. Row 1
        // grows by a third, from 104,730 to 139,640; row 6, divisible by 3, shrinks from 628,375
        // to 418,917.
        if (variant == 1 && index % 5 == 1)
            bytes += (index % 3 == 0 ? -1 : 1) * (bytes / 3);
        entries.push_back({fmt::format("{}/area{}/folder{}", root, name % 500, name), bytes,
                           SnapshotFootprintEntryKind::directory});
    }
    return entries;
}

std::string writeNodeStream(const std::string& folder, const std::vector<FileNode>& nodes) {
    NodeStreamWriter writer(folder, UUID::random(), 8192);
    for (const FileNode& node : nodes)
        writer.append(node);
    return writer.finalize().filePath;
}

int run(std::int64_t nodeCount, std::int64_t entryCount) {
    // Must be a writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/kelvane-snapshot-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    const std::string folder = pattern;
    // Discards log messages, which could otherwise mix with the JSON line.
    const LogSink quiet = [](std::string_view) {};

    const std::vector<FileNode> nodes = syntheticSession(nodeCount);
    const std::int64_t rootBytes = 0;
    auto start = Clock::now();
    const std::vector<SnapshotFootprintEntry> footprint =
        DirectoryPreparedSnapshotBuilder::buildFootprint(root, nodes, 5, false, rootBytes, false);
    const double buildSeconds = secondsSince(start);
    FileBackedPreparedSnapshotStore prepared(folder + "/ReportsStore/prepared", 12);
    const UUID sessionID = UUID::random();
    // The clock restarts after the store is constructed, so the save figure covers just the
    // marking and the writing.
    start = Clock::now();
    prepared.markPreparing(sessionID);
    prepared.saveEntries(sessionID, footprint);
    const double saveSeconds = secondsSince(start);

    // Writing the node file is preparation and stays outside the roll-up time.
    const std::string streamPath = writeNodeStream(folder, nodes);
    start = Clock::now();
    const std::size_t rolledUp =
        PreparedSnapshotBuilder::buildFootprintFromFile(streamPath, root, 5, quiet).size();
    const double rollUpSeconds = secondsSince(start);

    const SnapshotSession baseline{
        UUID::random(), UUID::random(), std::string(root), "baseline", Date(1), 0, 0, 0};
    // The target differs from the baseline only in id and capture date; the second UUID and the
    // root path stay shared.
    SnapshotSession target = baseline;
    target.id = UUID::random();
    target.capturedAt = Date(2);
    {
        // This store is destroyed at the end of the block, so the reads below go through a new
        // instance that holds nothing from the saves.
        FileBackedSnapshotStore store(folder + "/ReportsStore", 48, quiet);
        store.save(baseline, syntheticFootprint(entryCount, 0));
        store.save(target, syntheticFootprint(entryCount, 1));
    }
    FileBackedSnapshotStore store(folder + "/ReportsStore", 48, quiet);
    // Called before the clock restarts to keep the cost of listing out of the read figure; the
    // result isn't needed.
    store.listSnapshots();
    start = Clock::now();
    const FootprintEntries baselineEntries = store.entries(baseline.id);
    const FootprintEntries targetEntries = store.entries(target.id);
    const double readSeconds = secondsSince(start);
    start = Clock::now();
    // A zero threshold and the largest possible limit keep the report uncut, in contrast to the
    // 1024 and 500 of the next diff.
    const SnapshotDiffReport everything =
        SnapshotDiffEngine().diff(baseline, *baselineEntries, target, *targetEntries, 0,
                                  std::numeric_limits<std::int64_t>::max());
    const double diffAllSeconds = secondsSince(start);
    start = Clock::now();
    const SnapshotDiffReport top =
        SnapshotDiffEngine().diff(baseline, *baselineEntries, target, *targetEntries, 1024, 500);
    const double diffTopSeconds = secondsSince(start);

    fmt::print("{{\"nodes\":{},\"footprintRows\":{},\"buildFootprintSeconds\":{:.3f},"
               "\"savePreparedSeconds\":{:.3f},\"rollUpRows\":{},\"rollUpFromFileSeconds\":{:.3f},"
               "\"snapshotEntries\":{},\"readBothEntryListsSeconds\":{:.3f},"
               "\"diffRows\":{},\"diffAllRowsSeconds\":{:.3f},\"diffTop500Seconds\":{:.3f}}}\n",
               nodes.size(), footprint.size(), buildSeconds, saveSeconds, rolledUp, rollUpSeconds,
               baselineEntries->size(), readSeconds, everything.entries.size(), diffAllSeconds,
               diffTopSeconds);
    std::filesystem::remove_all(folder);
    // Success requires exactly 500 rows from the limited diff, so small entry counts exit with 1:
    // 100 entries give just 105 distinct paths across both snapshots.
    return top.entries.size() == 500 ? 0 : 1;
}

} // namespace
} // namespace kelvane

// The arguments are positional, so an entry count can be given only after a node count. std::stoll
// throws on text that doesn't start with a number.
int main(int argc, char** argv) {
    const std::int64_t nodes = argc > 1 ? std::stoll(argv[1]) : 1'000'000;
    const std::int64_t entries = argc > 2 ? std::stoll(argv[2]) : 200'000;
    return kelvane::run(nodes, entries);
}
