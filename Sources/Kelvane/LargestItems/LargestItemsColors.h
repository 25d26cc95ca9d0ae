#pragma once

#include "Kelvane/Shell/DesignSystem/DesignTokens.h"

#include <QColor>

/// The colours of the Large Files tab that the design tokens do not name.
namespace kelvane {

/// The collected state: the row, its badge and menu face, the collector bridge and metric.
inline QColor largestMintColor(bool dark) {
    return dark ? QColor(99, 230, 226) : QColor(0, 199, 190);
}

/// Items of no known kind.
inline QColor largestGrayColor() {
    return QColor(142, 142, 147);
}

inline QColor largestSystemColor(SystemColor color, bool dark) {
    return systemColor(color, colorSchemeFor(dark));
}

} // namespace kelvane
