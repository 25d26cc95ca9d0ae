#pragma once

#include <QMetaObject>
#include <QObject>
#include <utility>

namespace kelvane {

/// Runs `function` later on the thread of `context` (the main thread for the view model and its
/// slices). The call is dropped when `context` is destroyed before it runs; `context` must be
/// alive when this is called.
template <typename Function>
void postToMain(QObject* context, Function&& function) {
    QMetaObject::invokeMethod(context, std::forward<Function>(function), Qt::QueuedConnection);
}

} // namespace kelvane
