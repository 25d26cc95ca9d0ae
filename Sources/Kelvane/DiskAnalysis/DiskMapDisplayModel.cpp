/*
 * Derives what a disk map shows from its nodes: which children get a tile, how tiles are coloured
 * and labelled, and the names, paths and counts in text. Children below a byte threshold are
 * merged into one synthetic node whose name carries their count, and later functions parse that
 * count back out of the name. Colours come from a string hash of the path plus position and depth,
 * so the same input gives the same colour again. The functions keep no state; localized text comes
 * through the lookup that callers pass in.
 */
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kelvane {
namespace {

// Changing either constant changes every hash, and with it the jittered colours, the fallback fill
// colours and the paths of grouped nodes.
constexpr std::uint64_t hashStartValue = 0x14650fb0739d0383;
constexpr std::uint64_t hashPrime = 0x100000001b3;
constexpr std::array<double, 12> paletteHues{0.11, 0.16, 0.23, 0.31, 0.38, 0.46,
                                             0.54, 0.62, 0.69, 0.77, 0.85, 0.93};
constexpr DiskMapRgb slateGrey{0.24, 0.26, 0.31};

/// A value in −amplitude…+amplitude that depends only on `key`.
double jitter(std::string_view key, double amplitude) {
    // The remainder is 0…65535 and dividing by 65535 gives 0…1 with both ends included. A
    // remainder of 0 therefore returns −amplitude and 65535 returns +amplitude.
    const auto low = static_cast<double>(stableStringHash(key) % 65536);
    return (low / 65535.0 - 0.5) * 2.0 * amplitude;
}

// The suffix gives one key several unrelated offsets. Without it hue, saturation and brightness of
// a tile would all shift in step.
double jitter(std::string_view key, std::string_view suffix, double amplitude) {
    std::string suffixed(key);
    suffixed += suffix;
    return jitter(suffixed, amplitude);
}

/// The fractional part, in 0…1 also for negative values.
double wrapped(double value) {
    // trunc rounds toward zero, so a negative value leaves a negative remainder: −0.3 stays −0.3
    // and becomes 0.7, while 2.4 becomes 0.4. A tiny negative value can round up to exactly 1,
    // which rgbOf allows for.
    const double fraction = value - std::trunc(value);
    return fraction < 0 ? fraction + 1 : fraction;
}

// The synthetic flag is required, so a real file that merely has the prefix in its name or the
// marker in its path is not taken for a group.
bool isGrouped(std::string_view name, std::string_view path, bool isSynthetic) {
    return isSynthetic && (name.starts_with(smallerObjectsPrefix) ||
                           path.find(syntheticPathMarker) != std::string_view::npos);
}

/// The count as the interface locale groups it, as every other count on screen.
std::string groupedCountText(std::int64_t count, std::string_view localeIdentifier) {
    return groupedIntegerText(count, InterfaceLocale(std::string(localeIdentifier)));
}

std::unique_ptr<DiskMapNode> groupedNode(const DiskMapNode& parent, std::string_view groupID,
                                         std::int64_t count, std::int64_t sizeInBytes,
                                         std::string_view localeIdentifier) {
    // The path depends on the parent and the group ID but not on count or size. A group thus keeps
    // its path, and any colour stored under it, when its contents change, and groups with
    // different IDs under one parent stay distinct.
    std::string path = parent.path;
    path += syntheticPathMarker;
    path += groupID;
    path += '-';
    path += std::to_string(stableStringHash(parent.path));
    // The node has no children, so this name is the only place that holds the count.
    // smallerObjectsGroupCount relies on the prefix and the closing parentheses.
    std::string name =
        std::string(smallerObjectsPrefix) + " (" + groupedCountText(count, localeIdentifier) + ")";
    return std::make_unique<DiskMapNode>(std::move(path), std::move(name), sizeInBytes,
                                         FileNodeKind::directory, std::nullopt,
                                         std::vector<DiskMapNode>{}, true, true);
}

/// `text` without the digit-group separators a locale writes ("49,999", "49.999", "49 999").
std::string withoutDigitGroupSeparators(std::string_view text) {
    std::string digits(text);
    for (const std::string_view separator : {"\u00A0", "\u202F", "\u2019", ",", ".", "'", " "}) {
        // The search resumes at the position just erased, so separators in a row are all removed.
        // Erasing by size matters because the non-ASCII separators take several bytes in UTF-8.
        for (std::size_t found = digits.find(separator); found != std::string::npos;
             found = digits.find(separator, found))
            digits.erase(found, separator.size());
    }
    return digits;
}

std::optional<std::int64_t> parsedSignedInteger(std::string_view text) {
    // from_chars takes no "+", and a "+" before another sign is no number.
    if (text.starts_with('+') && !text.substr(1).starts_with('-'))
        text.remove_prefix(1);
    std::int64_t value = 0;
    // Requiring the parse to end at the last character rejects text such as "12a", and a number
    // beyond 64 bits reports an error, so both give nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

DiskMapNodeSnapshot DiskMapNodeSnapshot::of(const DiskMapNode& node) {
    // Keeps only the number of direct children. Whether they are loaded is not recorded, so checks
    // that depend on it take a DiskMapNode instead.
    return {node.path,
            node.name,
            node.sizeInBytes,
            node.kind,
            node.modifiedAt,
            node.isSynthetic,
            static_cast<std::int64_t>(node.children.size())};
}

std::uint64_t stableStringHash(std::string_view text) {
    std::uint64_t hash = hashStartValue;
    for (const char character : text) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // non-ASCII paths would hash differently between platforms. The multiplication wraps
        // modulo 2^64, which is defined for unsigned types.
        hash ^= static_cast<unsigned char>(character);
        hash *= hashPrime;
    }
    return hash;
}

bool isGroupedDiskMapNode(const DiskMapNode& node) {
    return isGrouped(node.name, node.path, node.isSynthetic);
}

bool isGroupedDiskMapNode(const DiskMapNodeSnapshot& node) {
    return isGrouped(node.name, node.path, node.isSynthetic);
}

// The result points into node.children and into its own group, so the node must outlive it and its
// children must not be moved meanwhile. With a threshold of 100, children of 500, 60, 50 and 0
// bytes give the 500 and a group of two with 110 bytes.
DiskMapVisibleChildren diskMapVisibleChildren(const DiskMapNode& node, std::int64_t minimumBytes,
                                              std::string_view groupID,
                                              std::string_view localeIdentifier) {
    DiskMapVisibleChildren visible;
    const std::int64_t threshold = std::max<std::int64_t>(minimumBytes, 1);
    std::int64_t smallCount = 0;
    std::int64_t smallBytes = 0;
    for (const DiskMapNode& child : node.children) {
        // Empty children get no tile and are not counted in the group either.
        if (child.sizeInBytes < 1)
            continue;
        if (child.sizeInBytes >= threshold) {
            visible.nodes.push_back(&child);
        } else {
            ++smallCount;
            smallBytes += child.sizeInBytes;
        }
    }
    // A group below the threshold is dropped, as a tile of its size would be: 60 and 30 bytes
    // against 100 show nothing. One small child is below the threshold by itself, so a group
    // stands for at least two.
    if (smallCount >= 1 && smallBytes >= threshold) {
        visible.group = groupedNode(node, groupID, smallCount, smallBytes, localeIdentifier);
        visible.nodes.push_back(visible.group.get());
    }
    // Sorting comes after the group is added, so the group takes its place by the same rule as
    // real children.
    std::ranges::stable_sort(visible.nodes, [&](const DiskMapNode* a, const DiskMapNode* b) {
        return diskMapChildPrecedes(*a, *b, localeIdentifier);
    });
    return visible;
}

std::optional<std::int64_t> smallerObjectsGroupCount(std::string_view name) {
    if (!name.starts_with(smallerObjectsPrefix))
        return std::nullopt;
    // Searching from the end picks the last parentheses, where groupedNode writes the count: "…
    // (49,999)" gives 49999. Reversed or empty parentheses give nullopt.
    const std::size_t open = name.rfind('(');
    const std::size_t close = name.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return std::nullopt;
    return parsedSignedInteger(withoutDigitGroupSeparators(
        unicode::trimmedWhitespaceAndNewlines(name.substr(open + 1, close - open - 1))));
}

DiskMapColorStyle diskMapPaletteColor(std::int64_t index, std::string_view key) {
    const auto hueCount = static_cast<std::int64_t>(paletteHues.size());
    // The second remainder handles negative indexes: −1 % 12 is −1, plus 12 is 11, which selects
    // hue 0.93.
    const double base =
        paletteHues[static_cast<std::size_t>((index % hueCount + hueCount) % hueCount)];
    // The 0.37 step keeps a second round of the palette from repeating the first: index 0 has hue
    // 0.11, while index 12 has 0.11 + 4.44, wrapped to 0.55, each before jitter.
    return {
        wrapped(base + 0.37 * static_cast<double>(index) + jitter(key, 0.024)),
        std::clamp(0.78 + jitter(key, ".s", 0.1), 0.62, 0.95),
        std::clamp(0.88 + jitter(key, ".b", 0.09), 0.74, 0.98),
    };
}

DiskMapColorStyle diskMapChildColorStyle(const DiskMapColorStyle& parent, int parentDepth,
                                         int childIndex, int siblingCount,
                                         std::string_view childPath) {
    const double depth = parentDepth;
    // Grows from 0 at the root to 1 at depth 4 and stays there, so deeper levels add no further
    // saturation, brightness or accent.
    const double t = std::min(std::max(depth, 0.0) / 4.0, 1.0);
    const double accentScale = 0.45 + 0.55 * t;
    // Even and odd parent depths push saturation and brightness in opposite directions, so nested
    // levels stand out from one another.
    const bool evenDepth = parentDepth % 2 == 0;
    const double saturationBase = parent.saturation + (evenDepth ? 0.09 : -0.03) + 0.05 * t;
    const double brightnessBase = parent.brightness + (evenDepth ? 0.09 : -0.05) + 0.04 * t;
    // Runs from −0.5 for the first sibling to 0.5 for the last. An only child is handled apart
    // because it would divide zero by zero.
    const double position =
        siblingCount == 1 ? 0.0 : static_cast<double>(childIndex) / (siblingCount - 1) - 0.5;
    // Deeper children stay closer to the parent's hue: the cap of 0.15 holds at depths 0 and 1,
    // and depth 3 gives 0.24 / 2 = 0.12.
    const double spread = std::min(0.24 / std::sqrt(depth + 1), 0.15);
    // Cycles through 0…3, moving the hue by −0.027 to 0.027. Neighbours still differ when many
    // siblings make the spread between them very small.
    const int quarter = (parentDepth + 1 + childIndex) % 4;
    return {
        wrapped(parent.hue + position * spread + (quarter - 1.5) * 0.018 +
                jitter(childPath, 0.022) + accentScale * jitter(childPath, ".accent", 0.055)),
        std::clamp(saturationBase + 0.1 * position + jitter(childPath, ".s", 0.055), 0.52, 0.96),
        std::clamp(brightnessBase - 0.035 * std::abs(position) + jitter(childPath, ".b", 0.05), 0.6,
                   0.99),
    };
}

// Adjusts a style only for painting and keeps its hue. Saturation 0.8 and brightness 0.9 become
// 0.14 and 0.42 when muted, otherwise 0.85 and 0.98.
DiskMapColorStyle diskMapPaintStyle(const DiskMapColorStyle& style, bool muted) {
    if (muted) {
        return {style.hue, std::clamp(style.saturation, 0.04, 0.14),
                std::clamp(style.brightness, 0.32, 0.42)};
    }
    return {style.hue, std::clamp(style.saturation + 0.05, 0.6, 0.98),
            std::clamp(style.brightness + 0.08, 0.72, 1.0)};
}

// A stored style wins, muted for a synthetic path. Without one, a synthetic path is grey and a
// real path gets a hue from its hash, so it keeps one colour even when it is not in the table.
DiskMapRgb diskMapFillColor(std::string_view path, const DiskMapColorTable& colors) {
    const bool synthetic = path.find(syntheticPathMarker) != std::string_view::npos;
    if (const auto stored = colors.find(std::string(path)); stored != colors.end())
        return rgbOf(diskMapPaintStyle(stored->second, synthetic));
    if (synthetic)
        return slateGrey;
    return rgbOf({static_cast<double>(stableStringHash(path) % 360) / 360.0, 0.75, 0.88});
}

DiskMapRgb rgbOf(const DiskMapColorStyle& style) {
    const double hue = wrapped(style.hue) * 6.0;
    const double value = style.brightness;
    const double chroma = value * style.saturation;
    const double second = chroma * (1.0 - std::abs(std::fmod(hue, 2.0) - 1.0));
    const double lowest = value - chroma;
    const std::array<DiskMapRgb, 6> bySector{{
        {chroma, second, 0},
        {second, chroma, 0},
        {0, chroma, second},
        {0, second, chroma},
        {second, 0, chroma},
        {chroma, 0, second},
    }};
    // A hue that wrapped to exactly 1 arrives here as 6.0, one past the table. The limit puts it
    // in the last sector, where it gives the same red as hue 0.
    const DiskMapRgb base = bySector[static_cast<std::size_t>(std::min(static_cast<int>(hue), 5))];
    return {base.red + lowest, base.green + lowest, base.blue + lowest};
}

std::int64_t diskMapDisplayedItemCount(const DiskMapNodeSnapshot& node) {
    // A group has no children of its own, so its count is read from the name; if that fails, the
    // child count is used.
    if (isGroupedDiskMapNode(node)) {
        if (const auto count = smallerObjectsGroupCount(node.name))
            return *count;
    }
    return node.childrenCount;
}

std::optional<std::string> diskMapItemCountCaption(const DiskMapNodeSnapshot& node,
                                                   std::int64_t count, LocalizationLookup& lookup) {
    // Nothing to count means no caption at all, rather than a caption saying zero.
    if (count < 1)
        return std::nullopt;
    if (isGroupedDiskMapNode(node))
        return pluralText(lookup, "disk_map.tile.grouped_count",
                          "{count, plural, =1 {# grouped} other {# grouped}}", count);
    return pluralText(lookup, "disk_map.tile.items_count",
                      "{count, plural, =1 {# item} other {# items}}", count);
}

// Fetch these once when naming many nodes and pass them on; the diskMapDisplayName overload that
// takes a lookup fetches them on every call.
DiskMapOwnNodeNames diskMapOwnNodeNames(LocalizationLookup& lookup) {
    return {lookup.localizedString("disk_map.grouped.name", "Smaller objects (%@)"),
            lookup.localizedString("disk_map.residual.name", "Other (not expanded)"),
            lookup.interfaceLocale()};
}

std::string diskMapDisplayName(const DiskMapNodeSnapshot& node, const DiskMapOwnNodeNames& names) {
    // Real files keep their name even if it equals one of the map's own names.
    if (!node.isSynthetic)
        return node.name;
    if (node.name == residualNodeName)
        return names.residual;
    const std::optional<std::int64_t> count = smallerObjectsGroupCount(node.name);
    if (!count)
        return node.name;
    // The count is parsed and grouped again rather than copied, so a name built under one locale
    // is shown in the current one.
    return formatString(names.groupedFormat, names.locale,
                        groupedIntegerText(*count, names.locale));
}

std::string diskMapDisplayName(const DiskMapNodeSnapshot& node, LocalizationLookup& lookup) {
    return diskMapDisplayName(node, diskMapOwnNodeNames(lookup));
}

std::string diskMapDisplayPath(const DiskMapNodeSnapshot& node) {
    // The map's marker is the last component: a real folder above it may carry the same prefix.
    const std::size_t marker = node.path.rfind(syntheticPathMarker);
    if (!node.isSynthetic || marker == std::string::npos)
        return node.path;
    // A marker at the very start leaves nothing in front of it, so the root is shown instead of an
    // empty path.
    return marker == 0 ? std::string("/") : node.path.substr(0, marker);
}

// A loaded folder that is empty does not count as unloaded. Groups are excluded by name because
// they too are directories without children.
bool isUnloadedDiskMapFolder(const DiskMapNode& node) {
    return node.kind == FileNodeKind::directory && !node.childrenLoaded && node.children.empty() &&
           !isGroupedDiskMapNode(node);
}

bool opensAsDiskMapFolder(const DiskMapNode& node) {
    // An unloaded folder can be opened although it has no children yet; a loaded empty one and a
    // group cannot.
    return (node.hasChildren() || isUnloadedDiskMapFolder(node)) && !isGroupedDiskMapNode(node);
}

std::string diskMapChildCountText(const DiskMapNode& node, LocalizationLookup& lookup) {
    // Keeps a folder whose contents are unknown from being shown as having 0 items.
    if (isUnloadedDiskMapFolder(node))
        return diskMapNotLoadedText(lookup);
    return groupedIntegerText(static_cast<std::int64_t>(node.children.size()),
                              lookup.interfaceLocale());
}

std::string diskMapNotLoadedText(LocalizationLookup& lookup) {
    return lookup.localizedString("disk_map.not_loaded", "Not loaded yet");
}

// Depth 1 never gets the detailed label, depth 2 gets it when highlighted or large enough, and
// other depths need both. The limits are strict, so a width of exactly 130 is too small.
bool showsDetailedTreemapLabel(const TreemapTile& tile, bool highlighted) {
    const double width = tile.rect.width;
    const double height = tile.rect.height;
    if (tile.depth == 1)
        return false;
    if (tile.depth == 2)
        return highlighted || (width > 130 && height > 74);
    return highlighted && width > 88 && height > 46;
}

TreemapTileLabelForm treemapTileLabelForm(const TreemapTile& tile, bool emphasised) {
    // The detailed form is tried first. An emphasised tile of 80 by 40 at depth 3 fails it on
    // width and gets the compact form.
    if (showsDetailedTreemapLabel(tile, emphasised))
        return TreemapTileLabelForm::detailed;
    if (emphasised && tile.rect.width > 68 && tile.rect.height > 32)
        return TreemapTileLabelForm::compact;
    return TreemapTileLabelForm::none;
}

double minimumVisibleShareFraction(double minimumVisibleSharePercent) {
    // Zero, negative and very small settings all become 0.2 percent, and the cap below limits
    // large ones: 1 gives 0.01, 80 gives 0.5.
    if (minimumVisibleSharePercent <= 0.2)
        return 0.002;
    return std::min(minimumVisibleSharePercent, 50.0) / 100.0;
}

std::int64_t minimumVisibleBytes(double shareFraction, std::int64_t sizeInBytes) {
    const double bytes =
        std::floor(shareFraction * static_cast<double>(std::max<std::int64_t>(sizeInBytes, 1)));
    // The largest 64-bit integer rounds up to 2^63 as a double, which no longer fits the integer
    // type. The comparison below must therefore come before the cast, whose result would otherwise
    // be undefined.
    constexpr auto largest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    // Written as a negation so that NaN also ends up as 1. A share of 0.002 of 300 bytes floors to
    // 0 and gives 1 too, while 0.002 of 1,000,000 gives 2000.
    if (!(bytes >= 1))
        return 1;
    return bytes >= largest ? std::numeric_limits<std::int64_t>::max()
                            : static_cast<std::int64_t>(bytes);
}

} // namespace kelvane
