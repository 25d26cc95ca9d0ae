/*
 * Lays the visible children out from left to right at their implicit sizes and starts a new row
 * where the next child would pass the width. Changes to the children, spacing, alignment or size
 * only ask for a polish, and updatePolish then measures and places everything in one pass.
 * sizeThatFits and placeSubviews each apply the same wrapping rule, so change both together or the
 * implicit height stops matching the rows placed.
 */
#include "Kelvane/Shell/DesignSystem/FlowLayout.h"

#include <algorithm>
#include <limits>

namespace kelvane {

namespace {

// The index leads back to the item's slot in origins, which keeps the order of the sizes passed
// in.
struct RowItem {
    std::size_t index;
    QSizeF size;
};

// Any alignment but centre or right starts at 0. A row wider than the limit also starts there: 130
// in 100, centred, gives -15, raised to 0.
qreal rowOffset(qreal limit, qreal rowWidth, Qt::Alignment alignment) {
    qreal offset = 0;
    if (alignment & Qt::AlignHCenter)
        offset = (limit - rowWidth) / 2;
    else if (alignment & Qt::AlignRight)
        offset = limit - rowWidth;
    return std::max<qreal>(offset, 0);
}

} // namespace

FlowLayout::FlowLayout(QQuickItem* parent) : QQuickItem(parent) {}

// For width 100, spacing 10 and three items 20 high and 40, 40 and 30 wide, the first two fill 90.
// The third would reach 130, so it wraps and the height is 20 + 10 + 20 = 50. Without a proposed
// width everything stays in one row.
QSizeF FlowLayout::sizeThatFits(std::optional<qreal> proposedWidth,
                                const std::vector<QSizeF>& idealSizes, qreal spacing) {
    const qreal limit = proposedWidth.value_or(std::numeric_limits<double>::max());
    qreal rowWidth = 0;
    qreal rowHeight = 0;
    qreal widestRow = 0;
    qreal finishedHeight = 0;
    for (const QSizeF& size : idealSizes) {
        // A row still at width 0 never wraps, so an item wider than the limit gets a row of its
        // own with no empty row above it.
        if (rowWidth > 0 && rowWidth + spacing + size.width() > limit) {
            finishedHeight += rowHeight + spacing;
            widestRow = std::max(widestRow, rowWidth);
            rowWidth = size.width();
            rowHeight = 0;
        } else {
            rowWidth = rowWidth == 0 ? size.width() : rowWidth + spacing + size.width();
        }
        rowHeight = std::max(rowHeight, size.height());
    }
    // A proposed width is returned as it is, even if the rows are narrower or an item is wider.
    const qreal width = proposedWidth.value_or(std::max(widestRow, rowWidth));
    return {width, finishedHeight + rowHeight};
}

std::vector<QPointF> FlowLayout::placeSubviews(const QRectF& bounds,
                                               const std::vector<QSizeF>& idealSizes, qreal spacing,
                                               Qt::Alignment alignment) {
    const qreal limit = bounds.width();
    std::vector<QPointF> origins(idealSizes.size());
    std::vector<RowItem> row;
    qreal rowWidth = 0;
    qreal rowHeight = 0;
    qreal rowTop = bounds.top();

    // Runs once a row is complete, since the alignment needs its final width and the vertical
    // centring its final height. An item 20 high in a row of 30 sits 5 below the row's top.
    const auto placeRow = [&] {
        qreal x = bounds.left() + rowOffset(limit, rowWidth, alignment);
        for (const RowItem& item : row) {
            origins[item.index] = {x, rowTop + (rowHeight - item.size.height()) / 2};
            x += spacing + item.size.width();
        }
    };

    for (std::size_t index = 0; index < idealSizes.size(); ++index) {
        const QSizeF& size = idealSizes[index];
        if (rowWidth > 0 && spacing + rowWidth + size.width() > limit && !row.empty()) {
            // Must come before the lines below: placeRow reads row, rowTop and the row's size by
            // reference.
            placeRow();
            rowTop += spacing + rowHeight;
            row.clear();
            rowWidth = 0;
            rowHeight = 0;
        }
        row.push_back({index, size});
        rowWidth = rowWidth == 0 ? size.width() : rowWidth + spacing + size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    // The loop places a row only when the next one begins, so the last row is still waiting here.
    if (!row.empty())
        placeRow();
    return origins;
}

void FlowLayout::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Q_EMIT alignmentChanged();
    polish();
}

void FlowLayout::setSpacing(qreal spacing) {
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    Q_EMIT spacingChanged();
    polish();
}

std::vector<QQuickItem*> FlowLayout::laidOutChildren() const {
    std::vector<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        // A Repeater is an item of the tree but stands for the children it creates.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            children.push_back(child);
    }
    return children;
}

void FlowLayout::updatePolish() {
    const std::vector<QQuickItem*> children = laidOutChildren();
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const QQuickItem* child : children)
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());

    // Only a width set from outside limits the rows. Otherwise the width follows the implicit
    // width, and wrapping to it would feed the layout its own result.
    const std::optional<qreal> proposedWidth =
        widthValid() ? std::optional<qreal>(width()) : std::nullopt;
    setImplicitWidth(sizeThatFits(std::nullopt, sizes, spacing_).width());
    setImplicitHeight(sizeThatFits(proposedWidth, sizes, spacing_).height());

    // Comes after the implicit size is set, because width() and height() may follow it.
    const std::vector<QPointF> origins =
        placeSubviews(QRectF(0, 0, width(), height()), sizes, spacing_, alignment_);
    for (std::size_t index = 0; index < children.size(); ++index) {
        children[index]->setPosition(origins[index]);
        children[index]->setSize(sizes[index]);
    }
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops the connections made when the child was added, so that it no longer causes
        // polishes here under another parent.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    } else if (change == ItemSceneChange && data.window) {
        // A polish asked for before the layout had a window is not carried over to it.
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the rows as they are, because children are placed relative to this item.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

} // namespace kelvane
