#pragma once

#include "Kelvane/DiskAnalysis/DiskMapElementListModel.h"
#include "Support/InterfaceLocale.h"

#include <span>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The localised texts every element needs, looked up once on the main thread so that the
/// elements themselves can be made on the task pool.
struct DiskMapElementTexts {
    std::string valueFormat;
    std::string hintSelectOrOpen;
    std::string hintSelectOnly;
    std::string locationFormat;
    DiskMapOwnNodeNames ownNodeNames;
    InterfaceLocale locale;
};

DiskMapElementTexts diskMapElementTexts(LocalizationLookup& lookup);

/// "In <folder>": the folder holding the element, so a screen reader tells two items of one
/// name and size apart.
std::string diskMapAccessibilityLocation(const DiskMapNodeSnapshot& node,
                                         const DiskMapElementTexts& texts);

/// "<size>, <count> item(s)", the count being the displayed one, grouped in the interface locale.
std::string diskMapAccessibilityValue(const DiskMapNodeSnapshot& node,
                                      const DiskMapElementTexts& texts);
/// Whether a double click opens the node as a folder.
const std::string& diskMapAccessibilityHint(const DiskMapNodeSnapshot& node,
                                            const DiskMapElementTexts& texts);

/// One element per tile, placed where the tile is drawn.
std::vector<DiskMapElement> treemapElements(std::span<const TreemapTile> tiles,
                                            const DiskMapElementTexts& texts);
/// One element per slice wide enough to be drawn, not yet placed on a canvas.
std::vector<DiskMapElement> sunburstElements(std::span<const SunburstSegment> segments,
                                             const DiskMapElementTexts& texts);
/// The slice elements placed on a canvas of `width` × `height` whose deepest ring is
/// `depthCount`; slices whose ring has no room there are left out.
std::vector<DiskMapElement> placedSunburstElements(std::span<const DiskMapElement> elements,
                                                   double width, double height, int depthCount);

} // namespace kelvane
