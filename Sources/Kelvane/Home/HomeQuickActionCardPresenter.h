#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>

namespace kelvane {

/// The look of a Home quick-action tile for its tint, style, enabled state and colour scheme.
/// An emphasized tile is washed in its tint in both schemes; a subdued one sits on a neutral
/// surface with its symbol dimmed. The badge always keeps the full tint, and a disabled tile
/// is drawn at 52%.
class HomeQuickActionCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Style { emphasized, subdued };
    Q_ENUM(Style)

private:
    KELVANE_PROPERTY(QColor, tint, setTint);
    /// QML sets a case name ("subdued").
    KELVANE_PROPERTY(Style, style, setStyle) = Style::emphasized;
    KELVANE_PROPERTY(bool, isEnabled, setIsEnabled) = true;

    Q_PROPERTY(QColor symbolColor READ symbolColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeFillColor READ badgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeOutlineColor READ badgeOutlineColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardOpacity READ cardOpacity NOTIFY outputsChanged)
    Q_PROPERTY(qreal minimumContentHeight READ minimumContentHeight NOTIFY outputsChanged)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)

public:
    explicit HomeQuickActionCardPresenter(QObject* parent = nullptr);

    QColor symbolColor() const;
    QColor fillColor() const;
    QColor outlineColor() const;
    QColor badgeFillColor() const { return withOpacity(tint(), 0.12); }
    QColor badgeOutlineColor() const { return withOpacity(tint(), 0.18); }
    qreal cardOpacity() const { return isEnabled() ? 1.0 : 0.52; }
    /// The content stack's; the tile adds the padding on every side.
    qreal minimumContentHeight() const { return style() == Style::emphasized ? 90 : 82; }
    qreal padding() const { return 12; }
    qreal cornerRadius() const { return 12; }

Q_SIGNALS:
    void outputsChanged();
};

} // namespace kelvane
