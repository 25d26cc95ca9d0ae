// kelvane-duplicates-bench ROOT --index DIR [--min-size N] [--groups FILE]
// Scans ROOT for duplicate files with the duplicate index kept in DIR (created when missing, so a
// second run in a new process finds the first run's hash cache), and prints one JSON line:
// groups, duplicateFiles (the members of every group but one), reclaimableBytes, seconds (from
// the call of scan to the finished event), partialHits, fullHits, peakRssBytes and the engine's
// own stageMilliseconds.
// The groups are written to FILE (default DIR/groups.txt): one line per group, its member paths
// in byte order joined by tabs, the lines sorted.

#include "BenchmarkProgram.h"
#include "DuplicateEngine/DefaultDuplicateEngine.h"
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "Platform/HomeDirectory.h"
#include "Support/AllocatorTuning.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using namespace kelvane;

namespace {

struct Arguments {
    std::string root;
    std::string indexFolder;
    std::int64_t minimumSize = 1;
    std::string groupsFile;
};

[[noreturn]] void usage() {
    std::cerr
        << "usage: kelvane-duplicates-bench ROOT --index DIR [--min-size N] [--groups FILE]\n";
    std::exit(2);
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage();
            return argv[++i];
        };
        if (argument == "--index")
            arguments.indexFolder = value();
        else if (argument == "--min-size")
            arguments.minimumSize = std::stoll(value());
        else if (argument == "--groups")
            arguments.groupsFile = value();
        else if (arguments.root.empty() && !argument.starts_with("--"))
            arguments.root = argument;
        else
            usage();
    }
    if (arguments.root.empty() || arguments.indexFolder.empty())
        usage();
    if (arguments.groupsFile.empty())
        arguments.groupsFile = arguments.indexFolder + "/groups.txt";
    return arguments;
}

/// The duplicate review's settings: 64 KiB partial and 1 MiB full chunks, one worker fewer than
/// the cores (at most four), 50 skipped events per reason.
DuplicateScanConfiguration reviewConfiguration(std::int64_t minimumSize) {
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    const std::int64_t workers = std::clamp<std::int64_t>(cores - 1, 1, 4);
    return DuplicateScanConfiguration(
        minimumSize, 65'536, 1'048'576, workers,
        DuplicateScanPolicy::standard(HomeDirectory::current()), {}, 50,
        DuplicateScanLogger::fromEnvironment("DuplicatesBench"), std::nullopt,
        std::make_shared<DefaultDuplicateCloudProviderStateResolver>());
}

std::string groupLine(const DuplicateGroup& group) {
    std::vector<std::string> paths;
    for (const DuplicateGroupMember& member : group.members)
        paths.push_back(member.record.path);
    std::sort(paths.begin(), paths.end());
    std::string line;
    for (const std::string& path : paths)
        line += (line.empty() ? "" : "\t") + path;
    return line;
}

std::string stageMilliseconds(const StageTimings<DuplicateScanStage>& timings) {
    std::string object;
    for (const auto& [stage, milliseconds] : timings)
        object += fmt::format("{}\"{}\":{:.0f}", object.empty() ? "" : ",", rawValue(stage),
                              milliseconds);
    return "{" + object + "}";
}

} // namespace

int main(int argc, char** argv) {
    // The application's allocator settings, so that the figures are the application's.
    restartWithAllocatorTuning(argv);
    const Arguments arguments = parseArguments(argc, argv);
    TaskPool pool;
    auto store = std::make_shared<duplicateindex::FileBackedDuplicateIndexStore>(
        arguments.indexFolder, 24, 250'000, DuplicateScanLogger::disabled());
    DefaultDuplicateEngine engine(pool, store);

    std::vector<std::string> groupLines;
    std::int64_t duplicateFiles = 0;
    std::optional<DuplicateScanSummary> summary;
    const auto start = std::chrono::steady_clock::now();
    try {
        DuplicateScanEventStream events =
            engine.scan(arguments.root, reviewConfiguration(arguments.minimumSize));
        while (const std::optional<DuplicateScanEvent> event = events.next()) {
            if (const auto* group = std::get_if<DuplicateScanEvent::Group>(&event->value)) {
                groupLines.push_back(groupLine(group->group));
                duplicateFiles += static_cast<std::int64_t>(group->group.members.size()) - 1;
            } else if (const auto* finished =
                           std::get_if<DuplicateScanEvent::Finished>(&event->value)) {
                summary = finished->summary;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "kelvane-duplicates-bench: " << error.what() << "\n";
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!summary) {
        std::cerr << "kelvane-duplicates-bench: the scan ended without a summary\n";
        return 1;
    }

    std::sort(groupLines.begin(), groupLines.end());
    std::ofstream groups(arguments.groupsFile, std::ios::trunc);
    for (const std::string& line : groupLines)
        groups << line << '\n';

    fmt::print(
        "{{\"groups\":{},\"duplicateFiles\":{},\"reclaimableBytes\":{},\"seconds\":{:.3f},"
        "\"partialHits\":{},\"fullHits\":{},\"peakRssBytes\":{},\"stageMilliseconds\":{}}}\n",
        groupLines.size(), duplicateFiles, summary->logicalReclaimableBytes, seconds,
        summary->cacheTelemetry.partialHits, summary->cacheTelemetry.fullHits, peakResidentBytes(),
        stageMilliseconds(summary->stageTimingsMS));
    return 0;
}
