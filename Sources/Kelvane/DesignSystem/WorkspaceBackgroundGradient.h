#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>

namespace kelvane {

/// The workspace background: a linear gradient from the top-leading to the bottom-trailing
/// corner with the stops of the colour scheme, evenly spaced.
class WorkspaceBackgroundGradient : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit WorkspaceBackgroundGradient(QQuickItem* parent = nullptr);

    bool dark() const { return dark_; }
    void setDark(bool dark);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void darkChanged();

private:
    bool dark_ = false;
};

} // namespace kelvane
