// kelvane-duplicates-bench ROOT --index DIR [--folders] [--min-size N] [--groups FILE]
// Scans ROOT for duplicate files, or with --folders for duplicate folders, with the duplicate
// index kept in DIR (created when missing, so a second run in a new process finds the first
// run's hash cache), and prints one JSON line: groups, reclaimableBytes, seconds (from the call
// of scan to the finished event), the cache telemetry (partialHits, partialMisses, fullHits,
// fullMisses, bytesAvoided: bytes not read thanks to the cache), bytesRead (what the process read
// from files, the hashed bytes and little else), peakRssBytes and the engine's own
// stageMilliseconds; a file scan adds duplicateFiles (the members of every group but one), a
// folder scan the folder and file counts, the candidates of its stages and its suppressed and
// partially overlapping groups. --min-size applies to file scans only.
// The groups are written to FILE (default DIR/groups.txt): one line per group (for folders, per
// primary group), its member paths in byte order joined by tabs, the lines in the order the scan
// sent the groups.

#include "BenchmarkProgram.h"
#include "DuplicateEngine/DefaultDuplicateEngine.h"
#include "DuplicateEngine/DefaultDuplicateFolderEngine.h"
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "Platform/HomeDirectory.h"
#include "Support/AllocatorTuning.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace kelvane;

namespace {

struct Arguments {
    std::string root;
    std::string indexFolder;
    bool folders = false;
    std::int64_t minimumSize = 1;
    std::string groupsFile;
};

[[noreturn]] void usage() {
    std::cerr << "usage: kelvane-duplicates-bench ROOT --index DIR [--folders] [--min-size N] "
                 "[--groups FILE]\n";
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
        else if (argument == "--folders")
            arguments.folders = true;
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

/// One worker fewer than the cores, at most four, as the duplicate review runs its hashes.
std::int64_t reviewHashWorkers() {
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    return std::clamp<std::int64_t>(cores - 1, 1, 4);
}

/// The duplicate review's settings: 64 KiB partial and 1 MiB full chunks, the review's workers,
/// 50 skipped events per reason.
DuplicateScanConfiguration fileReviewConfiguration(std::int64_t minimumSize) {
    return DuplicateScanConfiguration(
        minimumSize, 65'536, 1'048'576, reviewHashWorkers(),
        DuplicateScanPolicy::standard(HomeDirectory::current()), {}, 50,
        DuplicateScanLogger::fromEnvironment("DuplicatesBench"), std::nullopt,
        std::make_shared<DefaultDuplicateCloudProviderStateResolver>());
}

/// The metadata noise the application leaves out of folder trees.
DuplicateFolderMetadataExclusionPolicy applicationNoisePolicy() {
    return {std::string(DuplicateFolderMetadataExclusionPolicy::currentVersion),
            {".DS_Store", ".fseventsd", ".Spotlight-V100", ".Trashes", ".TemporaryItems", "Icon\r"},
            {"._"}};
}

/// The folder review's settings: the file review's chunks, workers and cap, its application
/// containers excluded, packages kept closed.
DuplicateFolderScanConfiguration folderReviewConfiguration() {
    return DuplicateFolderScanConfiguration(
        65'536, 1'048'576, reviewHashWorkers(), DuplicateCloudScanHandling::localMaterializedOnly,
        std::make_shared<DefaultDuplicateCloudProviderStateResolver>(),
        DuplicateScanPolicy::appContainerRoots(HomeDirectory::current()), 50,
        DuplicateFolderPackagePolicy::boundary, applicationNoisePolicy(),
        DuplicateScanLogger::fromEnvironment("DuplicatesBench"), std::nullopt);
}

/// Appends the group's line and its newline to `text`, its paths sorted in `paths`, which keeps
/// its room from group to group. Read where the paths lie: the reader must keep up with a scan
/// that sends thousands of groups.
template <typename Member, typename PathOf>
void appendGroupLine(std::string& text, std::vector<std::string_view>& paths,
                     const std::vector<Member>& members, const PathOf& pathOf) {
    paths.clear();
    for (const Member& member : members)
        paths.push_back(pathOf(member));
    std::sort(paths.begin(), paths.end());
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (index > 0)
            text += '\t';
        text += paths[index];
    }
    text += '\n';
}

template <RawEnum Stage>
std::string stageMilliseconds(const StageTimings<Stage>& timings) {
    std::string object;
    for (const auto& [stage, milliseconds] : timings)
        object += fmt::format("{}\"{}\":{:.0f}", object.empty() ? "" : ",", rawValue(stage),
                              milliseconds);
    return "{" + object + "}";
}

/// The lines of a file scan's groups, made on the pool a batch at a time as the groups come, each
/// group freed once its line is made. The reader only hands the groups on: a slower one would
/// hold up the finished event, which comes after all of them.
class GroupLineBatches {
public:
    explicit GroupLineBatches(TaskPool& pool) : pool_(pool) {}
    GroupLineBatches(const GroupLineBatches&) = delete;
    GroupLineBatches& operator=(const GroupLineBatches&) = delete;
    /// The batches fill texts this holds: none may outlive it.
    ~GroupLineBatches() {
        for (const TaskHandle<void>& batch : batches_)
            batch.wait();
    }

