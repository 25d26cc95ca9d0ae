/*
 * Turns the card's inputs into colours, a minimum height and the badge's place, recomputed on each
 * read. Selection, scheme and emphasis pick the opacities, while the three widths matter only to
 * the badge's place.
 */
#include "Kelvane/Home/HomeFirstRunScanSourceCardPresenter.h"

#include <cmath>

namespace kelvane {

namespace {

QColor white(double opacity) {
    return withOpacity(Qt::white, opacity);
}

} // namespace

HomeFirstRunScanSourceCardPresenter::HomeFirstRunScanSourceCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // Each settable input has to be listed: one left out would leave QML bindings on old values
    // until something else raised outputsChanged.
    relayChanges(&HomeFirstRunScanSourceCardPresenter::outputsChanged,
                 &HomeFirstRunScanSourceCardPresenter::tintChanged,
                 &HomeFirstRunScanSourceCardPresenter::isSelectedChanged,
                 &HomeFirstRunScanSourceCardPresenter::emphasisChanged,
                 &HomeFirstRunScanSourceCardPresenter::standsAloneChanged,
                 &HomeFirstRunScanSourceCardPresenter::cardWidthChanged,
                 &HomeFirstRunScanSourceCardPresenter::titleImplicitWidthChanged,
                 &HomeFirstRunScanSourceCardPresenter::badgeImplicitWidthChanged);
}

bool HomeFirstRunScanSourceCardPresenter::badgeBelowTitle() const {
    if (badgeImplicitWidth() <= 0)
        return false;
    // Selecting a card costs the title row the check mark and the gap before it, so selection
    // alone can move the badge below.
    const qreal checkmarkRoom = showsCheckmark() ? contentSpacing() + checkmarkSize() : 0;
    const qreal titleRow =
        cardWidth() - 2 * padding() - symbolSize() - contentSpacing() - checkmarkRoom;
    // Widths are rounded up to whole pixels, and an exact fit stays beside the title. Say the card
    // is 240 wide, unselected, with a 17 pixel symbol: the row is 240 - 32 - 17 - 10 = 181. A
    // title of 130.2 and a badge of 44.5 need 131 + 6 + 45 = 182, so the badge goes below.
    return std::ceil(titleImplicitWidth()) + titleBadgeSpacing() + std::ceil(badgeImplicitWidth()) >
           titleRow;
}

qreal HomeFirstRunScanSourceCardPresenter::minimumContentHeight() const {
    if (standsAlone())
        return 0;
    // With the padding of 16 on both sides, the cards come to at least 154 and 140.
    return emphasis() == Emphasis::primary ? 122 : 108;
}

QColor HomeFirstRunScanSourceCardPresenter::gradientStartColor() const {
    // Selection swaps the ends of the gradient: a selected card runs from white to tint, an
    // unselected one from tint to white.
    if (isSelected())
        return white(dark() ? 0.08 : 0.94);
    if (dark())
        return withOpacity(tint(), 0.12);
    return withOpacity(tint(), isLightSecondary() ? 0.05 : 0.09);
}

QColor HomeFirstRunScanSourceCardPresenter::gradientEndColor() const {
    if (!isSelected())
        return white(dark() ? 0.03 : 0.30);
    if (dark())
        return withOpacity(tint(), 0.26);
    return withOpacity(tint(), isLightSecondary() ? 0.16 : 0.20);
}

QColor HomeFirstRunScanSourceCardPresenter::outlineColor() const {
    if (dark())
        return withOpacity(tint(), isSelected() ? 0.36 : 0.16);
    return withOpacity(tint(), isSelected() ? 0.26 : 0.12);
}

QColor HomeFirstRunScanSourceCardPresenter::shadowColor() const {
    if (!isSelected())
        return Qt::transparent;
    return withOpacity(tint(), dark() ? 0.14 : 0.10);
}

QColor HomeFirstRunScanSourceCardPresenter::titleColor() const {
    return systemColor(SystemColor::primaryLabel, colorScheme());
}

QColor HomeFirstRunScanSourceCardPresenter::subtitleColor() const {
    if (isSelected())
        return withOpacity(titleColor(), 0.74);
    return systemColor(SystemColor::secondaryLabel, colorScheme());
}

QColor HomeFirstRunScanSourceCardPresenter::pathHintColor() const {
    // Kept fainter than the selected subtitle's 0.74; unselected, the two share one colour.
    if (isSelected())
        return withOpacity(titleColor(), 0.60);
    return systemColor(SystemColor::secondaryLabel, colorScheme());
}

qreal HomeFirstRunScanSourceCardPresenter::symbolSize() const {
    // QFont::pixelSize() is -1 for a font sized in points, so this relies on text styles being
    // sized in pixels.
    return textStyleFont(TextStyle::headline).pixelSize();
}

qreal HomeFirstRunScanSourceCardPresenter::checkmarkSize() const {
    return textStyleFont(TextStyle::subheadline, QFont::DemiBold).pixelSize();
}

QFont HomeFirstRunScanSourceCardPresenter::titleFont() const {
    return textStyleFont(TextStyle::subheadline, QFont::DemiBold);
}

QFont HomeFirstRunScanSourceCardPresenter::badgeFont() const {
    return textStyleFont(TextStyle::caption2, QFont::DemiBold);
}

QFont HomeFirstRunScanSourceCardPresenter::subtitleFont() const {
    return textStyleFont(TextStyle::caption);
}

QFont HomeFirstRunScanSourceCardPresenter::pathHintFont() const {
    QFont font = textStyleFont(TextStyle::caption2);
    font.setFamilies({QStringLiteral("monospace")});
    // Guides font matching to a fixed-width face if the family name finds none.
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace kelvane
