#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

class QObject;
class QWindow;

namespace kelvane {

/// Calls `method` ("OpenFile", "SaveFile") of the XDG desktop portal's file chooser with `title`
/// and `options` (the handle token is added) and waits for its answer in a nested event loop.
/// Nothing when the session bus offers no portal or the call failed; otherwise the first chosen
/// URI, or none when the user cancelled.
std::optional<std::optional<QString>>
askFileChooserPortal(const QString& method, const QString& title, QVariantMap options);

/// Opens the Qt Quick dialog that `qml` declares over the application's window, modally in a
/// nested event loop; `configure` sets its properties first (the window may be null). Returns
/// the URL in `resultProperty` when the user accepted, else none.
std::optional<QUrl> runQuickFileDialog(const char* qml, const char* resultProperty,
                                       const std::function<void(QObject& dialog)>& configure);

/// `path` as the NUL-terminated bytes the portal's path options take.
QByteArray portalPathBytes(const std::string& path);

} // namespace kelvane
