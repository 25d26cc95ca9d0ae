/*
 * Supplies the values that components are painted with: colours per scheme and visual state,
 * border widths, opacities, an animation length and fonts. The functions share no mutable state
 * and depend only on their arguments, except that fonts also start from the application's current
 * font. Named colours come from one light and dark table, which the tone, panel fill and stroke
 * functions look up instead of repeating its numbers. Contrast is worked out from luminance, and
 * the fill for white labels is darkened step by step on top of it. Values outside the handled enum
 * cases fall through to a neutral default or an invalid colour.
 */
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// Both members start as invalid QColors, so an empty pair signals that no colour was found.
struct SchemeColors {
    QColor light;
    QColor dark;
};

// The GNOME palette the desktop's own applications use, a lighter shade in the dark scheme.
SchemeColors schemeColors(SystemColor color) {
    // Each enumerator returns from its own case, so the line after the switch serves only a value
    // cast from outside the enum. A new enumerator needs a case here, or it yields invalid
    // colours.
    switch (color) {
    case SystemColor::blue:
        return {QColor(0x35, 0x84, 0xe4), QColor(0x62, 0xa0, 0xea)};
    case SystemColor::green:
        return {QColor(0x2e, 0xc2, 0x7e), QColor(0x57, 0xe3, 0x89)};
    case SystemColor::orange:
        return {QColor(0xff, 0x78, 0x00), QColor(0xff, 0xa3, 0x48)};
    case SystemColor::red:
        return {QColor(0xe0, 0x1b, 0x24), QColor(0xf6, 0x61, 0x51)};
    case SystemColor::teal:
        return {QColor(0x21, 0x90, 0xa4), QColor(0x4c, 0xc2, 0xd6)};
    case SystemColor::indigo:
        return {QColor(88, 86, 214), QColor(94, 92, 230)};
    case SystemColor::purple:
        return {QColor(0x91, 0x41, 0xac), QColor(0xc0, 0x61, 0xcb)};
    case SystemColor::cyan:
        return {QColor(0x00, 0x9a, 0xc0), QColor(0x5a, 0xd2, 0xf0)};
    case SystemColor::gray:
        return {QColor(0x77, 0x76, 0x7b), QColor(0x9a, 0x99, 0x96)};
    case SystemColor::accent:
        return {QColor(0x35, 0x84, 0xe4), QColor(0x78, 0xae, 0xed)};
    case SystemColor::separator:
        // The fourth argument is alpha out of 255: 38 is about 15 %, so the line tints whatever
        // lies beneath it. The two label colours below work the same way.
        return {QColor(0, 0, 6, 38), QColor(255, 255, 255, 38)};
    case SystemColor::controlBackground:
        return {QColor(0xff, 0xff, 0xff), QColor(0x1e, 0x1e, 0x1e)};
    case SystemColor::primaryLabel:
        return {QColor(0, 0, 6, 217), QColor(255, 255, 255, 230)};
    case SystemColor::secondaryLabel:
        return {QColor(0, 0, 6, 140), QColor(255, 255, 255, 140)};
    }
    return {};
}

// Channels and opacity run from 0 to 1, unlike the integer QColor constructor above, where they
// run from 0 to 255.
QColor rgb(double red, double green, double blue, double opacity = 1.0) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                            static_cast<float>(blue), static_cast<float>(opacity));
}

QColor white(double opacity) {
    return rgb(1, 1, 1, opacity);
}

// Undoes the sRGB transfer curve, because luminance has to be summed from linear light. Near black
// the curve is a straight line; above 0.04045 it is a power, so a channel of 0.5 becomes about
// 0.214.
double linearChannel(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, which puts black at 0 and white at 1. Alpha plays no part, so a
// translucent colour is measured as if it were opaque.
double relativeLuminance(const QColor& color) {
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF()) +
           0.0722 * linearChannel(color.blueF());
}

constexpr double normalTextContrast = 4.5;

} // namespace

