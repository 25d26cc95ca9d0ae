/*
 * Answers two read-only requests over stored snapshots, one listing them and one comparing two.
 * Both take a fresh list from the store, order their results and only then cut out one page, since
 * a cursor is just an offset into that order. A comparison goes either through SnapshotDiffEngine
 * path by path or through totals per group, and both ways yield DiffRow values that share one sort
 * and one output form. Root paths, path keys and folder keys pass through the path policy before
 * they leave, folder keys already while they are being grouped.
 */
#include "MCPServer/MCPSnapshotTools.h"

#include "IndexStore/ExtensionKey.h"
#include "MCPServer/MCPDateText.h"
#include "MCPServer/MCPPagination.h"
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPPathGrouping.h"
#include "MCPServer/MCPPathPolicy.h"
#include "MCPServer/MCPToolArguments.h"
#include "MCPServer/MCPToolServiceError.h"
#include "MCPServer/NestedRowBytes.h"
#include "ReportsEngine/SnapshotDiffEngine.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace kelvane {
namespace {

/// The snapshot's label as it may leave: a label begins with its root folder's name (the home
/// folder's is the login name, a project's the project's), which the path policy may hide in
/// "rootScope"; that name is then written as the root's rendered form ("kv8 · 1/31/2026, 9:15 AM"
/// → "~ · 1/31/2026, 9:15 AM"). A label whose name the policy keeps, or of another form, leaves
/// as it is.
std::string labelUnderPolicy(const SnapshotSession& snapshot, const std::string& renderedRoot) {
    // `name` can point into `root`, so the standardized path needs a named local that lives to the
    // end of the function.
    const std::string root = mcpStandardizedPath(snapshot.rootPath);
    const std::string_view name = lastPathComponent(root);
    const std::string prefix = std::string(name) + " \u00B7 ";
    // An unchanged last component means that the policy kept the name. The separator belongs to
    // the tested prefix, so a root named "kv" does not match a label that begins with "kv8 · ".
    if (lastPathComponent(renderedRoot) == name || !snapshot.label.starts_with(prefix))
        return snapshot.label;
    // Only the name is cut off: dropping 3 bytes from "kv8 · 1/31" leaves " · 1/31" to follow the
    // rendered root.
    return renderedRoot + snapshot.label.substr(name.size());
}

using Object = JSONValue::Object;
using Array = JSONValue::Array;

enum class DiffGrouping { path, folder, extension, category };

std::string_view groupingName(DiffGrouping grouping) {
    switch (grouping) {
    case DiffGrouping::folder:
        return "folder";
    case DiffGrouping::extension:
        return "extension";
    case DiffGrouping::category:
        return "category";
    case DiffGrouping::path:
        break;
    }
    return "path";
}

// A missing, non-string or unknown value means path, and the match is exact, so "Folder" is read
// as path too. The "groupBy" of the answer tells the caller which grouping was used.
DiffGrouping diffGrouping(const JSONValue::Object& arguments) {
    const std::string* text = MCPToolArguments::stringArgument(arguments, "groupBy");
    if (!text)
        return DiffGrouping::path;
    for (const DiffGrouping grouping :
         {DiffGrouping::folder, DiffGrouping::extension, DiffGrouping::category}) {
        if (*text == groupingName(grouping))
            return grouping;
    }
    return DiffGrouping::path;
}

// The id breaks ties so that the order is the same on every call; otherwise snapshots with equal
// capture times could swap places between two page requests and be repeated or skipped.
bool isNewerSnapshot(const SnapshotSession& lhs, const SnapshotSession& rhs) {
    if (lhs.capturedAt != rhs.capturedAt)
        return lhs.capturedAt > rhs.capturedAt;
    return lhs.id.uuidString() > rhs.id.uuidString();
}

// Each comparison counts as 0 or 1, so -5 gives 0 - 1 = -1 and 0 gives 0.
std::int64_t sign(std::int64_t value) {
    return (value > 0) - (value < 0);
}

std::int64_t absolute(std::int64_t value) {
    // Byte totals are far below the range where negating the minimum would overflow.
    return value < 0 ? -value : value;
}

// One change, whichever way it was computed. For a path, deltaItems is just the sign of deltaBytes
// and notes holds the change kind; for a group, deltaItems is the difference in entry counts and
// notes is "aggregated".
struct DiffRow {
    std::string key;
    std::int64_t deltaBytes = 0;
    std::int64_t deltaItems = 0;
    std::string notes;
};

// Ranks by the size of a change, not its direction, so -500 comes before 300, while -300 and 300
// tie and are ordered by key.
bool isLargerChange(const DiffRow& lhs, const DiffRow& rhs) {
    if (absolute(lhs.deltaBytes) != absolute(rhs.deltaBytes))
        return absolute(lhs.deltaBytes) > absolute(rhs.deltaBytes);
    return unicode::compareCanonical(lhs.key, rhs.key) < 0;
}

// The key is passed apart from the row because a path row still holds its real path, which must be
// replaced by the rendered one before it leaves.
JSONValue rowPayload(const DiffRow& row, std::string key) {
    return Object{{"key", std::move(key)},
                  {"deltaBytes", row.deltaBytes},
                  {"deltaItems", row.deltaItems},
                  {"direction", row.deltaBytes < 0 ? "shrunk" : "grown"},
                  {"notes", row.notes}};
}

/// How a side's rows become group keys: folder keys never above its root and already in the
/// policy's form, so that two folders of one form make one group.
struct GroupKeying {
    DiffGrouping grouping;
    std::string rootPath;
    // Holds a lambda that refers to the request's context by reference, so a keying must not
    // outlive the diffSnapshots call that made it.
    std::function<std::string(std::string_view)> renderPath;
};

// Expects a path that is already standardized. The path grouping shares the category branch only
// to complete the switch: diffSnapshots sends it to pathRows instead.
std::string groupKey(std::string_view standardizedPath, const GroupKeying& keying) {
    switch (keying.grouping) {
    case DiffGrouping::folder:
        return keying.renderPath(mcpFolderKey(standardizedPath, keying.rootPath));
    case DiffGrouping::extension:
        // The entry kind is not read: every row is keyed by the extension of its name.
        return extensionKey(standardizedPath, FileNodeKind::file);
    case DiffGrouping::category:
    case DiffGrouping::path:
        break;
    }
    return generalizedCategory(standardizedPath, FileNodeKind::directory);
}

struct GroupTotals {
    std::int64_t bytes = 0;
    std::int64_t items = 0;
};

// Adds up one side. `rows` and `keys` run in parallel, so the adjustment of nested rows must leave
// the order of `rows` alone, or bytes would land in the wrong group.
std::map<std::string, GroupTotals>
groupedEntries(const std::vector<SnapshotFootprintEntry>& entries, const GroupKeying& keying) {
    std::vector<PathBytesItem> rows;
    std::vector<std::string> keys;
    rows.reserve(entries.size());
    keys.reserve(entries.size());
    for (const SnapshotFootprintEntry& entry : entries) {
        // A negative size counts as 0, so a bad entry cannot lower the total of its group.
        rows.push_back({mcpStandardizedPath(entry.path), std::max<std::int64_t>(entry.bytes, 0), 1,
                        std::nullopt});
        keys.push_back(groupKey(rows.back().path, keying));
    }
    // Entries may lie inside one another. If a folder's 100 bytes include the 60 of a listed
    // child, plain addition would give 160, so nested rows are adjusted before the totals are
    // built. Folder grouping also needs the keys for this.
    if (keying.grouping == DiffGrouping::folder)
        countNestedFolderRowsOnce(rows, keys);
    else
        countNestedRowsOwnBytes(rows);
    std::map<std::string, GroupTotals> groups;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Every entry counts as an item of its own group, whether or not it brings bytes.
        GroupTotals& totals = groups[keys[index]];
        totals.bytes += rows[index].bytes;
        totals.items += 1;
    }
    return groups;
}

