#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/Records/SidebarDestination.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/Shell/RootShell/ApplicationIcon.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace kelvane {

/// The navigation column: its widths, paddings, collapse spring, header texts and the row the
/// pointer is over. The texts come from `localization` and are empty until it is set.
class SidebarPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, collapsed, setCollapsed) = false;
    /// The height of window chrome over the column; not a number counts as none.
    KELVANE_PROPERTY(qreal, chromeTopInset, setChromeTopInset) = 0;
    KELVANE_PROPERTY(bool, reduceMotion, setReduceMotion) = false;
    /// A resource or file path; the brand mark shows it when it reads as an image.
    KELVANE_PROPERTY(QString, appIconPath,
                     setAppIconPath) = QString::fromLatin1(appIconResourcePath);
    KELVANE_STATE(std::optional<SidebarDestination>, hoveredDestination, setHoveredDestination);

    /// The raw values of the destinations in list order.
    Q_PROPERTY(QStringList destinationNames READ destinationNames CONSTANT)
    /// The raw value of the hovered destination; empty for none.
    Q_PROPERTY(QString hoveredDestinationName READ hoveredDestinationName NOTIFY outputsChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal columnTopPadding READ columnTopPadding NOTIFY outputsChanged)
    Q_PROPERTY(QColor columnBackgroundColor READ columnBackgroundColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal headerHorizontalPadding READ headerHorizontalPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal headerTopPadding READ headerTopPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal headerSpacing READ headerSpacing NOTIFY outputsChanged)
    Q_PROPERTY(qreal listHorizontalPadding READ listHorizontalPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal dividerHorizontalPadding READ dividerHorizontalPadding NOTIFY outputsChanged)
    Q_PROPERTY(
        qreal appearanceHorizontalPadding READ appearanceHorizontalPadding NOTIFY outputsChanged)
    Q_PROPERTY(bool animatesCollapse READ animatesCollapse NOTIFY outputsChanged)
    Q_PROPERTY(qreal springResponse READ springResponse CONSTANT)
    Q_PROPERTY(qreal springDampingFraction READ springDampingFraction CONSTANT)
    Q_PROPERTY(bool showsAppIcon READ showsAppIcon NOTIFY outputsChanged)
    Q_PROPERTY(QUrl appIconSource READ appIconSource NOTIFY outputsChanged)
    Q_PROPERTY(QString brandSymbolName READ brandSymbolName CONSTANT)
    Q_PROPERTY(QString brandName READ brandName NOTIFY outputsChanged)
    Q_PROPERTY(QString navigationLabel READ navigationLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString toggleSymbolName READ toggleSymbolName NOTIFY outputsChanged)
    Q_PROPERTY(QString toggleTooltip READ toggleTooltip NOTIFY outputsChanged)
    Q_PROPERTY(QString toggleHint READ toggleHint NOTIFY outputsChanged)
    Q_PROPERTY(QColor toggleFillColor READ toggleFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor toggleStrokeColor READ toggleStrokeColor NOTIFY outputsChanged)

public:
    static constexpr qreal expandedWidth = 264;
    static constexpr qreal collapsedWidth = 80;

    explicit SidebarPresenter(QObject* parent = nullptr);

    /// The pointer entered (`inside`) or left the row of `destination`.
    Q_INVOKABLE void updateHover(SidebarDestination destination, bool inside);

    QStringList destinationNames() const;
    QString hoveredDestinationName() const;
    qreal columnWidth() const { return collapsed() ? collapsedWidth : expandedWidth; }
    /// The part of the chrome inset beyond the header's own 28 points.
    qreal columnTopPadding() const;
    QColor columnBackgroundColor() const;
    qreal headerHorizontalPadding() const { return collapsed() ? 14 : 16; }
    qreal headerTopPadding() const { return chromeTopInset() > 0 ? 8 : 12; }
    /// Collapsed, the gaps shrink so that mark and toggle fit the column.
    qreal headerSpacing() const;
    qreal listHorizontalPadding() const { return collapsed() ? 8 : 10; }
    qreal dividerHorizontalPadding() const { return collapsed() ? 10 : 12; }
    qreal appearanceHorizontalPadding() const { return collapsed() ? 8 : 10; }
    bool animatesCollapse() const { return !reduceMotion(); }
    qreal springResponse() const { return 0.22; }
    qreal springDampingFraction() const { return 0.85; }
    bool showsAppIcon() const;
    /// Empty while the brand mark shows the symbol.
    QUrl appIconSource() const;
    QString brandSymbolName() const;
    QString brandName() const;
    QString navigationLabel() const;
    QString toggleSymbolName() const;
    QString toggleTooltip() const;
    QString toggleHint() const;
    QColor toggleFillColor() const;
    QColor toggleStrokeColor() const;

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
