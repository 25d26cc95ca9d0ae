#include "ReportsEngine/SnapshotDiffEngine.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "Support/Paths.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

namespace kelvane {

namespace {

/// The bytes of one path on both sides.
struct Sides {
    std::int64_t oldBytes = 0;
    std::int64_t newBytes = 0;
    bool onOldSide = false;
    bool onNewSide = false;
};

/// Both sides of every path, keyed by the standardised path. The paths sit in one dense list,
/// found through an open-addressing index of small slots, so that indexing two large
/// footprints allocates no node per path and touches little fresh memory. Keys view the rows'
/// own paths where those are standard already, else a copy kept here.
class ByteTables {
public:
    struct Compared {
        std::string_view path;
        Sides sides;
    };

    ByteTables(const std::vector<SnapshotFootprintEntry>& baselineEntries,
               const std::vector<SnapshotFootprintEntry>& targetEntries) {
        const std::size_t most = baselineEntries.size() + targetEntries.size();
        // At most half full, however many paths the two sides share.
        std::size_t capacity = 16;
        while (capacity < 2 * most)
            capacity *= 2;
        slots_.resize(capacity);
        compared_.reserve(std::max(baselineEntries.size(), targetEntries.size()));
        for (const SnapshotFootprintEntry& entry : baselineEntries) {
            Sides& sides = sidesOf(key(entry.path));
            if (!std::exchange(sides.onOldSide, true))
                sides.oldBytes = std::max<std::int64_t>(entry.bytes, 0);
        }
        for (const SnapshotFootprintEntry& entry : targetEntries) {
            Sides& sides = sidesOf(key(entry.path));
            if (!std::exchange(sides.onNewSide, true))
                sides.newBytes = std::max<std::int64_t>(entry.bytes, 0);
        }
    }
    ByteTables(const ByteTables&) = delete;
    ByteTables& operator=(const ByteTables&) = delete;

    /// Every path once.
    const std::vector<Compared>& compared() const { return compared_; }

    const Sides& sides(std::string_view standardizedPath) { return sidesOf(standardizedPath); }

    std::string_view key(const std::string& path) {
        if (isStandardizedAbsolutePath(path))
            return path;
        return ownedPaths_.emplace_back(footprint::standardizedPath(path));
    }

private:
    /// A slot holds the upper half of the path's hash and one more than its place in
    /// `compared_`; 0 is an empty slot.
    Sides& sidesOf(std::string_view path) {
        const std::size_t hash = std::hash<std::string_view>{}(path);
        const std::uint64_t tag = static_cast<std::uint64_t>(hash) >> 32 << 32;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
            std::uint64_t& slot = slots_[index];
            if (slot == 0) {
                compared_.push_back({path, Sides{}});
                slot = tag | compared_.size();
                return compared_.back().sides;
            }
            if ((slot >> 32 << 32) == tag) {
                Compared& candidate = compared_[(slot & 0xFFFF'FFFFu) - 1];
                if (candidate.path == path)
                    return candidate.sides;
            }
        }
    }

    std::deque<std::string> ownedPaths_;
    std::vector<std::uint64_t> slots_;
    std::vector<Compared> compared_;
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
    return parentPath(path);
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
    rows.reserve(std::min(tables.compared().size(), limits.maxEntries));
    for (const auto& [path, sides] : tables.compared()) {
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
        const Sides& sides = tables.sides(path);
        const SnapshotDiffChangeKind changeKind = classify(sides);
        if (isListed(sides, changeKind, limits.minimumDeltaBytes))
            rows.push_back(makeRow(path, sides, changeKind));
    }
    sortAndCut(rows, limits.maxEntries);
    return rows;
}

} // namespace kelvane
