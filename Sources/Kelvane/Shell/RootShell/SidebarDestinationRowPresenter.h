#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/Records/SidebarDestination.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QString>

namespace kelvane {

/// One destination row of the sidebar: its texts, icon, colours by selection and hover, and
/// the metrics of the collapsed and expanded forms. Texts are looked up on every read and are
/// empty until `localization` is set.
class SidebarDestinationRowPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(SidebarDestination, destination, setDestination) = SidebarDestination::home;
    KELVANE_PROPERTY(bool, selected, setSelected) = false;
    KELVANE_PROPERTY(bool, hovered, setHovered) = false;
    KELVANE_PROPERTY(bool, collapsed, setCollapsed) = false;

    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    /// The selected row's second line and every row's accessibility hint.
    Q_PROPERTY(QString summary READ summary NOTIFY outputsChanged)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY outputsChanged)
    Q_PROPERTY(bool showsLabels READ showsLabels NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSummary READ showsSummary NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSelectionBar READ showsSelectionBar NOTIFY outputsChanged)
    Q_PROPERTY(qreal selectionBarHeight READ selectionBarHeight NOTIFY outputsChanged)
    Q_PROPERTY(QColor selectionBarColor READ selectionBarColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY outputsChanged)
    Q_PROPERTY(QColor iconTileFillColor READ iconTileFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY NOTIFY outputsChanged)
    Q_PROPERTY(qreal contentSpacing READ contentSpacing NOTIFY outputsChanged)
    Q_PROPERTY(qreal labelSpacing READ labelSpacing NOTIFY outputsChanged)
    Q_PROPERTY(qreal horizontalPadding READ horizontalPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal verticalPadding READ verticalPadding NOTIFY outputsChanged)

public:
    explicit SidebarDestinationRowPresenter(QObject* parent = nullptr);

    QString title() const;
    QString summary() const;
    QString symbolName() const;
    bool showsLabels() const { return !collapsed(); }
    bool showsSummary() const { return selected() && !collapsed(); }
    /// Expanded, every row keeps the bar's place; only the selected one fills it.
    bool showsSelectionBar() const { return !collapsed(); }
    qreal selectionBarHeight() const { return selected() ? 34 : 18; }
    QColor selectionBarColor() const;
    QColor foregroundColor() const;
    QColor fillColor() const;
    QColor borderColor() const;
    qreal borderWidth() const;
    QColor iconTileFillColor() const;
    QColor titleColor() const;
    QColor shadowColor() const;
    qreal shadowRadius() const { return selected() ? 10 : 0; }
    qreal shadowOffsetY() const { return selected() ? 5 : 0; }
    qreal contentSpacing() const { return collapsed() ? 0 : 10; }
    qreal labelSpacing() const { return 2; }
    qreal horizontalPadding() const { return collapsed() ? 6 : 10; }
    // The selected row is the tallest, its summary whole: it keeps the sidebar in the window.
    qreal verticalPadding() const { return selected() ? 6 : 9; }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
