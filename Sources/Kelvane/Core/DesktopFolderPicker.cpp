#include "Kelvane/Core/DesktopFolderPicker.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QUuid>
#include <QVariantMap>
#include <QWindow>
#include <memory>

namespace kelvane {
namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto fileChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr auto requestInterface = "org.freedesktop.portal.Request";

/// The outcome of a portal request: the portal's answer code and results, or none before it
/// answered.
class PortalResponse : public QObject {
    Q_OBJECT

public:
    explicit PortalResponse(QEventLoop& loop) : loop_(loop) {}

    std::optional<QStringList> chosenUris() const { return uris_; }

public Q_SLOTS:
    void receive(uint response, const QVariantMap& results) {
        // 0 is success; 1 the user's cancel, 2 any other end.
        if (response == 0)
            uris_ = results.value(QStringLiteral("uris")).toStringList();
        loop_.quit();
    }

private:
    QEventLoop& loop_;
    std::optional<QStringList> uris_;
};

bool portalIsAvailable(const QDBusConnection& bus) {
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(portalService);
    if (registered.isValid() && registered.value())
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(portalService);
}

// The portal names its request object after the caller's unique name and the handle token, so
// the answer can be awaited before the call returns.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QByteArray nulTerminated(const std::string& path) {
    QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    bytes.append('\0');
    return bytes;
}

// Nothing when the portal could not be asked; otherwise the chosen folder, or none when the user
// cancelled.
std::optional<std::optional<std::string>> chooseThroughPortal(const FolderPickerRequest& request) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!portalIsAvailable(bus))
        return std::nullopt;
    const QString token = QStringLiteral("kelvane_") + QUuid::createUuid().toString(QUuid::Id128);
    QEventLoop loop;
    PortalResponse response(loop);
    const QString path = requestPath(bus, token);
    if (!bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), &response,
                     SLOT(receive(uint, QVariantMap))))
        return std::nullopt;
    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("directory"), true},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("modal"), true}};
    if (request.startFolder)
        options.insert(QStringLiteral("current_folder"), nulTerminated(*request.startFolder));
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, fileChooserInterface, "OpenFile");
    call << QString() << QString::fromStdString(request.title) << options;
    const QDBusReply<QDBusObjectPath> reply = bus.call(call);
    if (reply.isValid())
        loop.exec();
    bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), &response,
                   SLOT(receive(uint, QVariantMap)));
    if (!reply.isValid())
        return std::nullopt;
    const std::optional<QStringList> uris = response.chosenUris();
    if (!uris || uris->isEmpty())
        return std::optional<std::string>();
    return std::optional<std::string>(QUrl(uris->first()).toLocalFile().toStdString());
}

std::optional<std::string> chooseThroughQuickDialog(const FolderPickerRequest& request) {
    auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    if (window == nullptr) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow* candidate : windows)
            if ((window = qobject_cast<QQuickWindow*>(candidate)) != nullptr)
                break;
    }
    QQmlEngine* engine = window != nullptr ? qmlEngine(window) : nullptr;
    std::unique_ptr<QQmlEngine> ownEngine;
    if (engine == nullptr) {
        ownEngine = std::make_unique<QQmlEngine>();
        engine = ownEngine.get();
    }
    QQmlComponent component(engine);
    component.setData("import QtQuick.Dialogs\nFolderDialog {}\n", QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog)
        return std::nullopt;
    dialog->setProperty("title", QString::fromStdString(request.title));
    if (window != nullptr)
        dialog->setProperty("parentWindow", QVariant::fromValue(static_cast<QWindow*>(window)));
    if (request.startFolder)
        dialog->setProperty("currentFolder",
                            QUrl::fromLocalFile(QString::fromStdString(*request.startFolder)));
    QEventLoop loop;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &loop, SLOT(quit()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &loop, SLOT(quit()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    loop.exec();
    // The dialog's result: 1 when accepted.
    if (dialog->property("result").toInt() != 1)
        return std::nullopt;
    const QUrl chosen = dialog->property("selectedFolder").toUrl();
    if (!chosen.isLocalFile())
        return std::nullopt;
    return chosen.toLocalFile().toStdString();
}

} // namespace

std::optional<std::string> DesktopFolderPicker::chooseFolder(const FolderPickerRequest& request) {
    if (std::optional<std::optional<std::string>> chosen = chooseThroughPortal(request))
        return *chosen;
    return chooseThroughQuickDialog(request);
}

} // namespace kelvane

#include "DesktopFolderPicker.moc"
