/*
 * Flows children from left to right and wraps them into as many rows as the width requires. Row
 * breaking is one shared helper used for both measuring and placing, so the reported height
 * matches the positions as long as both get the same width and spacing. During polish the children
 * are measured first, then the implicit size is set, and the children are placed last.
 */
#include "Kelvane/DesignSystem/FlowLayout.h"

#include <algorithm>
#include <limits>

namespace kelvane {

namespace {

// Children [first, end) side by side.
struct FlowRow {
    // The width counts the gaps between the row's children but none after the last; the height is
    // that of the tallest child.
    std::size_t first;
    std::size_t end;
    qreal width;
    qreal height;
};

// The children in order, broken into rows: a row breaks only once it has width and the next
// child would make it strictly wider than `limit`, so a first child wider than the limit stays
// alone on its row.
std::vector<FlowRow> breakIntoRows(qreal limit, const std::vector<QSizeF>& idealSizes,
                                   qreal spacing) {
    std::vector<FlowRow> rows;
    FlowRow row{0, 0, 0, 0};
    for (std::size_t index = 0; index < idealSizes.size(); ++index) {
        const QSizeF& size = idealSizes[index];
        // With a limit of 100 and a spacing of 10, widths 40 and 50 make exactly 100 and share a
        // row; a following 30 would make 140 and starts the next one.
        if (row.width > 0 && row.width + spacing + size.width() > limit) {
            rows.push_back(row);
            row = {index, index, 0, 0};
        }
        // A width of 0 marks a row not yet begun, so its first child adds no gap.
        row.width = row.width == 0 ? size.width() : row.width + spacing + size.width();
        row.height = std::max(row.height, size.height());
        row.end = index + 1;
    }
    // Stores the last row, which no break has closed. With no children the range is still empty
    // and no row results.
    if (row.end > row.first)
        rows.push_back(row);
    return rows;
}

qreal rowOffset(qreal limit, qreal rowWidth, Qt::Alignment alignment) {
    qreal offset = 0;
    if (alignment & Qt::AlignHCenter)
        offset = (limit - rowWidth) / 2;
    else if (alignment & Qt::AlignRight)
        offset = limit - rowWidth;
    // In a limit of 200, a row of 140 starts at 30 when centred and at 60 when aligned right. A
    // row wider than the limit would get a negative offset; it starts at the left edge instead.
    return std::max<qreal>(offset, 0);
}

} // namespace

FlowLayout::FlowLayout(QQuickItem* parent) : ChildLayoutItem(parent) {}

QSizeF FlowLayout::sizeThatFits(std::optional<qreal> proposedWidth,
                                const std::vector<QSizeF>& idealSizes, qreal spacing) {
    // Without a proposed width the limit is the largest double, which puts all children on a
    // single row.
    const std::vector<FlowRow> rows = breakIntoRows(
        proposedWidth.value_or(std::numeric_limits<double>::max()), idealSizes, spacing);
    qreal widestRow = 0;
    qreal height = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        widestRow = std::max(widestRow, rows[index].width);
        // Spacing goes between rows only, so the last row adds just its height.
        height += index + 1 < rows.size() ? rows[index].height + spacing : rows[index].height;
    }
    // A proposed width is handed back unchanged, whether the rows are narrower or wider; only
    // without one does the widest row count.
    return {proposedWidth.value_or(widestRow), height};
}

// Reads the left, top and width of the bounds; their height has no influence. Each child is
// centred vertically within its own row.
std::vector<QPointF> FlowLayout::placeSubviews(const QRectF& bounds,
                                               const std::vector<QSizeF>& idealSizes, qreal spacing,
                                               Qt::Alignment alignment) {
    std::vector<QPointF> origins(idealSizes.size());
    qreal rowTop = bounds.top();
    for (const FlowRow& row : breakIntoRows(bounds.width(), idealSizes, spacing)) {
        qreal x = bounds.left() + rowOffset(bounds.width(), row.width, alignment);
        for (std::size_t index = row.first; index < row.end; ++index) {
            const QSizeF& size = idealSizes[index];
            origins[index] = {x, rowTop + (row.height - size.height()) / 2};
            x += spacing + size.width();
        }
        rowTop += spacing + row.height;
    }
    return origins;
}

void FlowLayout::setAlignment(Qt::Alignment alignment) {
    setLayoutSetting(alignment_, alignment, &FlowLayout::alignmentChanged);
}

void FlowLayout::setSpacing(qreal spacing) {
    setLayoutSetting(spacing_, spacing, &FlowLayout::spacingChanged);
}

void FlowLayout::updatePolish() {
    const std::vector<QQuickItem*> children = laidOutChildren();
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const QQuickItem* child : children)
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());

    const std::optional<qreal> proposedWidth =
        widthValid() ? std::optional<qreal>(width()) : std::nullopt;
    // Measured without a width, so the implicit width is always that of a single row and does not
    // shrink when the layout is made narrow. The implicit height does depend on the actual width.
    setImplicitWidth(sizeThatFits(std::nullopt, sizes, spacing_).width());
    setImplicitHeight(sizeThatFits(proposedWidth, sizes, spacing_).height());

    // Must follow the implicit size: an item without an explicit width takes its implicit one, and
    // the children then fit that single row exactly.
    const std::vector<QPointF> origins =
        placeSubviews(QRectF(0, 0, width(), height()), sizes, spacing_, alignment_);
    for (std::size_t index = 0; index < children.size(); ++index) {
        children[index]->setPosition(origins[index]);
        children[index]->setSize(sizes[index]);
    }
}

} // namespace kelvane
