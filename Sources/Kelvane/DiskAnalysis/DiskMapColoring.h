#pragma once

#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"

#include <cstdint>
#include <string_view>

namespace kelvane {

/// The colour of every item either drawing can show below `root`, taken from the tree alone so
/// that the sunburst, the treemap and the contents list give an item one colour: the root's
/// visible children take palette colours in size order, offset by the root path's hash; each
/// visible child below them derives its colour from its parent's, by its place among all of its
/// parent's visible children, down to `depthLimit` levels. Grouped nodes take the grouped colour
/// under the path their drawing names them by (`groupIDPrefix` followed by their depth). Safe on
/// any thread; `root` is only read.
DiskMapColorTable diskMapColorStyles(const DiskMapNode& root, std::int64_t minimumVisibleBytes,
                                     std::string_view groupIDPrefix, int depthLimit,
                                     std::string_view localeIdentifier);

} // namespace kelvane