QColor systemColor(SystemColor color, ColorScheme scheme) {
    const SchemeColors colors = schemeColors(color);
    return scheme == ColorScheme::dark ? colors.dark : colors.light;
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the alpha already there instead of replacing it: the separator's 0.15 at an opacity
    // of 0.5 ends near 0.075, not at 0.5.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    // Taking the larger luminance as numerator makes the order of the arguments irrelevant. The
    // 0.05 keeps the divisor above zero for black, and gives 1.05 / 0.05 = 21 for black on white.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor fillUnderWhiteLabel(QColor tint) {
    // The contrast below ignores alpha, so the fill must be opaque for the measured colour to be
    // the one that is seen.
    tint.setAlpha(255);
    // White has luminance 1, so this passes once the tint's luminance is at most 1.05 / 4.5 -
    // 0.05, about 0.183. The light red reaches about 4.8 and is returned as it is; the light blue
    // reaches only about 3.8 and goes through the loop.
    if (contrastRatio(tint, white(1)) >= normalTextContrast)
        return tint;
    QColor fill = tint.toHsl();
    // Lowers only the lightness, by 0.01 a turn, so hue and saturation stay recognisable. The
    // lightness test bounds the loop to roughly a hundred turns, though black's contrast of 21
    // ends it before that matters.
    while (contrastRatio(fill, white(1)) < normalTextContrast && fill.lightnessF() > 0) {
        // An achromatic tint has no hue (-1), which setHslF does not take.
        fill.setHslF(std::max(0.0f, fill.hslHueF()), fill.hslSaturationF(),
                     std::max(0.0f, fill.lightnessF() - 0.01f));
    }
    return fill.toRgb();
}

// Goes through the system colours, so a tone follows any change to that table. A tone outside the
// four cases gives an invalid colour.
QColor feedbackToneTint(KLFeedbackTone tone, ColorScheme scheme) {
    switch (tone) {
    case KLFeedbackTone::info:
        return systemColor(SystemColor::blue, scheme);
    case KLFeedbackTone::success:
        return systemColor(SystemColor::green, scheme);
    case KLFeedbackTone::warning:
        return systemColor(SystemColor::orange, scheme);
    case KLFeedbackTone::error:
        return systemColor(SystemColor::red, scheme);
    }
    return {};
}

QString feedbackToneSymbolName(KLFeedbackTone tone) {
    switch (tone) {
    case KLFeedbackTone::info:
        return QStringLiteral("info.circle.fill");
    case KLFeedbackTone::success:
        return QStringLiteral("checkmark.circle.fill");
    case KLFeedbackTone::warning:
        return QStringLiteral("exclamationmark.triangle.fill");
    case KLFeedbackTone::error:
        return QStringLiteral("xmark.octagon.fill");
    }
    return {};
}

std::vector<QColor> workspaceBackgroundGradientStops(ColorScheme scheme) {
    // Only colours are returned, not positions: the caller derives them from the count, 0, 0.5 and
    // 1 for these three and 0 and 1 for the light pair.
    if (scheme == ColorScheme::dark)
        return {rgb(0.12, 0.14, 0.17), rgb(0.10, 0.12, 0.15), rgb(0.09, 0.11, 0.14)};
    return {rgb(0.96, 0.955, 0.945), rgb(0.94, 0.935, 0.925)};
}

QColor panelSurfaceFillColor(ColorScheme scheme, KLComponentVisualState state) {
    // The light fill ignores the state. Normal and loading panels are therefore identical in the
    // light scheme, as their stroke, border width and opacity match too.
    if (scheme != ColorScheme::dark)
        return systemColor(SystemColor::controlBackground, scheme);
    switch (state) {
    case KLComponentVisualState::normal:
        return rgb(0.14, 0.16, 0.19, 0.96);
    case KLComponentVisualState::focused:
        return rgb(0.15, 0.17, 0.20, 0.98);
    case KLComponentVisualState::loading:
        return rgb(0.14, 0.16, 0.19, 0.94);
    case KLComponentVisualState::disabled:
        return rgb(0.13, 0.15, 0.18, 0.78);
    }
    return {};
}

