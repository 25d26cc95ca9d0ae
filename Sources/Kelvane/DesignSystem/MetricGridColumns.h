#pragma once

#include <algorithm>
#include <cmath>

namespace kelvane {

/// The room between two columns or rows of a grid of metric cards.
inline constexpr double metricGridSpacing = 10;
/// The narrowest column of such a grid.
inline constexpr double metricMinimumColumnWidth = 180;

/// The columns of a grid of metric cards: as many as fit `gridWidth` at least 180 wide with
/// 10 between them, at least one; the same rule wherever live figures are shown, so that a long
/// figure ("1,367,261 items/s") has the room it has everywhere else.
inline int metricGridColumnCount(double gridWidth) {
    const double fitting = std::floor((gridWidth + metricGridSpacing) /
                                      (metricMinimumColumnWidth + metricGridSpacing));
    return std::max(1, static_cast<int>(fitting));
}

/// The width of each of those columns, sharing the grid's width; never below 180.
inline double metricGridColumnWidth(double gridWidth) {
    const int columns = metricGridColumnCount(gridWidth);
    const double width = (gridWidth - metricGridSpacing * (columns - 1)) / columns;
    return std::max(width, metricMinimumColumnWidth);
}

} // namespace kelvane
