#pragma once

#include "Kelvane/Core/DiskMapSettings.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"
#include "Support/InterfaceLocale.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The rules both disk-map drawings share: which children are drawn, how small ones are grouped,
/// the deterministic colours, the tile labels and the counts. Pure functions of their inputs,
/// safe on any thread.
namespace kelvane {

class LocalizationLookup;

enum class DiskMapVisualizationMode { sunburst, treemap };

template <>
struct RawEnumTraits<DiskMapVisualizationMode> {
    static constexpr std::array<std::pair<DiskMapVisualizationMode, std::string_view>, 2> cases{{
        {DiskMapVisualizationMode::sunburst, "sunburst"},
        {DiskMapVisualizationMode::treemap, "treemap"},
    }};
};

/// The weight of the cut lines between the sunburst's top-level slices.
enum class SunburstTopLevelCutStyle { thin, medium, deep };

template <>
struct RawEnumTraits<SunburstTopLevelCutStyle> {
    static constexpr std::array<std::pair<SunburstTopLevelCutStyle, std::string_view>, 3> cases{{
        {SunburstTopLevelCutStyle::thin, "thin"},
        {SunburstTopLevelCutStyle::medium, "medium"},
        {SunburstTopLevelCutStyle::deep, "deep"},
    }};
};

inline constexpr std::string_view smallerObjectsPrefix = "Smaller objects";
inline constexpr DiskMapColorStyle groupedDiskMapColor{0.62, 0.08, 0.34};

/// FNV-1a over the UTF-8 bytes with a fixed start value: the same in every run and on every
/// machine, so colours stay put between launches.
std::uint64_t stableStringHash(std::string_view text);

/// A node that stands for several items: synthetic, and named "Smaller objects…" or placed under
/// a "/.kelvane-" path. A real folder with such a name is an ordinary node.
bool isGroupedDiskMapNode(const DiskMapNode& node);
bool isGroupedDiskMapNode(const DiskMapNodeSnapshot& node);

/// The children of one node that a drawing shows, largest first. Real children are pointers into
/// the caller's tree (which must outlive the result); the one grouped node, when small children
/// were folded into it, is owned here.
struct DiskMapVisibleChildren {
    std::vector<const DiskMapNode*> nodes;
    std::unique_ptr<DiskMapNode> group;

    bool empty() const { return nodes.empty(); }
    std::size_t size() const { return nodes.size(); }
};

/// Children of at least `minimumBytes` (at least 1) bytes, the smaller ones folded into one
/// grouped node "Smaller objects (N)" (N grouped as the locale groups digits) when together
/// they reach the threshold, ordered by size,
/// larger first, then by name in the user's locale without regard to case. `groupID` names the
/// grouped node's path: parent path + "/.kelvane-" + groupID + "-" + the parent path's hash.
DiskMapVisibleChildren diskMapVisibleChildren(const DiskMapNode& node, std::int64_t minimumBytes,
                                              std::string_view groupID,
                                              std::string_view localeIdentifier);

/// The count in a "Smaller objects (N)" name, digit groups and all; none for any other name.
std::optional<std::int64_t> smallerObjectsGroupCount(std::string_view name);

DiskMapColorStyle diskMapPaletteColor(std::int64_t index, std::string_view key);
DiskMapColorStyle diskMapChildColorStyle(const DiskMapColorStyle& parent, int parentDepth,
                                         int childIndex, int siblingCount,
                                         std::string_view childPath);
DiskMapColorStyle diskMapPaintStyle(const DiskMapColorStyle& style, bool muted);
/// The painted colour of a path: its stored style painted (muted under "/.kelvane-"), else slate
/// for a synthetic path and the path's hash hue for any other.
DiskMapRgb diskMapFillColor(std::string_view path, const DiskMapColorTable& colors);
DiskMapRgb rgbOf(const DiskMapColorStyle& style);

/// The count a grouped node names, else its children.
std::int64_t diskMapDisplayedItemCount(const DiskMapNodeSnapshot& node);
/// "N grouped" or "N items" in the interface language, N grouped as its locale groups it; none
/// under 1 item, as for a file.
std::optional<std::string> diskMapItemCountCaption(const DiskMapNodeSnapshot& node,
                                                   std::int64_t count, LocalizationLookup& lookup);

/// The interface language's names for the nodes the map makes up, read once from the lookup so
/// that names can be written off the main thread.
struct DiskMapOwnNodeNames {
    std::string groupedFormat;
    std::string residual;
    InterfaceLocale locale;
};

DiskMapOwnNodeNames diskMapOwnNodeNames(LocalizationLookup& lookup);

/// The name a reader sees. The names the map gives its own nodes ("Smaller objects (12)", "Other
/// (not expanded)") are what its rules recognise them by, so they stay English in the tree and
/// are shown in the interface language here; any other node shows its own name.
std::string diskMapDisplayName(const DiskMapNodeSnapshot& node, const DiskMapOwnNodeNames& names);
std::string diskMapDisplayName(const DiskMapNodeSnapshot& node, LocalizationLookup& lookup);
/// The path a reader sees. The path of a node the map made up names nothing on disk: the folder
/// that holds what the node stands for is shown in its place.
std::string diskMapDisplayPath(const DiskMapNodeSnapshot& node);

/// A folder whose children the map has not loaded yet (it lies at the depth limit): its size is
/// known, what it holds is not, and opening it loads it.
bool isUnloadedDiskMapFolder(const DiskMapNode& node);
/// A folder that can be opened: it has children, or they are still to be loaded.
bool opensAsDiskMapFolder(const DiskMapNode& node);
/// The number of the node's children in the interface locale, or "Not loaded yet".
std::string diskMapChildCountText(const DiskMapNode& node, LocalizationLookup& lookup);
std::string diskMapNotLoadedText(LocalizationLookup& lookup);

enum class TreemapTileLabelForm { none, compact, detailed };

bool showsDetailedTreemapLabel(const TreemapTile& tile, bool highlighted);
/// Detailed when the rule above holds, else the name alone on an emphasised tile larger than
/// 68 × 32 points, else nothing.
TreemapTileLabelForm treemapTileLabelForm(const TreemapTile& tile, bool emphasised);

/// 0.002 at or below 0.2 %, else the percentage (at most 50) as a fraction.
double minimumVisibleShareFraction(double minimumVisibleSharePercent);
/// max(floor(fraction × max(size, 1)), 1).
std::int64_t minimumVisibleBytes(double shareFraction, std::int64_t sizeInBytes);

} // namespace kelvane
