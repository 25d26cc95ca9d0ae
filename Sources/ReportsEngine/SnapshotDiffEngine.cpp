#include "ReportsEngine/SnapshotDiffEngine.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kelvane {

namespace {

/// The bytes of one path on both sides.
struct Sides {
    std::int64_t oldBytes = 0;
    std::int64_t newBytes = 0;
    bool onOldSide = false;
    bool onNewSide = false;
};

/// Both sides of every path, keyed by the standardised path. Keys view the rows' own paths
/// where those are standard already, else a copy kept here.
class ByteTables {
public:
    ByteTables(const std::vector<SnapshotFootprintEntry>& baselineEntries,
               const std::vector<SnapshotFootprintEntry>& targetEntries) {
        sidesByPath_.reserve(std::max(baselineEntries.size(), targetEntries.size()) + 16);
        for (const SnapshotFootprintEntry& entry : baselineEntries) {
            Sides& sides = sidesByPath_[key(entry.path)];
            if (!std::exchange(sides.onOldSide, true))
                sides.oldBytes = std::max<std::int64_t>(entry.bytes, 0);
        }
        for (const SnapshotFootprintEntry& entry : targetEntries) {
            Sides& sides = sidesByPath_[key(entry.path)];
            if (!std::exchange(sides.onNewSide, true))
                sides.newBytes = std::max<std::int64_t>(entry.bytes, 0);
        }
    }
    ByteTables(const ByteTables&) = delete;
    ByteTables& operator=(const ByteTables&) = delete;

    const std::unordered_map<std::string_view, Sides>& sidesByPath() const { return sidesByPath_; }

    std::string_view key(const std::string& path) {
        if (footprint::isStandardized(path))
            return path;
        return ownedPaths_.emplace_back(footprint::standardizedPath(path));
    }

private:
    std::deque<std::string> ownedPaths_;
    std::unordered_map<std::string_view, Sides> sidesByPath_;
};

struct Limits {
    std::int64_t minimumDeltaBytes;
    std::size_t maxEntries;

    Limits(std::int64_t minimumDelta, std::int64_t maximumEntries)
        : minimumDeltaBytes(std::max<std::int64_t>(minimumDelta, 0)),
          maxEntries(static_cast<std::size_t>(std::max<std::int64_t>(maximumEntries, 1))) {}
};

SnapshotDiffChangeKind classify(const Sides& sides) {
    if (sides.oldBytes == 0 && sides.newBytes >= 1)
        return SnapshotDiffChangeKind::new_;
    if (sides.oldBytes >= 1 && sides.newBytes == 0)
        return SnapshotDiffChangeKind::removed;
    const std::int64_t delta = sides.newBytes - sides.oldBytes;
    if (delta >= 1)
        return SnapshotDiffChangeKind::grew;
    if (delta <= -1)
        return SnapshotDiffChangeKind::shrank;
    return SnapshotDiffChangeKind::unchanged;
}

bool isListed(const Sides& sides, SnapshotDiffChangeKind kind, std::int64_t minimumDeltaBytes) {
    const std::int64_t delta = sides.newBytes - sides.oldBytes;
    switch (kind) {
    case SnapshotDiffChangeKind::new_:
    case SnapshotDiffChangeKind::removed:
        return true;
    case SnapshotDiffChangeKind::grew:
        return delta >= minimumDeltaBytes;
    case SnapshotDiffChangeKind::shrank:
        return -delta >= minimumDeltaBytes;
    case SnapshotDiffChangeKind::unchanged:
        return false;
    }
    return false;
}

SnapshotDiffEntry makeRow(std::string_view path, const Sides& sides, SnapshotDiffChangeKind kind) {
    const std::int64_t delta = sides.newBytes - sides.oldBytes;
    std::optional<double> percent;
    if (sides.oldBytes != 0)
        percent = static_cast<double>(delta) / static_cast<double>(sides.oldBytes) * 100.0;
    return {std::string(path), sides.oldBytes, sides.newBytes, delta, percent, kind};
}

std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

bool precedesInDiffOrder(const SnapshotDiffEntry& lhs, const SnapshotDiffEntry& rhs) {
    const std::uint64_t left = magnitude(lhs.deltaBytes);
    const std::uint64_t right = magnitude(rhs.deltaBytes);
    if (left != right)
        return left > right;
    return lhs.path < rhs.path;
}

/// Keeps the `maxEntries` first rows in diff order, sorted.
void sortAndCut(std::vector<SnapshotDiffEntry>& rows, std::size_t maxEntries) {
    if (rows.size() > maxEntries) {
        std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(maxEntries),
                         rows.end(), precedesInDiffOrder);
        rows.resize(maxEntries);
    }
    std::sort(rows.begin(), rows.end(), precedesInDiffOrder);
}

