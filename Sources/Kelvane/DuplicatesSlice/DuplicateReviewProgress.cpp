/*
 * Turns the stages and issue reasons of a file scan into localised texts, tones and symbols, and
 * gives access to the snapshot inside a scan state. Texts are looked up by key at each call with
 * an English default, so nothing here caches wording. The switches have no default label and end
 * in a return that serves their last cases. Showing more groups is the one operation that changes
 * data: it moves groups from the snapshot's hidden list to its visible one.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <algorithm>

namespace kelvane {

namespace {

// Holds views, not copies, so each entry must point at string literals, which outlive every use.
struct IssueTexts {
    std::string_view titleKey;
    std::string_view titleDefault;
    std::string_view messageKey;
    std::string_view messageDefault;
};

// Keeps the title and message of a reason in one entry, so that the two lookups below cannot drift
// apart. Each pair is a localisation key followed by its English default.
IssueTexts issueTexts(DuplicatePathIssueReason reason) {
    using R = DuplicatePathIssueReason;
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // newly added reason. Until it gets a case, such a reason would take the provider-excluded
    // texts after the switch.
    switch (reason) {
    case R::symlink:
        return {"duplicate_review.issue.symlink.title", "Symlinks skipped",
                "duplicate_review.issue.symlink.message",
                "Symlinks are not hashed as regular files."};
    case R::packageDirectory:
    case R::appLibrary:
        return {"duplicate_review.issue.package.title", "Packages skipped",
                "duplicate_review.issue.package.message",
                "Package directories are skipped by the current package policy."};
    case R::appContainer:
        return {"duplicate_review.issue.app_container.title", "App containers excluded",
                "duplicate_review.issue.app_container.message",
                "App container locations are excluded to avoid risky review noise."};
    case R::trash:
        return {"duplicate_review.issue.trash.title", "Trash excluded",
                "duplicate_review.issue.trash.message",
                "The Trash is never scanned, so a copy already in it is never the one kept."};
    case R::cacheFolder:
        return {"duplicate_review.issue.cache_folder.title", "Cache folders excluded",
                "duplicate_review.issue.cache_folder.message",
                "Cache folders are excluded: apps rebuild their contents on their own."};
    case R::excludedFolder:
        return {"duplicate_review.issue.excluded_folder.title", "Excluded folders",
                "duplicate_review.issue.excluded_folder.message",
                "These folders are excluded from this scan by default."};
    case R::belowMinimumFileSize:
        return {"duplicate_review.issue.below_minimum.title", "Below minimum size",
                "duplicate_review.issue.below_minimum.message",
                "Files below the configured minimum size were ignored before hashing."};
    case R::excludedFileType:
        return {"duplicate_review.issue.excluded_file_type.title", "Outside included file types",
                "duplicate_review.issue.excluded_file_type.message",
                "Files outside the selected file type preset were ignored before hashing."};
    case R::nonRegularFile:
        return {"duplicate_review.issue.non_regular.title", "Non-regular files skipped",
                "duplicate_review.issue.non_regular.message",
                "Only regular files are eligible for exact duplicate verification."};
    case R::inaccessible:
        return {"duplicate_review.issue.inaccessible.title", "Inaccessible paths",
                "duplicate_review.issue.inaccessible.message",
                "Kelvane could not read these locations. Choose the folders again or change their "
                "permissions, then scan again."};
    case R::hashFailed:
        return {"duplicate_review.issue.hash_failed.title", "Hash verification failed",
                "duplicate_review.issue.hash_failed.message",
                "Some files changed or could not be read while SHA-256 verification was "
                "running."};
    // Here the file is known to have no local contents; the next case covers files whose
    // availability could not be determined, which is why only that one advises making them
    // available offline.
    case R::cloudOnlyPlaceholder:
        return {"duplicate_review.issue.cloud_only.title", "Cloud-only files skipped",
                "duplicate_review.issue.cloud_only.message",
                "Cloud-only placeholders were skipped before hashing, so Kelvane did not "
                "download file contents."};
    case R::cloudProviderStateUnknown:
        return {"duplicate_review.issue.cloud_unknown.title", "Cloud state unknown",
                "duplicate_review.issue.cloud_unknown.message",
                "Provider-managed files with unknown local availability were skipped. Make them "
                "available offline, then scan again."};
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the enumeration.
    case R::providerManagedExcluded:
        break;
    }
    return {"duplicate_review.issue.provider_excluded.title", "Provider-managed files excluded",
            "duplicate_review.issue.provider_excluded.message",
            "Provider-managed files were excluded by the current cloud handling policy."};
}

} // namespace

std::string title(DuplicateReviewProgressStage stage, LocalizationLookup& lookup) {
    using S = DuplicateReviewProgressStage;
    // The last stage breaks out to the final return, so every path yields a title and a new stage
    // without a case would be called "Confirmed groups".
    switch (stage) {
    case S::metadataScan:
        return lookup.localizedString("duplicate_review.stage.metadata", "Metadata scan");
    case S::candidateGrouping:
        return lookup.localizedString("duplicate_review.stage.candidates", "Candidate grouping");
    case S::partialHashing:
        return lookup.localizedString("duplicate_review.stage.partial_hash", "Partial hashing");
    case S::fullHashVerification:
        return lookup.localizedString("duplicate_review.stage.full_hash", "Full hash verification");
    case S::confirmedGroups:
        break;
    }
    return lookup.localizedString("duplicate_review.stage.confirmed_groups", "Confirmed groups");
}

// The pointer refers into this state's own variant. It must not be kept past the state's lifetime
// or past an assignment to `value`, which may destroy the snapshot it points to.
const DuplicateReviewProgressSnapshot* DuplicateReviewScanState::snapshot() const {
    // `std::get_if` gives null unless that alternative is held, so at most one of the three tests
    // succeeds.
    if (const auto* scanning = std::get_if<Scanning>(&value))
        return &scanning->snapshot;
    if (const auto* cancelled = std::get_if<Cancelled>(&value))
        return &cancelled->snapshot;
    if (const auto* completed = std::get_if<Completed>(&value))
        return &completed->snapshot;
    // A failed state carries only its failure texts and an idle one carries nothing, so callers
    // must check for null before reading.
    return nullptr;
}

std::string reviewIssueTitle(DuplicatePathIssueReason reason, LocalizationLookup& lookup) {
    // Only the title pair is used here; the message lookup reads the other half of the same entry.
    const IssueTexts texts = issueTexts(reason);
    return lookup.localizedString(texts.titleKey, texts.titleDefault);
}

std::string reviewIssueMessage(DuplicatePathIssueReason reason, LocalizationLookup& lookup) {
    const IssueTexts texts = issueTexts(reason);
    return lookup.localizedString(texts.messageKey, texts.messageDefault);
}

DuplicateReviewIssueTone reviewIssueTone(DuplicatePathIssueReason reason) {
    using R = DuplicatePathIssueReason;
    // The two warnings are the cases where reading or verifying went wrong; the other reasons
    // describe paths the scan left out, so they are merely informative.
    return reason == R::inaccessible || reason == R::hashFailed ? DuplicateReviewIssueTone::warning
                                                                : DuplicateReviewIssueTone::info;
}

// The grouping differs from that of the texts: app containers have their own title but share the
// package symbol. The returned view refers to a literal and stays valid for the whole run.
std::string_view reviewIssueSymbolName(DuplicatePathIssueReason reason) {
    using R = DuplicatePathIssueReason;
    switch (reason) {
    case R::symlink:
    case R::nonRegularFile:
        return "link";
    case R::packageDirectory:
    case R::appLibrary:
    case R::appContainer:
        return "shippingbox.fill";
    case R::trash:
        return "trash";
    case R::cacheFolder:
    case R::excludedFolder:
        return "folder";
    case R::belowMinimumFileSize:
    case R::excludedFileType:
        return "line.3.horizontal.decrease.circle";
    case R::inaccessible:
    case R::hashFailed:
        return "exclamationmark.triangle.fill";
    case R::cloudOnlyPlaceholder:
        return "icloud.slash";
    // Both reasons take the symbol returned after the switch, unlike known cloud-only files, which
    // have the struck-out cloud.
    case R::cloudProviderStateUnknown:
    case R::providerManagedExcluded:
        break;
    }
    return "icloud.and.arrow.down";
}

void DuplicateReviewProgressSnapshot::showMoreGroups(std::int64_t count,
                                                     LocalizationLookup& lookup) {
    // Limits the request to what is there: with 5 hidden groups, a count of 20 shows 5, a count of
    // 2 shows the first 2, and a negative count shows none. The signed type suits the iterator
    // arithmetic below.
    const auto shown = static_cast<std::ptrdiff_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(hiddenGroups.size())));
    // Groups are appended from the front of the hidden list, so the visible list continues in
    // arrival order. Mapping must come before the erase, which destroys the engine groups being
    // read.
    for (auto group = hiddenGroups.begin(); group != hiddenGroups.begin() + shown; ++group)
        groups.push_back(DuplicateReviewGroupPreview::make(*group, lookup));
    hiddenGroups.erase(hiddenGroups.begin(), hiddenGroups.begin() + shown);
    // The count is a separate field from the list, so it is lowered by the same number: 5 hidden
    // less 2 shown leaves 3. The floor keeps it from going negative should it have been smaller
    // than the list.
    hiddenGroupCount = std::max<std::int64_t>(hiddenGroupCount - shown, 0);
}

} // namespace kelvane
