/*
 * Supports the steps around a duplicate removal: holding access to the roots, checking the copies
 * that stay, wording the errors and judging the results. checkDuplicateKeptCopies hashes the kept
 * copies again, and duplicateKeptCopyLines turns its findings into English lines of the form that
 * duplicateApplyErrorLines words for the interface. A stored dry run has to be clean and carry the
 * signature of the current plan before isDuplicateApplyPreviewValid accepts it. Apart from the
 * access object, which holds its started roots until it is destroyed, nothing here keeps state
 * between calls.
 */
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"

#include "Analytics/AnalyticsService.h"
#include "DuplicateEngine/DuplicateApplyRevalidator.h"
#include "Kelvane/Cleanup/CleanupItemErrorText.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewLogMetadata.h"
#include "Platform/SecurityScopedBookmark.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

namespace {

// This sentence and the next one repeat the kept_copy_unreadable and kept_copy_changed entries of
// the table below, without the leading path, so a change to one wording belongs in the other too.
constexpr std::string_view unreadableKeptCopySentence =
    "This kept copy could not be read, so nothing of its group moves.";
constexpr std::string_view changedKeptCopySentence =
    "This kept copy has changed or is gone since the scan, so its group was updated.";

// The duplicate engine's revalidation and the last check before each move write their findings
// in English after the path they are about.
constexpr ItemErrorSentence duplicateApplyIssueSentences[] = {
    {"duplicate_review.apply.issue.unreadable",
     "%@: File is no longer readable at the scanned path."},
    {"duplicate_review.apply.issue.symlink",
     "%@: File is now a symlink and is blocked from duplicate apply."},
    {"duplicate_review.apply.issue.non_regular_file", "%@: Path is no longer a regular file."},
    {"duplicate_review.apply.issue.identity_mismatch",
     "%@: File identity changed since the duplicate scan."},
    {"duplicate_review.apply.issue.size_mismatch",
     "%@: File size changed since the duplicate scan."},
    {"duplicate_review.apply.issue.modified_at_mismatch",
     "%@: File modification date changed since the duplicate scan."},
    {"duplicate_review.apply.issue.hash_failed", "%@: Full hash revalidation failed before apply."},
    {"duplicate_review.apply.issue.hash_mismatch",
     "%@: Full SHA-256 no longer matches the duplicate scan proof."},
    {"duplicate_review.apply.issue.kept_copy_unreadable",
     "%@: This kept copy could not be read, so nothing of its group moves."},
    {"duplicate_review.apply.issue.kept_copy_changed",
     "%@: This kept copy has changed or is gone since the scan, so its group was updated."},
    {"duplicate_review.apply.issue.not_in_apply_set",
     "%@: Selected duplicate copy is not part of the validated apply set."},
    {"duplicate_review.apply.issue.failed_final_validation",
     "%@: Selected duplicate copy failed final validation before Move to Trash."},
    {"duplicate_folder_review.apply.issue.fingerprint_mismatch",
     "%@: Folder tree fingerprint no longer matches the duplicate scan proof."},
    {"duplicate_folder_review.apply.issue.revalidation_failed",
     "%@: Folder revalidation failed before Move to Trash."},
    {"duplicate_folder_review.apply.issue.missing", "%@: Folder is missing at apply time."},
    {"duplicate_folder_review.apply.issue.symlink",
     "%@: Folder path is now a symlink and is blocked."},
    {"duplicate_folder_review.apply.issue.not_directory", "%@: Path is no longer a directory."},
    {"duplicate_folder_review.apply.issue.unreadable",
     "%@: Folder tree is not readable for revalidation."},
    {"duplicate_folder_review.apply.issue.hash_failed",
     "%@: Folder content hashing failed during revalidation."},
    {"duplicate_folder_review.apply.issue.no_included_content",
     "%@: Folder no longer has included content for exact folder proof."},
    {"duplicate_folder_review.apply.issue.not_in_apply_set",
     "%@: Selected duplicate folder is not part of the validated apply set."},
    {"duplicate_folder_review.apply.issue.failed_final_validation",
     "%@: Selected duplicate folder failed final validation before Move to Trash."},
};

// Works on its own copy, so the caller's list keeps its order; startedRoots_ relies on this to
// stay in start order.
std::vector<std::string> sorted(std::vector<std::string> values) {
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

SecurityScopedAccess::SecurityScopedAccess(const std::vector<std::string>& paths,
                                           const std::vector<std::string>& rootURLs)
    : sortedPaths_(sorted(paths)), sortedRootPaths_(sorted(rootURLs)) {
    // Only roots whose access started are recorded, because the destructor makes one stop call per
    // entry. A root that is listed twice and starts twice is stored twice, which keeps starts and
    // stops balanced.
    for (const std::string& root : rootURLs)
        if (SecurityScopedBookmark::startAccessing(root))
            startedRoots_.push_back(root);
    sortedStartedRootPaths_ = sorted(startedRoots_);
}

// Copying is deleted, so no second object can stop the same roots again.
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
    eventMetadata.try_emplace("logicalBytesBucket",
                              AnalyticsService::bytesBucket(estimate.potentialLogicalSavingsBytes));
    // The physical figure is optional. Without one the key is still written, as "unknown", so the
    // event has the same five keys either way.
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

TextRecipe<std::vector<std::string>> duplicateApplyErrorLines(std::vector<std::string> messages,
                                                              LocalizationLookup& lookup) {
    // Cut before the capture, so the recipe carries no more than it will show: of ten messages the
    // last two are dropped here.
    if (messages.size() > maximumDuplicateApplyErrorLines)
        messages.resize(maximumDuplicateApplyErrorLines);
    // The recipe owns its messages but holds lookup by reference, so lookup has to outlive it. The
    // lines are built anew on each run, which lets them follow a change of language.
    return [&lookup, messages = std::move(messages)] {
        std::vector<std::string> lines;
        lines.reserve(messages.size());
        for (const std::string& message : messages)
            lines.push_back(itemErrorLine(message, lookup, duplicateApplyIssueSentences));
        return lines;
    };
}

TextRecipe<std::vector<std::string>> duplicateApplyErrorMessagesFrom(const CleanupResult& result,
                                                                     LocalizationLookup& lookup) {
    return duplicateApplyErrorLines(result.errorMessages(), lookup);
}

// Looks in both directions. With "/a/b" moved, "/a/b" and "/a/b/c" match the first test, "/a"
// matches the second because it held the moved item, and "/a/x" matches neither.
bool isTouchedByMovedPaths(std::string_view path, const std::set<std::string>& movedPaths) {
    return isPathAtOrBelowAny(path, movedPaths) ||
           std::ranges::any_of(movedPaths,
                               [&](const std::string& moved) { return isPathInside(path, moved); });
}

// Sorts each copy by its first issue into verified, unreadable, or gone or changed. Unreadable
// copies are judged only after the loop, since a later copy of the same group may still prove its
// content.
DuplicateKeptCopiesCheck checkDuplicateKeptCopies(const std::vector<DuplicateKeptCopy>& copies,
                                                  std::stop_token stop) {
    const DuplicateApplyRevalidator revalidator(duplicateRevalidationChunkSize, 0,
                                                DuplicateScanLogger::disabled());
    DuplicateKeptCopiesCheck check;
    std::set<std::string> verifiedGroups;
    // Points into copies, which stays unchanged during the call, and keeps their order for
    // unverifiedKeptPaths.
    std::vector<const DuplicateKeptCopy*> unreadable;
    for (const DuplicateKeptCopy& copy : copies) {
        std::vector<DuplicateApplyRevalidationIssue> issues;
        // After a stop request the loop goes on without hashing, so that each remaining copy is
        // still recorded as unreadable. The empty issue list this leaves would otherwise read as
        // verified, which is why stop is tested again before the list is.
        if (!stop.stop_requested())
            issues = revalidator.revalidateFile(
                DuplicateApplyRevalidationCandidate::make(copy.path, copy.sizeInBytes, std::nullopt,
                                                          std::nullopt, copy.fullHash),
                stop);
        // A check cut short proves nothing, as a copy that cannot be read.
        if (stop.stop_requested() ||
            (!issues.empty() &&
             issues.front().reason == DuplicateApplyRevalidationIssueReason::hashFailed))
            unreadable.push_back(&copy);
        else if (issues.empty())
            verifiedGroups.insert(copy.groupID);
        else
            check.goneOrChanged.insert(copy.path);
    }
    // Names a group once, by its first unreadable copy, and only if no copy of it was verified. If
    // copies a and b are unreadable and c is identical, nothing is added; without c, only a is.
    std::set<std::string> namedGroups;
    for (const DuplicateKeptCopy* copy : unreadable)
        if (!verifiedGroups.contains(copy->groupID) && namedGroups.insert(copy->groupID).second)
            check.unverifiedKeptPaths.push_back(copy->path);
    return check;
}

// Changed copies come in path order, from the set, and unreadable ones in the order they were
// checked. With the changed ones first, a later cut to the maximum number of lines drops
// unreadable ones before them.
std::vector<std::string> duplicateKeptCopyLines(const DuplicateKeptCopiesCheck& kept) {
    std::vector<std::string> lines;
    for (const std::string& path : kept.goneOrChanged)
        lines.push_back(duplicateApplyErrorLine(path, changedKeptCopySentence));
    for (const std::string& path : kept.unverifiedKeptPaths)
        lines.push_back(duplicateApplyErrorLine(path, unreadableKeptCopySentence));
    return lines;
}

// The order of the tests matters: a result with nothing attempted also has no successes and would
// read as "failed" if that test came first.
std::string duplicateApplyResultValue(const CleanupResult& result) {
    if (result.attemptedItemsCount == 0)
        return "empty";
    if (result.successfulItemsCount == 0)
        return "failed";
    // Four successes out of five attempts are partial, and so are five out of five when an item
    // error was recorded.
    if (result.successfulItemsCount != result.attemptedItemsCount || !result.itemErrors.empty())
        return "partial";
    return "success";
}

// Compares with the plan's count, not the attempted one, so three items found for a plan of four
// is not clean. Requiring at least one success keeps an empty plan, zero of zero, from passing.
bool isCleanDuplicateDryRun(const CleanupResult& dryRun, std::int64_t selectedItemCount) {
    return dryRun.itemErrors.empty() && dryRun.successfulItemsCount >= 1 &&
           dryRun.successfulItemsCount == selectedItemCount;
}

bool isDuplicateApplyPreviewValid(const std::optional<std::string>& previewSignature,
                                  const std::optional<CleanupResult>& dryRun,
                                  const std::string& planSignature,
                                  std::int64_t selectedItemCount) {
    // Both optionals are tested before they are read, so a missing preview or dry run gives false.
    // The signature ties the dry run to this plan; the count alone would also accept a different
    // selection of the same size.
    return previewSignature && *previewSignature == planSignature && dryRun &&
           isCleanDuplicateDryRun(*dryRun, selectedItemCount);
}

} // namespace kelvane
