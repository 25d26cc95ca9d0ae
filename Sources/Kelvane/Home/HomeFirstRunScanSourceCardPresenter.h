#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>

namespace kelvane {

/// The look of a scan-source card for its tint, selection, emphasis and colour scheme: the
/// surface's gradient, outline and shadow, the text colours and styles, and the minimum height.
/// A selected card is brighter, outlined more strongly and casts a tinted shadow; a primary card
/// is taller, and in the light scheme its tint washes are stronger than a secondary one's.
class HomeFirstRunScanSourceCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Emphasis { primary, secondary };
    Q_ENUM(Emphasis)

private:
    KELVANE_PROPERTY(QColor, tint, setTint);
    KELVANE_PROPERTY(bool, isSelected, setIsSelected) = false;
    /// QML sets a case name ("secondary").
    KELVANE_PROPERTY(Emphasis, emphasis, setEmphasis) = Emphasis::primary;
    /// A card alone in its row (the guided start's Home Folder) has no sibling to match in
    /// height, so it takes only what its content needs.
    KELVANE_PROPERTY(bool, standsAlone, setStandsAlone) = false;
    /// The card's width and the title's and badge's own (implicit) widths, which decide where
    /// the badge goes; 0 for a card without a badge.
    KELVANE_PROPERTY(qreal, cardWidth, setCardWidth) = 0;
    KELVANE_PROPERTY(qreal, titleImplicitWidth, setTitleImplicitWidth) = 0;
    KELVANE_PROPERTY(qreal, badgeImplicitWidth, setBadgeImplicitWidth) = 0;

    Q_PROPERTY(QColor gradientStartColor READ gradientStartColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor gradientEndColor READ gradientEndColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowOffsetX READ shadowOffsetX NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY NOTIFY outputsChanged)
    Q_PROPERTY(qreal minimumContentHeight READ minimumContentHeight NOTIFY outputsChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor pathHintColor READ pathHintColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeFillColor READ badgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCheckmark READ showsCheckmark NOTIFY outputsChanged)
    Q_PROPERTY(bool badgeBelowTitle READ badgeBelowTitle NOTIFY outputsChanged)

    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(qreal symbolSize READ symbolSize CONSTANT)
    Q_PROPERTY(qreal checkmarkSize READ checkmarkSize CONSTANT)
    Q_PROPERTY(qreal contentSpacing READ contentSpacing CONSTANT)
    Q_PROPERTY(qreal titleBadgeSpacing READ titleBadgeSpacing CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont badgeFont READ badgeFont CONSTANT)
    Q_PROPERTY(QFont subtitleFont READ subtitleFont CONSTANT)
    Q_PROPERTY(QFont pathHintFont READ pathHintFont CONSTANT)

public:
    explicit HomeFirstRunScanSourceCardPresenter(QObject* parent = nullptr);

    QColor gradientStartColor() const;
    QColor gradientEndColor() const;
    QColor outlineColor() const;
    QColor shadowColor() const;
    qreal shadowRadius() const { return isSelected() ? 14 : 0; }
    qreal shadowOffsetX() const { return 0; }
    qreal shadowOffsetY() const { return isSelected() ? 8 : 0; }
    /// The content row's; the card adds the padding on both sides.
    qreal minimumContentHeight() const;
    QColor titleColor() const;
    QColor subtitleColor() const;
    QColor pathHintColor() const;
    QColor badgeFillColor() const { return withOpacity(tint(), isSelected() ? 0.14 : 0.12); }
    bool showsCheckmark() const { return isSelected(); }
    /// Under the title where beside it the title and badge would need more than the width the
    /// card leaves between its symbol and its check mark. Measured from the card's own width,
    /// not the title row's, so that where the badge goes does not change what decides it.
    bool badgeBelowTitle() const;
    qreal cornerRadius() const { return 16; }
    qreal padding() const { return 16; }
    /// Between the symbol, the text column and the check mark.
    qreal contentSpacing() const { return 10; }
    qreal titleBadgeSpacing() const { return 6; }

    qreal symbolSize() const;
    qreal checkmarkSize() const;
    QFont titleFont() const;
    QFont badgeFont() const;
    QFont subtitleFont() const;
    /// The caption-2 size in the desktop's fixed-width family.
    QFont pathHintFont() const;

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();

private:
    bool isLightSecondary() const { return !dark() && emphasis() == Emphasis::secondary; }
};

} // namespace kelvane
