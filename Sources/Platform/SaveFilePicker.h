#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// What a save dialog shows: a proposed file name and the one file type it offers.
struct SaveFilePickerRequest {
    std::string title;
    std::string message;
    std::string proposedName;
    /// The filter's label, its glob pattern ("*.md") and its MIME type ("text/markdown").
    std::string filterName;
    std::string pattern;
    std::string mimeType;

    friend bool operator==(const SaveFilePickerRequest&, const SaveFilePickerRequest&) = default;
};

/// Asks the user where to save one file. Main thread only.
class SaveFilePicker {
public:
    virtual ~SaveFilePicker() = default;

    /// Returns once the user has chosen: the chosen destination as a URI ("file:///…"), or none
    /// when the user cancelled or no dialog could be shown.
    virtual std::optional<std::string> chooseSaveFile(const SaveFilePickerRequest& request) = 0;
};

/// The local path a "file://" URI names, percent escapes decoded to their bytes (so a name that
/// is not UTF-8 keeps its bytes); none for any other scheme, a remote host or an empty path.
std::optional<std::string> localPathOfFileUri(std::string_view uri);

} // namespace kelvane
