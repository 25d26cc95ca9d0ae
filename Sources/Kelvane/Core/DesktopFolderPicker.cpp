/*
 * Lets the user pick a folder, through the desktop portal if it can be asked and otherwise through
 * Qt's dialog. chooseFolder settles the start folder, tries the two in that order and stores an
 * accepted choice in the shared DialogStartFolders, where a later call without its own start
 * folder looks it up. Both helpers hand back a plain local path.
 */
#include "Kelvane/Core/DesktopFolderPicker.h"

#include "Kelvane/Core/DialogStartFolders.h"

#include <QFileDialog>
#include <QUrl>

namespace kelvane {
namespace {

// Nothing when the portal could not be asked; otherwise the chosen folder, or none when the user
// cancelled.
std::optional<std::optional<std::string>> chooseThroughPortal(QDBusConnection bus,
                                                              const FolderPickerRequest& request,
                                                              const std::string& startFolder) {
    const QVariantMap options{{QStringLiteral("directory"), true},
                              {QStringLiteral("multiple"), false},
                              {QStringLiteral("modal"), true},
                              {QStringLiteral("current_folder"), portalPathBytes(startFolder)}};
    const auto chosen = askFileChooserPortal(std::move(bus), QStringLiteral("OpenFile"),
                                             QString::fromStdString(request.title), options);
    if (!chosen)
        return std::nullopt;
    if (!*chosen)
        return std::optional<std::string>();
    const QUrl url(**chosen);
    // A folder without a local path, such as one behind an "sftp:" URI, ends like a cancel: the
    // caller gets none, and the Qt dialog does not open.
    if (!url.isLocalFile())
        return std::optional<std::string>();
    return std::optional<std::string>(url.toLocalFile().toStdString());
}

std::optional<std::string> chooseThroughQtDialog(const FolderPickerRequest& request,
                                                 const std::string& startFolder) {
    const std::optional<QString> chosen = runQtFileDialog([&](QFileDialog& dialog) {
        dialog.setWindowTitle(QString::fromStdString(request.title));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setDirectory(QString::fromStdString(startFolder));
    });
    if (!chosen)
        return std::nullopt;
    return chosen->toStdString();
}

} // namespace

DesktopFolderPicker::DesktopFolderPicker(std::shared_ptr<DialogStartFolders> folders, PortalBus bus)
    : folders_(std::move(folders)), bus_(std::move(bus)) {}

std::optional<std::string> DesktopFolderPicker::chooseFolder(const FolderPickerRequest& request) {
    const std::string startFolder =
        request.startFolder ? *request.startFolder : folders_->startFolder(folderKind);
    std::optional<std::optional<std::string>> viaPortal =
        chooseThroughPortal(bus_(), request, startFolder);
    // Only the outer optional decides on the fallback. A cancelled portal dialog is a set outer
    // value holding none, so the user is not asked a second time.
    std::optional<std::string> chosen =
        viaPortal ? *viaPortal : chooseThroughQtDialog(request, startFolder);
    // A cancel keeps the folder remembered before. A choice is remembered even when the request
    // named its own start folder.
    if (chosen)
        folders_->remember(folderKind, *chosen);
    return chosen;
}

} // namespace kelvane
