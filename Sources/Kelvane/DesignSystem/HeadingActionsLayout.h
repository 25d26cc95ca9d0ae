#pragma once

#include "Kelvane/DesignSystem/ChildLayoutItem.h"

#include <QtQml/qqmlregistration.h>

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace kelvane {

/// Lays out a heading (its first visible child) and the actions beside it (the second): in a
/// row the heading takes the width the actions and `spacing` leave, both at the top and the
/// actions at the trailing edge; with `actionsBelow` the heading takes the whole width and the
/// actions stand under it at the leading edge, `rowSpacing` apart, at their implicit size. Only
/// the height is its own: the width it asks for is set from outside. Being no Qt Quick Layout,
/// it places its children in a polish of its own, so that the actions can move while the layout
/// round it arranges it without that layout taking the move for a polish loop.
class HeadingActionsLayout : public ChildLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KLHeadingActionsLayout)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY rowSpacingChanged)
    Q_PROPERTY(bool actionsBelow READ actionsBelow WRITE setActionsBelow NOTIFY actionsBelowChanged)

public:
    explicit HeadingActionsLayout(QQuickItem* parent = nullptr);

    struct Placement {
        QRectF heading;
        std::optional<QRectF> actions;
        qreal height = 0;
    };
    /// Where the heading of `headingHeight` (at the width it is given) and the actions of
    /// `actionsSize`, if any, go in a layout `width` wide.
    static Placement place(qreal width, qreal headingHeight, std::optional<QSizeF> actionsSize,
                           qreal spacing, qreal rowSpacing, bool actionsBelow);

    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    qreal rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(qreal rowSpacing);
    bool actionsBelow() const { return actionsBelow_; }
    void setActionsBelow(bool actionsBelow);

Q_SIGNALS:
    void spacingChanged();
    void rowSpacingChanged();
    void actionsBelowChanged();

protected:
    void updatePolish() override;

private:
    qreal spacing_ = 0;
    qreal rowSpacing_ = 0;
    bool actionsBelow_ = false;
};

} // namespace kelvane
