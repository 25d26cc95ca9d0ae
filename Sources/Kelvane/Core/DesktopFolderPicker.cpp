#include "Kelvane/Core/DesktopFolderPicker.h"

#include "Kelvane/Core/DesktopFileDialogs.h"

namespace kelvane {
namespace {

// Nothing when the portal could not be asked; otherwise the chosen folder, or none when the user
// cancelled.
std::optional<std::optional<std::string>> chooseThroughPortal(const FolderPickerRequest& request) {
    QVariantMap options{{QStringLiteral("directory"), true},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("modal"), true}};
    if (request.startFolder)
        options.insert(QStringLiteral("current_folder"), portalPathBytes(*request.startFolder));
    const auto chosen = askFileChooserPortal(QStringLiteral("OpenFile"),
                                             QString::fromStdString(request.title), options);
    if (!chosen)
        return std::nullopt;
    if (!*chosen)
        return std::optional<std::string>();
    return std::optional<std::string>(QUrl(**chosen).toLocalFile().toStdString());
}

std::optional<std::string> chooseThroughQuickDialog(const FolderPickerRequest& request) {
    const std::optional<QUrl> chosen = runQuickFileDialog(
        "import QtQuick.Dialogs\nFolderDialog {}\n", "selectedFolder", [&](QObject& dialog) {
            dialog.setProperty("title", QString::fromStdString(request.title));
            if (request.startFolder)
                dialog.setProperty("currentFolder", QUrl::fromLocalFile(QString::fromStdString(
                                                        *request.startFolder)));
        });
    if (!chosen || !chosen->isLocalFile())
        return std::nullopt;
    return chosen->toLocalFile().toStdString();
}

} // namespace

std::optional<std::string> DesktopFolderPicker::chooseFolder(const FolderPickerRequest& request) {
    if (std::optional<std::optional<std::string>> chosen = chooseThroughPortal(request))
        return *chosen;
    return chooseThroughQuickDialog(request);
}

} // namespace kelvane