void count(SnapshotDiffSummary& summary, SnapshotDiffChangeKind kind) {
    switch (kind) {
    case SnapshotDiffChangeKind::grew:
        ++summary.grownCount;
        break;
    case SnapshotDiffChangeKind::shrank:
        ++summary.shrankCount;
        break;
    case SnapshotDiffChangeKind::new_:
        ++summary.newCount;
        break;
    case SnapshotDiffChangeKind::removed:
        ++summary.removedCount;
        break;
    case SnapshotDiffChangeKind::unchanged:
        ++summary.unchangedCount;
        break;
    }
}

std::string_view parentInFootprint(std::string_view path, SnapshotFootprintEntryKind kind,
                                   std::string& scratch) {
    if (kind == SnapshotFootprintEntryKind::directFiles) {
        if (auto directory = PreparedSnapshotBuilder::directFilesParentPath(path)) {
            scratch = std::move(*directory);
            return scratch;
        }
    }
    return footprint::parentDirectory(path);
}

} // namespace

SnapshotDiffReport SnapshotDiffEngine::diff(
    const SnapshotSession& baseline, const std::vector<SnapshotFootprintEntry>& baselineEntries,
    const SnapshotSession& target, const std::vector<SnapshotFootprintEntry>& targetEntries,
    std::int64_t minimumDeltaBytes, std::int64_t maxEntries) const {
    const Limits limits(minimumDeltaBytes, maxEntries);
    const ByteTables tables(baselineEntries, targetEntries);
    SnapshotDiffSummary summary;
    std::vector<SnapshotDiffEntry> rows;
    rows.reserve(std::min(tables.sidesByPath().size(), limits.maxEntries));
    for (const auto& [path, sides] : tables.sidesByPath()) {
        summary.totalOldBytes += sides.oldBytes;
        summary.totalNewBytes += sides.newBytes;
        const SnapshotDiffChangeKind kind = classify(sides);
        count(summary, kind);
        if (isListed(sides, kind, limits.minimumDeltaBytes))
            rows.push_back(makeRow(path, sides, kind));
    }
    sortAndCut(rows, limits.maxEntries);
    summary.netDeltaBytes = summary.totalNewBytes - summary.totalOldBytes;
    return {baseline, target, Date::now(), summary, std::move(rows)};
}

std::vector<SnapshotDiffEntry>
SnapshotDiffEngine::diffChildren(const std::vector<SnapshotFootprintEntry>& baselineEntries,
                                 const std::vector<SnapshotFootprintEntry>& targetEntries,
                                 std::string_view directoryPath, std::int64_t minimumDeltaBytes,
                                 std::int64_t maxEntries) const {
    const Limits limits(minimumDeltaBytes, maxEntries);
    ByteTables tables(baselineEntries, targetEntries);
    std::unordered_map<std::string_view, SnapshotFootprintEntryKind> kinds;
    for (const auto* entries : {&baselineEntries, &targetEntries}) {
        for (const SnapshotFootprintEntry& entry : *entries)
            kinds.insert_or_assign(tables.key(entry.path), entry.kind);
    }
    const std::string directory = footprint::standardizedPath(directoryPath);
    std::vector<SnapshotDiffEntry> rows;
    std::string scratch;
    for (const auto& [path, kind] : kinds) {
        if (parentInFootprint(path, kind, scratch) != directory)
            continue;
        const Sides& sides = tables.sidesByPath().at(path);
        const SnapshotDiffChangeKind changeKind = classify(sides);
        if (isListed(sides, changeKind, limits.minimumDeltaBytes))
            rows.push_back(makeRow(path, sides, changeKind));
    }
    sortAndCut(rows, limits.maxEntries);
    return rows;
}

} // namespace kelvane
