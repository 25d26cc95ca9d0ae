#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QColor>

namespace kelvane {

/// The desktop's mint, which the design tokens do not name: the collected state of the disk
/// map's rows and the total-size card.
inline QColor diskMapMintColor(bool dark) {
    return dark ? QColor(99, 230, 226) : QColor(0, 199, 190);
}

inline QColor diskMapSystemColor(SystemColor color, bool dark) {
    return systemColor(color, colorSchemeFor(dark));
}

} // namespace kelvane
