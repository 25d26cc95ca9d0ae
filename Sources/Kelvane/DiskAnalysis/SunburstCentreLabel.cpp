#include "Kelvane/DiskAnalysis/SunburstCentreLabel.h"

#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace kelvane {
namespace {

constexpr double centreLabelPadding = 10;
constexpr int centreNameLineLimit = 2;
// A share text such as "45% of current folder" in a long-worded language takes a third line
// rather than losing its end.
constexpr int centreShareLineLimit = 3;
// No line is made narrower than this share of the disc where the rim would leave it less.
constexpr double centreLineNarrowestShare = 0.55;

// The smallest share of the canvas's own font sizes a label is made to fit the disc with.
constexpr double smallestFontScale = 0.6;

/// The width a line of the centre disc may take between `top` and `top + height` (both from
/// the disc's centre): the chord at its edge furthest from the centre, less the padding.
double centreLineWidth(double diameter, double top, double height) {
    const double radius = diameter / 2;
    const double reach = std::min(std::max(std::abs(top), std::abs(top + height)), radius);
    const double chord = 2 * std::sqrt(radius * radius - reach * reach);
    return std::max(chord - 2 * centreLabelPadding, centreLineNarrowestShare * diameter);
}

/// `text` broken into at most `lineLimit` lines, line N at most `lineWidth(N)` wide, the last
/// one cut with an ellipsis.
QStringList centreLines(const QString& text, const QFont& font, int lineLimit,
                        const std::function<double(int)>& lineWidth) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const double width = lineWidth(static_cast<int>(lines.size()));
        line.setLineWidth(width);
        if (lines.size() + 1 == lineLimit) {
            lines.append(
                QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

SunburstCentreBlock layOutInFonts(const SunburstCentreLabel& label,
                                  const SunburstCentreFonts& fonts, double diameter) {
    const double nameLineHeight = QFontMetricsF(fonts.name).height();
    const double sizeHeight = QFontMetricsF(fonts.size).height();
    const double shareHeight = QFontMetricsF(fonts.share).height();
    const double barsHeight =
        label.bars.empty()
            ? 0
            : static_cast<double>(label.bars.size()) * sunburstCentreBarHeight +
                  static_cast<double>(label.bars.size() - 1) * sunburstCentreBarSpacing;
    SunburstCentreBlock block;
    block.fonts = fonts;
    // The name sits at the top, where the rim is close: it keeps the disc's full width and wraps
    // at a word where it can.
    block.nameLines = centreLines(label.name, fonts.name, centreNameLineLimit, [&](int) {
        return std::max(diameter - 2 * centreLabelPadding, 1.0);
    });
    const auto measure = [&] {
        return static_cast<double>(block.nameLines.size()) * nameLineHeight +
               sunburstCentreLabelSpacing + sizeHeight + sunburstCentreLabelSpacing +
               static_cast<double>(block.shareLines.size()) * shareHeight +
               (block.showsBars ? sunburstCentreLabelSpacing + barsHeight : 0);
    };
    // The share lines' widths depend on where they sit, which depends on how many there are: a
    // few rounds settle it (one more line moves the block by half a line).
    block.height = sizeHeight;
    for (int round = 0; round < 3; ++round) {
        const double shareTop =
            -block.height / 2 + static_cast<double>(block.nameLines.size()) * nameLineHeight +
            sunburstCentreLabelSpacing + sizeHeight + sunburstCentreLabelSpacing;
        block.shareLines =
            centreLines(label.shareText, fonts.share, centreShareLineLimit, [&](int line) {
                return centreLineWidth(diameter, shareTop + line * shareHeight, shareHeight);
            });
        const double height = measure();
        if (height == block.height)
            break;
        block.height = height;
    }
    block.showsBars = !label.bars.empty();
    if (measure() > diameter - centreLabelPadding)
        block.showsBars = false;
    block.height = measure();
    return block;
}

QFont scaledFont(QFont font, double scale) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

SunburstCentreFonts scaledFonts(const SunburstCentreFonts& fonts, double scale) {
    return {scaledFont(fonts.name, scale), scaledFont(fonts.size, scale),
            scaledFont(fonts.share, scale)};
}

} // namespace

SunburstCentreBlock layOutSunburstCentreLabel(const SunburstCentreLabel& label,
                                              const SunburstCentreFonts& fonts, double diameter) {
    const double room = diameter - centreLabelPadding;
    SunburstCentreBlock block = layOutInFonts(label, fonts, diameter);
    // Smaller fonts also wrap differently, so the block's new height is measured again; a few
    // rounds settle it.
    double scale = 1;
    for (int round = 0; round < 4 && block.height > room && scale > smallestFontScale; ++round) {
        scale = std::max(scale * room / block.height, smallestFontScale);
        block = layOutInFonts(label, scaledFonts(fonts, scale), diameter);
    }
    return block;
}

} // namespace kelvane
