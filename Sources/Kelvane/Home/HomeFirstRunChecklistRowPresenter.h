#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace kelvane {

/// The look of a first-run checklist row for its status: the disc with the green check once
/// done, the status pill's colour, the secondary title and 78% opacity while locked, and the
/// action line only for an available row that has actions.
class HomeFirstRunChecklistRowPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Status { completed, available, locked };
    Q_ENUM(Status)

private:
    KELVANE_PROPERTY(QColor, tint, setTint);
    KELVANE_PROPERTY(QString, systemImage, setSystemImage);
    /// QML sets a case name ("locked").
    KELVANE_PROPERTY(Status, status, setStatus) = Status::available;
    KELVANE_PROPERTY(int, actionCount, setActionCount) = 0;
    /// The buttons' natural width side by side, and the width the action line may take.
    KELVANE_PROPERTY(qreal, actionsNaturalWidth, setActionsNaturalWidth) = 0;
    KELVANE_PROPERTY(qreal, actionsAvailableWidth, setActionsAvailableWidth) = 0;

    Q_PROPERTY(QColor discFillColor READ discFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QString discSymbol READ discSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor discSymbolColor READ discSymbolColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor messageColor READ messageColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor statusFillColor READ statusFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeFillColor READ badgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(bool showsActionLine READ showsActionLine NOTIFY outputsChanged)
    /// One line of buttons when it fits, else one button under the other, in the same order.
    Q_PROPERTY(bool actionsFitOnOneLine READ actionsFitOnOneLine NOTIFY outputsChanged)
    Q_PROPERTY(qreal rowOpacity READ rowOpacity NOTIFY outputsChanged)
    Q_PROPERTY(QColor surfaceFillColor READ surfaceFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)

    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(qreal discSize READ discSize CONSTANT)
    /// The action line starts under the text column: the disc and the spacing after it.
    Q_PROPERTY(qreal actionIndent READ actionIndent CONSTANT)
    Q_PROPERTY(QFont discSymbolFont READ discSymbolFont CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont messageFont READ messageFont CONSTANT)
    Q_PROPERTY(QFont pillFont READ pillFont CONSTANT)

public:
    explicit HomeFirstRunChecklistRowPresenter(QObject* parent = nullptr);

    QColor discFillColor() const { return withOpacity(tint(), isLocked() ? 0.08 : 0.12); }
    QString discSymbol() const;
    QColor discSymbolColor() const;
    QColor titleColor() const;
    QColor messageColor() const { return secondaryLabel(); }
    QColor statusColor() const;
    QColor statusFillColor() const { return withOpacity(statusColor(), 0.10); }
    QColor badgeFillColor() const { return withOpacity(tint(), 0.10); }
    bool showsActionLine() const { return status() == Status::available && actionCount() > 0; }
    bool actionsFitOnOneLine() const { return actionsNaturalWidth() <= actionsAvailableWidth(); }
    qreal rowOpacity() const { return isLocked() ? 0.78 : 1.0; }
    QColor surfaceFillColor() const { return withOpacity(Qt::white, dark() ? 0.06 : 0.36); }
    QColor outlineColor() const;

    qreal cornerRadius() const { return 12; }
    qreal padding() const { return 10; }
    qreal discSize() const { return 30; }
    qreal actionIndent() const { return discSize() + 10; }
    QFont discSymbolFont() const;
    QFont titleFont() const { return textStyleFont(TextStyle::caption, QFont::DemiBold); }
    QFont messageFont() const { return textStyleFont(TextStyle::caption2); }
    QFont pillFont() const { return textStyleFont(TextStyle::caption2, QFont::DemiBold); }

Q_SIGNALS:
    void outputsChanged();

private:
    bool isLocked() const { return status() == Status::locked; }
    QColor secondaryLabel() const {
        return systemColor(SystemColor::secondaryLabel, colorScheme());
    }
};

} // namespace kelvane
