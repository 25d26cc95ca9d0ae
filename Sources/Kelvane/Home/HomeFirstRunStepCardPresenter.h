/*
 * Derives the step card's colours from just three system colours, looked up for the current scheme
 * on each read. The accent gives the number and its capsule, the secondary label gives the
 * subtitle, surface and outline, and the primary label gives the title. The card has no inputs of
 * its own, so outputsChanged concerns the colours alone; sizes and fonts are constant.
 */
#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>

namespace kelvane {

/// The look of a numbered step card: the step number in an accent capsule, on a surface of the
/// secondary label colour. Only the label and accent colours follow the colour scheme.
class HomeFirstRunStepCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor numberColor READ numberColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor numberFillColor READ numberFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor surfaceFillColor READ surfaceFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor NOTIFY outputsChanged)

    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(QFont numberFont READ numberFont CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont subtitleFont READ subtitleFont CONSTANT)

public:
    explicit HomeFirstRunStepCardPresenter(QObject* parent = nullptr);

    QColor numberColor() const { return systemColor(SystemColor::accent, colorScheme()); }
    // Built on numberColor(), so the capsule follows any change to the number's colour.
    QColor numberFillColor() const { return withOpacity(numberColor(), 0.10); }
    // Starts from the subtitle's colour, as the outline does, so changing subtitleColor() also
    // recolours the card's background and edge. The outline has twice the surface's opacity, which
    // keeps the edge visible against the fill.
    QColor surfaceFillColor() const { return withOpacity(subtitleColor(), 0.05); }
    QColor outlineColor() const { return withOpacity(subtitleColor(), 0.10); }
    QColor titleColor() const { return systemColor(SystemColor::primaryLabel, colorScheme()); }
    QColor subtitleColor() const { return systemColor(SystemColor::secondaryLabel, colorScheme()); }

    qreal cornerRadius() const { return 14; }
    qreal padding() const { return 12; }
    QFont numberFont() const { return textStyleFont(TextStyle::caption, QFont::Bold); }
    QFont titleFont() const { return textStyleFont(TextStyle::subheadline, QFont::DemiBold); }
    QFont subtitleFont() const { return textStyleFont(TextStyle::caption); }

Q_SIGNALS:
    void outputsChanged();
};

} // namespace kelvane