// Joins both sides on the group key, so a group that has vanished or newly appeared gets a row as
// well.
std::vector<DiffRow> groupedRows(const std::vector<SnapshotFootprintEntry>& baselineEntries,
                                 const GroupKeying& baselineKeying,
                                 const std::vector<SnapshotFootprintEntry>& targetEntries,
                                 const GroupKeying& targetKeying, std::int64_t minimumDelta) {
    const auto baseline = groupedEntries(baselineEntries, baselineKeying);
    const auto target = groupedEntries(targetEntries, targetKeying);
    std::set<std::string> keys;
    for (const auto& [key, totals] : baseline)
        keys.insert(key);
    for (const auto& [key, totals] : target)
        keys.insert(key);

    std::vector<DiffRow> rows;
    for (const std::string& key : keys) {
        const auto oldGroup = baseline.find(key);
        const auto newGroup = target.find(key);
        // A missing side counts as zero bytes and zero items: a group found only in the baseline
        // with 300 bytes and 2 items gives -300 and -2.
        const GroupTotals before = oldGroup == baseline.end() ? GroupTotals{} : oldGroup->second;
        const GroupTotals after = newGroup == target.end() ? GroupTotals{} : newGroup->second;
        const std::int64_t deltaBytes = after.bytes - before.bytes;
        const bool onOneSideOnly = oldGroup == baseline.end() || newGroup == target.end();
        // The threshold applies only to groups present on both sides. With a minimum of 100, a
        // group going from 500 to 550 is dropped, but a new group of 50 is kept.
        if (absolute(deltaBytes) < minimumDelta && !onOneSideOnly)
            continue;
        rows.push_back({key, deltaBytes, after.items - before.items, "aggregated"});
    }
    return rows;
}

