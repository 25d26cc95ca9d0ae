/*
 * Shows file dialogs in two ways: by asking the XDG desktop portal over D-Bus, or by running Qt's
 * own widget dialog. Both block their caller in a nested event loop, so other events of the
 * application keep being handled while the dialog is open. For the portal, a signal receiver is
 * connected first, then the call is made, and the loop runs until the answer arrives. The result
 * tells a portal that could not be asked from a user who chose nothing, which lets a caller fall
 * back to the Qt dialog only in the first case.
 */
#include "Kelvane/Core/DesktopFileDialogs.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>
#include <QFileDialog>
#include <QUuid>
#include <QWindow>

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
    // The name and parameter types must match the SLOT strings given to connect and disconnect,
    // which Qt resolves at run time. Any code but 0 leaves uris_ unset.
    void receive(uint response, const QVariantMap& results) {
        // 0 is success; 1 the user's cancel, 2 any other end.
        if (response == 0)
            uris_ = results.value(QStringLiteral("uris")).toStringList();
        // Quits for every answer code; if it quit on success only, a cancel would leave the caller
        // waiting in its loop.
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
    // A portal that is not running yet still counts when D-Bus can start it on the first call.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(portalService);
}

// The portal names its request object after the caller's unique name and the handle token, so
// the answer can be awaited before the call returns.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    // Drops the leading colon of the unique name and replaces its dots: ":1.42" with token
    // "kelvane_ab" ends the path in "1_42/kelvane_ab".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

// The window a dialog belongs to: the focused one, else the first visible one.
QWindow* applicationWindow() {
    if (QWindow* focused = QGuiApplication::focusWindow())
        return focused;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* candidate : windows)
        if (candidate->isVisible())
            return candidate;
    return nullptr;
}

} // namespace

QByteArray portalPathBytes(const std::string& path) {
    QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    bytes.append('\0');
    return bytes;
}

std::optional<std::optional<QString>> askFileChooserPortal(QDBusConnection bus,
                                                           const QString& method,
                                                           const QString& title,
                                                           QVariantMap options) {
    if (!portalIsAvailable(bus))
        return std::nullopt;
    // The Id128 form is plain hex digits; the braces and hyphens of the default form are not
    // allowed in a D-Bus object path.
    const QString token = QStringLiteral("kelvane_") + QUuid::createUuid().toString(QUuid::Id128);
    // Declared before the response, which keeps a reference to it, so the loop is destroyed last.
    QEventLoop loop;
    PortalResponse response(loop);
    const QString path = requestPath(bus, token);
    // Subscribing has to come before the call: an answer sent right after the request was accepted
    // could otherwise be missed, and the loop would never quit.
    if (!bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), &response,
                     SLOT(receive(uint, QVariantMap))))
        return std::nullopt;
    // Must be the token used in the path above, or the portal answers on another object than the
    // one being listened to.
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, fileChooserInterface, method);
    call << QString() << title << options;
    const QDBusReply<QDBusObjectPath> reply = bus.call(call);
    // After a failed call no answer will come, so the loop is entered only on a valid reply.
    if (reply.isValid())
        loop.exec();
    bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), &response,
                   SLOT(receive(uint, QVariantMap)));
    if (!reply.isValid())
        return std::nullopt;
    const std::optional<QStringList> uris = response.chosenUris();
    // A successful answer without any URI is treated like a cancel, which also guards first()
    // against an empty list.
    if (!uris || uris->isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(uris->first());
}

std::optional<QString> runQtFileDialog(const std::function<void(QFileDialog& dialog)>& configure) {
    // A plain QGuiApplication fails this cast too, since QFileDialog is a widget and needs a
    // QApplication.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    configure(dialog);
    // Asking for the window id makes Qt create the native window; before that windowHandle() is
    // null and no transient parent could be set.
    dialog.winId();
    if (QWindow* window = applicationWindow(); window != nullptr && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(window);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace kelvane

#include "DesktopFileDialogs.moc"
