#pragma once

#include "Analytics/AnalyticsService.h"
#include "Kelvane/DuplicateReview/DuplicateRemovalSupport.h"
#include "Support/LevelledLogger.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What folder Preview Removal and folder Move to Trash share besides the helpers of both modes.

namespace kelvane {

// The refusals of both folder actions. Each key has one English text, whichever of the two
// actions shows it, since the lookup keeps the first text it resolves for a key.
namespace duplicateFolderApplyStatusTexts {
inline constexpr DuplicateApplyStatusText scanFirst{
    "duplicate_folder_review.apply.status.scan_first",
    "Run Exact Folders before previewing removal."};
inline constexpr DuplicateApplyStatusText noSelection{
    "duplicate_folder_review.apply.status.no_selection",
    "Select at least one duplicate folder before Preview Removal."};
inline constexpr DuplicateApplyStatusText blockedSelection{
    "duplicate_folder_review.apply.status.blocked_selection",
    "Preview Removal is blocked. Keep at least one folder copy and resolve conflicts."};
inline constexpr DuplicateApplyStatusText previewRequired{
    "duplicate_folder_review.apply.status.preview_required",
    "Run Preview Removal for the current folder selection before Move to Trash."};
} // namespace duplicateFolderApplyStatusTexts

/// Every review line of the folder flows says which mode wrote it.
inline LogMetadata exactFolderLogMetadata(LogMetadata metadata = {}) {
    metadata.insert_or_assign("mode", "exact_folder");
    return metadata;
}

inline std::string duplicateFolderCountBucket(std::size_t count) {
    return AnalyticsService::countBucket(static_cast<std::int64_t>(count));
}

} // namespace kelvane
