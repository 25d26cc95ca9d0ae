#pragma once

#include "Platform/FolderPicker.h"

namespace kelvane {

/// The desktop's folder chooser: the file chooser of the XDG desktop portal in folder mode when
/// the session bus offers one, else Qt Quick's folder dialog over the active window. Either runs
/// modally in a nested event loop.
class DesktopFolderPicker : public FolderPicker {
public:
    std::optional<std::string> chooseFolder(const FolderPickerRequest& request) override;
};

} // namespace kelvane
