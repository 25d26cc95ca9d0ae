#pragma once

#include "Kelvane/ScanPipeline/DockTile.h"

#include <QDBusConnection>
#include <QString>
#include <functional>
#include <optional>

namespace kelvane {

/// Shows the dock tile through the launcher-entry interface that docks listen to on the session
/// bus: each update is one `com.canonical.Unity.LauncherEntry.Update` signal carrying the
/// application's desktop-entry URI and the property map `progress` (double),
/// `progress-visible` (bool), `count` (int64) and `count-visible` (bool). Docks accept the
/// signal from any object path.
///
/// The connection is looked up on the first update and kept. Without a connected bus nothing
/// is sent, and nothing fails.
class LauncherEntryDockTile final : public DockTile {
public:
    using ConnectionSource = std::function<QDBusConnection()>;

    static const QString applicationURI;
    static const QString objectPath;
    static const QString interfaceName;
    static const QString signalName;

    /// `connectionSource` is called once, on the first update; by default the session bus.
    explicit LauncherEntryDockTile(ConnectionSource connectionSource = QDBusConnection::sessionBus);

    void apply(const DockTileUpdate& update) override;

private:
    QDBusConnection& connection();

    ConnectionSource connectionSource_;
    std::optional<QDBusConnection> connection_;
};

} // namespace kelvane
