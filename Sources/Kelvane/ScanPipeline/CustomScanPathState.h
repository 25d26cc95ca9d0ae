#pragma once

#include <optional>
#include <string>

namespace kelvane {

/// Whether the stored custom scan folder can be scanned: none stored, an existing folder, or a
/// path that is gone or not a folder. Both paths are the standardised form of the stored one.
struct CustomScanPathState {
    enum class Kind { notSelected, ready, unavailable };

    Kind kind = Kind::notSelected;
    std::string standardizedPath;

    friend bool operator==(const CustomScanPathState&, const CustomScanPathState&) = default;
};

/// Reads the file system each time: a folder removed or replaced by a file since the last call
/// turns the state to unavailable.
CustomScanPathState customScanPathState(const std::optional<std::string>& homeCustomScanPath);

} // namespace kelvane
