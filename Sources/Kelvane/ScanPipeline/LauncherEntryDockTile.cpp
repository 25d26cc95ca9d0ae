/*
 * Sends each dock tile update as one D-Bus signal holding all four properties, so a listener needs
 * no earlier signal to read it. A signal has no reply, and `apply` does not learn whether a dock
 * took it.
 */
#include "Kelvane/ScanPipeline/LauncherEntryDockTile.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace kelvane {

const QString LauncherEntryDockTile::applicationURI =
    QStringLiteral("application://com.kelvane.app.desktop");
const QString LauncherEntryDockTile::objectPath = QStringLiteral("/com/kelvane/app/LauncherEntry");
const QString LauncherEntryDockTile::interfaceName =
    QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString LauncherEntryDockTile::signalName = QStringLiteral("Update");

LauncherEntryDockTile::LauncherEntryDockTile(ConnectionSource connectionSource)
    : connectionSource_(std::move(connectionSource)) {}

void LauncherEntryDockTile::apply(const DockTileUpdate& update) {
    QDBusConnection& bus = connection();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, interfaceName, signalName);
    const QVariantMap properties{
        {QStringLiteral("progress"), update.progress},
        {QStringLiteral("progress-visible"), update.progressVisible},
        {QStringLiteral("count"), QVariant::fromValue(qint64{update.count})},
        {QStringLiteral("count-visible"), update.countVisible},
    };
    signal << applicationURI << properties;
    bus.send(signal);
}

QDBusConnection& LauncherEntryDockTile::connection() {
    // Filled on first use, so constructing the tile does not touch the bus.
    if (!connection_)
        connection_.emplace(connectionSource_());
    return *connection_;
}

} // namespace kelvane
