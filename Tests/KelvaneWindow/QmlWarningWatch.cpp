/*
 * Collects warnings printed by QML while a test runs and reports them as failures of that test.
 * The message handler stores matching messages in a list guarded by a mutex, since Qt may call it
 * from any thread, and then passes the message on to the handler that was installed before it.
 * When a test ends, the listener empties the list, so nothing carries over to the next test.
 */
#include "KelvaneWindow/QmlWarningWatch.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace kelvane::testing {

void QmlWarningWatch::install() {
    {
        const QMutexLocker lock(&mutex());
        // Holding the lock over the exchange makes a concurrent `handle` wait until the previous
        // handler is stored.
        forwarded() = qInstallMessageHandler(&handle);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new QmlWarningWatch);
}

bool QmlWarningWatch::isQmlWarning(const QMessageLogContext& context, const QString& message) {
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    // "qrc:/…/View.qml:12:5: QML ListView: Binding loop …", "QQuickItem: Cannot set …", the
    // engine's own categories ("qml", "js", "qt.qml.…") and Qt Quick's ("qt.quick.…").
    static const QRegularExpression fromQml(QStringLiteral(R"(\.qml:\d+|^QQuick|^QML )"));
    return category == QLatin1String("qml") || category == QLatin1String("js") ||
           category.startsWith(QLatin1String("qt.qml")) ||
           category.startsWith(QLatin1String("qt.quick")) || file.endsWith(QLatin1String(".qml")) ||
           fromQml.match(message).hasMatch();
}

void QmlWarningWatch::OnTestEnd(const ::testing::TestInfo& /*test*/) {
    QStringList messages;
    {
        const QMutexLocker lock(&mutex());
        // The failures are raised after the lock is gone, because the mutex is not recursive and
        // anything logged while reporting would block in `handle`.
        messages.swap(seen());
    }
    for (const QString& message : messages)
        ADD_FAILURE() << "the QML engine warned: " << message.toStdString();
}

void QmlWarningWatch::handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    QtMessageHandler next = nullptr;
    {
        const QMutexLocker lock(&mutex());
        if (type != QtDebugMsg && type != QtInfoMsg && isQmlWarning(context, message))
            seen().append(message);
        next = forwarded();
    }
    if (next != nullptr)
        next(type, context, message);
}

QMutex& QmlWarningWatch::mutex() {
    static QMutex instance;
    return instance;
}

QStringList& QmlWarningWatch::seen() {
    static QStringList messages;
    return messages;
}

QtMessageHandler& QmlWarningWatch::forwarded() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

} // namespace kelvane::testing
