#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

class QQuickItem;

namespace kelvane {

/// The vertical extent of a scrolling view: where its content may start (`originY`), how tall the
/// content is, and how tall the view and where it is scrolled to now.
struct ScrollExtent {
    qreal originY = 0;
    qreal contentHeight = 0;
    qreal viewHeight = 0;
    qreal contentY = 0;
};

/// The scroll position that shows the span `top`…`bottom` of the content (with `margin` round
/// it) with the least move, its top first where the view is shorter than the span, kept inside
/// the content's bounds. A span already in view keeps the position.
qreal contentYShowing(const ScrollExtent& extent, qreal top, qreal bottom, qreal margin);

/// Scrolls a view (a Flickable) so that a control inside it is in view, with a margin round it
/// where there is room. The lists inside a page keep their own current row in view; the page
/// scrolls to it.
class ScrollReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ScrollReveal(QObject* parent = nullptr);

    /// Whether `scroller` moved. Leaves it where it is when `item` does not lie inside it or it
    /// has nothing to scroll.
    Q_INVOKABLE bool reveal(QQuickItem* item, QQuickItem* scroller, qreal margin = 8) const;
};

} // namespace kelvane
