/*
 * Turns a row's emphasis and the colour scheme into one complete set of colours, opacities and
 * border width. Each emphasis ends in a single return that fills SidebarRowStyle by position, so
 * the values must stay in the order of its fields: foreground, fill, border, icon tile opacity,
 * title, border width, shadow. Two neighbouring colours swapped by mistake would still compile.
 */
#include "Kelvane/Shell/RootShell/SidebarRowStyle.h"

namespace kelvane {

namespace {

double byScheme(ColorScheme scheme, double dark, double light) {
    return scheme == ColorScheme::dark ? dark : light;
}

} // namespace

SidebarRowStyle sidebarRowStyle(SidebarRowEmphasis emphasis, ColorScheme scheme) {
    const QColor accent = systemColor(SystemColor::accent, scheme);
    const QColor primary = systemColor(SystemColor::primaryLabel, scheme);
    const QColor white(Qt::white);
    const QColor clear(Qt::transparent);
    switch (emphasis) {
    case SidebarRowEmphasis::selected:
        return {accent,
                withOpacity(accent, byScheme(scheme, 0.30, 0.16)),
                withOpacity(accent, byScheme(scheme, 0.46, 0.26)),
                byScheme(scheme, 0.18, 0.12),
                primary,
                1.15,
                withOpacity(accent, byScheme(scheme, 0.18, 0.12))};
    case SidebarRowEmphasis::hovered:
        // The fill stays white in both schemes, but the border goes from white in dark to black in
        // light.
        return {primary,
                withOpacity(white, byScheme(scheme, 0.08, 0.48)),
                scheme == ColorScheme::dark ? withOpacity(white, 0.16)
                                            : withOpacity(QColor(Qt::black), 0.08),
                byScheme(scheme, 0.10, 0.18),
                withOpacity(primary, 0.95),
                1,
                clear};
    // Leaves the switch instead of returning, so a value outside the enum also gets the plain
    // style.
    case SidebarRowEmphasis::plain:
        break;
    }
    return {systemColor(SystemColor::secondaryLabel, scheme),
            clear,
            clear,
            0,
            withOpacity(primary, 0.82),
            1,
            clear};
}

} // namespace kelvane
