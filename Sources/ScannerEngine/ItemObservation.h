#pragma once

#include "DomainModels/FileNodeKind.h"
#include "ScannerEngine/ScanEvent.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kelvane {

/// What the enumerator walks read about one item, without following a symbolic link.
struct ItemObservation {
    std::string path;
    /// `path` without its last component; "/" for an item of the root folder "/".
    std::string parentPath;
    std::string name;
    /// As read, in the accounting mode asked for; 0 for a directory.
    std::int64_t sizeInBytes = 0;
    /// Directory, symbolic link or file: devices, pipes and sockets count as files here.
    FileNodeKind kind = FileNodeKind::file;
    std::optional<Date> modifiedAt;
    std::optional<std::int64_t> hardLinkCount;
    bool isPackage = false;

    friend bool operator==(const ItemObservation&, const ItemObservation&) = default;
};

/// The item's observation, or the path and the system's message when it could not be read.
using ItemOutcome = std::variant<ItemObservation, ScanInaccessible>;

/// Reads the attributes of the item at `path`, a standardised absolute path. Safe from any
/// thread.
ItemOutcome observeItem(const std::string& path, FileSizeAccountingMode accounting);

} // namespace kelvane
