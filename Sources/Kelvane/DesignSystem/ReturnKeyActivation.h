#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace kelvane {

/// Lets Return and Enter press the `target` control as Space does. Qt Quick's buttons answer
/// only Space on Linux, while a keyboard user expects the focused control to act on Return too.
/// Return with a modifier and the key's auto-repeat pass through untouched.
class ReturnKeyActivation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit ReturnKeyActivation(QObject* parent = nullptr);

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void targetChanged();

private:
    QPointer<QQuickItem> target_;
};

} // namespace kelvane
