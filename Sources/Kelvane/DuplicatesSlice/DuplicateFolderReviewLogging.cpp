/*
 * Builds and writes the debug line for a folder group that has become a row. The metadata holds
 * text only, so the count, risk and bucket are each turned into a string first.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewLogging.h"

#include "Kelvane/Core/DuplicateReviewLogger.h"
#include "ReportsEngine/DuplicateReportBuilder.h"

#include <string>

namespace kelvane {

std::string_view folderReviewBytesBucket(std::int64_t bytes) {
    return DuplicateReportBuilder::bytesBucket(bytes);
}

LogMetadata folderGroupMappedMetadata(const DuplicateFolderReviewGroupPreview& group) {
    return {{"mode", "exact_folder"},
            {"memberCount", std::to_string(group.memberCount)},
            {"risk", std::string(rawValue(group.overallRisk()))},
            {"logicalBytesBucket",
             std::string(folderReviewBytesBucket(group.logicalReclaimableBytes))}};
}

void logFolderGroupMapped(const DuplicateReviewLogger& logger,
                          const DuplicateFolderReviewGroupPreview& group) {
    // Asked before the metadata is built, so a run without debug logging creates no strings for
    // its groups.
    if (logger.isEnabled(LogLevel::debug))
        logger.debug("folder group mapped", folderGroupMappedMetadata(group));
}

} // namespace kelvane
