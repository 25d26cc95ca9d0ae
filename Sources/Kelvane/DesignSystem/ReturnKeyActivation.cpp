/*
 * Watches the target's key events and replaces a plain Return or Enter with a Space event of the
 * same type. Press and release are translated separately, so the control sees a full Space stroke.
 * Other keys and chords pass on to the target.
 */
#include "Kelvane/DesignSystem/ReturnKeyActivation.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kelvane {

namespace {

bool isPlainReturn(const QKeyEvent& event) {
    const bool isReturnKey = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Enter of the keypad carries the keypad modifier, which is no chord.
    const Qt::KeyboardModifiers chord = event.modifiers() & ~Qt::KeypadModifier;
    return isReturnKey && chord == Qt::NoModifier;
}

} // namespace

ReturnKeyActivation::ReturnKeyActivation(QObject* parent) : QObject(parent) {}

void ReturnKeyActivation::setTarget(QQuickItem* target) {
    if (target_ == target)
        return;
    if (target_ != nullptr)
        target_->removeEventFilter(this);
    target_ = target;
    if (target_ != nullptr)
        target_->installEventFilter(this);
    Q_EMIT targetChanged();
}

bool ReturnKeyActivation::eventFilter(QObject* watched, QEvent* event) {
    const bool isKeyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched != target_ || !isKeyEvent)
        return false;
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    if (!isPlainReturn(keyEvent))
        return false;
    if (!keyEvent.isAutoRepeat()) {
        // Sent synchronously, so the stack object outlives its delivery. It passes through this
        // same filter, which lets it by because Space is not a Return key.
        QKeyEvent space(keyEvent.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(target_, &space);
    }
    // Consumes the original key, including auto-repeats, for which no Space is sent.
    return true;
}

} // namespace kelvane
