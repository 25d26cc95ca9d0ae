#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"
#include "Support/LevelledLogger.h"

#include <cstdint>
#include <string_view>

namespace kelvane {

class DuplicateReviewLogger;

/// The byte bucket of folder review log lines, with the bounds of the duplicate report's
/// ("zero", "lt_1mb", "lt_100mb", "lt_1gb", "lt_10gb", "gte_10gb", powers of 1,024).
std::string_view folderReviewBytesBucket(std::int64_t bytes);

/// The metadata of the line written when a confirmed group becomes a review row: no path, no
/// name and no exact byte count, only the mode, the member count, the overall risk and a bucket.
LogMetadata folderGroupMappedMetadata(const DuplicateFolderReviewGroupPreview& group);

/// Writes "folder group mapped" at debug level; nothing unless the logger's minimum level is
/// debug.
void logFolderGroupMapped(const DuplicateReviewLogger& logger,
                          const DuplicateFolderReviewGroupPreview& group);

} // namespace kelvane
