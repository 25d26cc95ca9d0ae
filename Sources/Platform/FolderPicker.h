#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// What a folder picker shows: one folder to choose, no files, no new folders.
struct FolderPickerRequest {
    std::string title;
    std::string message;
    /// The folder the picker opens at; none leaves it to the picker.
    std::optional<std::string> startFolder;

    friend bool operator==(const FolderPickerRequest&, const FolderPickerRequest&) = default;
};

/// Asks the user for one folder. Main thread only.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;

    /// Returns once the user has chosen: the chosen folder's path, or none when the user
    /// cancelled or no picker could be shown.
    virtual std::optional<std::string> chooseFolder(const FolderPickerRequest& request) = 0;
};

/// The folder a picker asked to start at `initialPath` opens at: the path, standardised, when it
/// is an existing folder, else its parent folder.
std::string folderPickerStartFolder(std::string_view initialPath);

} // namespace kelvane
