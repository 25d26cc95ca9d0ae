// The Reports screen's two heavy steps over a synthetic tree of F folders (default 100,000) whose
// second scan changes the size of one folder in twenty:
//   kelvane-reports-bench prepare <folder> [F]  prepared entries files of both scans, and each
//                                               footprint as "path<TAB>bytes" text
//   kelvane-reports-bench capture <folder>      captures both prepared files into a snapshot store
//   kelvane-reports-bench diff <folder>         loads both snapshots and builds the published
//                                               comparison (diff, kinds, parents index, rows)
// Each phase prints one JSON line; its peak memory is the process's own.
#include "Kelvane/Reports/ReportDiffResult.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view root = "/home/bench";
// Fixed identities, so that the phases find each other's files.
const UUID baselineScan = UUID::fromString("00000000-0000-4000-8000-000000000001").value();
const UUID targetScan = UUID::fromString("00000000-0000-4000-8000-000000000002").value();

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Folders three levels below the root, each holding files of its own, with a row for every
/// folder above them carrying its total, as a prepared snapshot lists them.
std::vector<SnapshotFootprintEntry> footprint(std::int64_t folderCount, bool changed) {
    std::vector<SnapshotFootprintEntry> entries;
    entries.reserve(static_cast<std::size_t>(folderCount) + 2100);
    std::map<std::string, std::int64_t> totals;
    for (std::int64_t index = 0; index < folderCount; ++index) {
        std::int64_t bytes = 4096 + (index * 104'729) % 90'000'000;
        if (changed && index % 20 == 7)
            bytes += bytes / 2 + 1;
        const std::string area = fmt::format("{}/area{}", root, index % 40);
        const std::string group = fmt::format("{}/group{}", area, index % 2000);
        totals[area] += bytes;
        totals[group] += bytes;
        entries.push_back({fmt::format("{}/folder{}", group, index), bytes,
                           SnapshotFootprintEntryKind::directory});
    }
    for (const auto& [path, bytes] : totals)
        entries.push_back({path, bytes, SnapshotFootprintEntryKind::directory});
    return entries;
}

SnapshotSession snapshotOf(const UUID& scan, double capturedAt) {
    return {UUID::random(), scan, std::string(root), "bench", Date(capturedAt), 0, 0, 0};
}

void writeText(const std::string& path, const std::vector<SnapshotFootprintEntry>& entries) {
    std::ofstream text(path, std::ios::binary);
    for (const SnapshotFootprintEntry& entry : entries)
        text << entry.path << '\t' << entry.bytes << '\n';
}

int prepare(const std::string& folder, std::int64_t folderCount) {
    FileBackedPreparedSnapshotStore prepared(folder + "/prepared", 12);
    for (const auto& [scan, changed, name] :
         {std::tuple(baselineScan, false, "baseline"), std::tuple(targetScan, true, "target")}) {
        const std::vector<SnapshotFootprintEntry> entries = footprint(folderCount, changed);
        prepared.markPreparing(scan);
        prepared.saveEntries(scan, entries);
        writeText(fmt::format("{}/{}.txt", folder, name), entries);
    }
    fmt::print("{{\"folders\":{},\"baselineEntriesFile\":\"{}\",\"targetEntriesFile\":\"{}\"}}\n",
               folderCount, prepared.entriesFilePath(baselineScan),
               prepared.entriesFilePath(targetScan));
    return 0;
}

int capture(const std::string& folder) {
    FileBackedPreparedSnapshotStore prepared(folder + "/prepared", 12);
    FileBackedSnapshotStore store(folder + "/snapshots", 48, [](std::string_view) {});
    const auto start = Clock::now();
    store.saveCopyingEntriesFile(snapshotOf(baselineScan, 1),
                                 prepared.entriesFilePath(baselineScan));
    store.saveCopyingEntriesFile(snapshotOf(targetScan, 2), prepared.entriesFilePath(targetScan));
    fmt::print("{{\"captureBothSeconds\":{:.4f}}}\n", secondsSince(start));
    return 0;
}

int diff(const std::string& folder) {
    FileBackedSnapshotStore store(folder + "/snapshots", 48, [](std::string_view) {});
    std::vector<SnapshotSession> snapshots = store.listSnapshots();
    if (snapshots.size() != 2)
        return 1;
    std::sort(snapshots.begin(), snapshots.end(), [](const auto& left, const auto& right) {
        return left.capturedAt < right.capturedAt;
    });
    const long peakBefore = peakKilobytes();
    const auto start = Clock::now();
    ReportDiffRequest request{snapshots[0],
                              snapshots[1],
                              store.entries(snapshots[0].id),
                              store.entries(snapshots[1].id),
                              reportMinimumDeltaBytes(0),
                              reportRowLimit(500),
                              {},
                              "/home/bench"};
    const ReportDiffResult result = buildReportDiffResult(request);
    const double seconds = secondsSince(start);
    fmt::print("{{\"diffBuildSeconds\":{:.4f},\"changedRows\":{},\"visibleRows\":{},"
               "\"peakKilobytes\":{},\"peakKilobytesBeforeBuild\":{}}}\n",
               seconds, result.report.entries.size(), result.visibleEntries.size(), peakKilobytes(),
               peakBefore);
    return result.visibleEntries.empty() ? 1 : 0;
}

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string phase = argv[1];
    const std::string folder = argv[2];
    if (phase == "prepare")
        return kelvane::prepare(folder, argc > 3 ? std::stoll(argv[3]) : 100'000);
    if (phase == "capture")
        return kelvane::capture(folder);
    if (phase == "diff")
        return kelvane::diff(folder);
    return 2;
}
