#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>

namespace kelvane {

/// Runs `function` later on the thread of `context` (the main thread for the view model and its
/// slices). The call is dropped when `context` is destroyed before it runs; `context` must be
/// alive when this is called.
template <typename Function>
void postToMain(QObject* context, Function&& function) {
    QMetaObject::invokeMethod(context, std::forward<Function>(function), Qt::QueuedConnection);
}

/// Runs `function` later on the main thread, unless the object `guard` watches is gone by then.
/// Unlike `postToMain` it may be called from any thread after that object has gone, so it suits
/// work that nobody waits for; make `guard` on the object's own thread.
template <typename Function>
void postToMainWhileAlive(QPointer<QObject> guard, Function&& function) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard = std::move(guard), function = std::forward<Function>(function)]() mutable {
            if (guard)
                function();
        },
        Qt::QueuedConnection);
}

} // namespace kelvane
