#pragma once

#include "DomainModels/AggregatedItem.h"
#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// Where the Overview suggests going next.
enum class OverviewSuggestedDestination { diskMap, largeFiles, devCleanup };

template <>
struct RawEnumTraits<OverviewSuggestedDestination> {
    static constexpr std::array<std::pair<OverviewSuggestedDestination, std::string_view>, 3> cases{
        {
            {OverviewSuggestedDestination::diskMap, "diskMap"},
            {OverviewSuggestedDestination::largeFiles, "largeFiles"},
            {OverviewSuggestedDestination::devCleanup, "devCleanup"},
        }};
};

/// One row of evidence under "Key Findings". The id is the row's identity: "dev-<profile>",
/// "folder-<path>", "category-<key lower-cased>" or "node-<name>|<parent location>" lower-cased.
struct OverviewFindingItem {
    std::string id;
    std::string title;
    std::string subtitle;
    std::int64_t bytes = 0;
    std::string systemImage;

    friend bool operator==(const OverviewFindingItem&, const OverviewFindingItem&) = default;
};

/// The platform's standard colour of an insight.
enum class OverviewInsightTint { green, blue, teal };

/// The Overview's one primary insight with the views it suggests and its evidence.
struct OverviewInsightSummary {
    std::string title;
    std::string message;
    std::optional<std::string> supportingText;
    std::string systemImage;
    OverviewInsightTint tint = OverviewInsightTint::teal;
    OverviewSuggestedDestination primaryDestination = OverviewSuggestedDestination::diskMap;
    std::vector<OverviewSuggestedDestination> secondaryDestinations;
    std::vector<OverviewFindingItem> findings;

    friend bool operator==(const OverviewInsightSummary&, const OverviewInsightSummary&) = default;
};

/// A developer-storage detection as the Overview reads it: fed from the developer profiles.
struct OverviewDeveloperDetection {
    /// The profile id's raw value, the case name ("xcodeDerivedData").
    std::string profileID;
    /// The catalogue title, the English default of "dev_profile.title.<snake_case id>".
    std::string catalogueTitle;
    std::int64_t existingPathCount = 0;
    std::int64_t estimatedBytes = 0;

    friend bool operator==(const OverviewDeveloperDetection&,
                           const OverviewDeveloperDetection&) = default;
};

/// What the Overview is computed from, all read from the view model on each evaluation.
struct OverviewInputs {
    const ScanState& scanState;
    const std::optional<ScanSession>& latestSession;
    const std::optional<LiveScanRuntime>& liveScanRuntime;
    const std::vector<FileNode>& scanTopFoundNodes;
    const std::vector<FileNode>& previewNodes;
    const std::vector<OverviewDeveloperDetection>& devProfileDetections;
    /// Kelvane's own folders: what lies in them is never a finding.
    const std::vector<std::string>& ownDataFolders;
    /// The disk map's tree and the session it shows: the Overview names the folders the map
    /// shows, with the map's figures.
    const DiskMapNode* diskMapTree = nullptr;
    std::optional<UUID> diskMapSessionID;
};

/// The session of a completed state, else the latest session; null when neither exists.
const ScanSession* displayedScanSession(const ScanState& scanState,
                                        const std::optional<ScanSession>& latestSession);
/// The session the Overview shows: none after a run that ended without a result, whose own
/// figures the Overview shows alone, else the displayed session.
const ScanSession* overviewSession(const OverviewInputs& inputs);
/// The displayed session's root, else the live runtime's, else none.
std::optional<std::string> overviewRootPath(const OverviewInputs& inputs);

/// Whether `path` lies below `rootPath` (the root itself does not); any path when there is no
/// root.
bool liesInsideRoot(std::string_view path, const std::optional<std::string>& rootPath);
/// The first 10 found nodes that are not the "[Summary]" node, hold at least a byte, lie inside
/// `rootPath` (when given) and outside `ownDataFolders`, in the view model's order.
std::vector<FileNode> visibleTopFoundNodes(const std::vector<FileNode>& scanTopFoundNodes,
                                           const std::optional<std::string>& rootPath = {},
                                           const std::vector<std::string>& ownDataFolders = {});
