/*
 * Builds the developer-cleanup answer: one row per profile with its bytes and item count, sorted
 * and cut to the requested page. getDevCleanupSummary picks a source of paths and sizes (snapshot
 * entries or session nodes), turns it into MeasuredItem values, and measuredRows adds them up per
 * profile. With no source to measure against, liveRows takes the provider's own estimates instead.
 * Both ways end in page, which sorts, slices and renders the rows, so the answer has one shape
 * whatever the source.
 */
#include "MCPServer/MCPDevCleanupTool.h"

#include "DevProfiles/DevProfilesProviding.h"
#include "IndexStore/IndexStoreType.h"
#include "MCPServer/MCPPagination.h"
#include "MCPServer/MCPPathPolicy.h"
#include "MCPServer/MCPToolArguments.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {
namespace {

using Object = JSONValue::Object;
using Array = JSONValue::Array;

constexpr std::string_view defaultHint =
    "Developer cache/profile aggregate. Review before manual cleanup.";

// The meaning of items depends on the source: matched nodes or entries for a scan, existing
// profile paths for rows from liveRows.
struct ProfileRow {
    DevProfile profile;
    std::int64_t bytes = 0;
    std::int64_t items = 0;
};

// These strings are part of the answer. The dangerous case is sent as "high", and the lowest level
// shares the final return with any value outside the cases.
std::string_view riskLevel(RiskLevel risk) {
    switch (risk) {
    case RiskLevel::caution:
        return "caution";
    case RiskLevel::dangerous:
        return "high";
    case RiskLevel::safe:
        break;
    }
    return "safe";
}

JSONValue rowPayload(const ProfileRow& row) {
    const DevProfile& profile = row.profile;
    // Guidance that is present but empty counts as missing, so the default text is sent in both
    // cases.
    const std::string hint = profile.guidance && !profile.guidance->empty()
                                 ? *profile.guidance
                                 : std::string(defaultHint);
    return Object{{"profileId", rawValue(profile.id)},
                  {"name", profile.title},
                  {"bytes", std::max<std::int64_t>(row.bytes, 0)},
                  {"items", std::max<std::int64_t>(row.items, 0)},
                  {"riskLevel", riskLevel(profile.risk)},
                  {"hints", Array{JSONValue(hint)}}};
}

// Matches whole path components. With the folder "/Users/a/Caches", "/Users/a/Caches/x" is inside
// but "/Users/a/CachesOld" is not, because the character after the folder text is "O" and not "/".
// The size check comes first so that this character exists. A folder must come without a closing
// slash to match its contents.
bool isInsideAny(std::string_view path, const std::vector<std::string>& folders) {
    return std::ranges::any_of(folders, [path](const std::string& folder) {
        return path == folder || (path.size() > folder.size() && path.starts_with(folder) &&
                                  path[folder.size()] == '/');
    });
}

std::vector<std::string> absoluteProfilePaths(const DevProfile& profile,
                                              std::string_view homePath) {
    std::vector<std::string> paths;
    for (const std::string& path : profile.paths)
        paths.push_back(expandingTildes(path, homePath));
    return paths;
}

/// One path and size per node or entry; `items` are counted one each.
struct MeasuredItem {
    std::string path;
    std::int64_t bytes = 0;
};

std::vector<ProfileRow> measuredRows(const std::vector<DevProfile>& profiles,
                                     const std::vector<MeasuredItem>& items,
                                     std::string_view homePath) {
    std::vector<ProfileRow> rows;
    for (const DevProfile& profile : profiles) {
        const std::vector<std::string> folders = absoluteProfilePaths(profile, homePath);
        ProfileRow row{profile, 0, 0};
        // An item counts once for a profile even when several of its folders contain it, but it
        // can count for several profiles whose folders overlap.
        for (const MeasuredItem& item : items) {
            if (!isInsideAny(item.path, folders))
                continue;
            row.bytes += item.bytes;
            row.items += 1;
        }
        // A matched item of zero bytes still keeps the row, so a profile drops out only when
        // nothing matched it.
        if (row.bytes != 0 || row.items != 0)
            rows.push_back(row);
    }
    return rows;
}

/// The provider's own measurement of the profiles on disk, for when no scan exists yet.
std::vector<ProfileRow> liveRows(const DevProfilesProviding& provider,
                                 const std::string& homePath) {
    std::vector<ProfileRow> rows;
    for (DevProfileDetection& detection : provider.detectProfiles(homePath)) {
        if (detection.estimatedBytes <= 0)
            continue;
        const auto pathCount = static_cast<std::int64_t>(detection.existingPaths.size());
        rows.push_back({std::move(detection.profile), detection.estimatedBytes, pathCount});
    }
    return rows;
}

// Ties in bytes are settled by title, and equal titles keep their incoming order. The cursor is an
// offset into this order, so it must come out the same on each call, or pages would repeat or skip
// rows.
JSONValue page(std::vector<ProfileRow> rows, const JSONValue::Object& arguments) {
    std::ranges::stable_sort(rows, [](const ProfileRow& lhs, const ProfileRow& rhs) {
        if (lhs.bytes != rhs.bytes)
            return lhs.bytes > rhs.bytes;
        return unicode::compareCanonical(lhs.profile.title, rhs.profile.title) < 0;
    });
    const MCPPage slice = MCPPage::slice(rows.size(), MCPToolArguments::cursorOffset(arguments),
                                         MCPToolArguments::pageLimit(arguments));
    Array items;
    for (const ProfileRow& row : slice.of(std::span<const ProfileRow>(rows)))
        items.push_back(rowPayload(row));
    return pagedResult(std::move(items), slice.nextOffset);
}

} // namespace

