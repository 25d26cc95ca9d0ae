/*
 * Filters the events of one window and keeps a flag that a key press sets and a pointer press
 * clears. It only observes: the filter returns false on every path, so the window still handles
 * each event.
 */
#include "Kelvane/DesignSystem/LastPressOrigin.h"

#include <QEvent>

namespace kelvane {

namespace {

bool isPointerPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::TouchBegin || type == QEvent::TabletPress;
}

} // namespace

LastPressOrigin::LastPressOrigin(QObject* parent) : QObject(parent) {}

void LastPressOrigin::setWindow(QQuickWindow* window) {
    if (window_ == window)
        return;
    // The QPointer reads null once its window is destroyed, so a dead window is not touched here.
    if (window_ != nullptr)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_ != nullptr)
        window_->installEventFilter(this);
    // A key press seen in the previous window must not count for this one.
    setFromKeyboard(false);
    Q_EMIT windowChanged();
}

bool LastPressOrigin::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    if (event->type() == QEvent::KeyPress)
        setFromKeyboard(true);
    else if (isPointerPress(event->type()))
        setFromKeyboard(false);
    return false;
}

void LastPressOrigin::setFromKeyboard(bool fromKeyboard) {
    if (fromKeyboard_ == fromKeyboard)
        return;
    fromKeyboard_ = fromKeyboard;
    Q_EMIT fromKeyboardChanged();
}

} // namespace kelvane
