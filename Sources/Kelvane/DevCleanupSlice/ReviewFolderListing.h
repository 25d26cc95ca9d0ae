#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One direct entry of a folder a review lists.
struct ReviewFolderEntry {
    std::string name;
    /// The folder's path, "/" and the name.
    std::string path;
    bool isDirectory = false;
    /// Absent when the system gave none.
    std::optional<Date> modifiedAt;
};

/// The direct entries of the folder at `path`, in the order the system returns them, without
/// hidden entries (names starting with "."), symbolic links and entries whose attributes cannot
/// be read. None when the folder cannot be listed (missing, not a folder, no permission).
std::optional<std::vector<ReviewFolderEntry>> listReviewFolder(const std::string& path);

/// The review item that stands for `path` alone, removed whole; its size measured now.
DevProfileGuidedReviewItem
singlePathReviewItem(const std::string& path, std::string title,
                     DevProfileGuidedReviewItem::Kind kind,
                     std::optional<DevProfileGuidedReviewItem::Metadata> metadata = std::nullopt);

} // namespace kelvane
