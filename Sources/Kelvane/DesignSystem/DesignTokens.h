#pragma once

#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/DesignSystem/KLComponentVisualState.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

/// The colours, surface palette, state metrics and fonts every design-system component draws
/// with. Every function is pure; the fonts are built once per process.
namespace kelvane {

/// Any scheme that is not dark takes the light values.
enum class ColorScheme { light, dark };

constexpr ColorScheme colorSchemeFor(bool dark) {
    return dark ? ColorScheme::dark : ColorScheme::light;
}

/// Whether the desktop asks for higher contrast than its standard colours give.
enum class ColorSchemeContrast { standard, increased };

constexpr ColorSchemeContrast colorSchemeContrastFor(bool increased) {
    return increased ? ColorSchemeContrast::increased : ColorSchemeContrast::standard;
}

/// The desktop's named colours, each with a light and a dark value.
enum class SystemColor {
    blue,
    green,
    orange,
    red,
    teal,
    indigo,
    purple,
    cyan,
    gray,
    accent,
    separator,
    controlBackground,
    primaryLabel,
    secondaryLabel,
};

QColor systemColor(SystemColor color, ColorScheme scheme);
/// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);
/// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white), as the
/// accessibility guidelines define it from their relative luminance.
double contrastRatio(const QColor& first, const QColor& second);
/// The fill of a control filled with `tint` under a white label: the tint itself where white
/// reads on it as normal text must (a contrast of 4.5), else the tint darkened until it does, so
/// the light shades that the dark scheme gives its tints never carry white text.
QColor fillUnderWhiteLabel(QColor tint);

QColor feedbackToneTint(KLFeedbackTone tone, ColorScheme scheme);
/// The symbol name of the tone, mapped to an icon by `themeIconName`.
QString feedbackToneSymbolName(KLFeedbackTone tone);

/// The stops of the workspace background, evenly spaced from the top-leading to the
/// bottom-trailing corner: three in the dark scheme, two in the light one.
std::vector<QColor> workspaceBackgroundGradientStops(ColorScheme scheme);
QColor panelSurfaceFillColor(ColorScheme scheme, KLComponentVisualState state);
QColor panelSurfaceStrokeColor(ColorScheme scheme, KLComponentVisualState state);
double panelSurfaceBorderWidth(KLComponentVisualState state);
double panelSurfaceOpacity(KLComponentVisualState state);

/// The metric card's border tint opacity, border width and overall opacity per state.
double metricCardBorderOpacity(KLComponentVisualState state);
double metricCardBorderWidth(KLComponentVisualState state);
double metricCardOpacity(KLComponentVisualState state);

/// Length of the ease-out animation of a visual-state change, in milliseconds; none under
/// reduced motion.
int stateAnimationDuration(bool reduceMotion);

/// The desktop's font family at `pixelSize` and `weight`; the rounded design of the shared
/// fonts has no counterpart on the desktop, so they differ from it only in size and weight.
QFont makeRoundedSystemFont(int pixelSize, QFont::Weight weight);

/// The platform's text styles, in device-independent pixels.
enum class TextStyle { caption, caption2, callout, subheadline, headline, title3, body };
QFont textStyleFont(TextStyle style, QFont::Weight weight = QFont::Normal);

QFont roundedBold20Font();
QFont workspaceTitleFont();
QFont roundedSemibold18Font();
QFont sectionHeadlineFont();

} // namespace kelvane
