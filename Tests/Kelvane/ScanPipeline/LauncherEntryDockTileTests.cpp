/*
 * Runs a scan-progress presenter whose tile broadcasts over a private D-Bus session, and compares
 * what a second connection receives with the expected property maps. Each presenter step passes
 * through the tile onto the bus and reaches the recorder's slot once the test runs the event loop.
 * The receiver has to be subscribed before the first step, because the bus does not keep signals
 * for late listeners. A separate test hands the tile an unreachable bus and counts how often it
 * asks for the connection.
 */
#include "Kelvane/ScanPipeline/DockScanProgressPresenter.h"
#include "Kelvane/ScanPipeline/DockTileFakes.h"
#include "Kelvane/ScanPipeline/LauncherEntryDockTile.h"
#include "TestSupport/PrivateBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace kelvane {

/// Keeps every launcher-entry signal a connection receives.
class LauncherEntryRecorder : public QObject {
    Q_OBJECT

public:
    struct Received {
        QString path;
        QString applicationURI;
        QVariantMap properties;
    };

    std::vector<Received> received;

public Q_SLOTS:
    void record(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        // The two reads below index the list directly. A signal of another shape is dropped here
        // and shows up as a missing entry in waitFor.
        if (arguments.size() != 2)
            return;
        // The property map arrives as a still marshalled D-Bus argument inside the variant, so it
        // takes qdbus_cast to unpack it.
        received.push_back(
            {message.path(), arguments[0].toString(), qdbus_cast<QVariantMap>(arguments[1])});
    }
};

namespace {

// Runs the event loop of this thread, which is where the recorder's slot is called; plain sleeping
// would receive nothing. After ten seconds it returns false instead of hanging.
bool waitFor(const std::vector<LauncherEntryRecorder::Received>& received, std::size_t count) {
    QDeadlineTimer deadline(10'000);
    while (received.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return received.size() >= count;
}

// The count is a qint64 so that the variant has the same 64-bit type the test later requires of
// the received one.
QVariantMap properties(double progress, bool progressVisible, qint64 count, bool countVisible) {
    return {{QStringLiteral("progress"), progress},
            {QStringLiteral("progress-visible"), progressVisible},
            {QStringLiteral("count"), count},
            {QStringLiteral("count-visible"), countVisible}};
}

TEST(LauncherEntryDockTile, SendsOneUpdateSignalPerPresenterStepOnTheBus) {
    testing::PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon is not installed or did not start: the launcher-entry "
                        "signal needs a private D-Bus session";
    QDBusConnection receiver = bus.connect(QStringLiteral("dock-tile-test-receiver"));
    ASSERT_TRUE(receiver.isConnected());
    LauncherEntryRecorder recorder;
    // The empty service and path match every sender and object path, which is why the path is
    // checked on each received signal.
    ASSERT_TRUE(receiver.connect(QString(), QString(), LauncherEntryDockTile::interfaceName,
                                 LauncherEntryDockTile::signalName, &recorder,
                                 SLOT(record(QDBusMessage))));

    const QDBusConnection sender = bus.connect(QStringLiteral("dock-tile-test-sender"));
    ASSERT_TRUE(sender.isConnected());
    auto timer = std::make_unique<testing::ManualDockHoldTimer>();
    // Taken before the timer is moved into the presenter. It stays valid only while the presenter
    // keeps the timer alive.
    testing::ManualDockHoldTimer& hold = *timer;
    DockScanProgressPresenter presenter(
        std::make_unique<LauncherEntryDockTile>([sender] { return sender; }), std::move(timer),
        [] { return Date(800'000'000.0); }, [](std::string_view) { return std::nullopt; });

    presenter.showScanning(0.25, 1234);
    presenter.showScanning(std::nullopt, 1300);
    presenter.showTerminal(DockScanProgressPresenter::Outcome::completed, "1\u00a0MB");
    // Ends the hold of the finished state by hand, without real waiting; this yields the fourth
    // signal, which hides both progress and count.
    hold.fire();

    ASSERT_TRUE(waitFor(recorder.received, 4)) << recorder.received.size();
    const QVariantMap expected[] = {
        properties(0.25, true, 1234, true),
        properties(0, false, 1300, true),
        properties(1, true, 0, false),
        properties(0, false, 0, false),
    };
    for (std::size_t index = 0; index < 4; ++index) {
        const auto& signal = recorder.received[index];
        EXPECT_EQ(signal.path, QStringLiteral("/com/kelvane/app/LauncherEntry"));
        EXPECT_EQ(signal.applicationURI, QStringLiteral("application://com.kelvane.app.desktop"));
        EXPECT_EQ(signal.properties, expected[index]) << index;
        // QVariant compares numbers of different integer types as equal, so the map comparison
        // above would not notice a count sent as a 32-bit value.
        EXPECT_EQ(signal.properties.value(QStringLiteral("count")).metaType(),
                  QMetaType::fromType<qlonglong>());
    }
}

TEST(LauncherEntryDockTile, WithoutABusNothingIsSentAndTheBusIsLookedUpOnce) {
    int lookups = 0;
    LauncherEntryDockTile tile([&lookups] {
        ++lookups;
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kelvane-bus"),
                                             QStringLiteral("dock-tile-test-nowhere"));
    });
    // Constructing the tile must not touch the bus; the lookup waits for the first apply.
    EXPECT_EQ(lookups, 0);
    tile.apply({.progress = 0.5, .progressVisible = true, .count = 1, .countVisible = true});
    tile.apply({});
    EXPECT_EQ(lookups, 1);
    // Qt keeps named connections in a process-wide list, so the name is released here.
    QDBusConnection::disconnectFromBus(QStringLiteral("dock-tile-test-nowhere"));
}

} // namespace
} // namespace kelvane

#include "LauncherEntryDockTileTests.moc"