MCPDevCleanupTool::MCPDevCleanupTool(
    std::shared_ptr<IndexStoreType> indexStore, std::shared_ptr<SnapshotStoreType> snapshotStore,
    std::shared_ptr<const DevProfilesProviding> devProfilesProvider, std::string homePath)
    : indexStore_(std::move(indexStore)), snapshotStore_(std::move(snapshotStore)),
      devProfilesProvider_(std::move(devProfilesProvider)), homePath_(std::move(homePath)) {}

JSONValue MCPDevCleanupTool::getDevCleanupSummary(const JSONValue::Object& arguments) const {
    const std::vector<DevProfile> profiles = devProfilesProvider_->profiles();
    const auto nodeItems = [this](const UUID& sessionID) {
        std::vector<MeasuredItem> items;
        const NodeList nodes = indexStore_->nodes(sessionID);
        for (const FileNode& node : *nodes)
            items.push_back(
                {mcpStandardizedPath(node.path), std::max<std::int64_t>(node.sizeInBytes, 0)});
        return items;
    };

    std::vector<MeasuredItem> items;
    // An explicit snapshot wins over an explicit session, and both win over the latest session. A
    // source that matches no profile gives an empty page; it does not fall through to the live
    // measurement.
    if (const auto snapshotID = MCPToolArguments::uuidArgument(arguments, "snapshotId")) {
        const FootprintEntries entries = snapshotStore_->entries(*snapshotID);
        for (const SnapshotFootprintEntry& entry : *entries)
            items.push_back(
                {mcpStandardizedPath(entry.path), std::max<std::int64_t>(entry.bytes, 0)});
    } else if (const auto sessionID = MCPToolArguments::uuidArgument(arguments, "sessionId")) {
        items = nodeItems(*sessionID);
    } else if (const auto latest = indexStore_->latestSession()) {
        items = nodeItems(latest->id);
    } else {
        return page(liveRows(*devProfilesProvider_, homePath_), arguments);
    }
    return page(measuredRows(profiles, items, homePath_), arguments);
}

} // namespace kelvane
