#pragma once

#include "Platform/SaveFilePicker.h"

namespace kelvane {

/// The desktop's save dialog: the XDG desktop portal's file chooser (SaveFile, modal, with the
/// proposed name and the one filter) when the session bus offers one, else Qt Quick's file
/// dialog in save mode over the active window. Either runs modally in a nested event loop.
class DesktopSaveFilePicker : public SaveFilePicker {
public:
    std::optional<std::string> chooseSaveFile(const SaveFilePickerRequest& request) override;
};

} // namespace kelvane
