#pragma once

#include "Kelvane/Core/DesktopFileDialogs.h"
#include "Platform/FolderPicker.h"

#include <memory>

namespace kelvane {

class DialogStartFolders;

/// The desktop's folder chooser: the XDG desktop portal's file chooser in folder mode when the
/// bus offers one, else Qt's own folder dialog over the active window. Either opens at the
/// request's start folder, else the folder last chosen (see DialogStartFolders), and runs
/// modally in a nested event loop. Accepting returns the folder shown, or the one selected in
/// it.
class DesktopFolderPicker : public FolderPicker {
public:
    explicit DesktopFolderPicker(std::shared_ptr<DialogStartFolders> folders,
                                 PortalBus bus = QDBusConnection::sessionBus);

    std::optional<std::string> chooseFolder(const FolderPickerRequest& request) override;

    /// The kind under which the chosen folders are remembered.
    static constexpr std::string_view folderKind = "folder";

private:
    std::shared_ptr<DialogStartFolders> folders_;
    PortalBus bus_;
};

} // namespace kelvane
