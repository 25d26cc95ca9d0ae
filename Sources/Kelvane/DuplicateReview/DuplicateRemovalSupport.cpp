/*
 * Helpers around a duplicate removal: holding access to the root folders, shaping log metadata and
 * error lines, and checking previews and kept copies. SecurityScopedAccess keeps the roots open
 * for its lifetime. The dry-run checks decide whether an earlier preview still stands for the
 * current plan.
 */
#include "Kelvane/DuplicateReview/DuplicateRemovalSupport.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLogMetadata.h"
#include "Platform/SecurityScopedBookmark.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace kelvane {

namespace {

std::vector<std::string> sorted(std::vector<std::string> values) {
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

SecurityScopedAccess::SecurityScopedAccess(const std::vector<std::string>& paths,
                                           const std::vector<std::string>& rootURLs)
    : sortedPaths_(sorted(paths)), sortedRootPaths_(sorted(rootURLs)) {
    // Records just the roots whose start succeeded, so the destructor stops exactly those and the
    // calls stay paired.
    for (const std::string& root : rootURLs)
        if (SecurityScopedBookmark::startAccessing(root))
            startedRoots_.push_back(root);
    sortedStartedRootPaths_ = sorted(startedRoots_);
}

SecurityScopedAccess::~SecurityScopedAccess() {
    for (const std::string& root : startedRoots_)
        SecurityScopedBookmark::stopAccessing(root);
}

std::string duplicateApplyCountBucket(std::size_t count) {
    return AnalyticsService::countBucket(static_cast<std::int64_t>(count));
}

LogMetadata duplicateSavingsLogMetadata(const DuplicateSavingsEstimate& estimate,
                                        LogMetadata eventMetadata) {
    const auto& physical = estimate.estimatedPhysicalSavingsBytes;
    // try_emplace leaves a key that the caller already set, so the event's own values win over the
    // ones derived here.
    eventMetadata.try_emplace("logicalBytesBucket",
                              AnalyticsService::bytesBucket(estimate.potentialLogicalSavingsBytes));
    eventMetadata.try_emplace("physicalEstimateBucket",
                              physical ? AnalyticsService::bytesBucket(*physical) : "unknown");
    eventMetadata.try_emplace("confidence", std::string(rawValue(estimate.confidence)));
    eventMetadata.try_emplace("volumeCountBucket",
                              AnalyticsService::countBucket(
                                  static_cast<std::int64_t>(estimate.perVolumeBreakdown.size())));
    eventMetadata.try_emplace("uncertaintyReasonBuckets",
                              reviewReasonsLogValue(estimate.uncertaintyReasons));
    return eventMetadata;
}

std::vector<std::string> duplicateApplyErrorLines(std::vector<std::string> messages) {
    // The guard matters because resize would pad a shorter list with empty lines.
    if (messages.size() > maximumDuplicateApplyErrorLines)
        messages.resize(maximumDuplicateApplyErrorLines);
    return messages;
}

std::vector<std::string> duplicateApplyErrorMessagesFrom(const CleanupResult& result) {
    return duplicateApplyErrorLines(result.errorMessages());
}

std::set<std::string>
duplicateKeptCopiesGoneOrChanged(const std::vector<DuplicateKeptCopy>& copies) {
    std::set<std::string> goneOrChanged;
    for (const DuplicateKeptCopy& copy : copies) {
        struct stat status {};
        // lstat does not follow a symbolic link, so a link put where the kept copy was counts as
        // changed.
        if (::lstat(copy.path.c_str(), &status) != 0) {
            // These two errors show that the path is gone; after another one, such as EACCES, the
            // state is unknown and the path is left out of the result.
            if (errno == ENOENT || errno == ENOTDIR)
                goneOrChanged.insert(copy.path);
            continue;
        }
        // A recorded size means a file, which must be regular and still that long; without a size
        // the copy has to be a directory.
        const bool same = copy.sizeInBytes
                              ? S_ISREG(status.st_mode) && status.st_size == *copy.sizeInBytes
                              : S_ISDIR(status.st_mode);
        if (!same)
            goneOrChanged.insert(copy.path);
    }
    return goneOrChanged;
}

// 3 successes out of 5 attempts give partial, and so do 5 out of 5 when an item error was
// recorded.
std::string duplicateApplyResultValue(const CleanupResult& result) {
    if (result.attemptedItemsCount == 0)
        return "empty";
    if (result.successfulItemsCount == 0)
        return "failed";
    if (result.successfulItemsCount != result.attemptedItemsCount || !result.itemErrors.empty())
        return "partial";
    return "success";
}

// At least one success is required, since an empty selection would otherwise match with 0 equal to
// 0.
bool isCleanDuplicateDryRun(const CleanupResult& dryRun, std::int64_t selectedItemCount) {
    return dryRun.itemErrors.empty() && dryRun.successfulItemsCount >= 1 &&
           dryRun.successfulItemsCount == selectedItemCount;
}

// The signature ties the dry run to its plan: once the plan signature differs, even a clean run no
// longer counts.
bool isDuplicateApplyPreviewValid(const std::optional<std::string>& previewSignature,
                                  const std::optional<CleanupResult>& dryRun,
                                  const std::string& planSignature,
                                  std::int64_t selectedItemCount) {
    return previewSignature && *previewSignature == planSignature && dryRun &&
           isCleanDuplicateDryRun(*dryRun, selectedItemCount);
}

} // namespace kelvane
