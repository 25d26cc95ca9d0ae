#include "Kelvane/DiskAnalysis/SunburstCentreLabel.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

QString joined(const QStringList& lines) {
    return lines.join(QLatin1Char(' '));
}

// The smallest disc the map draws: a long name on two lines over a share on three (German)
// is taller than the disc in the canvas's fonts and would be written over the rings, so it takes
// smaller fonts and stays inside. A disc with room for it keeps the canvas's fonts.
TEST(SunburstCentreLabelWindowTests, TheLabelKeepsInsideTheDisc) {
    const SunburstCentreLabel label{"com.defunct.averyverylongnamedapplicationhelper",
                                    "4,2 MB",
                                    "16 % des aktuellen Ordners",
                                    {}};
    const SunburstCentreFonts canvas;

    const SunburstCentreBlock small = layOutSunburstCentreLabel(label, canvas, 84);
    EXPECT_LE(small.height, 84 - 10);
    EXPECT_LT(small.fonts.size.pixelSize(), canvas.size.pixelSize());
    EXPECT_EQ(joined(small.shareLines), "16 % des aktuellen Ordners");

    const SunburstCentreBlock roomy = layOutSunburstCentreLabel(label, canvas, 260);
    EXPECT_EQ(roomy.fonts.size.pixelSize(), canvas.size.pixelSize());
    EXPECT_EQ(roomy.fonts.share.pixelSize(), canvas.share.pixelSize());
    EXPECT_LE(roomy.height, 260 - 10);
}

} // namespace
} // namespace kelvane
