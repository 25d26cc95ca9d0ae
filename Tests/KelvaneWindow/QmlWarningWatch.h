#pragma once

#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kelvane::testing {

/// Fails the window tests on any warning the QML engine or Qt Quick prints: each such message
/// becomes a failure of the test that was running, named with the message. Platform messages
/// that are no fault of the views (the offscreen platform's missing features) pass on as they
/// are.
class QmlWarningWatch : public ::testing::EmptyTestEventListener {
public:
    /// Installs the message handler and the listener; call once, after the tests are
    /// initialised.
    static void install();

    /// Whether `message` comes from the QML engine or Qt Quick.
    static bool isQmlWarning(const QMessageLogContext& context, const QString& message);

private:
    void OnTestEnd(const ::testing::TestInfo& test) override;

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static QMutex& mutex();
    static QStringList& seen();
    static QtMessageHandler& forwarded();
};

} // namespace kelvane::testing
