#pragma once

#include "ReportsEngine/SnapshotDiffReport.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Every path of two footprints of one root, indexed in one pass over each: the bytes of both
/// sides, the kinds, the folders that hold entries and the children of each folder, so that a
/// comparison, its drill-down and "can this row be drilled into" never walk the lists again.
///
/// The bytes and the children are keyed by the footprint's standard form of a path (a leading
/// "~" kept), as the diff rows name them; the kinds and the folders that hold entries by the
/// form with `homeDirectory` expanding a leading "~", as the screen asks for them. Most paths
/// are standard already and need no copy: the index views the rows' own paths, so both lists
/// must outlive it unchanged (moving the index keeps its views). Immutable once built; any
/// thread may read it.
class SnapshotDiffIndex {
public:
    /// Knows no path.
    SnapshotDiffIndex() = default;
    SnapshotDiffIndex(const std::vector<SnapshotFootprintEntry>& baselineEntries,
                      const std::vector<SnapshotFootprintEntry>& targetEntries,
                      std::string_view homeDirectory = {});
    SnapshotDiffIndex(SnapshotDiffIndex&&) noexcept = default;
    SnapshotDiffIndex& operator=(SnapshotDiffIndex&&) noexcept = default;
    SnapshotDiffIndex(const SnapshotDiffIndex&) = delete;
    SnapshotDiffIndex& operator=(const SnapshotDiffIndex&) = delete;

    /// As SnapshotDiffEngine::diff of the two lists.
    SnapshotDiffReport diff(const SnapshotSession& baseline, const SnapshotSession& target,
                            std::int64_t minimumDeltaBytes, std::int64_t maxEntries) const;
    /// As SnapshotDiffEngine::diffChildren of the two lists.
    std::vector<SnapshotDiffEntry> children(std::string_view directoryPath,
                                            std::int64_t minimumDeltaBytes,
                                            std::int64_t maxEntries) const;

    /// `children`, and also the children it leaves out that hold a change it would list
    /// somewhere below them (a folder renamed inside a folder of the same total, a folder
    /// removed inside one that shrank by less than the minimum), with their own kind, so that a
    /// drill-down reaches every listed change.
    std::vector<SnapshotDiffEntry> childrenLeadingToChanges(std::string_view directoryPath,
                                                            std::int64_t minimumDeltaBytes,
                                                            std::int64_t maxEntries) const;

    /// The kind of a path standardised with the home folder: the last row's of the target, else
    /// of the baseline; none for a path no row names.
    std::optional<SnapshotFootprintEntryKind> kind(std::string_view path) const;
    /// Whether some row lies directly in the folder `path` (standardised with the home folder),
    /// a direct-files row counting as lying in the folder whose files it sums.
    bool holdsEntries(std::string_view path) const;

private:
    struct Node {
        std::string_view path;
        std::size_t hash = 0;
        std::int64_t oldBytes = 0;
        std::int64_t newBytes = 0;
        bool onOldSide = false;
        bool onNewSide = false;
        bool holdsEntries = false;
        /// The last row's kind among the rows keyed here by their footprint form.
        std::optional<SnapshotFootprintEntryKind> rowKind;
        /// The last row's kind among the rows keyed here by their home-expanded form.
        std::optional<SnapshotFootprintEntryKind> kind;
        /// This folder's children, a range of `children_`.
        std::uint32_t childrenBegin = 0;
        std::uint32_t childrenEnd = 0;

        bool isCompared() const { return onOldSide || onNewSide; }
    };

    void addRows(const std::vector<SnapshotFootprintEntry>& entries, std::string_view home,
                 bool Node::*present, std::int64_t Node::*bytes);
    void indexChildren();
    std::string_view owned(std::string path);
    /// The place of `path` in `nodes_`, added when new; references into `nodes_` do not survive.
    std::uint32_t insert(std::string_view path);
    const Node* find(std::string_view path) const;
    /// Whether no compared row holds `node`: the root of its footprint, whose bytes the totals
    /// count.
    bool isTopRow(const Node& node) const;
    /// The rows of `children`, with `leadingToChanges` those of `childrenLeadingToChanges`.
    std::vector<SnapshotDiffEntry> childRows(std::string_view directoryPath,
                                             std::int64_t minimumDeltaBytes,
                                             std::int64_t maxEntries, bool leadingToChanges) const;
    /// Whether some row below `node` is listed under `minimumDeltaBytes`.
    bool holdsListedChangeBelow(const Node& node, std::int64_t minimumDeltaBytes) const;
    void growSlots();

    std::deque<std::string> ownedPaths_;
    std::vector<Node> nodes_;
    /// Open addressing, at most half full: one more than a place in `nodes_`, 0 when empty.
    std::vector<std::uint64_t> slots_;
    std::vector<std::uint32_t> children_;
};

} // namespace kelvane
