/*
 * Checks how a source card turns four inputs (tint, scheme, emphasis and selection) into the
 * colours, shadow and sizes it exposes. Expected colours are built with the same opacity helper
 * the tests import, so a case fails on a changed opacity or base colour and not on rounding. One
 * table covers the eight combinations of scheme, emphasis and selection, a second test compares
 * text colours before and after selection, and the last counts change signals.
 */
#include "Kelvane/Home/HomeFirstRunScanSourceCardPresenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <array>

namespace kelvane {
namespace {

using Emphasis = HomeFirstRunScanSourceCardPresenter::Emphasis;

const QColor sourceTint = QColor::fromRgbF(0.21F, 0.52F, 0.92F);

QColor tintAt(double opacity) {
    return withOpacity(sourceTint, opacity);
}

QColor whiteAt(double opacity) {
    return withOpacity(Qt::white, opacity);
}

// One row of the surface table: three inputs, then the four colours they must give. Rows are
// positional, so the field order here and in the table has to stay the same.
struct SurfaceCase {
    bool dark;
    Emphasis emphasis;
    bool selected;
    QColor start;
    QColor end;
    QColor outline;
    QColor shadow;
};

TEST(HomeFirstRunScanSourceCardPresenter, SurfaceBySchemeEmphasisAndSelection) {
    // Selection reverses the gradient: a selected card runs from white to tint, an unselected one
    // from tint to white. Emphasis changes a colour in the light scheme alone. Selected, the end
    // drops from 0.20 to 0.16; unselected, the start drops from 0.09 to 0.05. The dark rows are
    // equal for both emphases.
    const std::array cases{
        SurfaceCase{true, Emphasis::primary, true, whiteAt(0.08), tintAt(0.26), tintAt(0.36),
                    tintAt(0.14)},
        SurfaceCase{true, Emphasis::secondary, true, whiteAt(0.08), tintAt(0.26), tintAt(0.36),
                    tintAt(0.14)},
        SurfaceCase{true, Emphasis::primary, false, tintAt(0.12), whiteAt(0.03), tintAt(0.16),
                    Qt::transparent},
        SurfaceCase{true, Emphasis::secondary, false, tintAt(0.12), whiteAt(0.03), tintAt(0.16),
                    Qt::transparent},
        SurfaceCase{false, Emphasis::primary, true, whiteAt(0.94), tintAt(0.20), tintAt(0.26),
                    tintAt(0.10)},
        SurfaceCase{false, Emphasis::secondary, true, whiteAt(0.94), tintAt(0.16), tintAt(0.26),
                    tintAt(0.10)},
        SurfaceCase{false, Emphasis::primary, false, tintAt(0.09), whiteAt(0.30), tintAt(0.12),
                    Qt::transparent},
        SurfaceCase{false, Emphasis::secondary, false, tintAt(0.05), whiteAt(0.30), tintAt(0.12),
                    Qt::transparent},
    };
    for (const SurfaceCase& entry : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "dark " << entry.dark << " secondary "
                     << (entry.emphasis == Emphasis::secondary) << " selected " << entry.selected);
        // A fresh card per row keeps the stand-alone flag set at the end of one row from reaching
        // the height check of the next.
        HomeFirstRunScanSourceCardPresenter card;
        card.setTint(sourceTint);
        card.setDark(entry.dark);
        card.setEmphasis(entry.emphasis);
        card.setIsSelected(entry.selected);
        EXPECT_EQ(card.gradientStartColor(), entry.start);
        EXPECT_EQ(card.gradientEndColor(), entry.end);
        EXPECT_EQ(card.outlineColor(), entry.outline);
        EXPECT_EQ(card.shadowColor(), entry.shadow);
        EXPECT_EQ(card.shadowRadius(), entry.selected ? 14 : 0);
        EXPECT_EQ(card.shadowOffsetX(), 0);
        EXPECT_EQ(card.shadowOffsetY(), entry.selected ? 8 : 0);
        EXPECT_EQ(card.minimumContentHeight(), entry.emphasis == Emphasis::primary ? 122 : 108);
        // Alone in its row it matches no neighbour and keeps no empty area.
        card.setStandsAlone(true);
        EXPECT_EQ(card.minimumContentHeight(), 0);
        EXPECT_EQ(card.showsCheckmark(), entry.selected);
        // The badge opacity depends on selection and not on scheme or emphasis, so it needs no
        // column in the table.
        EXPECT_EQ(card.badgeFillColor(), tintAt(entry.selected ? 0.14 : 0.12));
    }
}

TEST(HomeFirstRunScanSourceCardPresenter,
     SecondaryTextsArePrimaryAtReducedOpacityOnlyWhenSelected) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        const ColorScheme scheme = colorSchemeFor(dark);
        const QColor primary = systemColor(SystemColor::primaryLabel, scheme);
        const QColor secondary = systemColor(SystemColor::secondaryLabel, scheme);
        HomeFirstRunScanSourceCardPresenter card;
        card.setTint(sourceTint);
        card.setDark(dark);
        EXPECT_EQ(card.titleColor(), primary);
        EXPECT_EQ(card.subtitleColor(), secondary);
        EXPECT_EQ(card.pathHintColor(), secondary);
        // The same card is selected after its unselected colours were read, so this also shows
        // that the outputs follow a later change.
        card.setIsSelected(true);
        EXPECT_EQ(card.titleColor(), primary);
        EXPECT_EQ(card.subtitleColor(), withOpacity(primary, 0.74));
        EXPECT_EQ(card.pathHintColor(), withOpacity(primary, 0.60));
    }
}

TEST(HomeFirstRunScanSourceCardPresenter, EveryInputChangeAnnouncesTheOutputs) {
    HomeFirstRunScanSourceCardPresenter card;
    // The spy is attached before the first setter, since it records nothing emitted earlier. Four
    // calls must give exactly four signals; if one setter stayed silent, the count would be 3.
    QSignalSpy outputs(&card, &HomeFirstRunScanSourceCardPresenter::outputsChanged);
    card.setTint(sourceTint);
    card.setIsSelected(true);
    card.setEmphasis(Emphasis::secondary);
    card.setDark(true);
    EXPECT_EQ(outputs.count(), 4);
}

} // namespace
} // namespace kelvane
