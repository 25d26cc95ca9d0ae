#pragma once

#include "Kelvane/Core/Records/SidebarDestination.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QColor>
#include <optional>

namespace kelvane {

/// How a destination row is drawn: selection wins over hover.
enum class SidebarRowEmphasis { selected, hovered, plain };

constexpr SidebarRowEmphasis sidebarRowEmphasis(bool isSelected, bool isHovered) {
    if (isSelected)
        return SidebarRowEmphasis::selected;
    return isHovered ? SidebarRowEmphasis::hovered : SidebarRowEmphasis::plain;
}

struct SidebarRowStyle {
    QColor foreground;
    QColor fill;
    QColor border;
    /// Applied to `foreground` for the icon tile's fill.
    double iconTileFillOpacity = 0;
    QColor titleColor;
    double borderWidth = 1;
    /// Transparent when the row casts no shadow.
    QColor shadowColor;
};

SidebarRowStyle sidebarRowStyle(SidebarRowEmphasis emphasis, ColorScheme scheme);

/// The hovered destination after the pointer entered (`inside`) or left `row`. A leave clears
/// only the row's own hover: the previous row's leave often arrives after the next row's enter.
constexpr std::optional<SidebarDestination>
hoveredDestinationAfter(std::optional<SidebarDestination> hovered, SidebarDestination row,
                        bool inside) {
    if (inside)
        return row;
    if (hovered == row)
        return std::nullopt;
    return hovered;
}

} // namespace kelvane