std::vector<DiffRow> pathRows(const SnapshotSession& baseline,
                              const std::vector<SnapshotFootprintEntry>& baselineEntries,
                              const SnapshotSession& target,
                              const std::vector<SnapshotFootprintEntry>& targetEntries,
                              std::int64_t minimumDelta) {
    // Sorting and paging happen later in diffSnapshots, so the engine is given the largest
    // possible number here and not the page limit.
    const SnapshotDiffReport report =
        SnapshotDiffEngine().diff(baseline, baselineEntries, target, targetEntries, minimumDelta,
                                  std::numeric_limits<std::int64_t>::max());
    std::vector<DiffRow> rows;
    rows.reserve(report.entries.size());
    // Each row stands for one path, so 2048 bytes more counts as 1 item and 2048 bytes less as -1.
    for (const SnapshotDiffEntry& entry : report.entries)
        rows.push_back({entry.path, entry.deltaBytes, sign(entry.deltaBytes),
                        std::string(rawValue(entry.changeKind))});
    return rows;
}

// The result refers into `snapshots`, so the caller must keep that vector alive and unchanged
// while using it.
const SnapshotSession& requireSnapshot(const std::vector<SnapshotSession>& snapshots,
                                       const UUID& id) {
    const auto found = std::ranges::find(snapshots, id, &SnapshotSession::id);
    if (found == snapshots.end())
        throw MCPToolServiceError::notFound("Snapshot not found: " + id.uuidString());
    return *found;
}

} // namespace

MCPSnapshotTools::MCPSnapshotTools(std::shared_ptr<SnapshotStoreType> snapshotStore,
                                   MCPPathPlaces places)
    : snapshotStore_(std::move(snapshotStore)), places_(std::move(places)) {}

JSONValue MCPSnapshotTools::listSnapshots(const JSONValue::Object& arguments,
                                          const MCPToolContext& context) const {
    const std::int64_t limit = MCPToolArguments::pageLimit(arguments);
    const std::int64_t offset = MCPToolArguments::cursorOffset(arguments);
    const auto range = MCPToolArguments::DateRange::read(arguments);

    std::vector<SnapshotSession> snapshots = snapshotStore_->listSnapshots();
    std::ranges::sort(snapshots, isNewerSnapshot);
    // Filtering comes before slicing, so offsets and the next cursor count only snapshots within
    // the date range.
    std::erase_if(snapshots, [&](const SnapshotSession& snapshot) {
        return !range.contains(snapshot.capturedAt);
    });

    const MCPPage page = MCPPage::slice(snapshots.size(), offset, limit);
    Array items;
    for (const SnapshotSession& snapshot : page.of(std::span<const SnapshotSession>(snapshots))) {
        // Rendered once and used twice, so that the label and "rootScope" show the same form of
        // the root.
        const std::string rootScope =
            applyPathPolicy(snapshot.rootPath, context.pathPolicy, places_);
        items.push_back(Object{
            {"id", unicode::lowercased(snapshot.id.uuidString())},
            {"createdAt", mcpDateText(snapshot.capturedAt)},
            {"label", labelUnderPolicy(snapshot, rootScope)},
            {"rootScope", rootScope},
            {"totalBytes", std::max<std::int64_t>(snapshot.discoveredBytes, 0)},
        });
    }
    return pagedResult(std::move(items), page.nextOffset);
}

