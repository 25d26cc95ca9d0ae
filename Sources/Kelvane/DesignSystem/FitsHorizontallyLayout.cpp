/*
 * Arranges children as one row if they fit and as one column otherwise. The arithmetic sits in
 * static functions that work on plain sizes, and updatePolish feeds them the children's implicit
 * sizes, publishes the layout's own implicit size and then moves the children. Measuring and
 * placing both rely on the same fit test with the row spacing, so they agree on the direction.
 */
#include "Kelvane/DesignSystem/FitsHorizontallyLayout.h"

#include <algorithm>
#include <numeric>

namespace kelvane {

namespace {

std::vector<qreal> widthsOf(const std::vector<QSizeF>& sizes) {
    std::vector<qreal> widths;
    widths.reserve(sizes.size());
    for (const QSizeF& size : sizes)
        widths.push_back(size.width());
    return widths;
}

qreal naturalRowWidth(const std::vector<qreal>& widths, qreal spacing) {
    // Without this return the unsigned size() - 1 would wrap to a huge number. Otherwise there is
    // one gap fewer than children: three of 40 with a spacing of 10 need 140.
    if (widths.empty())
        return 0;
    return std::accumulate(widths.begin(), widths.end(), qreal(0)) +
           spacing * qreal(widths.size() - 1);
}

qreal tallest(const std::vector<QSizeF>& sizes) {
    qreal height = 0;
    for (const QSizeF& size : sizes)
        height = std::max(height, size.height());
    return height;
}

} // namespace

FitsHorizontallyLayout::FitsHorizontallyLayout(QQuickItem* parent) : ChildLayoutItem(parent) {}

bool FitsHorizontallyLayout::fitsInRow(const std::vector<qreal>& naturalWidths, qreal spacing,
                                       qreal available) {
    // An exact fit counts as fitting. A layout without a width of its own is offered exactly this
    // natural width and would turn into a column under a strict comparison.
    return naturalRowWidth(naturalWidths, spacing) <= available;
}

std::vector<FitsHorizontallyLayout::Placement>
FitsHorizontallyLayout::place(qreal width, const std::vector<QSizeF>& idealSizes, Spacings spacings,
                              bool equalWidths) {
    std::vector<Placement> placements;
    placements.reserve(idealSizes.size());
    if (fitsInRow(widthsOf(idealSizes), spacings.row, width)) {
        // What remains after the gaps is split evenly: 320 wide with three children and a spacing
        // of 10 gives 100 each. The fit was judged by natural widths, so a child wider than its
        // share is narrowed. The empty case avoids dividing by zero.
        const qreal sharedWidth =
            idealSizes.empty()
                ? 0
                : (width - spacings.row * qreal(idealSizes.size() - 1)) / qreal(idealSizes.size());
        const qreal rowHeight = tallest(idealSizes);
        qreal x = 0;
        for (const QSizeF& size : idealSizes) {
            const QSizeF placed = equalWidths ? QSizeF(sharedWidth, rowHeight) : size;
            // Equal-width children also take the row's height, which makes this offset 0.
            // Otherwise a child 20 high in a row of 30 starts at 5.
            placements.push_back({{x, (rowHeight - placed.height()) / 2}, placed});
            x += placed.width() + spacings.row;
        }
        return placements;
    }
    qreal y = 0;
    for (const QSizeF& size : idealSizes) {
        // Only the width is cut to the layout; the height stays the ideal one passed in.
        const QSizeF placed(equalWidths ? width : std::min(size.width(), width), size.height());
        placements.push_back({{0, y}, placed});
        y += placed.height() + spacings.column;
    }
    return placements;
}

// The column branch reports the widest ideal width even if it exceeds the width given;
// updatePolish uses only the height.
QSizeF FitsHorizontallyLayout::sizeThatFits(qreal width, const std::vector<QSizeF>& idealSizes,
                                            Spacings spacings) {
    const std::vector<qreal> widths = widthsOf(idealSizes);
    if (fitsInRow(widths, spacings.row, width))
        return {naturalRowWidth(widths, spacings.row), tallest(idealSizes)};
    qreal widest = 0;
    qreal height = 0;
    for (const QSizeF& size : idealSizes) {
        widest = std::max(widest, size.width());
        height += size.height();
    }
    if (!idealSizes.empty())
        height += spacings.column * qreal(idealSizes.size() - 1);
    return {widest, height};
}

void FitsHorizontallyLayout::setSpacing(qreal spacing) {
    setLayoutSetting(spacing_, spacing, &FitsHorizontallyLayout::spacingChanged);
}

void FitsHorizontallyLayout::setColumnSpacing(qreal spacing) {
    // Once set, the column spacing no longer follows the row spacing, even when both are equal.
    setLayoutSetting(columnSpacing_, std::optional<qreal>(spacing),
                     &FitsHorizontallyLayout::columnSpacingChanged);
}

void FitsHorizontallyLayout::setEqualWidths(bool equalWidths) {
    setLayoutSetting(equalWidths_, equalWidths, &FitsHorizontallyLayout::equalWidthsChanged);
}

void FitsHorizontallyLayout::updatePolish() {
    const std::vector<QQuickItem*> children = laidOutChildren();
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const QQuickItem* child : children)
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());

    const std::vector<qreal> widths = widthsOf(sizes);
    setImplicitWidth(naturalRowWidth(widths, spacing_));
    // The implicit width has to be set before this line, as it stands in for a missing width and
    // so keeps the children in one row.
    const qreal offered = widthValid() ? width() : implicitWidth();
    const Spacings spacings{spacing_, columnSpacing()};
    setImplicitHeight(sizeThatFits(offered, sizes, spacings).height());

    const bool inRow = fitsInRow(widths, spacing_, offered);
    if (inRow != inRow_) {
        inRow_ = inRow;
        // Emitted before the children move, so a handler sees the new direction but still the old
        // positions.
        Q_EMIT inRowChanged();
    }
    const std::vector<Placement> placements = place(offered, sizes, spacings, equalWidths_);
    for (std::size_t index = 0; index < children.size(); ++index) {
        // Placements come back in the order and number of the sizes, which were gathered in child
        // order, so one index serves both.
        children[index]->setPosition(placements[index].origin);
        children[index]->setSize(placements[index].size);
    }
}

} // namespace kelvane
