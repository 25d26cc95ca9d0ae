#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

/// The label inside the sunburst's centre disc and how its lines fit the disc. Needs a
/// QGuiApplication for the font metrics; runs on the thread that paints.
namespace kelvane {

/// One of the largest children of the node the label describes: its colour and its share.
struct SunburstCentreBar {
    QColor color;
    double fraction = 0;
};

/// The label of the node of interest inside the centre disc.
struct SunburstCentreLabel {
    QString name;
    QString sizeText;
    QString shareText;
    std::vector<SunburstCentreBar> bars;
};

/// The canvas's own fonts for the label's name, size and share.
struct SunburstCentreFonts {
    QFont name = textStyleFont(TextStyle::caption, QFont::DemiBold);
    QFont size = textStyleFont(TextStyle::subheadline, QFont::DemiBold);
    QFont share = textStyleFont(TextStyle::caption2);
};

inline constexpr double sunburstCentreLabelSpacing = 6;

/// The centre label's lines, laid out from the top of the block, which is centred in the disc,
/// and the fonts they take.
struct SunburstCentreBlock {
    /// The fonts the lines are measured and drawn in.
    SunburstCentreFonts fonts;
    QStringList nameLines;
    QStringList shareLines;
    /// The bars of the largest children, left out where the texts need the disc's room.
    bool showsBars = false;
    double height = 0;
};

/// The label laid out in a disc of `diameter`: the name on at most two lines, the share on at
/// most three, the bars where the texts leave room. A label that would still reach past the
/// disc in `fonts` (large text, long words, a short map) takes smaller fonts, down to a floor,
/// so that it does not draw over the rings around the disc.
SunburstCentreBlock layOutSunburstCentreLabel(const SunburstCentreLabel& label,
                                              const SunburstCentreFonts& fonts, double diameter);

} // namespace kelvane
