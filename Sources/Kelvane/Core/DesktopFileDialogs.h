#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;

namespace kelvane {

/// The bus a dialog asks the desktop portal on: the session bus in the application, a private
/// bus or none in tests. Called only when a dialog opens.
using PortalBus = std::function<QDBusConnection()>;

/// Calls `method` ("OpenFile", "SaveFile") of the XDG desktop portal's file chooser on `bus` with
/// `title` and `options` (the handle token is added) and waits for its answer in a nested event
/// loop. Nothing when the bus offers no portal or the call failed; otherwise the first chosen
/// URI, or none when the user cancelled.
std::optional<std::optional<QString>> askFileChooserPortal(QDBusConnection bus,
                                                           const QString& method,
                                                           const QString& title,
                                                           QVariantMap options);

/// Opens Qt's own file dialog (never the platform's: the portal above is the desktop's) over the
/// application's window, modally in a nested event loop; `configure` sets it up first. Returns
/// the first chosen path when the user accepted, else none; none too when the application has
/// no widgets to show it with.
std::optional<QString> runQtFileDialog(const std::function<void(QFileDialog& dialog)>& configure);

/// `path` as the NUL-terminated bytes the portal's path options take.
QByteArray portalPathBytes(const std::string& path);

} // namespace kelvane