QColor panelSurfaceStrokeColor(ColorScheme scheme, KLComponentVisualState state) {
    if (scheme == ColorScheme::dark) {
        switch (state) {
        case KLComponentVisualState::normal:
            return white(0.14);
        case KLComponentVisualState::focused:
            return white(0.28);
        case KLComponentVisualState::loading:
            return white(0.20);
        case KLComponentVisualState::disabled:
            return white(0.08);
        }
    }
    // In the dark scheme only a state outside the four cases above gets this far, and it ends up
    // with the dark separator.
    const QColor separator = systemColor(SystemColor::separator, scheme);
    switch (state) {
    case KLComponentVisualState::focused:
        return withOpacity(systemColor(SystemColor::accent, scheme), 0.55);
    case KLComponentVisualState::disabled:
        return withOpacity(separator, 0.5);
    case KLComponentVisualState::normal:
    case KLComponentVisualState::loading:
        break;
    }
    return separator;
}

double panelSurfaceBorderWidth(KLComponentVisualState state) {
    return state == KLComponentVisualState::focused ? 1.25 : 1.0;
}

// Separate from the alpha inside the fill and stroke colours, which already drop for a disabled
// panel in the dark scheme.
double panelSurfaceOpacity(KLComponentVisualState state) {
    return state == KLComponentVisualState::disabled ? 0.58 : 1.0;
}

double metricCardBorderOpacity(KLComponentVisualState state) {
    switch (state) {
    case KLComponentVisualState::normal:
        return 0.34;
    case KLComponentVisualState::focused:
        return 0.56;
    case KLComponentVisualState::loading:
        return 0.42;
    case KLComponentVisualState::disabled:
        return 0.20;
    }
    // Same value as the normal state, so an unhandled state looks normal.
    return 0.34;
}

double metricCardBorderWidth(KLComponentVisualState state) {
    return state == KLComponentVisualState::focused ? 1.2 : 1.0;
}

double metricCardOpacity(KLComponentVisualState state) {
    return state == KLComponentVisualState::disabled ? 0.56 : 1.0;
}

int stateAnimationDuration(bool reduceMotion) {
    return reduceMotion ? 0 : 180;
}

QFont makeRoundedSystemFont(int pixelSize, QFont::Weight weight) {
    // A default font is the application font as it is now, with the families of the interface
    // language's script.
    QFont font;
    // A pixel size replaces whatever size the application font had. As the font is built on each
    // call, a later change of the application font reaches only fonts requested after it.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont textStyleFont(TextStyle style, QFont::Weight weight) {
    switch (style) {
    case TextStyle::caption:
    case TextStyle::caption2:
        return makeRoundedSystemFont(10, weight);
    case TextStyle::subheadline:
        return makeRoundedSystemFont(11, weight);
    case TextStyle::callout:
        return makeRoundedSystemFont(12, weight);
    case TextStyle::body:
        return makeRoundedSystemFont(13, weight);
    case TextStyle::headline:
        // The weight argument is ignored here: a headline is bold whatever the caller passes, and
        // this is all that sets it apart from body text.
        return makeRoundedSystemFont(13, QFont::Bold);
    case TextStyle::title3:
        return makeRoundedSystemFont(15, weight);
    }
    return makeRoundedSystemFont(13, weight);
}

QFont roundedBold20Font() {
    return makeRoundedSystemFont(20, QFont::Bold);
}

QFont workspaceTitleFont() {
    return makeRoundedSystemFont(28, QFont::Bold);
}

QFont roundedSemibold18Font() {
    return makeRoundedSystemFont(18, QFont::DemiBold);
}

QFont sectionHeadlineFont() {
    // The default normal weight has no effect, so this is 13 pixels, bold.
    return textStyleFont(TextStyle::headline);
}

} // namespace kelvane