    void add(DuplicateGroup group) {
        pending_.push_back(std::move(group));
        if (pending_.size() == groupsPerBatch)
            handOn();
    }
    std::size_t count() const { return count_ + pending_.size(); }

    /// Waits for every batch and writes their lines to `file`, in the order the groups came.
    void write(const std::string& file) {
        handOn();
        std::ofstream lines(file, std::ios::trunc | std::ios::binary);
        for (std::size_t index = 0; index < batches_.size(); ++index) {
            batches_[index].value();
            lines.write(texts_[index]->data(), std::ssize(*texts_[index]));
        }
    }

private:
    static constexpr std::size_t groupsPerBatch = 1024;

    void handOn() {
        if (pending_.empty())
            return;
        count_ += pending_.size();
        std::string& text = *texts_.emplace_back(std::make_unique<std::string>());
        batches_.push_back(
            pool_.submit([groups = std::exchange(pending_, {}), &text](std::stop_token) mutable {
                std::vector<std::string_view> paths;
                for (DuplicateGroup& group : groups) {
                    appendGroupLine(text, paths, group.members,
                                    [](const DuplicateGroupMember& member) -> std::string_view {
                                        return member.record.path.view();
                                    });
                    group = {};
                }
            }));
    }

    TaskPool& pool_;
    std::vector<DuplicateGroup> pending_;
    /// Each batch's text, filled by its task and kept in place so that writing copies none.
    std::vector<std::unique_ptr<std::string>> texts_;
    std::vector<TaskHandle<void>> batches_;
    std::size_t count_ = 0;
};

/// What one scan found, with its JSON fields after the ones every scan prints.
struct ScanOutcome {
    /// A folder scan's lines, each ended by a newline, made as its groups come.
    std::string folderGroupLines;
    std::size_t folderGroupCount = 0;
    std::unique_ptr<GroupLineBatches> fileGroups;
    std::int64_t reclaimableBytes = 0;
    DuplicateCacheTelemetry cacheTelemetry;
    std::string stageMilliseconds;
    std::string extraFields;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::optional<ScanOutcome> scanFiles(TaskPool& pool,
                                     std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                                     const Arguments& arguments) {
    DefaultDuplicateEngine engine(pool, std::move(store));
    ScanOutcome outcome;
    outcome.fileGroups = std::make_unique<GroupLineBatches>(pool);
    std::int64_t duplicateFiles = 0;
    DuplicateScanEventStream events =
        engine.scan(arguments.root, fileReviewConfiguration(arguments.minimumSize));
    while (std::optional<DuplicateScanEvent> event = events.next()) {
        if (auto* group = std::get_if<DuplicateScanEvent::Group>(&event->value)) {
            duplicateFiles += static_cast<std::int64_t>(group->group.members.size()) - 1;
            outcome.fileGroups->add(std::move(group->group));
        } else if (const auto* finished =
                       std::get_if<DuplicateScanEvent::Finished>(&event->value)) {
            const DuplicateScanSummary& summary = finished->summary;
            outcome.reclaimableBytes = summary.logicalReclaimableBytes;
            outcome.cacheTelemetry = summary.cacheTelemetry;
            outcome.stageMilliseconds = stageMilliseconds(summary.stageTimingsMS);
            outcome.extraFields = fmt::format(",\"duplicateFiles\":{}", duplicateFiles);
            return outcome;
        }
    }
    return std::nullopt;
}

std::string folderSummaryFields(const DuplicateFolderScanSummary& summary) {
    return fmt::format(",\"folders\":{},\"files\":{},\"shapeCandidateFolders\":{},"
                       "\"fullHashCandidateFiles\":{},\"confirmedGroups\":{},"
                       "\"suppressedNestedGroups\":{},\"partialOverlapGroups\":{},"
                       "\"inaccessible\":{},\"skipped\":{}",
                       summary.folderCount, summary.fileCount, summary.shapeCandidateFolders,
                       summary.fullHashCandidateFiles, summary.confirmedGroups,
                       summary.suppressedNestedGroups, summary.partialOverlapGroups,
                       summary.inaccessibleCount, summary.skippedCount);
}

std::optional<ScanOutcome>
scanFolders(TaskPool& pool, std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
            const Arguments& arguments) {
    DefaultDuplicateFolderEngine engine(pool, std::move(store));
    ScanOutcome outcome;
    DuplicateFolderScanEventStream events =
        engine.scan(arguments.root, folderReviewConfiguration());
    std::vector<std::string_view> paths;
    while (const std::optional<DuplicateFolderScanEvent> event = events.next()) {
        if (const auto* group = std::get_if<DuplicateFolderScanEvent::Group>(&event->value)) {
            appendGroupLine(outcome.folderGroupLines, paths, group->group.members,
                            [](const DuplicateFolderGroupMember& member) -> std::string_view {
                                return member.record.path;
                            });
            ++outcome.folderGroupCount;
        } else if (const auto* finished =
                       std::get_if<DuplicateFolderScanEvent::Finished>(&event->value)) {
            const DuplicateFolderScanSummary& summary = finished->summary;
            outcome.reclaimableBytes = summary.logicalReclaimableBytes;
            outcome.cacheTelemetry = summary.cacheTelemetry;
            outcome.stageMilliseconds = stageMilliseconds(summary.stageTimingsMS);
            outcome.extraFields = folderSummaryFields(summary);
            return outcome;
        }
    }
    return std::nullopt;
}

/// One line per group, in the order the scan sent them, which is the same on every run.
void writeGroups(const std::string& file, const std::string& lines) {
    std::ofstream groups(file, std::ios::trunc | std::ios::binary);
    groups.write(lines.data(), std::ssize(lines));
}

} // namespace

int main(int argc, char** argv) {
    // The application's allocator settings, so that the figures are the application's.
    restartWithAllocatorTuning(argv);
    const Arguments arguments = parseArguments(argc, argv);
    TaskPool pool;
    auto store = std::make_shared<duplicateindex::FileBackedDuplicateIndexStore>(
        arguments.indexFolder, 24, 250'000, DuplicateScanLogger::disabled());

    std::optional<ScanOutcome> outcome;
    const auto start = std::chrono::steady_clock::now();
    try {
        outcome = arguments.folders ? scanFolders(pool, store, arguments)
                                    : scanFiles(pool, store, arguments);
    } catch (const std::exception& error) {
        std::cerr << "kelvane-duplicates-bench: " << error.what() << "\n";
        return 1;
    }
    const double seconds = secondsSince(start);
    if (!outcome) {
        std::cerr << "kelvane-duplicates-bench: the scan ended without a summary\n";
        return 1;
    }

    std::size_t groupCount = outcome->folderGroupCount;
    if (outcome->fileGroups) {
        groupCount = outcome->fileGroups->count();
        outcome->fileGroups->write(arguments.groupsFile);
    } else {
        writeGroups(arguments.groupsFile, outcome->folderGroupLines);
    }
    const DuplicateCacheTelemetry& telemetry = outcome->cacheTelemetry;
    fmt::print("{{\"groups\":{},\"reclaimableBytes\":{},\"seconds\":{:.3f},\"partialHits\":{},"
               "\"partialMisses\":{},\"fullHits\":{},\"fullMisses\":{},\"bytesAvoided\":{},"
               "\"bytesRead\":{},\"peakRssBytes\":{},\"stageMilliseconds\":{}{}}}\n",
               groupCount, outcome->reclaimableBytes, seconds, telemetry.partialHits,
               telemetry.partialMisses, telemetry.fullHits, telemetry.fullMisses,
               telemetry.bytesAvoided, bytesReadByThisProcess(), peakResidentBytes(),
               outcome->stageMilliseconds, outcome->extraFields);
    // The pool's shutdown waits for the scan's save into the index, the last of its work. What
    // the process holds is then left to the system instead of being freed object by object:
    // that teardown is no part of a scan, and the application never does it after one.
    std::fflush(stdout);
    pool.shutdown();
    std::_Exit(0);
}