/// The same filter over the preview nodes, the first 12.
std::vector<FileNode> visiblePreviewNodes(const std::vector<FileNode>& previewNodes,
                                          const std::optional<std::string>& rootPath = {},
                                          const std::vector<std::string>& ownDataFolders = {});
/// The heaviest of both visible lists (a stable sort: the top-found list wins ties).
std::optional<FileNode> largestVisibleItem(const OverviewInputs& inputs);
/// Both visible lists without repeats (name and parent location, case-insensitive), heaviest
/// first.
std::vector<FileNode> distinctVisibleNodes(const OverviewInputs& inputs);
/// Detections with a positive size, heaviest first, then the one with more paths.
std::vector<OverviewDeveloperDetection>
developerStorageDetections(const std::vector<OverviewDeveloperDetection>& detections);
/// The folders directly below the root of the shown session's disk map, each with its whole size
/// and entry count as the map shows them: those with a byte or more that lie inside the root and
/// are neither the map's own nodes nor Kelvane's, heaviest first. None while the map shows
/// another session or only stands in for the root until its tree is built: the session's folder
/// table keys files by their containing folder, a figure the map would contradict.
std::vector<AggregatedItem> overviewTopFolders(const OverviewInputs& inputs);
/// The displayed session's top categories with a byte or more, heaviest first.
std::vector<AggregatedItem> overviewTopCategories(const ScanSession* displayedSession);
/// The live runtime's inaccessible count, else the displayed session's, else 0.
std::int64_t overviewInaccessibleCount(const OverviewInputs& inputs);

/// Whether the lower-cased path contains one of the 14 developer markers.
bool isDeveloperPath(std::string_view path);
/// The root, a "dev" category or a visible node points at developer data.
bool hasOverviewDeveloperSignal(const OverviewInputs& inputs);
/// The largest visible item reaches a tenth of the discovered bytes, and at least 512 MiB.
bool largeItemStandsOut(const OverviewInputs& inputs);

/// At most 5 rows: the developer detection, the top folder, the top category, then heavy items;
/// an id or a path already listed is skipped.
std::vector<OverviewFindingItem>
overviewFindings(const OverviewDeveloperDetection* developer, const AggregatedItem* topFolder,
                 const AggregatedItem* topCategory, const std::vector<FileNode>& nodes,
                 const std::optional<std::string>& rootPath, LocalizationLookup& lookup);
/// The first rule that applies (developer, large files, folder, category), or none.
std::optional<OverviewInsightSummary> primaryInsight(const OverviewInputs& inputs,
                                                     LocalizationLookup& lookup);
/// "Largest visible item: <name> at <size>." when there is one.
std::optional<std::string> largestItemSupportingText(const std::optional<FileNode>& largest,
                                                     LocalizationLookup& lookup);

/// The path relative to the root, cut to its first `maximumComponents` components; the last
/// component (or the path) when nothing remains.
std::string overviewDisplayPath(std::string_view path, const std::optional<std::string>& rootPath,
                                std::size_t maximumComponents);
/// The display path of the item's folder; the root's name for an item at the top.
std::string parentLocationText(std::string_view path, const std::optional<std::string>& rootPath);
/// "Developer Data", "Apps", "Media", "System" or "Other".
std::string overviewCategoryTitle(std::string_view key, LocalizationLookup& lookup);
/// "dev_profile.title." and the profile's fixed snake-case name ("swiftPMCache" gives
/// "dev_profile.title.swiftpm_cache"); an id outside the catalogue is snake-cased word by word.
std::string developerProfileTitleKey(std::string_view profileID);
/// The first occurrence of each destination, in order.
std::vector<OverviewSuggestedDestination>
uniqueDestinations(const std::vector<OverviewSuggestedDestination>& destinations);

} // namespace kelvane
