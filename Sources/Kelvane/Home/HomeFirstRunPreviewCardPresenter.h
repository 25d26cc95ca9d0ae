/*
 * Computes the card's colours on each read from the tint and the base class's colour scheme,
 * storing no derived value. The tint feeds the outline and badge colours, while the surface and
 * text colours depend on the scheme alone. Sizes and fonts are declared constant, so their getters
 * must not come to depend on an input.
 */
#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>

namespace kelvane {

/// The look of a feature preview card: a pale surface outlined in the item's tint, a tinted
/// badge capsule, and texts cut after two and three lines. At least 140 tall with its insets.
class HomeFirstRunPreviewCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QColor, tint, setTint);

    // One signal notifies for all six colours, so a tint change also makes bindings re-read those
    // that do not use the tint.
    Q_PROPERTY(QColor surfaceFillColor READ surfaceFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeFillColor READ badgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeOutlineColor READ badgeOutlineColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor NOTIFY outputsChanged)

    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(qreal minimumContentHeight READ minimumContentHeight CONSTANT)
    Q_PROPERTY(int titleMaximumLineCount READ titleMaximumLineCount CONSTANT)
    Q_PROPERTY(QFont symbolFont READ symbolFont CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont subtitleFont READ subtitleFont CONSTANT)
    Q_PROPERTY(QFont badgeFont READ badgeFont CONSTANT)

public:
    explicit HomeFirstRunPreviewCardPresenter(QObject* parent = nullptr);

    // Over black, white at 0.42 would give a mid grey (about 107 of 255), so the dark scheme takes
    // only 0.06.
    QColor surfaceFillColor() const { return withOpacity(Qt::white, dark() ? 0.06 : 0.42); }
    QColor outlineColor() const { return withOpacity(tint(), 0.16); }
    QColor badgeFillColor() const { return withOpacity(tint(), 0.12); }
    QColor badgeOutlineColor() const { return withOpacity(tint(), 0.18); }
    QColor titleColor() const { return systemColor(SystemColor::primaryLabel, colorScheme()); }
    QColor subtitleColor() const { return systemColor(SystemColor::secondaryLabel, colorScheme()); }

    qreal cornerRadius() const { return 14; }
    qreal padding() const { return 12; }
    // Excludes the padding: 116 plus 12 above and 12 below makes the card's 140, so changing
    // either number moves that total.
    qreal minimumContentHeight() const { return 116; }
    int titleMaximumLineCount() const { return 2; }
    QFont symbolFont() const;
    QFont titleFont() const { return textStyleFont(TextStyle::subheadline, QFont::DemiBold); }
    QFont subtitleFont() const { return textStyleFont(TextStyle::caption); }
    QFont badgeFont() const { return textStyleFont(TextStyle::caption2, QFont::DemiBold); }

Q_SIGNALS:
    void outputsChanged();
};

} // namespace kelvane
