/*
 * Adds font line heights and fixed spacings up to the heights of a header chip and a detailed
 * label.
 */
#include "Kelvane/DiskAnalysis/TreemapLabelFonts.h"

#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"

#include <QFontMetricsF>
#include <algorithm>

namespace kelvane {

double treemapChipHeight(const TreemapLabelFonts& fonts) {
    // Size and item count share a line, so the taller font decides.
    const double detailHeight =
        std::max(QFontMetricsF(fonts.chipSize).height(), QFontMetricsF(fonts.chipItems).height());
    return QFontMetricsF(fonts.chipName).height() + treemapChipLineSpacing + detailHeight +
           2 * treemapChipVerticalPadding;
}

double treemapDetailedLabelHeight(const TreemapLabelFonts& fonts) {
    // Includes the caption line even though some labels lack it.
    return QFontMetricsF(fonts.detailedName).height() +
           2 * (treemapDetailedLabelSpacing + QFontMetricsF(fonts.detailedDetail).height());
}

} // namespace kelvane