JSONValue MCPSnapshotTools::diffSnapshots(const JSONValue::Object& arguments,
                                          const MCPToolContext& context) const {
    // Both ids are parsed before the store is read, so a malformed one fails without any store
    // access.
    const UUID baseID =
        MCPToolArguments::requiredUUIDArgument(arguments, "baseId", "baseId must be a valid UUID");
    const UUID compareID = MCPToolArguments::requiredUUIDArgument(arguments, "compareId",
                                                                  "compareId must be a valid UUID");
    const DiffGrouping grouping = diffGrouping(arguments);
    // A negative minimum is raised to 0, which filters out no group.
    const std::int64_t minimumDelta = std::max<std::int64_t>(
        MCPToolArguments::integerArgument(arguments, "minDeltaBytes").value_or(0), 0);
    const std::int64_t offset = MCPToolArguments::cursorOffset(arguments);
    const std::int64_t limit = MCPToolArguments::pageLimit(arguments);

    // Must stay a local for the whole call: `baseline` and `target` refer to its elements.
    const std::vector<SnapshotSession> snapshots = snapshotStore_->listSnapshots();
    const SnapshotSession& baseline = requireSnapshot(snapshots, baseID);
    const SnapshotSession& target = requireSnapshot(snapshots, compareID);
    const FootprintEntries baselineEntries = snapshotStore_->entries(baseID);
    const FootprintEntries targetEntries = snapshotStore_->entries(compareID);

    const auto renderPath = [&](std::string_view path) {
        return applyPathPolicy(path, context.pathPolicy, places_);
    };
    // Each side is keyed with its own root, because the two snapshots may have been taken of
    // different folders.
    std::vector<DiffRow> rows =
        grouping == DiffGrouping::path
            ? pathRows(baseline, *baselineEntries, target, *targetEntries, minimumDelta)
            : groupedRows(*baselineEntries, {grouping, baseline.rootPath, renderPath},
                          *targetEntries, {grouping, target.rootPath, renderPath}, minimumDelta);
    std::ranges::sort(rows, isLargerChange);

    // Path rows stay unrendered until after the sort, so two paths with one rendered form remain
    // two rows. Folder keys were rendered during grouping and must not go through the policy
    // again; extensions and categories are not paths.
    const bool rendersKeys = grouping == DiffGrouping::path;
    const MCPPage page = MCPPage::slice(rows.size(), offset, limit);
    Array items;
    for (const DiffRow& row : page.of(std::span<const DiffRow>(rows))) {
        items.push_back(rowPayload(
            row, rendersKeys ? applyPathPolicy(row.key, context.pathPolicy, places_) : row.key));
    }

    Object result{{"baseId", unicode::lowercased(baseID.uuidString())},
                  {"compareId", unicode::lowercased(compareID.uuidString())},
                  {"groupBy", groupingName(grouping)},
                  {"items", std::move(items)}};
    // The offset leaves as decimal text, which cursorOffset can read back. On the last page a
    // grouped answer has no "nextCursor" at all.
    if (page.nextOffset)
        result.emplace("nextCursor", std::to_string(*page.nextOffset));
    else if (grouping == DiffGrouping::path)
        // Path pages always carry the key: null marks the last one.
        result.emplace("nextCursor", nullptr);
    return result;
}

} // namespace kelvane
