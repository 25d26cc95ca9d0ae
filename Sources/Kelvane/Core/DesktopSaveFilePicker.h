#pragma once

#include "Kelvane/Core/DesktopFileDialogs.h"
#include "Platform/SaveFilePicker.h"

#include <memory>

namespace kelvane {

class DialogStartFolders;

/// The desktop's save dialog: the XDG desktop portal's file chooser (SaveFile, modal) when the
/// bus offers one, else Qt's own save dialog over the active window. Either opens in the folder
/// last used for the request's file type (see DialogStartFolders) with the proposed name filled
/// in, offers the one filter, and runs modally in a nested event loop; the folder of a chosen
/// file is remembered for the next dialog of its type.
class DesktopSaveFilePicker : public SaveFilePicker {
public:
    explicit DesktopSaveFilePicker(std::shared_ptr<DialogStartFolders> folders,
                                   PortalBus bus = QDBusConnection::sessionBus);

    std::optional<std::string> chooseSaveFile(const SaveFilePickerRequest& request) override;

private:
    std::shared_ptr<DialogStartFolders> folders_;
    PortalBus bus_;
};

} // namespace kelvane
