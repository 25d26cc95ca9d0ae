#pragma once

#include "Kelvane/DesignSystem/ChildLayoutItem.h"

#include <QtQml/qqmlregistration.h>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace kelvane {

/// Lays its visible children out left to right in rows like words in a paragraph, starting a
/// new row when the next child would make the row wider than the layout. Each row is aligned as
/// a whole (`alignment`: Qt.AlignHCenter, Qt.AlignRight, anything else leading) and each child is
/// centred vertically in its row. Children always get their implicit size, never the width
/// available. Without a width of its own the layout is one row wide; its implicit height
/// follows from its width.
class FlowLayout : public ChildLayoutItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowLayout(QQuickItem* parent = nullptr);

    /// The size the children need when offered `proposedWidth` (none: unbounded, no row
    /// breaks). The width is the proposed width whenever there is one.
    static QSizeF sizeThatFits(std::optional<qreal> proposedWidth,
                               const std::vector<QSizeF>& idealSizes, qreal spacing);
    /// The top-leading corner of each child within `bounds`, in the children's order.
    static std::vector<QPointF> placeSubviews(const QRectF& bounds,
                                              const std::vector<QSizeF>& idealSizes, qreal spacing,
                                              Qt::Alignment alignment);

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);

Q_SIGNALS:
    void alignmentChanged();
    void spacingChanged();

protected:
    void updatePolish() override;

private:
    Qt::Alignment alignment_ = Qt::AlignLeft;
    qreal spacing_ = 0;
};

} // namespace kelvane
