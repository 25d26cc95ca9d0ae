#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <vector>

namespace kelvane {

/// The common ground of the design system's layouts: a new polish whenever a child comes, goes,
/// changes its implicit size or its visibility, or the layout changes its own size; the layout
/// places its children in `updatePolish`.
class ChildLayoutItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ChildLayoutItem(QQuickItem* parent = nullptr);

protected:
    /// Stores `value` in a setting of the layout and, when it differs, signals `changed` and
    /// lays the children out again.
    template <typename Value, typename Layout>
    void setLayoutSetting(Value& setting, const Value& value, void (Layout::*changed)()) {
        if (setting == value)
            return;
        setting = value;
        Q_EMIT(static_cast<Layout*>(this)->*changed)();
        polish();
    }
    /// The visible children in order, a Repeater standing for the children it creates.
    std::vector<QQuickItem*> laidOutChildren() const;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

} // namespace kelvane
