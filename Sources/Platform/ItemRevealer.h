#pragma once

#include <string>

namespace kelvane {

/// Shows files and folders in the desktop's file manager.
class ItemRevealer {
public:
    virtual ~ItemRevealer() = default;

    /// Opens a file-manager window with the item at `path` selected; the path is taken as it is
    /// (no shell, no expansion). Answers whether the desktop accepted the request.
    virtual bool reveal(const std::string& path) = 0;
    /// Opens the user's Trash, whose trash folder (holding `files/` and `info/`) is
    /// `trashFolder`. Answers whether the desktop accepted the request.
    virtual bool showTrash(const std::string& trashFolder) = 0;
};

} // namespace kelvane
