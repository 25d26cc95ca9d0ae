#pragma once

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kelvane::testing {

/// A D-Bus daemon of one test alone, and the named connections the test opens to it; the
/// connections close and the daemon ends with the object. Needs a QCoreApplication.
class PrivateBus {
public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address")});
        QDeadlineTimer deadline(10'000);
        while (!process_.canReadLine() && process_.waitForReadyRead(deadline.remainingTime())) {
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : connectionNames_)
            QDBusConnection::disconnectFromBus(name);
        process_.terminate();
        if (!process_.waitForFinished(5'000))
            process_.kill();
        process_.waitForFinished(5'000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// False when dbus-daemon is not installed or did not start.
    bool isRunning() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

    QDBusConnection connect(const QString& name) {
        connectionNames_.push_back(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess process_;
    QString address_;
    QStringList connectionNames_;
};

} // namespace kelvane::testing
