#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

namespace kelvane {

/// Whether the latest press in `window` came from the keyboard or from a pointer (mouse, touch,
/// pen). A popup that closes gives the focus back with the reason that matches, so the focus
/// ring shows again for a keyboard user and stays away after a click.
class LastPressOrigin : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool fromKeyboard READ fromKeyboard NOTIFY fromKeyboardChanged)

public:
    explicit LastPressOrigin(QObject* parent = nullptr);

    QQuickWindow* window() const { return window_; }
    /// Watching a window starts over: no press has been seen there yet.
    void setWindow(QQuickWindow* window);
    bool fromKeyboard() const { return fromKeyboard_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void windowChanged();
    void fromKeyboardChanged();

private:
    void setFromKeyboard(bool fromKeyboard);

    QPointer<QQuickWindow> window_;
    bool fromKeyboard_ = false;
};

} // namespace kelvane
