#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QFont>

namespace kelvane {

/// The fonts of the treemap's tile labels and folder header chips, from the design tokens.
struct TreemapLabelFonts {
    QFont detailedName = textStyleFont(TextStyle::caption, QFont::DemiBold);
    QFont detailedDetail = textStyleFont(TextStyle::caption2);
    QFont compactName = textStyleFont(TextStyle::caption2, QFont::Medium);
    QFont chipName = textStyleFont(TextStyle::caption, QFont::DemiBold);
    QFont chipSize = textStyleFont(TextStyle::caption2, QFont::DemiBold);
    QFont chipItems = textStyleFont(TextStyle::caption2);
};

inline constexpr double treemapChipLineSpacing = 1;

/// The header chip's height in these fonts: its name line, its size line and its padding. The
/// treemap's layout leaves this band free above a folder's children.
double treemapChipHeight(const TreemapLabelFonts& fonts = {});
/// A detailed tile label's height in these fonts: name, size and count lines.
double treemapDetailedLabelHeight(const TreemapLabelFonts& fonts = {});

inline constexpr double treemapDetailedLabelSpacing = 2;

} // namespace kelvane
