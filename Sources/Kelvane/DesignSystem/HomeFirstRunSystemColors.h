#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QColor>

namespace kelvane {

/// The desktop's mint and purple, which the design tokens do not name.
inline QColor mintColor(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? QColor(99, 230, 226) : QColor(0, 199, 190);
}

inline QColor purpleColor(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? QColor(191, 90, 242) : QColor(175, 82, 222);
}

} // namespace kelvane
