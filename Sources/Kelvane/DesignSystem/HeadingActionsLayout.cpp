/*
 * Places a heading and its optional actions, then publishes the height they take as the implicit
 * height. On each polish, updatePolish measures the first two laid-out children, passes plain
 * numbers to the static place, and applies the rectangles it returns.
 */
#include "Kelvane/DesignSystem/HeadingActionsLayout.h"

#include <algorithm>

namespace kelvane {

HeadingActionsLayout::HeadingActionsLayout(QQuickItem* parent) : ChildLayoutItem(parent) {}

HeadingActionsLayout::Placement HeadingActionsLayout::place(qreal width, qreal headingHeight,
                                                            std::optional<QSizeF> actionsSize,
                                                            qreal spacing, qreal rowSpacing,
                                                            bool actionsBelow) {
    // Neither spacing counts without actions, so the heading keeps the full width and sets the
    // height alone.
    if (!actionsSize)
        return {{0, 0, width, headingHeight}, std::nullopt, headingHeight};
    if (actionsBelow) {
        // A heading 20 high with a row spacing of 8 puts actions 30 high at y 28, for a total
        // height of 58.
        const qreal actionsTop = headingHeight + rowSpacing;
        return {{0, 0, width, headingHeight},
                QRectF({0, actionsTop}, *actionsSize),
                actionsTop + actionsSize->height()};
    }
    // In a width of 300, actions 80 wide and a spacing of 12 leave the heading 208, with the
    // actions starting at x 220. The clamp keeps the heading's width from going negative in a
    // narrow row.
    const qreal headingWidth = std::max<qreal>(0, width - spacing - actionsSize->width());
    return {{0, 0, headingWidth, headingHeight},
            QRectF({width - actionsSize->width(), 0}, *actionsSize),
            std::max(headingHeight, actionsSize->height())};
}

void HeadingActionsLayout::setSpacing(qreal spacing) {
    setLayoutSetting(spacing_, spacing, &HeadingActionsLayout::spacingChanged);
}

void HeadingActionsLayout::setRowSpacing(qreal rowSpacing) {
    setLayoutSetting(rowSpacing_, rowSpacing, &HeadingActionsLayout::rowSpacingChanged);
}

void HeadingActionsLayout::setActionsBelow(bool actionsBelow) {
    setLayoutSetting(actionsBelow_, actionsBelow, &HeadingActionsLayout::actionsBelowChanged);
}

void HeadingActionsLayout::updatePolish() {
    const std::vector<QQuickItem*> children = laidOutChildren();
    if (children.empty()) {
        setImplicitHeight(0);
        return;
    }
    QQuickItem* heading = children.front();
    // Children after the second are not positioned or sized here.
    QQuickItem* actions = children.size() > 1 ? children[1] : nullptr;
    const std::optional<QSizeF> actionsSize =
        actions ? std::optional(QSizeF(actions->implicitWidth(), actions->implicitHeight()))
                : std::nullopt;
    const Placement placement = place(width(), heading->implicitHeight(), actionsSize, spacing_,
                                      rowSpacing_, actionsBelow_);
    heading->setPosition(placement.heading.topLeft());
    heading->setSize(placement.heading.size());
    if (actions) {
        // place returns an actions rectangle exactly when it was given a size, so this dereference
        // holds whenever actions is non-null.
        actions->setPosition(placement.actions->topLeft());
        actions->setSize(placement.actions->size());
    }
    setImplicitHeight(placement.height);
}

} // namespace kelvane
