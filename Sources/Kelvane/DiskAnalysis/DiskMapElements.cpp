/*
 * Turns laid-out tiles and slices into the records that QML places over a canvas. The texts are
 * fetched once through diskMapElementTexts, and the other functions work from their arguments
 * alone. Tiles are complete after treemapElements. Slices take two steps: sunburstElements sets
 * texts and angles, which do not depend on the canvas, and placedSunburstElements adds radii,
 * centre and bounding square for one canvas size, so a resize needs only the second step.
 */
#include "Kelvane/DiskAnalysis/DiskMapElements.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "Kelvane/DiskAnalysis/SunburstLayout.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// Fills what tiles and slices have in common. The geometry stays at its zero defaults for the
// caller to set.
DiskMapElement elementOf(const DiskMapNodeSnapshot& node, int depth,
                         const DiskMapElementTexts& texts) {
    DiskMapElement element;
    element.path = node.path;
    element.displayPath =
        QString::fromUtf8(node.path.data(), static_cast<qsizetype>(node.path.size()));
    element.name = QString::fromStdString(diskMapDisplayName(node, texts.ownNodeNames));
    element.depth = depth;
    element.accessibleValue = QString::fromStdString(diskMapAccessibilityValue(node, texts));
    element.accessibleHint = QString::fromStdString(diskMapAccessibilityHint(node, texts));
    // Joins three sentences, for example the size and "2 items", then "In Docs", then the hint.
    // The hint brings its own full stop, so none is added after it.
    element.accessibleDescription =
        element.accessibleValue + QStringLiteral(". ") +
        QString::fromStdString(diskMapAccessibilityLocation(node, texts)) + QStringLiteral(". ") +
        element.accessibleHint;
    element.payloadJson =
        QString::fromStdString(collectorDragPayloadJson(makeCollectorDragPayload(node)));
    return element;
}

} // namespace

DiskMapElementTexts diskMapElementTexts(LocalizationLookup& lookup) {
    // The values follow the member order of DiskMapElementTexts. The first four are all strings,
    // so swapping two would still compile and announce the wrong text.
    return {
        lookup.localizedString("disk_map.accessibility.value",
                               "%@, {count, plural, =1 {# item} other {# items}}"),
        lookup.localizedString("disk_map.accessibility.hint.select_or_open",
                               "Single-click selects details. Double-click opens this folder."),
        lookup.localizedString("disk_map.accessibility.hint.select_only",
                               "Single-click selects details."),
        lookup.localizedString("disk_map.accessibility.location", "In %@"),
        diskMapOwnNodeNames(lookup),
        lookup.interfaceLocale(),
    };
}

std::string diskMapAccessibilityLocation(const DiskMapNodeSnapshot& node,
                                         const DiskMapElementTexts& texts) {
    return formatString(texts.locationFormat, texts.locale,
                        std::string(lastPathComponent(parentPath(node.path))));
}

std::string diskMapAccessibilityValue(const DiskMapNodeSnapshot& node,
                                      const DiskMapElementTexts& texts) {
    // Filled in two passes: the plural part first, so a count of 3 turns the English pattern into
    // "%@, 3 items", then the size in place of %@. If the plural pattern yields nothing, the raw
    // format is used and the size is still put in.
    const std::optional<std::string> counted = formattedPluralPattern(
        texts.valueFormat, texts.locale, {{"count", diskMapDisplayedItemCount(node)}});
    return formatString(counted.value_or(texts.valueFormat), texts.locale,
                        fileByteCountFormatter(node.sizeInBytes, texts.locale));
}

const std::string& diskMapAccessibilityHint(const DiskMapNodeSnapshot& node,
                                            const DiskMapElementTexts& texts) {
    // A grouped node gets the select-only hint even if it has children. The result refers into
    // texts, so texts must outlive it.
    const bool opens = !isGroupedDiskMapNode(node) && node.childrenCount != 0;
    return opens ? texts.hintSelectOrOpen : texts.hintSelectOnly;
}

std::vector<DiskMapElement> treemapElements(std::span<const TreemapTile> tiles,
                                            const DiskMapElementTexts& texts) {
    std::vector<DiskMapElement> elements;
    elements.reserve(tiles.size());
    for (const TreemapTile& tile : tiles) {
        // The reference is used only within this pass of the loop. Nothing is skipped, so element
        // i belongs to tile i.
        DiskMapElement& element = elements.emplace_back(elementOf(tile.node, tile.depth, texts));
        element.x = tile.rect.x;
        element.y = tile.rect.y;
        element.width = tile.rect.width;
        element.height = tile.rect.height;
    }
    return elements;
}

std::vector<DiskMapElement> sunburstElements(std::span<const SunburstSegment> segments,
                                             const DiskMapElementTexts& texts) {
    std::vector<DiskMapElement> elements;
    elements.reserve(segments.size());
    for (const SunburstSegment& segment : segments) {
        // A slice of exactly the minimum span is dropped too. After a skip, element and segment
        // indices no longer match, so pair them by path.
        if (segment.endAngle - segment.startAngle <= sunburstMinimumSpan)
            continue;
        DiskMapElement& element =
            elements.emplace_back(elementOf(segment.node, segment.depth, texts));
        element.startAngle = segment.startAngle;
        element.endAngle = segment.endAngle;
    }
    return elements;
}

std::vector<DiskMapElement> placedSunburstElements(std::span<const DiskMapElement> elements,
                                                   double width, double height, int depthCount) {
    const SunburstRingGeometry geometry = sunburstRingGeometry(width, height, depthCount);
    std::vector<DiskMapElement> placed;
    placed.reserve(elements.size());
    for (const DiskMapElement& element : elements) {
        const double inner = geometry.sliceInnerRadius(element.depth);
        const double outer = geometry.sliceOuterRadius(element.depth);
        if (inner >= outer)
            continue;
        // Works on a copy: the unplaced elements stay as they were and can be placed again for
        // another canvas size.
        DiskMapElement& slice = placed.emplace_back(element);
        slice.innerRadius = inner;
        slice.outerRadius = outer;
        slice.centreX = geometry.centreX;
        slice.centreY = geometry.centreY;
        // The square encloses the whole ring, not just the slice: with the centre at (200, 150)
        // and an outer radius of 100 it starts at (100, 50) and measures 200 each way. Slices of
        // one ring therefore share a square, and only their angles tell them apart.
        slice.x = geometry.centreX - outer;
        slice.y = geometry.centreY - outer;
        slice.width = 2 * outer;
        slice.height = 2 * outer;
    }
    return placed;
}

} // namespace kelvane
