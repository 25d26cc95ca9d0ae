#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"

#include <QColor>

/// The colours of the Large Files tab that the design tokens do not name.
namespace kelvane {

/// The collected state, in the disk map's mint: the row, its badge and menu face, the collector
/// bridge and metric.
inline QColor largestMintColor(bool dark) {
    return diskMapMintColor(dark);
}

/// Items of no known kind.
inline QColor largestGrayColor() {
    return QColor(142, 142, 147);
}

inline QColor largestSystemColor(SystemColor color, bool dark) {
    return diskMapSystemColor(color, dark);
}

} // namespace kelvane
